// The per-sample frame that every kernel wraps around its own filtering, and
// the small steps it is made of (pin routing, gain smoothing, single-precision
// rounding, meters). Included by the units that hold kernels (PluginProcess.cpp
// and the Dorra kernels), never by an SSE2 unit.
#pragma once

#include <cmath>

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

// The value stored to a host buffer: float twins round; double twins round to
// single precision too where the kernel says so, and store it widened.
template <bool kRoundToSingle, class Sample>
inline Sample toHost(double v) {
  if (kRoundToSingle) return static_cast<Sample>(roundToSingle(v));
  return static_cast<Sample>(v);
}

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

// Encode: the two channel-set samples of host sample i (mid/side: the sum and
// the difference, not halved; the decode halves).
template <class Sample>
inline void encodeFrame(const Routing<Sample>& r, VstInt32 i, bool midSide, double (&y)[kChannelSets]) {
  const double x0 = r.in0[i];
  const double x1 = r.in1[i];
  y[0] = midSide ? x0 + x1 : x0;
  y[1] = midSide ? x1 - x0 : x1;
}

// The frame around every kernel's filtering: encode, filter, gain with the
// Listen factors, latency pad, analyser feed, decode and outputs, meters.
// filter turns the encoded pair of one host sample into the processed pair.
// The meters follow the two channel-set signals (kMeterOutputs false) or the
// two decoded outputs (true); either way also while a band is listened to.
template <bool kRoundToSingle, bool kMeterOutputs, class Sample, class Filter>
void Plugin::runKernelFrame(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening,
                            Filter&& filter) {
  runKernelFrameBlocks<kRoundToSingle, kMeterOutputs>(
      inputs, outputs, sampleFrames, listening, [&filter](double* first, double* second, VstInt32 count) {
        for (VstInt32 i = 0; i < count; ++i) {
          double y[kChannelSets] = {first[i], second[i]};
          filter(y);
          first[i] = y[0];
          second[i] = y[1];
        }
      });
}

// The same frame for filters that take a block at a time: the call goes in
// blocks of up to kFrameBlock host samples; each is encoded whole, filtered
// as a block (first and second: the two channel-set signals, in place) and
// then finished sample by sample. The encode reads only the inputs and the
// steps after the filter only its outputs, so the order changes no value.
template <bool kRoundToSingle, bool kMeterOutputs, class Sample, class BlockFilter>
void Plugin::runKernelFrameBlocks(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening,
                                  BlockFilter&& filter) {
  Routing<Sample> r;
  if (!routeChannels(*this, inputs, outputs, r)) return;
  const int32_t pad = currentPad(false);
  const FrameRouting f = frameRouting(r, midSideStep, listenMode);
  const bool midSide = f.midSide;
  // Whether the analyser listens (on, and the editor open), once per call.
  const bool analyserOn = !listening && analyzerFed();
  const double smoothing = gainSmoothing;
  double* line0 = padLine[0].data();
  double* line1 = padLine[1].data();
  double gain = outputGain;
  int32_t pos = padPos;
  float peak0 = peakLevel[0];
  float peak1 = peakLevel[1];
  double first[kFrameBlock];
  double second[kFrameBlock];
  for (VstInt32 start = 0; start < sampleFrames; start += kFrameBlock) {
    const VstInt32 count = sampleFrames - start < kFrameBlock ? sampleFrames - start : kFrameBlock;
    for (VstInt32 i = 0; i < count; ++i) {
      double y[kChannelSets];
      encodeFrame(r, start + i, midSide, y);
      first[i] = y[0];
      second[i] = y[1];
    }
    filter(first, second, count);
    for (VstInt32 k = 0; k < count; ++k) {
      const VstInt32 i = start + k;
      gain = smoothGain(gain, outputGainTarget, smoothing);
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
        r.out1[i] = toHost<kRoundToSingle, Sample>(out1);
        r.out0[i] = toHost<kRoundToSingle, Sample>(out0);
      }
      peak0 = raisePeak(peak0, kMeterOutputs ? out0 : firstOut);
      peak1 = raisePeak(peak1, kMeterOutputs ? out1 : secondOut);
    }
  }
  outputGain = gain;
  padPos = pos;
  peakLevel[0] = peak0;
  peakLevel[1] = peak1;
}
