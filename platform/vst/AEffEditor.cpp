/*
 * Default editor: the rectangle stays all zero, open only records a non-null parent and marks the
 * editor open, close clears both, idle does nothing, and key handlers report the key as unused.
 */
#include "platform/vst/AEffEditor.h"

AEffEditor::AEffEditor(AudioEffect* effect)
    : effect(effect), systemWindow(nullptr), rect{0, 0, 0, 0}, opened(false) {}

AEffEditor::~AEffEditor() = default;

bool AEffEditor::getRect(ERect** out) {
  if (out == nullptr) {
    return false;
  }
  *out = &rect;
  return true;
}

bool AEffEditor::open(void* parent) {
  if (parent == nullptr) {
    return false;
  }
  systemWindow = parent;
  opened = true;
  return true;
}

void AEffEditor::close() {
  systemWindow = nullptr;
  opened = false;
}

bool AEffEditor::isOpen() { return opened; }

void AEffEditor::idle() {}

bool AEffEditor::onKeyDown(VstKeyCode&) { return false; }

bool AEffEditor::onKeyUp(VstKeyCode&) { return false; }
