// A host callback for tests: records every call an effect makes and answers
// the version query and the pin-connection queries as configured.
// One RecordingHost at a time is the current one (the callback has no
// context pointer of its own).
#pragma once

#include <vector>

#include "platform/vst/VstAbi.h"

struct HostCall {
  bool nullEffect;
  VstInt32 opcode;
  VstInt32 index;
  VstIntPtr value;
  float opt;
};

class RecordingHost {
 public:
  RecordingHost();
  ~RecordingHost();

  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                        float opt);

  int count(VstInt32 opcode) const;

  std::vector<HostCall> calls;
  VstIntPtr versionAnswer = 2400;
  bool inputConnected[2] = {true, true};
  bool outputConnected[2] = {true, true};
};
