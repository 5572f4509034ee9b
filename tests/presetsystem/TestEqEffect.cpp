/*
 * Supplies the test equaliser and its editor. The editor opens an offscreen frame, records each
 * name shown and each keyboard-focus call, and can answer document opening from a script. The
 * effect's constructor prepares the template, opens the storage, makes the editor, loads the
 * stored defaults and selects preset 0, in that order. setParameter records every call and keeps
 * values 0..84. It copies the global indices into every preset and forwards to the base only
 * outside preset application.
 */
#include "tests/presetsystem/TestEqEffect.h"

#include "presetsystem/HostValue.h"

bool TestPresetEditor::open(void* parent) {
  // If the base open fails, no frame is made and false is returned.
  if (!AEffGUIEditor::open(parent)) return false;
  // The frame exists before the preset-system part opens, and that part's result is returned.
  frame = new TestFrame(CRect(0, 0, 750, 509), this);
  return CPresetSystemEditor::open(parent);
}

void TestPresetEditor::close() {
  // Closes in the reverse order of open.
  CPresetSystemEditor::close();
  AEffGUIEditor::close();
}

void TestPresetEditor::showPresetName(const char* name) {
  shownNames.push_back(name);
  CPresetSystemEditor::showPresetName(name);
}

void TestPresetEditor::setFrameKeyboardFocus(bool on) {
  keyboardFocusCalls.push_back(on);
  CPresetSystemEditor::setFrameKeyboardFocus(on);
}

intptr_t TestPresetEditor::openDocument(void* window, const char16_t* path) {
  // With scriptedShell off the real opener runs; otherwise the path and window are kept and
  // shellAnswer (42 unless a test changes it) is returned.
  if (!scriptedShell) return CPresetSystemEditor::openDocument(window, path);
  openedDocuments.emplace_back(path);
  openedWindows.push_back(window);
  return shellAnswer;
}

TestEqEffect::TestEqEffect(audioMasterCallback host, const char16_t* registrySubkey) : CPresetSystemEffect(host) {
  // Every value starts at zero, so getParameter answers defined values before any preset is
  // applied.
  for (float& v : values) v = 0.0f;
  setUniqueID(kTestUniqueId);
  setNumInputs(2);
  setNumOutputs(2);
  initPresetDefaults();  // the template only: the storage is not open yet
  // The second initPresetDefaults below runs with the storage open, so it can take the stored
  // default preset.
  openPresetStorage(registrySubkey);
  setEditor(new TestPresetEditor(this, registrySubkey));
  initPresetDefaults();
  CPresetSystemEffect::selectPreset(0);
}

void TestEqEffect::setParameter(VstInt32 index, float value) {
  calls.push_back({index, value, isApplyingPreset()});
  // Only 0..84 are kept; the new value passes through acceptHostValue together with the old one.
  if (index >= 0 && index <= 84) values[index] = acceptHostValue(value, values[index]);
  // Index 79 is not global: 75 is copied into all kPresetCount presets, 79 stays in the current
  // one.
  const bool global = (index >= 72 && index <= 78) || (index >= 80 && index <= 83);
  if (global && presetTable != nullptr) {
    for (int p = 0; p < kPresetCount; ++p) presetTable[p].value[index] = values[index];
  }
  // While a preset is being applied, the base setParameter is not called.
  if (!isApplyingPreset()) CPresetSystemEffect::setParameter(index, value);
}

float TestEqEffect::getParameter(VstInt32 index) {
  // Indices 85..93 and out-of-range ones are answered by the base.
  if (index >= 0 && index <= 84) return values[index];
  return CPresetSystemEffect::getParameter(index);
}

void TestEqEffect::selectPreset(VstInt32 index) {
  CPresetSystemEffect::selectPreset(index);
  ++presetsSelected;
}
