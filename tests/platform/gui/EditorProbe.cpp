/*
 * Defines the probe host callback, the one host record it fills, and the probe editor's open and
 * close. The callback answers a version query with 2400 and every other opcode with 1, counting
 * idle and edit-gesture opcodes into a static record that every test shares and resets. Open
 * builds a frame of the editor's size around the probe view, which also takes focus.
 */
#include "tests/platform/gui/EditorProbe.h"

namespace {

VstIntPtr VSTCALLBACK probeHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  HostRecord& r = hostRecord();
  if (opcode == audioMasterVersion) return 2400;
  if (opcode == audioMasterIdle) ++r.idles;
  if (opcode == audioMasterBeginEdit) ++r.beginEdits;
  if (opcode == audioMasterEndEdit) ++r.endEdits;
  return 1;
}

}  // namespace

HostRecord& hostRecord() {
  static HostRecord record;
  return record;
}

ProbeEffect::ProbeEffect() : AudioEffectX(probeHost, 1, 4) { setEditor(new ProbeEditor(this)); }

const CRect ProbeEditor::kProbeArea(100, 100, 200, 150);

bool ProbeEditor::open(void* parent) {
  if (!AEffGUIEditor::open(parent)) return false;
  frame = new CFrame(CRect(0, 0, kWidth, kHeight), parent, this);
  probe = new ProbeView(kProbeArea, CColor(0x33, 0x66, 0xCC));
  frame->addView(probe);
  frame->setFocusView(probe);
  return true;
}

// As the plug-in's editor does: the frame's close takes down its views and
// its window at once.
void ProbeEditor::close() {
  probe = nullptr;
  if (frame != nullptr) {
    CFrame* closing = frame;
    // The member is cleared before the frame's close runs, so getFrame() reads nullptr once
    // effEditClose returns, as the binding test expects.
    frame = nullptr;
    closing->close();
  }
  AEffGUIEditor::close();
}
