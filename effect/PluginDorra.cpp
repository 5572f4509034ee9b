// The oversampled edition's kernels: the band cascade at the host rate and at
// twice the host rate, each in a float and a double twin and in a one-lane and
// a two-lane form. Every path delays by exactly 31 host samples: the host-rate
// cascade through the shared kernel frame with its pad line fixed at 31, the
// twice-rate cascade through the interpolator alone (its even sub-sample is the
// input 31 host samples back, and there is no decimation filter). The bypass
// is the shared one, with the same pad line.
//
// Compiled into the oversampled edition's library only.
#include <cmath>

#include "cpu/DenormalModeGuard.h"
#include "effect/KernelFrame.h"
#include "effect/Plugin.h"
#include "effect/design/InternalSampleRate.h"
#include "effect/kernels/BiquadRun.h"
#include "effect/kernels/CascadeChain.h"
#include "effect/kernels/MinimumPhasePair.h"
#include "effect/kernels/ResamplerPair.h"

static_assert(ZEFRA_EDITION_IS_DORRA, "PluginDorra.cpp belongs to the oversampled edition only");

namespace {

constexpr int32_t kFirstOffStep = kBandTypeSteps / 2;

}  // namespace

void Plugin::runDorraCascade(double (&value)[kChannelSets]) {
  for (int band = 0; band < kBandsPerSet; ++band) {
    // A band switched off in one set only still runs there, through the
    // identity sections that its design gives it.
    if (bandTypeStep[0][band] >= kFirstOffStep && bandTypeStep[1][band] >= kFirstOffStep) continue;
    for (int set = 0; set < kChannelSets; ++set) {
      const int slot = bandSlot(band, set);
      double x = value[set];
      for (int section = 0; section < kSectionsPerBand; ++section) {
        const BiquadSection s = bandCoefficients[section].section(slot);
        x = runBiquad<true>(s.b0, s.b1, s.b2, s.a1, s.a2, bandState[set][band][section], x);
      }
      value[set] = x;
    }
  }
}

// Host rate: the padded frame, pad 31, output rounded to single precision in
// both twins, meters on the decoded outputs.
template <class Sample>
void Plugin::processCascade(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening) {
  runKernelFrame<PaddedFrame<true, true>>(inputs, outputs, sampleFrames, listening,
                             [this](double (&y)[kChannelSets]) { runDorraCascade(y); });
  recoverCascadeState(false);
}

// Twice the host rate: the cascade runs on the odd sub-sample only to advance
// its state; the even sub-sample's result is the output.
template <class Sample>
void Plugin::processCascadeUp2(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening) {
  runKernelFrame<TwiceRateFrame>(inputs, outputs, sampleFrames, listening, [this](double (&y)[kChannelSets]) {
    double odd[kChannelSets];
    double even[kChannelSets];
    resampler.upBy2(y, odd, even);
    runDorraCascade(odd);
    runDorraCascade(even);
    y[0] = even[0];
    y[1] = even[1];
  });
  recoverCascadeState(true);
}

// The two-lane twins: both channel sets in one register, flush-to-zero and
// denormals-are-zero for the call. Coefficients and band types are read here,
// outside the SSE2 unit, at every sample.
template <class Sample>
void Plugin::processCascadePair(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening, bool up2) {
  const DenormalModeGuard denormals;
  auto filter = [this, up2](double (&y)[kChannelSets]) {
    BiquadSection first[kBandSlots];
    BiquadSection second[kBandSlots];
    loadBandSections(bandCoefficients[0], first);
    loadBandSections(bandCoefficients[1], second);
    bool active[kBandsPerSet];
    for (int band = 0; band < kBandsPerSet; ++band) {
      active[band] = bandTypeStep[0][band] < kFirstOffStep || bandTypeStep[1][band] < kFirstOffStep;
    }
    if (up2) {
      // The cascade runs on the odd sub-sample only to advance its state.
      double odd[kChannelSets];
      double even[kChannelSets];
      upBy2Pair(resamplerPair, y, odd, even);
      runDorraPair(minimumPair, first, second, active, odd);
      runDorraPair(minimumPair, first, second, active, even);
      y[0] = even[0];
      y[1] = even[1];
    } else {
      runDorraPair(minimumPair, first, second, active, y);
    }
  };
  if (up2) {
    moveResamplerHistory(true);
    runKernelFrame<TwiceRateFrame>(inputs, outputs, sampleFrames, listening, filter);
  } else {
    runKernelFrame<PaddedFrame<true, true>>(inputs, outputs, sampleFrames, listening, filter);
  }
  if (recoverNonFinite) recoverMinimumPhasePair(minimumPair, up2 ? resamplerPair : nullptr);
}

void Plugin::loadDorraChains(CascadeChain (&chains)[kChannelSets]) {
  for (int set = 0; set < kChannelSets; ++set) {
    CascadeChain& chain = chains[set];
    int j = 0;
    for (int band = 0; band < kBandsPerSet; ++band) {
      if (bandTypeStep[0][band] >= kFirstOffStep && bandTypeStep[1][band] >= kFirstOffStep) continue;
      const int slot = bandSlot(band, set);
      for (int section = 0; section < kSectionsPerBand; ++section) {
        chain.section[j] = bandCoefficients[section].section(slot);
        chain.state[j] = bandState[set][band][section];
        ++j;
      }
    }
    chain.count = j;
  }
}

// The one-lane cascades (processCascade, processCascadeUp2) with the cascade
// as a wavefront over each block, the tiny offset after every section as
// there: the same state, the same bits. Coefficients and band types are read
// once per block; at twice the rate the cascade runs over the block's
// sub-samples (odd, even, odd, ...) and the even ones are the output.
template <class Sample>
void Plugin::processDorraWavefront(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening,
                                   bool up2) {
  if (!up2) {
    runKernelFrameBlocks<PaddedFrame<true, true>>(inputs, outputs, sampleFrames, listening,
                                     [this](double* first, double* second, VstInt32 count) {
      CascadeChain chains[kChannelSets];
      loadDorraChains(chains);
      double* const stream[kChannelSets] = {first, second};
      runCascadeWavefront(vectorForm, chains, true, stream, count);
    });
    recoverCascadeState(false);
    return;
  }
  runKernelFrameBlocks<TwiceRateFrame>(inputs, outputs, sampleFrames, listening,
                         [this](double* first, double* second, VstInt32 count) {
    CascadeChain chains[kChannelSets];
    loadDorraChains(chains);
    double sub[kChannelSets][2 * kFrameBlock];
    interpolateBlock(first, second, count, sub);
    double* const stream[kChannelSets] = {sub[0], sub[1]};
    runCascadeWavefront(vectorForm, chains, true, stream, 2 * count);
    for (VstInt32 i = 0; i < count; ++i) {
      first[i] = sub[0][2 * i + 1];
      second[i] = sub[1][2 * i + 1];
    }
  });
  recoverCascadeState(true);
}

template <class Sample>
void Plugin::processDorraKernel(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening) {
  // Twice the host rate exactly when the bands are designed for it.
  const bool up2 = dorraInternalSampleRate(hostRate, kexStep) != hostRate;
  if (cascadeWavefront()) {
    processDorraWavefront(inputs, outputs, sampleFrames, listening, up2);
  } else if (pairProcessing && minimumPair != nullptr && resamplerPair != nullptr) {
    processCascadePair(inputs, outputs, sampleFrames, listening, up2);
  } else if (up2) {
    processCascadeUp2(inputs, outputs, sampleFrames, listening);
  } else {
    processCascade(inputs, outputs, sampleFrames, listening);
  }
}

template void Plugin::processDorraKernel<float>(float**, float**, VstInt32, bool);
template void Plugin::processDorraKernel<double>(double**, double**, VstInt32, bool);
