/*
 * Keeps one current host in a file-level pointer for the static callback. The callback records
 * every call and answers the version and pin-connection queries from that host's settings.
 */
#include "tests/platform/vst/RecordingHost.h"

namespace {

RecordingHost* currentHost = nullptr;

}  // namespace

// The most recently constructed host becomes current. The destructor clears the pointer only if
// this host is still current, so destroying an older host leaves a newer one hooked.
RecordingHost::RecordingHost() { currentHost = this; }

RecordingHost::~RecordingHost() {
  if (currentHost == this) {
    currentHost = nullptr;
  }
}

VstIntPtr VSTCALLBACK RecordingHost::callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                              void*, float opt) {
  RecordingHost* host = currentHost;
  if (host == nullptr) {
    return 0;
  }
  host->calls.push_back(HostCall{effect == nullptr, opcode, index, value, opt});
  switch (opcode) {
    case audioMasterVersion:
      return host->versionAnswer;
    case audioMasterPinConnected: {
      // Pins other than 0 and 1 answer 1, which means not connected.
      if (index < 0 || index > 1) {
        return 1;
      }
      // 0 means connected.
      const bool connected = value == 0 ? host->inputConnected[index] : host->outputConnected[index];
      return connected ? 0 : 1;
    }
    default:
      return 0;
  }
}

int RecordingHost::count(VstInt32 opcode) const {
  int n = 0;
  for (const HostCall& call : calls) {
    n += call.opcode == opcode ? 1 : 0;
  }
  return n;
}
