/*
 * Builds one host run: the library is loaded, the callback's answers are set from the options,
 * then the effect is created, and later rate or block changes reach both sides.
 */
#include "HostSession.h"

#include "HostError.h"

namespace {

// Called inside the initializer list so that host_ answers with these values before HostedEffect's
// constructor calls the entry point.
HostCallback& configured(HostCallback& host, const HostOptions& options) {
  host.setSampleRate(options.sampleRate);
  host.setBlockSize(options.blockSize);
  host.setDisconnectedPins(options.disconnectedInputs, options.disconnectedOutputs);
  return host;
}

}  // namespace

HostSession::HostSession(const HostOptions& options, CallbackLog& log) try
    : library_(options.library), host_(log), effect_(library_, configured(host_, options), log) {
} catch (const PluginLoadError& error) {
  throw HostError(kExitLoadFailure, error.what());
}

void HostSession::applyRateAndBlock(double sampleRate, VstInt32 blockSize) {
  host_.setSampleRate(sampleRate);
  host_.setBlockSize(blockSize);
  effect_.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
  effect_.dispatch(effSetBlockSize, 0, blockSize, nullptr, 0.0f);
}
