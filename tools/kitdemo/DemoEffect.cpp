/*
 * Gives the demonstration effect a host callback that answers the version query and counts idle
 * turns and edit gestures in one shared log. The effect passes two channels through unchanged and
 * owns a DemoEditor from its construction.
 */
#include "tools/kitdemo/DemoEffect.h"

#include <algorithm>

#include "tools/kitdemo/DemoEditor.h"

namespace {

VstIntPtr VSTCALLBACK demoHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  DemoHostLog& log = demoHostLog();
  switch (opcode) {
    case audioMasterVersion: return 2400;
    case audioMasterIdle: ++log.idles; return 1;
    case audioMasterBeginEdit: ++log.beginEdits; return 1;
    case audioMasterEndEdit: ++log.endEdits; return 1;
    default: return 0;
  }
}

}  // namespace

// A function-local static, so the callback and every caller read and bump the same counters.
DemoHostLog& demoHostLog() {
  static DemoHostLog log;
  return log;
}

DemoEffect::DemoEffect() : AudioEffectX(demoHost, 1, 32) {
  setNumInputs(2);
  setNumOutputs(2);
  setEditor(new DemoEditor(this));
}

void DemoEffect::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
  for (int c = 0; c < 2; ++c) std::copy(inputs[c], inputs[c] + sampleFrames, outputs[c]);
}
