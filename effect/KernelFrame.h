// The per-sample frame that every kernel wraps around its own filtering, and
// the small steps it is made of (pin routing, gain smoothing, single-precision
// rounding, meters). Included by the units that hold kernels (PluginProcess.cpp
// and the Dorra kernels), never by an SSE2 unit.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "effect/Plugin.h"
#include "effect/model/RoundToSingle.h"

template <class Sample>
struct Routing {
  Sample* in0;
  Sample* in1;
  Sample* out0;
  Sample* out1;
};

// A missing second pin makes the paths read or write the first.
template <class Sample>
inline bool routeChannels(AudioEffectX& effect, Sample** inputs, Sample** outputs, Routing<Sample>& r) {
  if (inputs == nullptr || outputs == nullptr) return false;
  r.in0 = inputs[0];
  r.in1 = effect.isInputConnected(1) ? inputs[1] : inputs[0];
  r.out0 = outputs[0];
  r.out1 = effect.isOutputConnected(1) ? outputs[1] : outputs[0];
  return r.in0 != nullptr && r.in1 != nullptr && r.out0 != nullptr && r.out1 != nullptr;
}

// One step of the output gain's one-pole smoother; the tiny offset keeps the
// state out of the denormal range.
inline double smoothGain(double gain, double target, double smoothing) {
  gain = (target - gain) * smoothing + gain;
  gain = gain + 1e-30;
  return gain - 1e-30;
}

// max(peak, |x|) in single precision without a branch.
inline float raisePeak(float peak, double x) {
  const float a = std::fabs(roundToSingle(x));
  const float d = peak - a;
  return a + (std::fabs(d) + d) * 0.5f;
}

// Where the compiler may keep double and float intermediates wider than
// their type (the x87 unit of 32-bit builds without SSE2 arithmetic), a value
// stored to an array and read back can differ from one kept in a register, so
// there the frame finishes each sample in one loop as it always has. Elsewhere
// it finishes a block in steps, each a loop over the block (smoothGains,
// scaleBlock, passPadLine, finishFrames, raisePeaks): every value meets the
// same operations in the same order, without the chains from sample to sample
// of the gain and the meters where nothing changes.
#if defined(__i386__) && !defined(__SSE2_MATH__)
#define ZEFRA_FRAME_IN_STEPS 0
#else
#define ZEFRA_FRAME_IN_STEPS 1
#endif

// The block steps below are plain loops in which every sample meets its own
// operations and no other's; this lets the compiler run them several samples
// to a register (the same operations on each, so the same bits).
#if ZEFRA_FRAME_IN_STEPS && defined(__GNUC__) && !defined(__clang__)
#define ZEFRA_FRAME_LOOPS __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define ZEFRA_FRAME_LOOPS
#endif

template <class T>
inline bool sameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

inline uint32_t floatBits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// The output gain of each of count samples, as smoothGain taken once per
// sample with the target read at every sample; answers the last gain. A step
// is a function of the gain and the target alone, so once it leaves the gain
// bit for bit as it is, every further step with the same target does too:
// those samples take the gain without the chain of dependent operations.
inline double smoothGains(double gain, const RelaxedAtomic<double>& target, double smoothing, double* gains,
                          VstInt32 count) {
  bool settled = false;
  double settledTarget = 0.0;
  for (VstInt32 k = 0; k < count; ++k) {
    const double t = target;
    if (!settled || !sameBits(t, settledTarget)) {
      const double next = smoothGain(gain, t, smoothing);
      settled = sameBits(next, gain);
      settledTarget = t;
      gain = next;
    }
    gains[k] = gain;
  }
  return gain;
}

// Groups of kPeakGroup samples from x[from] on, up to count, while no sample
// of the group would change the peak bit for bit: answers where the first
// group that would (or the last, shorter one) starts. The tests do not depend
// on each other.
constexpr VstInt32 kPeakGroup = 8;
ZEFRA_FRAME_LOOPS inline VstInt32 skipUnraisedGroups(float peak, const double* x, VstInt32 from, VstInt32 count) {
  VstInt32 i = from;
  for (; i + kPeakGroup <= count; i += kPeakGroup) {
    uint32_t raises = 0;
    for (VstInt32 j = 0; j < kPeakGroup; ++j) raises |= floatBits(raisePeak(peak, x[i + j])) ^ floatBits(peak);
    if (raises != 0) break;
  }
  return i;
}

// raisePeak over x[0..count) in order. Each step is a function of the peak and
// the sample alone, so a run of samples that each leave the peak bit for bit
// as it is leaves it so as a whole: such runs are skipped a group at a time,
// and only a group holding a sample that raises the peak goes step by step.
inline float raisePeaks(float peak, const double* x, VstInt32 count) {
  VstInt32 i = 0;
  while (i < count) {
    i = skipUnraisedGroups(peak, x, i, count);
    const VstInt32 end = i + kPeakGroup < count ? i + kPeakGroup : count;
    for (; i < end; ++i) peak = raisePeak(peak, x[i]);
  }
  return peak;
}

// x[k] * gains[k] * scale * factor for every k, in that order.
ZEFRA_FRAME_LOOPS inline void scaleBlock(double* x, const double* gains, double scale, double factor, VstInt32 count) {
  for (VstInt32 k = 0; k < count; ++k) x[k] = x[k] * gains[k] * scale * factor;
}

// The latency pad line over a block: every value is written at the position
// pos, pos advances (back to 0 past pad) and the entry there is read back
// into the value's place; answers the position after the block. Between two
// wraps the reads run one entry ahead of the writes, so each read still finds
// the entry written pad + 1 samples before.
ZEFRA_FRAME_LOOPS inline int32_t passPadLine(double* line, int32_t pos, int32_t pad, double* x, VstInt32 count) {
  VstInt32 k = 0;
  while (k < count) {
    if (pos >= pad) {
      line[pos] = x[k];
      pos = 0;
      x[k] = line[0];
      ++k;
      continue;
    }
    const VstInt32 run = count - k < pad - pos ? count - k : pad - pos;
    double* at = line + pos;
    double* v = x + k;
    for (VstInt32 j = 0; j < run; ++j) {
      const double back = at[j + 1];
      at[j] = v[j];
      v[j] = back;
    }
    pos += run;
    k += run;
  }
  return pos;
}

// The value stored to a host buffer: float twins round; double twins round to
// single precision too where the kernel says so, and store it widened.
template <bool kRoundToSingle, class Sample>
inline Sample toHost(double v) {
  if (kRoundToSingle) return static_cast<Sample>(roundToSingle(v));
  return static_cast<Sample>(v);
}

// The two channel-set values of one host sample.
struct FrameValues {
  double first;
  double second;
};

// What the mid/side switch, the pins and the Listen setting make of one call.
struct FrameRouting {
  bool midSide;        // encode and decode
  double fFirst;       // Listen factor of the first channel-set signal
  double fSecond;      // ... of the second
  double decodeScale;  // 0.5 with mid/side (the decode's halving), else 1
};

template <class Sample>
inline FrameRouting frameRouting(const Routing<Sample>& r, int32_t midSideStep, int32_t listenMode) {
  FrameRouting f;
  f.midSide = midSideStep != 0 && r.in1 != r.in0 && r.out1 != r.out0;
  f.fFirst = listenMode == kListenSecond ? 0.0 : 1.0;
  f.fSecond = listenMode == kListenFirst ? 0.0 : 1.0;
  f.decodeScale = f.midSide ? 0.5 : 1.0;
  return f;
}

// Encode, over count host samples from start: the two channel-set samples
// of each (mid/side: the sum and the difference, not halved; the decode
// halves).
template <bool kMidSide, class Sample>
ZEFRA_FRAME_LOOPS inline void encodeFrames(const Routing<Sample>& r, VstInt32 start, double* first, double* second,
                                           VstInt32 count) {
  const Sample* const in0 = r.in0 + start;
  const Sample* const in1 = r.in1 + start;
  for (VstInt32 k = 0; k < count; ++k) {
    const double x0 = in0[k];
    const double x1 = in1[k];
    first[k] = kMidSide ? x0 + x1 : x0;
    second[k] = kMidSide ? x1 - x0 : x1;
  }
}

template <class Sample>
inline void encodeBlock(const Routing<Sample>& r, VstInt32 start, bool midSide, double* first, double* second,
                        VstInt32 count) {
  if (midSide) {
    encodeFrames<true>(r, start, first, second, count);
  } else {
    encodeFrames<false>(r, start, first, second, count);
  }
}

// The two frames the kernels run in. Both encode, filter, apply the output
// gain and the Listen factors, feed the analyser, decode, write the outputs
// and raise the meters (also while a band is listened to); they differ in
// where the gain goes and what lies between it and the decode.
//
// PaddedFrame, every kernel's: the gain, the Listen factors and the decode's
// halving on the two channel-set signals, then the latency pad line, then the
// analyser and the decode. kRoundToSingle: double twins round their outputs
// to single precision too; kMeterOutputs: the meters follow the two decoded
// outputs rather than the two channel-set signals.
template <bool kRound, bool kMeter = false>
struct PaddedFrame {
  static constexpr bool kPadLine = true;
  static constexpr bool kRoundToSingle = kRound;
  static constexpr bool kMeterOutputs = kMeter;
};

// TwiceRateFrame, the oversampled edition's twice-rate cascade: no pad line
// (the interpolator is the whole delay); the Listen factors before the
// decode, the decode's halving and the gain after it. The float twin rounds,
// the double twin keeps full precision; the meters follow the outputs as
// written.
struct TwiceRateFrame {
  static constexpr bool kPadLine = false;
};

// A filter that turns the encoded pair of one host sample into the processed
// pair, as a filter of blocks.
template <class Filter>
struct SampleByBlock {
  Filter& filter;
  void operator()(double* first, double* second, VstInt32 count) const {
    for (VstInt32 i = 0; i < count; ++i) {
      double y[kChannelSets] = {first[i], second[i]};
      filter(y);
      first[i] = y[0];
      second[i] = y[1];
    }
  }
};

template <class Frame, class Sample, class Filter>
void Plugin::runKernelFrame(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening,
                            Filter&& filter) {
  runKernelFrameBlocks<Frame>(inputs, outputs, sampleFrames, listening, SampleByBlock<Filter>{filter});
}

// The decode, the outputs and the metered values of one block (the frame's
// last steps; ZEFRA_FRAME_IN_STEPS builds): first and second hold the two
// channel-set signals as they leave the pad line and become the values the
// meters follow.
template <bool kMidSide, bool kRoundToSingle, bool kMeterOutputs, class Sample>
ZEFRA_FRAME_LOOPS inline void finishFrames(const Routing<Sample>& r, VstInt32 start, double* first, double* second,
                                           VstInt32 count, bool listening) {
  if (!listening) {
    Sample* const out0 = r.out0 + start;
    Sample* const out1 = r.out1 + start;
    for (VstInt32 k = 0; k < count; ++k) {
      const double a = first[k];
      const double b = second[k];
      // out1 first: with one output connected it ends up carrying out0.
      out1[k] = toHost<kRoundToSingle, Sample>(kMidSide ? b + a : b);
      out0[k] = toHost<kRoundToSingle, Sample>(kMidSide ? a - b : a);
    }
  }
  if (kMeterOutputs && kMidSide) {
    for (VstInt32 k = 0; k < count; ++k) {
      const double a = first[k];
      const double b = second[k];
      first[k] = a - b;
      second[k] = b + a;
    }
  }
}

// The one frame body, in blocks of up to kFrameBlock host samples: each is
// encoded whole, filtered as a block (first and second: the two channel-set
// signals, in place) and then finished, in block steps or sample by sample
// (ZEFRA_FRAME_IN_STEPS). The encode reads only the inputs and the steps
// after the filter only its outputs, so the order changes no value. Nothing
// here allocates or locks.
template <class Frame, class Sample, class BlockFilter>
void Plugin::runKernelFrameBlocks(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening,
                                  BlockFilter&& filter) {
  Routing<Sample> r;
  if (!routeChannels(*this, inputs, outputs, r)) return;
  const FrameRouting f = frameRouting(r, midSideStep, listenMode);
  const bool midSide = f.midSide;
  // Whether the analyser listens (on, and the editor open), once per call.
  const bool analyserOn = !listening && analyzerFed();
  const double smoothing = gainSmoothing;
  // The pad line (PaddedFrame only).
  const int32_t pad = Frame::kPadLine ? currentPad(false) : 0;
  double* line0 = padLine[0].data();
  double* line1 = padLine[1].data();
  int32_t pos = Frame::kPadLine ? static_cast<int32_t>(padPos) : 0;
  double gain = outputGain;
  float peak0 = peakLevel[0];
  float peak1 = peakLevel[1];
  double first[kFrameBlock];
  double second[kFrameBlock];
  for (VstInt32 start = 0; start < sampleFrames; start += kFrameBlock) {
    const VstInt32 count = sampleFrames - start < kFrameBlock ? sampleFrames - start : kFrameBlock;
    encodeBlock(r, start, midSide, first, second, count);
    filter(first, second, count);
#if ZEFRA_FRAME_IN_STEPS
    // Step by step over the block (see ZEFRA_FRAME_IN_STEPS); first and
    // second become the values the meters follow.
    double gains[kFrameBlock];
    gain = smoothGains(gain, outputGainTarget, smoothing, gains, count);
    if constexpr (Frame::kPadLine) {
      constexpr bool kRound = Frame::kRoundToSingle;
      constexpr bool kMeterOutputs = Frame::kMeterOutputs;
      scaleBlock(first, gains, f.decodeScale, f.fFirst, count);
      scaleBlock(second, gains, f.decodeScale, f.fSecond, count);
      passPadLine(line0, pos, pad, first, count);
      pos = passPadLine(line1, pos, pad, second, count);
      if (analyserOn) {
        for (VstInt32 k = 0; k < count; ++k) {
          feedAnalyzer(static_cast<float>(first[k] * analyzerWeight[0] + second[k] * analyzerWeight[1]));
        }
      }
      if (midSide) {
        finishFrames<true, kRound, kMeterOutputs>(r, start, first, second, count, listening);
      } else {
        finishFrames<false, kRound, kMeterOutputs>(r, start, first, second, count, listening);
      }
    } else {
      for (VstInt32 k = 0; k < count; ++k) {
        const FrameValues shown =
            finishTwiceRate(r, start + k, f, gains[k], first[k], second[k], analyserOn, listening);
        first[k] = shown.first;
        second[k] = shown.second;
      }
    }
    peak0 = raisePeaks(peak0, first, count);
    peak1 = raisePeaks(peak1, second, count);
#else
    for (VstInt32 k = 0; k < count; ++k) {
      const VstInt32 i = start + k;
      gain = smoothGain(gain, outputGainTarget, smoothing);
      if constexpr (Frame::kPadLine) {
        constexpr bool kRound = Frame::kRoundToSingle;
        constexpr bool kMeterOutputs = Frame::kMeterOutputs;
        line0[pos] = first[k] * gain * f.decodeScale * f.fFirst;
        line1[pos] = second[k] * gain * f.decodeScale * f.fSecond;
        pos = pos + 1 > pad ? 0 : pos + 1;
        const double firstOut = line0[pos];
        const double secondOut = line1[pos];
        if (analyserOn) {
          feedAnalyzer(static_cast<float>(firstOut * analyzerWeight[0] + secondOut * analyzerWeight[1]));
        }
        const double out1 = midSide ? secondOut + firstOut : secondOut;
        const double out0 = midSide ? firstOut - secondOut : firstOut;
        if (!listening) {
          // out1 first: with one output connected it ends up carrying firstOut.
          r.out1[i] = toHost<kRound, Sample>(out1);
          r.out0[i] = toHost<kRound, Sample>(out0);
        }
        peak0 = raisePeak(peak0, kMeterOutputs ? out0 : firstOut);
        peak1 = raisePeak(peak1, kMeterOutputs ? out1 : secondOut);
      } else {
        const FrameValues shown = finishTwiceRate(r, i, f, gain, first[k], second[k], analyserOn, listening);
        peak0 = raisePeak(peak0, shown.first);
        peak1 = raisePeak(peak1, shown.second);
      }
    }
#endif
  }
  outputGain = gain;
  if constexpr (Frame::kPadLine) padPos = pos;
  peakLevel[0] = peak0;
  peakLevel[1] = peak1;
}

// TwiceRateFrame's steps for one host sample after its gain g: the analyser,
// the outputs, and the values the meters follow (the float twin's rounded
// ones, the double twin's full ones, which the meter rounds itself).
template <class Sample>
inline FrameValues Plugin::finishTwiceRate(const Routing<Sample>& r, VstInt32 i, const FrameRouting& f, double g,
                                           double first, double second, bool analyserOn, bool listening) {
  constexpr bool kFloat = sizeof(Sample) == sizeof(float);
  const double a = first * f.fFirst;
  const double b = second * f.fSecond;
  if (analyserOn) {
    feedAnalyzer(static_cast<float>((a * analyzerWeight[0] + b * analyzerWeight[1]) * f.decodeScale * g));
  }
  const double out1 = (f.midSide ? b + a : b) * f.decodeScale * g;
  const double out0 = (f.midSide ? a - b : a) * f.decodeScale * g;
  const double shown1 = kFloat ? static_cast<double>(roundToSingle(out1)) : out1;
  const double shown0 = kFloat ? static_cast<double>(roundToSingle(out0)) : out0;
  if (!listening) {
    // out1 first: with one output connected it ends up carrying out0.
    r.out1[i] = static_cast<Sample>(shown1);
    r.out0[i] = static_cast<Sample>(shown0);
  }
  return {shown0, shown1};
}
