#include "platform/gui/core/AEffGUIEditor.h"

#include "platform/gui/core/PlatformFrame.h"
#include "platform/os/TickCount.h"

AEffGUIEditor::AEffGUIEditor(AudioEffectX* effect)
    : AEffEditor(effect), effectX(effect), frame(nullptr), lastHostIdle(getTickCount()), inIdle(false) {}

AEffGUIEditor::~AEffGUIEditor() {
  if (frame != nullptr) frame->forget();
}

bool AEffGUIEditor::getRect(ERect** out) {
  if (frame != nullptr) setRect(frame->getViewSize());
  return AEffEditor::getRect(out);
}

bool AEffGUIEditor::open(void* parent) {
  if (parent == nullptr) return false;
  // A host that opens again without closing gets one window, not two, and
  // the old window's gestures end with it.
  if (frame != nullptr) {
    frame->forget();
    frame = nullptr;
    const Liveness::Watch self = liveness();
    if (effectX != nullptr) effectX->endOpenEdits();
    if (!self.alive()) return false;
  }
  return AEffEditor::open(parent);
}

void AEffGUIEditor::close() {
  if (frame != nullptr) {
    frame->forget();
    frame = nullptr;
  }
  // A gesture the window took down with it (a knob held while the host
  // closes the editor) gets no release: the host hears its end now, once.
  const Liveness::Watch self = liveness();
  if (effectX != nullptr) effectX->endOpenEdits();
  if (self.alive()) AEffEditor::close();
}

void AEffGUIEditor::idle() {
  // A control's own loop may ask for idle while the window delivers its
  // events; the frame's work then waits for the next turn.
  if (frame == nullptr || inIdle) return;
  inIdle = true;
  // An event may close the editor meanwhile: the frame stays alive (and this
  // copy of the pointer valid) until the pump has returned. An event may
  // also lead the host to delete the effect, and this editor with it.
  const Liveness::Watch self = liveness();
  CFrame* current = frame;
  current->remember();
  current->idle();
  if (PlatformFrame* window = current->getPlatformFrame()) window->pumpEvents();
  current->forget();
  if (self.alive()) inIdle = false;
}

void AEffGUIEditor::windowIdle() {
  if (frame == nullptr || inIdle) return;
  inIdle = true;
  const Liveness::Watch self = liveness();
  CFrame* current = frame;
  current->remember();
  if (PlatformFrame* window = current->getPlatformFrame()) window->pumpEvents();
  current->forget();
  if (self.alive()) inIdle = false;
}

namespace {

// The host's key codes and modifier bits are the kit's own numbers
// (VirtualKey.h), so the key passes field by field.
KeyEvent kitKey(const VstKeyCode& key) { return KeyEvent{key.character, key.virt, key.modifier}; }

}  // namespace

bool AEffGUIEditor::onKeyDown(VstKeyCode& keyCode) {
  KeyEvent key = kitKey(keyCode);
  return frame != nullptr && frame->onKeyDown(key) == 1;
}

bool AEffGUIEditor::onKeyUp(VstKeyCode& keyCode) {
  KeyEvent key = kitKey(keyCode);
  return frame != nullptr && frame->onKeyUp(key) == 1;
}

void AEffGUIEditor::beginEdit(int32_t index) {
  if (effectX != nullptr) effectX->beginEdit(index);
}

void AEffGUIEditor::endEdit(int32_t index) {
  if (effectX != nullptr) effectX->endEdit(index);
}

void AEffGUIEditor::doIdleStuff() {
  // The kit's own idle, not a derived editor's paced work.
  const Liveness::Watch self = liveness();
  AEffGUIEditor::idle();
  if (!self.alive()) return;
  const uint32_t now = getTickCount();
  // Tick counts wrap: only their difference counts.
  if (effectX != nullptr && static_cast<uint32_t>(now - lastHostIdle) >= kHostIdleInterval) {
    lastHostIdle = now;
    effectX->masterIdle();
  }
}

void AEffGUIEditor::setRect(const CRect& size) {
  rect.left = static_cast<int16_t>(size.left);
  rect.top = static_cast<int16_t>(size.top);
  rect.right = static_cast<int16_t>(size.right);
  rect.bottom = static_cast<int16_t>(size.bottom);
}
