// The processing entry points, the bypass path, the band-listen path and the
// minimum-phase kernels (the frame they share is in KernelFrame.h; the
// oversampled edition's kernels are in PluginDorra.cpp).
//
// Every path is written once as a template on the host's sample type: all
// arithmetic is in double, float samples are widened on reading and rounded
// on writing. The listen band is read once per call and handed to the kernel
// and the band-listen path alike, so an editor clearing it mid-call cannot
// leave output samples unwritten.
//
// The linear-phase kernels are in PluginLinear.cpp. Signal state is cleared
// on the audio thread: a block-size or FFT-size change raises a request that
// the next call serves before it processes.
#include <cmath>
#include <optional>

#include "cpu/DenormalModeGuard.h"
#include "effect/KernelFrame.h"
#include "effect/Plugin.h"
#include "effect/analyzer/SPAN.h"
#include "effect/design/KernelChoice.h"
#include "effect/kernels/BiquadRun.h"
#include "effect/kernels/CascadeChain.h"
#include "effect/kernels/MinimumPhasePair.h"
#include "effect/kernels/NonFiniteProbe.h"
#include "effect/kernels/ResamplerBlock.h"
#include "effect/kernels/ResamplerPair.h"

namespace {

// The band-listen filter's output with its denormal offset: the float twin
// rounds at each step as its 32-bit path stores single-precision values.
template <class Sample>
inline double listenOutput(double v) {
  if (sizeof(Sample) == sizeof(float)) {
    double y = roundToSingle(v);
    y = roundToSingle(y + 1e-30);
    return roundToSingle(y - 1e-30);
  }
  return v + 1e-30 - 1e-30;
}

}  // namespace

int32_t Plugin::currentPad(bool withKernelDelay) {
#if ZEFRA_EDITION_IS_DORRA
  (void)withKernelDelay;
  return edition::kFixedLatency[0];
#else
  VstInt32 actual = 0;
  VstInt32 pad = 0;
  getLatency(nullptr, &actual, &pad);
  const int32_t delay = withKernelDelay ? actual + pad : pad;
  return delay < edition::kPadLineLength - 1 ? delay : edition::kPadLineLength - 1;
#endif
}

bool Plugin::analyzerFed() const {
  return span != nullptr && spanStep != 0 && isEditorOpen();
}

void Plugin::feedAnalyzer(float sample) { span->process(sample); }

// The inputs delayed by `pad` through the pad lines, with meters and the
// analyser feed (not while a band is listened to); writeOutputs off leaves
// the outputs to the band-listen path.
template <class Sample>
void Plugin::processDelayed(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, int32_t pad, bool writeOutputs,
                            bool listening) {
  Routing<Sample> r;
  if (!routeChannels(*this, inputs, outputs, r)) return;
  constexpr bool kFloat = sizeof(Sample) == sizeof(float);
  // Whether the analyser listens (on, and the editor open), once per call.
  const bool analyserOn = !listening && analyzerFed();
  double* line0 = padLine[0].data();
  double* line1 = padLine[1].data();
  int32_t pos = padPos;
  float peak0 = peakLevel[0];
  float peak1 = peakLevel[1];
  for (VstInt32 i = 0; i < sampleFrames; ++i) {
    line0[pos] = static_cast<double>(r.in0[i]);
    line1[pos] = static_cast<double>(r.in1[i]);
    pos = pos + 1 > pad ? 0 : pos + 1;
    // The analyser and the meters see what is written.
    const double firstOut = toHost<kFloat, Sample>(line0[pos]);
    const double secondOut = toHost<kFloat, Sample>(line1[pos]);
    if (writeOutputs) {
      r.out1[i] = static_cast<Sample>(secondOut);
      r.out0[i] = static_cast<Sample>(firstOut);
    }
    if (analyserOn) {
      feedAnalyzer(static_cast<float>(firstOut * analyzerWeight[0] + secondOut * analyzerWeight[1]));
    }
    peak0 = raisePeak(peak0, firstOut);
    peak1 = raisePeak(peak1, secondOut);
  }
  padPos = pos;
  peakLevel[0] = peak0;
  peakLevel[1] = peak1;
}

// Power off: the inputs delayed by the pad (the actual latency is then 0, so
// the bypassed signal keeps the delay the host was told), always written, also
// while a band is listened to. No gain, no encode, no Listen routing.
template <class Sample>
void Plugin::processBypass(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening) {
  processDelayed(inputs, outputs, sampleFrames, currentPad(false), true, listening);
}

// The fallback for sizes no kernel can serve (the size rules never give
// them): the input passed through, delayed by the kernel's delay and the pad.
template <class Sample>
void Plugin::processFallback(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening) {
  processDelayed(inputs, outputs, sampleFrames, currentPad(true), !listening, listening);
}

// The band-listen path: the raw host inputs through the band-pass filter,
// times the output gain (which takes one more smoothing step per sample), with
// no pad, mid/side or Listen routing; the meters are left alone.
template <class Sample>
void Plugin::processListen(Sample** inputs, Sample** outputs, VstInt32 sampleFrames) {
  Routing<Sample> r;
  if (!routeChannels(*this, inputs, outputs, r)) return;
  const bool analyserOn = analyzerFed();
  const double smoothing = gainSmoothing;
  double gain = outputGain;
  for (VstInt32 i = 0; i < sampleFrames; ++i) {
    gain = smoothGain(gain, outputGainTarget, smoothing);
    const double b0 = listenFilterB0;
    const double b2 = listenFilterB2;
    const double a1 = listenFilterA1;
    const double a2 = listenFilterA2;
    double y[2];
    const double x[2] = {static_cast<double>(r.in0[i]), static_cast<double>(r.in1[i])};
    for (int c = 0; c < 2; ++c) {
      double* s = listenState[c];  // x1, x2, y1, y2
      y[c] = listenOutput<Sample>(b0 * x[c] + b2 * s[1] - a1 * s[2] - a2 * s[3]);
      s[1] = s[0];
      s[0] = x[c];
      s[3] = s[2];
      s[2] = y[c];
    }
    if (analyserOn) {
      feedAnalyzer(static_cast<float>(y[1] * analyzerWeight[1] + y[0] * analyzerWeight[0]));
    }
    r.out1[i] = static_cast<Sample>(y[1] * gain);
    r.out0[i] = static_cast<Sample>(y[0] * gain);
  }
  outputGain = gain;
  recoverListenState();
}

void Plugin::recoverCascadeState(bool withResampler) {
  if (!recoverNonFinite) return;
  constexpr int kStateValues = kBandsPerSet * 2 * 4;
  for (int set = 0; set < kChannelSets; ++set) {
    double* state = &bandState[set][0][0][0];
    if (allFinite(state, kStateValues)) continue;
    for (int i = 0; i < kStateValues; ++i) state[i] = 0.0;
    if (withResampler) resampler.forEachStored(set, [](double& v) { v = 0.0; });
  }
}

void Plugin::recoverListenState() {
  if (!recoverNonFinite) return;
  for (double(&channel)[4] : listenState) {
    if (allFinite(channel, 4)) continue;
    for (double& v : channel) v = 0.0;
  }
}

// Every active band runs its designed section twice, each run with its own
// state; a band switched off in a set passes that set's value untouched and
// keeps its state.
void Plugin::runCascade(double (&value)[kChannelSets]) {
  const BandCoefficients& c = bandCoefficients[0];
  for (int band = 0; band < kBandsPerSet; ++band) {
    for (int set = 0; set < kChannelSets; ++set) {
      if (bandTypeStep[set][band] >= kBandTypeSteps / 2) continue;
      const BiquadSection s = c.section(bandSlot(band, set));
      double x = value[set];
      for (auto& state : bandState[set][band]) x = runBiquad(s.b0, s.b1, s.b2, s.a1, s.a2, state, x);
      value[set] = x;
    }
  }
}

template <class Sample>
void Plugin::processMinimum(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening) {
  runKernelFrame<PaddedFrame<true>>(inputs, outputs, sampleFrames, listening,
                                    [this](double (&y)[kChannelSets]) { runCascade(y); });
  recoverCascadeState(false);
}

// Twice the host rate: interpolate, run the cascade on the odd and then the
// even sub-sample, decimate (63 host samples of delay in all).
template <class Sample>
void Plugin::processMinimumUp2(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening) {
  runKernelFrame<PaddedFrame<true>>(inputs, outputs, sampleFrames, listening, [this](double (&y)[kChannelSets]) {
    double odd[kChannelSets];
    double even[kChannelSets];
    resampler.upBy2(y, odd, even);
    runCascade(odd);
    runCascade(even);
    resampler.downBy2Late(odd, even, y);
  });
  recoverCascadeState(true);
}

bool Plugin::cascadeWavefront() const { return vectorPathOn(vectorForm, kPathCascadeWavefront); }

void Plugin::interpolateBlock(const double* first, const double* second, VstInt32 count,
                              double (&sub)[kChannelSets][2 * kFrameBlock]) {
  const double* const in[kChannelSets] = {first, second};
  double* const to[kChannelSets] = {sub[0], sub[1]};
  upBy2Block(vectorForm, resampler, in, count, to);
}

void Plugin::loadMinimumChains(CascadeChain (&chains)[kChannelSets]) {
  const BandCoefficients& c = bandCoefficients[0];
  for (int set = 0; set < kChannelSets; ++set) {
    CascadeChain& chain = chains[set];
    int j = 0;
    for (int band = 0; band < kBandsPerSet; ++band) {
      if (bandTypeStep[set][band] >= kBandTypeSteps / 2) continue;
      const BiquadSection s = c.section(bandSlot(band, set));
      for (auto& state : bandState[set][band]) {
        chain.section[j] = s;
        chain.state[j] = state;
        ++j;
      }
    }
    chain.count = j;
  }
}

// The one-lane minimum-phase kernels (processMinimum, processMinimumUp2) with
// the cascade as a wavefront over each block: the same state, the same bits.
// Coefficients and band types are read once per block. At twice the rate the
// block is interpolated first, the cascade runs over its sub-samples (odd,
// even, odd, ...) and the decimator takes them afterwards: the resampler's
// two rings do not meet, so the order changes no value.
template <class Sample>
void Plugin::processMinimumWavefront(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening,
                                     bool up2) {
  // The history the linear-phase kernels left on the two-lane resampler.
  if (up2) moveResamplerHistory(false);
  runKernelFrameBlocks<PaddedFrame<true>>(inputs, outputs, sampleFrames, listening,
                             [this, up2](double* first, double* second, VstInt32 count) {
    CascadeChain chains[kChannelSets];
    loadMinimumChains(chains);
    if (!up2) {
      double* const stream[kChannelSets] = {first, second};
      runCascadeWavefront(vectorForm, chains, false, stream, count);
      return;
    }
    double sub[kChannelSets][2 * kFrameBlock];
    interpolateBlock(first, second, count, sub);
    double* const stream[kChannelSets] = {sub[0], sub[1]};
    runCascadeWavefront(vectorForm, chains, false, stream, 2 * count);
    const double* const processed[kChannelSets] = {sub[0], sub[1]};
    double* const out[kChannelSets] = {first, second};
    downBy2LateBlock(vectorForm, resampler, processed, count, out);
  });
  recoverCascadeState(up2);
}

// The two-lane twins: both channel sets in one register, with flush-to-zero
// and denormals-are-zero for the call (restored on return) unless they stand
// in for the one-lane twins (pairMatchesOneLane). Coefficients and
// band types are read here, outside the SSE2 unit, at every sample. At twice
// the rate they resample with the two-lane resampler of the linear-phase
// kernels: one history, as the one-lane kernels have.
template <class Sample>
void Plugin::processMinimumPair(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening, bool up2) {
  std::optional<DenormalModeGuard> denormals;
  if (!pairMatchesOneLane) denormals.emplace();
  if (up2) moveResamplerHistory(true);
  runKernelFrame<PaddedFrame<true>>(inputs, outputs, sampleFrames, listening, [this, up2](double (&y)[kChannelSets]) {
    BiquadSection sections[kBandSlots];
    loadBandSections(bandCoefficients[0], sections);
    bool active[kBandsPerSet];
    for (int band = 0; band < kBandsPerSet; ++band) {
      active[band] = bandTypeStep[0][band] < kBandTypeSteps / 2 || bandTypeStep[1][band] < kBandTypeSteps / 2;
    }
    if (up2) {
      // Interpolate, the cascade on the odd and then the even sub-sample,
      // decimate one sub-sample late (63 host samples of delay in all).
      double odd[kChannelSets];
      double even[kChannelSets];
      upBy2Pair(resamplerPair, y, odd, even);
      runMinimumPair(minimumPair, sections, active, odd);
      runMinimumPair(minimumPair, sections, active, even);
      downBy2LatePair(resamplerPair, odd, even, y);
    } else {
      runMinimumPair(minimumPair, sections, active, y);
    }
  });
  if (recoverNonFinite) recoverMinimumPhasePair(minimumPair, up2 ? resamplerPair : nullptr);
}

template <class Sample>
void Plugin::processCall(Sample** inputs, Sample** outputs, VstInt32 sampleFrames) {
  // A flush requested by a block-size or FFT-size change, before anything runs.
  serveSignalFlush();
  const bool listening = listenBand != -1;
  if (powerStep == 0) {
    processBypass(inputs, outputs, sampleFrames, listening);
    return;
  }
  if constexpr (!edition::kLinearPhaseEngine) {
    processDorraKernel(inputs, outputs, sampleFrames, listening);
  } else {
    switch (chooseKernel(linPhaseStep != 0, kexStep != 0, hostRate)) {
      case KernelFamily::kMinimum:
        if (cascadeWavefront()) {
          processMinimumWavefront(inputs, outputs, sampleFrames, listening, false);
        } else if (pairProcessing) {
          processMinimumPair(inputs, outputs, sampleFrames, listening, false);
        } else {
          processMinimum(inputs, outputs, sampleFrames, listening);
        }
        break;
      case KernelFamily::kMinimumUp2:
        if (cascadeWavefront()) {
          processMinimumWavefront(inputs, outputs, sampleFrames, listening, true);
        } else if (pairProcessing) {
          processMinimumPair(inputs, outputs, sampleFrames, listening, true);
        } else {
          processMinimumUp2(inputs, outputs, sampleFrames, listening);
        }
        break;
      default:
        // Sizes no kernel can serve (not given by the size rules): the delayed input.
        if (!processLinearKernel(inputs, outputs, sampleFrames, listening)) {
          processFallback(inputs, outputs, sampleFrames, listening);
        }
        break;
    }
  }
  if (listening) processListen(inputs, outputs, sampleFrames);
}

void Plugin::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
  processCall(inputs, outputs, sampleFrames);
}

void Plugin::processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames) {
  processCall(inputs, outputs, sampleFrames);
}
