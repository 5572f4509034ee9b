// A small effect on the preset system, standing in for the equaliser: 94
// parameters, the equaliser's save rule (0..84 saved) and load rule (72..93
// kept by old formats), its global settings (72..78, 80..83 written into all
// presets), its preset storage opened and its editor object made in the
// constructor as the equaliser does both. It records every setParameter call.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/core/CFrame.h"
#include "presetsystem/CPresetSystemEditor.h"
#include "presetsystem/CPresetSystemEffect.h"

constexpr VstInt32 kTestUniqueId = vstFourCharCode('B', 'R', 'z', 'v');

// A frame whose clock the test sets, so double clicks do not depend on time.
class TestFrame : public CFrame {
 public:
  TestFrame(const CRect& size, EditorInterface* editor) : CFrame(size, nullptr, editor) {}
  uint32_t getTicks() const override { return now; }
  uint32_t now = 1000;
};

class TestPresetEditor : public CPresetSystemEditor {
 public:
  using CPresetSystemEditor::CPresetSystemEditor;

  // An offscreen frame of the editor's size (the parent is only checked).
  bool open(void* parent) override;
  void close() override;
  void showPresetName(const char* name) override;
  // The loader of a recognised file or registry blob, for the fuzz targets.
  bool loadStored(const StoredBlob& blob, bool bank) {
    return loadStoredBlob(blob, bank ? BlobTarget::Bank : BlobTarget::Preset);
  }
  TestFrame* testFrame() const { return static_cast<TestFrame*>(frame); }

  std::vector<std::string> shownNames;
  // The keyboard-focus switch's calls of the frame's hook.
  std::vector<bool> keyboardFocusCalls;
  // The user manual: with scriptedShell the opener is not started; the paths
  // it was given are kept and it answers shellAnswer.
  bool scriptedShell = true;
  intptr_t shellAnswer = 42;
  std::vector<std::u16string> openedDocuments;
  std::vector<void*> openedWindows;

 protected:
  void setFrameKeyboardFocus(bool on) override;
  intptr_t openDocument(void* window, const char16_t* path) override;
};

class TestEqEffect : public CPresetSystemEffect {
 public:
  struct Call {
    VstInt32 index;
    float value;
    bool applying;
  };

  // registrySubkey: where the storage and the preset bar keep their registry
  // values.
  TestEqEffect(audioMasterCallback host, const char16_t* registrySubkey);

  bool isExcludedFromSave(VstInt32 index) override { return static_cast<uint32_t>(index) > 84; }
  bool isProtectedFromLoad(VstInt32 index) override { return static_cast<uint32_t>(index) > 71; }
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void selectPreset(VstInt32 index) override;
  void processReplacing(float**, float**, VstInt32) override {}

  TestPresetEditor* presetEditor() { return static_cast<TestPresetEditor*>(getEditor()); }
  VstInt32 uncheckedCurrentPreset() const { return currentPreset; }

  std::vector<Call> calls;
  int presetsSelected = 0;

 private:
  float values[85];
};
