/*
 * Records every editor call that reaches it in the library's shared probe: opens, closes, idles,
 * key presses and releases, and its own deletion. It never draws anything. open and close call the
 * base class first, and a failed base open returns before the probe is touched.
 */
#include "tests/platform/vst/TestEffectEditor.h"

#include "tests/platform/vst/TestEffectProbe.h"

namespace {

// Keeps only the last key seen. The press and release counts are raised by the callers.
void recordKey(const VstKeyCode& keyCode) {
  ZefraTestEffectProbe& probe = testEffectProbe();
  probe.lastKeyCharacter = keyCode.character;
  probe.lastKeyVirtual = keyCode.virt;
  probe.lastKeyModifier = keyCode.modifier;
}

}  // namespace

TestEffectEditor::TestEffectEditor(AudioEffect* effect) : AEffEditor(effect) {
  rect.top = 0;
  rect.left = 0;
  rect.bottom = kHeight;
  rect.right = kWidth;
}

TestEffectEditor::~TestEffectEditor() { ++testEffectProbe().editorsDeleted; }

bool TestEffectEditor::open(void* parent) {
  if (!AEffEditor::open(parent)) {
    return false;
  }
  ZefraTestEffectProbe& probe = testEffectProbe();
  ++probe.editorOpens;
  probe.lastParent = reinterpret_cast<intptr_t>(parent);
  return true;
}

void TestEffectEditor::close() {
  AEffEditor::close();
  ++testEffectProbe().editorCloses;
}

void TestEffectEditor::idle() { ++testEffectProbe().editorIdles; }

bool TestEffectEditor::onKeyDown(VstKeyCode& keyCode) {
  ++testEffectProbe().keyDowns;
  recordKey(keyCode);
  // A host sees 'a' as used but a key whose character is 0, such as Return sent without a
  // character, as unused.
  return keyCode.character >= 32 && keyCode.character <= 126;
}

bool TestEffectEditor::onKeyUp(VstKeyCode& keyCode) {
  ++testEffectProbe().keyUps;
  recordKey(keyCode);
  return false;
}
