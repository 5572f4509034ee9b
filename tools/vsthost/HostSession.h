// Everything one host run holds, in the order it must be torn down: the
// effect is closed first, then the callback is withdrawn, then the library
// unloaded.
#pragma once

#include "CommandLine.h"
#include "HostCallback.h"
#include "HostedEffect.h"
#include "tools/pluginloader/PluginLibrary.h"

class CallbackLog;

class HostSession {
 public:
  // Loads the library and creates and opens the effect, with the host's
  // answers (rate, block size, pins) set from the options first. Throws
  // HostError(kExitLoadFailure) when the library cannot be loaded.
  HostSession(const HostOptions& options, CallbackLog& log);

  HostedEffect& effect() { return effect_; }
  HostCallback& host() { return host_; }
  const PluginLibrary& library() const { return library_; }

  // effSetSampleRate and effSetBlockSize, told to the callback side as well.
  void applyRateAndBlock(double sampleRate, VstInt32 blockSize);

 private:
  PluginLibrary library_;
  HostCallback host_;
  HostedEffect effect_;
};
