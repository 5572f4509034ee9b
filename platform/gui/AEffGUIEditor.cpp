/*
 * Binds a kit frame to a VST editor. open passes straight through to the base editor. close first
 * releases any frame a derived editor still holds, then closes the base editor. Edit gestures are
 * forwarded to the effect only when one exists.
 */
#include "platform/gui/AEffGUIEditor.h"

AEffGUIEditor::AEffGUIEditor(AudioEffectX* effect) : AEffEditor(effect), effectX(effect), frame(nullptr) {}

AEffGUIEditor::~AEffGUIEditor() {
  // Drops the editor's reference on a frame that close() did not release.
  if (frame != nullptr) frame->forget();
}

bool AEffGUIEditor::open(void* parent) { return AEffEditor::open(parent); }

void AEffGUIEditor::close() {
  if (frame != nullptr) {
    frame->forget();
    frame = nullptr;
  }
  AEffEditor::close();
}

void AEffGUIEditor::idle() {}

void AEffGUIEditor::beginEdit(VstInt32 index) {
  if (effectX != nullptr) effectX->beginEdit(index);
}

void AEffGUIEditor::endEdit(VstInt32 index) {
  if (effectX != nullptr) effectX->endEdit(index);
}

void AEffGUIEditor::setRect(const CRect& size) {
  // Each coordinate is narrowed to the 16-bit rectangle the host reads.
  rect.left = static_cast<int16_t>(size.left);
  rect.top = static_cast<int16_t>(size.top);
  rect.right = static_cast<int16_t>(size.right);
  rect.bottom = static_cast<int16_t>(size.bottom);
}
