// vsthost analyse: compares a signal with what an effect made of it (the file
// given to `process` and the file it wrote), channel by channel: the delay and
// gain of the aligned component, and the gain at the frequencies asked for.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AudioStream.h"
#include "CallbackLog.h"
#include "Commands.h"
#include "HostError.h"
#include "Report.h"
#include "SignalAnalysis.h"

namespace {

// Largest file the command reads: about 87 seconds at 48 kHz, which keeps
// the correlation's working memory (two transforms of twice the length, per
// channel in turn) near a quarter of a gigabyte.
constexpr size_t kMaxFrames = size_t(1) << 22;

struct Signal {
  std::vector<std::vector<double>> channels;
  double rate = 0.0;
};

Signal readWhole(const std::string& path, int rawChannels) {
  std::unique_ptr<AudioReader> reader = openAudioReader(path, rawChannels);
  Signal signal;
  signal.rate = reader->sampleRate();
  const auto count = static_cast<size_t>(reader->channels());
  signal.channels.resize(count);
  constexpr size_t kChunk = 4096;
  std::vector<double> frames(kChunk * count);
  size_t total = 0;
  for (;;) {
    const size_t got = reader->read(frames.data(), kChunk);
    if (got == 0) break;
    total += got;
    if (total > kMaxFrames) {
      throw HostError(kExitUsage, "'" + path + "' is longer than " + std::to_string(kMaxFrames) + " frames");
    }
    for (size_t i = 0; i < got; ++i) {
      for (size_t c = 0; c < count; ++c) signal.channels[c].push_back(frames[i * count + c]);
    }
    if (got < kChunk) break;
  }
  return signal;
}

// "1000" for whole numbers, "62.5" otherwise: the key names the frequency as
// it was asked for.
std::string frequencyKey(double frequency) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", frequency);
  return text;
}

}  // namespace

void runAnalyse(const HostOptions& options, Report& report, CallbackLog&) {
  const int rawChannels = options.rawChannels > 0 ? options.rawChannels : 2;
  const Signal input = readWhole(options.inputPath, rawChannels);
  const Signal output = readWhole(options.outputPath, rawChannels);
  double rate = options.sampleRate;
  if (!options.sampleRateGiven && input.rate > 0.0) rate = input.rate;
  if (input.rate > 0.0 && output.rate > 0.0 && input.rate != output.rate) {
    throw HostError(kExitUsage, "the two files have different rates");
  }
  for (double f : options.frequencies) {
    if (!(f < rate / 2)) {
      throw HostError(kExitUsage, "--freq " + frequencyKey(f) + ": expected a frequency below half the rate");
    }
  }
  const size_t channels = std::min(input.channels.size(), output.channels.size());
  report.addReal("rate", rate);
  report.addInteger("channels", static_cast<int64_t>(channels));
  report.addInteger("input_frames", static_cast<int64_t>(input.channels.empty() ? 0 : input.channels[0].size()));
  report.addInteger("output_frames", static_cast<int64_t>(output.channels.empty() ? 0 : output.channels[0].size()));
  for (size_t c = 0; c < channels; ++c) {
    const std::string channel = std::to_string(c);
    const DelayEstimate estimate = estimateDelay(input.channels[c], output.channels[c], options.maxDelay);
    report.addInteger("delay." + channel, static_cast<int64_t>(estimate.delay));
    report.addReal("delay_gain." + channel, estimate.gain);
    for (double f : options.frequencies) {
      report.addReal("gain_db." + channel + "." + frequencyKey(f),
                     gainAt(input.channels[c], output.channels[c], f, rate));
    }
  }
}
