/*
 * Hosts one plug-in effect for the benchmarks. openOnce loads each library path once and keeps it
 * in a static map for the whole process; the constructor calls its entry point with quietHost,
 * checks that the returned record is a usable stereo effect, then opens it and sets its rate and
 * block size. start sets the precision, resumes and starts processing, and sets started_ so that
 * the destructor stops and suspends before closing. The callback reads rate and block size from
 * two globals that each constructor overwrites.
 */
#include "BenchHost.h"

#include <atomic>
#include <cmath>
#include <map>
#include <stdexcept>

#include "tools/pluginloader/PluginLibrary.h"

namespace {

// One effect at a time is hosted; its rate and block size are what the
// callback answers.
std::atomic<double> hostRate{44100.0};
std::atomic<VstInt32> hostBlock{512};

VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetSampleRate:
      // The callback returns an integer, so the rate is rounded to the nearest whole value:
      // 44100.6 is answered as 44101.
      return static_cast<VstIntPtr>(std::lround(hostRate.load()));
    case audioMasterGetBlockSize:
      return hostBlock.load();
    case audioMasterPinConnected:
      return 0;  // 0 means connected: both pins of both sides are
    default:
      return 0;
  }
}

const PluginLibrary& openOnce(const std::string& path) {
  // Keys are the path strings as given, so two different spellings of one file load it twice.
  static std::map<std::string, std::unique_ptr<PluginLibrary>> open;
  auto& slot = open[path];
  // If the constructor throws, the slot stays empty, so a later call with the same path tries
  // again.
  if (!slot) slot.reset(new PluginLibrary(path));  // throws PluginLoadError, a runtime_error
  return *slot;
}

}  // namespace

BenchEffect::BenchEffect(const std::string& path, double rate, int block) {
  hostRate = rate;
  hostBlock = block;
  const PluginLibrary& library = openOnce(path);
  effect_ = library.entryPoint()(&quietHost);
  if (!effect_ || effect_->magic != kEffectMagic || !effect_->dispatcher) {
    throw std::runtime_error("'" + path + "': the entry point returned no usable effect");
  }
  if (effect_->numInputs != 2 || effect_->numOutputs != 2) {
    throw std::runtime_error("'" + path + "': not a stereo effect");
  }
  effect_->dispatcher(effect_, effOpen, 0, 0, nullptr, 0.0f);
  effect_->dispatcher(effect_, effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
  effect_->dispatcher(effect_, effSetBlockSize, 0, block, nullptr, 0.0f);
}

BenchEffect::~BenchEffect() {
  // Stop and suspend are sent only after start has succeeded.
  if (started_) {
    effect_->dispatcher(effect_, effStopProcess, 0, 0, nullptr, 0.0f);
    effect_->dispatcher(effect_, effMainsChanged, 0, 0, nullptr, 0.0f);
  }
  effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f);
}

void BenchEffect::setParameter(int index, float value) {
  if (index < 0 || index >= effect_->numParams || !effect_->setParameter) {
    throw std::runtime_error("no parameter " + std::to_string(index));
  }
  effect_->setParameter(effect_, index, value);
}

void BenchEffect::start(int precision) {
  // Any precision other than 64 is checked and set as 32-bit.
  if (precision == 64 ? !(effect_->flags & effFlagsCanDoubleReplacing) || !effect_->processDoubleReplacing
                      : !(effect_->flags & effFlagsCanReplacing) || !effect_->processReplacing) {
    throw std::runtime_error("no " + std::to_string(precision) + "-bit processing call");
  }
  effect_->dispatcher(effect_, effSetProcessPrecision, 0,
                      precision == 64 ? kVstProcessPrecision64 : kVstProcessPrecision32, nullptr, 0.0f);
  effect_->dispatcher(effect_, effMainsChanged, 0, 1, nullptr, 0.0f);
  effect_->dispatcher(effect_, effStartProcess, 0, 0, nullptr, 0.0f);
  started_ = true;
}
