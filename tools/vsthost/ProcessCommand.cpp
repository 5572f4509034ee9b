// vsthost process: a file through the effect, block by block, in either
// precision.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "AudioStream.h"
#include "CallbackLog.h"
#include "Commands.h"
#include "FileIo.h"
#include "HostError.h"
#include "HostSession.h"
#include "Report.h"

namespace {

// Samples behind each output block that the effect must leave alone (at
// least this many: behind a short last block, the rest of the buffer too).
constexpr size_t kGuardSamples = 16;

// Channel buffers in the form the processing calls take.
template <typename Sample>
class ChannelBuffers {
 public:
  ChannelBuffers(int channels, size_t frames, bool guarded)
      : stride_(frames + (guarded ? kGuardSamples : 0)),
        storage_(static_cast<size_t>(channels) * stride_),
        pointers_(static_cast<size_t>(channels)) {
    for (size_t c = 0; c < pointers_.size(); ++c) pointers_[c] = &storage_[c * stride_];
  }

  Sample** pointers() { return pointers_.empty() ? nullptr : pointers_.data(); }
  Sample* channel(int c) { return pointers_[static_cast<size_t>(c)]; }

  // Zeroes the first `frames` samples of each channel and fills the rest with
  // the guard value.
  void clearWithGuards(size_t frames) {
    for (Sample* channel : pointers_) {
      std::fill(channel, channel + frames, Sample(0));
      std::fill(channel + frames, channel + stride_, kGuard);
    }
  }
  bool guardsIntact(size_t frames) const {
    for (const Sample* channel : pointers_) {
      for (size_t i = frames; i < stride_; ++i) {
        if (!(channel[i] == kGuard)) return false;
      }
    }
    return true;
  }

 private:
  static constexpr Sample kGuard = Sample(-12345.6789);
  size_t stride_;
  std::vector<Sample> storage_;
  std::vector<Sample*> pointers_;
};

struct ProcessTotals {
  size_t frames = 0;
  size_t blocks = 0;
  double seconds = 0.0;         // wall time inside the processing calls
  double slowestSeconds = 0.0;  // the longest single call
  // The same in CPU time of the calling thread: on a busy machine wall time
  // also counts the turns of other processes, CPU time only the effect's work.
  double cpuSeconds = 0.0;
  double slowestCpuSeconds = 0.0;
};

// CPU time the calling thread has used, in seconds. Windows counts it in
// scheduler ticks, so there single short calls read as 0 or one tick.
double threadCpuSeconds() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0.0;
  auto ticks = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) * 1e-7;
#else
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
#endif
}

// Reads the input, runs every block through the effect and writes the output.
// The last block is shorter when the input ends inside one.
template <typename Sample>
ProcessTotals runBlocks(HostedEffect& effect, AudioReader& reader, AudioWriter& writer, int inputs, int outputs,
                        size_t blockSize) {
  const auto fileChannels = static_cast<size_t>(reader.channels());
  const auto outChannels = static_cast<size_t>(outputs);
  std::vector<double> fileFrames(blockSize * fileChannels);
  std::vector<double> outFrames(blockSize * outChannels);
  ChannelBuffers<Sample> in(inputs, blockSize, false);
  ChannelBuffers<Sample> out(outputs, blockSize, true);
  ProcessTotals totals;

  for (;;) {
    size_t frames = reader.read(fileFrames.data(), blockSize);
    if (frames == 0) break;
    // Effect inputs beyond the file's channels get silence.
    for (int c = 0; c < inputs; ++c) {
      Sample* channel = in.channel(c);
      const auto fileChannel = static_cast<size_t>(c);
      for (size_t i = 0; i < frames; ++i) {
        channel[i] = fileChannel < fileChannels ? static_cast<Sample>(fileFrames[i * fileChannels + fileChannel])
                                                : Sample(0);
      }
    }
    out.clearWithGuards(frames);
    const double cpuStart = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    effect.process(in.pointers(), out.pointers(), static_cast<VstInt32>(frames));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double cpuTook = threadCpuSeconds() - cpuStart;
    totals.seconds += took.count();
    totals.slowestSeconds = std::max(totals.slowestSeconds, took.count());
    totals.cpuSeconds += cpuTook;
    totals.slowestCpuSeconds = std::max(totals.slowestCpuSeconds, cpuTook);
    if (!out.guardsIntact(frames)) {
      throw HostError(kExitEffectRefused, "the effect wrote past the end of an output block of " +
                                              std::to_string(frames) + " frames");
    }
    for (int c = 0; c < outputs; ++c) {
      const Sample* channel = out.channel(c);
      for (size_t i = 0; i < frames; ++i) outFrames[i * outChannels + static_cast<size_t>(c)] = channel[i];
    }
    writer.write(outFrames.data(), frames);
    totals.frames += frames;
    ++totals.blocks;
    if (frames < blockSize) break;
  }
  return totals;
}

void checkProcessingEntry(const AEffect& record, int precision) {
  if (precision == 64) {
    if (!(record.flags & effFlagsCanDoubleReplacing) || !record.processDoubleReplacing) {
      throw HostError(kExitEffectRefused, "the effect offers no 64-bit processing (processDoubleReplacing)");
    }
  } else if (!(record.flags & effFlagsCanReplacing) || !record.processReplacing) {
    throw HostError(kExitEffectRefused, "the effect offers no 32-bit processing (processReplacing)");
  }
}

}  // namespace

void runProcess(const HostOptions& options, Report& report, CallbackLog& log) {
  HostSession session(options, log);
  HostedEffect& effect = session.effect();
  checkProcessingEntry(effect.record(), options.precision);
  int rawChannels = options.rawChannels > 0 ? options.rawChannels : effect.numInputs();
  if (rawChannels == 0) throw HostError(kExitUsage, "--channels is needed: the effect has no inputs");
  std::unique_ptr<AudioReader> reader = openAudioReader(options.inputPath, rawChannels);
  double sampleRate = options.sampleRate;
  if (!options.sampleRateGiven && reader->sampleRate() > 0.0) sampleRate = reader->sampleRate();

  report.addText("library", options.library);
  report.addInteger("precision", options.precision);
  report.addReal("rate", sampleRate);
  report.addInteger("block", options.blockSize);
  report.addInteger("file_channels", reader->channels());
  session.applyRateAndBlock(sampleRate, options.blockSize);

  if (!options.chunkIn.empty()) {
    std::vector<uint8_t> chunk = readWholeFile(options.chunkIn, HostedEffect::kMaxChunkSize);
    VstIntPtr result = effect.setChunk(std::move(chunk), options.programChunk);
    report.addInteger("chunk_in_result", result);
    if (!chunkAccepted(result)) throw HostError(kExitEffectRefused, "effSetChunk answered " + std::to_string(result));
  }
  for (const auto& set : options.parameterSets) {
    effect.setParameter(set.first, set.second);
    std::string key = "param." + std::to_string(set.first) + ".";
    report.addReal(key + "value", effect.getParameter(set.first));
    report.addText(key + "display", effect.queryText(effGetParamDisplay, set.first));
  }
  VstInt32 precisionCode = options.precision == 64 ? kVstProcessPrecision64 : kVstProcessPrecision32;
  report.addInteger("precision_result", effect.dispatch(effSetProcessPrecision, 0, precisionCode));

  effect.dispatch(effMainsChanged, 0, 1);
  // The channel counts are read once, after resume; the buffers keep them.
  const int inputs = effect.numInputs();
  const int outputs = effect.numOutputs();
  if (outputs == 0) throw HostError(kExitEffectRefused, "the effect has no outputs");
  session.host().setPinCounts(inputs, outputs);
  report.addInteger("num_inputs", inputs);
  report.addInteger("num_outputs", outputs);
  report.addInteger("initial_delay", effect.record().initialDelay);
  report.addText("program_name", effect.queryText(effGetProgramName));
  effect.dispatch(effStartProcess);

  SampleFormat format = options.precision == 64 ? SampleFormat::Float64 : SampleFormat::Float32;
  std::unique_ptr<AudioWriter> writer = createAudioWriter(options.outputPath, outputs, sampleRate, format);
  const auto blockSize = static_cast<size_t>(options.blockSize);
  ProcessTotals totals = options.precision == 64
                             ? runBlocks<double>(effect, *reader, *writer, inputs, outputs, blockSize)
                             : runBlocks<float>(effect, *reader, *writer, inputs, outputs, blockSize);
  writer->close();
  report.addInteger("frames", static_cast<int64_t>(totals.frames));
  report.addInteger("blocks", static_cast<int64_t>(totals.blocks));
  // Time spent in the effect's processing calls over the audio's duration
  // (below 1: faster than real time), and the slowest call against the time
  // one block of audio lasts.
  report.addReal("process_seconds", totals.seconds);
  if (totals.frames > 0) {
    report.addReal("realtime_factor", totals.seconds * sampleRate / static_cast<double>(totals.frames));
  }
  report.addReal("slowest_call_us", totals.slowestSeconds * 1e6);
  report.addReal("block_budget_us", static_cast<double>(options.blockSize) * 1e6 / sampleRate);
  // The same two in the thread's CPU time, which a busy machine does not inflate.
  report.addReal("process_cpu_seconds", totals.cpuSeconds);
  if (totals.frames > 0) {
    report.addReal("realtime_factor_cpu", totals.cpuSeconds * sampleRate / static_cast<double>(totals.frames));
  }
  report.addReal("slowest_call_cpu_us", totals.slowestCpuSeconds * 1e6);

  effect.dispatch(effStopProcess);
  effect.dispatch(effMainsChanged, 0, 0);

  if (!options.chunkOut.empty()) {
    std::vector<uint8_t> chunk = effect.getChunk(options.programChunk);
    writeWholeFile(options.chunkOut, chunk.data(), chunk.size());
    report.addInteger("chunk_out_size", static_cast<int64_t>(chunk.size()));
  }
}
