// A plug-in library loaded for the benchmarks the way our command-line host
// loads one (the project's loader, tools/pluginloader: the library opened, its
// entry point called with a host callback) and driven only through the effect
// record, so that every library measured, ours or another maker's, takes the
// same road. The callback answers what effects ask while they process
// (version, rate, block size, pin connections) and logs nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vst/VstAbi.h"

class PluginLibrary;

class BenchEffect {
 public:
  // Opens the library (kept open for the rest of the run: some libraries do
  // not survive being unloaded and loaded again) and creates the effect, with
  // the rate and block size set. Throws std::runtime_error with the reason
  // when the library or its effect is unusable.
  BenchEffect(const std::string& path, double rate, int block);
  // Suspends and closes the effect.
  ~BenchEffect();
  BenchEffect(const BenchEffect&) = delete;
  BenchEffect& operator=(const BenchEffect&) = delete;

  void setParameter(int index, float value);
  // Tells the precision, resumes and starts processing. Throws when the
  // effect offers no call for that precision.
  void start(int precision);
  void process(float** in, float** out, int frames) { effect_->processReplacing(effect_, in, out, frames); }
  void process(double** in, double** out, int frames) {
    effect_->processDoubleReplacing(effect_, in, out, frames);
  }
  int initialDelay() const { return effect_->initialDelay; }
  int numParams() const { return effect_->numParams; }

 private:
  AEffect* effect_ = nullptr;
  bool started_ = false;
};
