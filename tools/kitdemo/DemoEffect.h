// The smallest effect that carries the demonstration editor: two channels
// passed through, and a host callback of the demonstration's own that counts
// the idle turns and edit gestures the editor asks for.
#pragma once

#include "platform/vst/AudioEffectX.h"

struct DemoHostLog {
  int idles = 0;
  int beginEdits = 0;
  int endEdits = 0;
};

DemoHostLog& demoHostLog();

class DemoEffect : public AudioEffectX {
 public:
  DemoEffect();
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
};
