// The linear-phase kernels: block convolution with the FIR spectra at twice,
// once, half or a quarter of the host rate (LinearConvolver.h), between the
// kernel frame's encode and its gain, with the resamplers between the host
// rate and the internal rate; one-lane and two-lane, float and double twins.
//
// Delays before the latency pad, in host samples, with c = b + H/2 - 1 the
// convolver's delay at the internal rate (b = internalBlock / 2):
//   host rate c, twice the rate c/2 + 62.5, half the rate 2c + 126, a quarter
//   of the rate 4c + 255.
#include <optional>

#include "cpu/DenormalModeGuard.h"
#include "effect/KernelFrame.h"
#include "effect/Plugin.h"
#include "effect/kernels/ConvolutionTransforms.h"
#include "effect/kernels/LinearConvolver.h"
#include "effect/kernels/ResamplerPair.h"
#include "platform/os/MutexLock.h"

void Plugin::fftMultiplyLocked(double* block, int set, int32_t halfSize) {
  MutexLock processing(processingMutex);
  if (fftHalfSize != halfSize || !fftMultiply(halfSize, block, firSpectrum[set])) {
    for (int32_t i = 0; i < 2 * halfSize; ++i) block[i] = 0.0;
  }
}

void Plugin::fftMultiplyPairLocked(double* block, int32_t halfSize, bool grouped) {
  MutexLock processing(processingMutex);
  const bool done = grouped ? fftMultiplyAvx(halfSize, block, firSpectrumPair)
                            : fftMultiplyPair(halfSize, block, firSpectrumPair);
  if (fftHalfSize != halfSize || !done) {
    for (int32_t i = 0; i < 4 * halfSize; ++i) block[i] = 0.0;
  }
}

ConvolverArrays Plugin::convolverArrays(bool pair) const {
  if (pair) {
    return {{convBufferPair.data(), nullptr}, {convOutputPair.data(), nullptr}, {convOverlapPair.data(), nullptr}};
  }
  return {{convBuffer[0].data(), convBuffer[1].data()},
          {convOutput[0].data(), convOutput[1].data()},
          {convOverlap[0].data(), convOverlap[1].data()}};
}

bool Plugin::prepareConvolver(int32_t halfSize, int32_t block) {
  if (!convolutionSizeServed(halfSize) || halfSize > edition::kMaxFftHalfSize) return false;
  if (block < 2 || block > 2 * halfSize || block % 2 != 0) return false;
  if (pairProcessing && resamplerPair == nullptr) return false;
  const ConvolverArrays arrays = convolverArrays(pairProcessing);
  if (arrays.buffer[0] == nullptr) return false;
  if (convHalfSize != halfSize || convBlock != block) {
    // A state left by other sizes: start from silence (0: already clear).
    if (convHalfSize != 0) {
      const int32_t h = convHalfSize > halfSize ? convHalfSize : halfSize;
      if (pairProcessing) {
        LinearConvolver<2>::clear(arrays, h);
      } else {
        LinearConvolver<1>::clear(arrays, h);
      }
    }
    convFill = 0;
    convReadPos = 0;
    convHalfSize = halfSize;
    convBlock = block;
  }
  return true;
}

namespace {

// The resamplers of each form behind one interface: the one-lane Resampler
// of both channel sets, or the two-lane one (ResamplerPair.h).
struct OneLaneResampling {
  Resampler<double, kChannelSets>& r;
  void upBy2(const double (&in)[2], double (&odd)[2], double (&even)[2]) { r.upBy2(in, odd, even); }
  void downBy2(const double (&odd)[2], const double (&even)[2], double (&out)[2]) { r.downBy2(odd, even, out); }
  bool decimateBy2(const double (&in)[2], double (&down)[2]) { return r.decimateBy2(in, down); }
  void interpolateBy2(const double (&processed)[2], double (&out)[2]) { r.interpolateBy2(processed, out); }
  bool decimateBy4(const double (&in)[2], double (&down)[2]) { return r.decimateBy4(in, down); }
  void interpolateBy4(const double (&processed)[2], double (&out)[2]) { r.interpolateBy4(processed, out); }
};

struct TwoLaneResampling {
  ResamplerPair* r;
  void upBy2(const double (&in)[2], double (&odd)[2], double (&even)[2]) { upBy2Pair(r, in, odd, even); }
  void downBy2(const double (&odd)[2], const double (&even)[2], double (&out)[2]) { downBy2Pair(r, odd, even, out); }
  bool decimateBy2(const double (&in)[2], double (&down)[2]) { return decimateBy2Pair(r, in, down); }
  void interpolateBy2(const double (&processed)[2], double (&out)[2]) { interpolateBy2Pair(r, processed, out); }
  bool decimateBy4(const double (&in)[2], double (&down)[2]) { return decimateBy4Pair(r, in, down); }
  void interpolateBy4(const double (&processed)[2], double (&out)[2]) { interpolateBy4Pair(r, processed, out); }
};

}  // namespace

// The kernels. Per host sample, between the frame's encode and its gain: the
// block stage at the host rate; or up by 2, the stage on the odd and then the
// even sub-sample, down by 2; or the half-rate (quarter-rate) decimator, the
// stage on each decimated sample, the interpolator (times 0.5 at half rate,
// which undoes the decimator's factor 2).
//
// Width 1: the one-lane twins. Width 2: the two-lane twins, both channel sets
// in one pair array, one transform of each kind per block, the resamplers on
// pairs, with flush-to-zero and denormals-are-zero for the call (restored on
// return); their half-rate double twin also rounds its output to single
// precision. The twice-rate double twins always do.
template <int Width, class Sample, class Resampling>
void Plugin::processLinear(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening,
                           KernelFamily family, int32_t halfSize, int32_t block, Resampling resampling) {
  std::optional<DenormalModeGuard> denormals;
  if (Width == 2 && !pairMatchesOneLane) denormals.emplace();
  // The AVX form: the same pair arrays, the block buffer grouped for its transforms.
  const bool avx = Width == 2 && vectorPathOn(vectorForm, kPathAvxTransforms);
  LinearConvolver<Width> conv(convolverArrays(Width == 2), halfSize, block, convFill, convReadPos, avx);
  auto transform = [this, halfSize, avx, block](double* a, int set) {
    if constexpr (Width == 1) {
      fftForward(halfSize, a);
      fftMultiplyLocked(a, set, halfSize);
      fftInverse(halfSize, a);
    } else if (avx) {
      // The block's b = block / 2 samples; the rest counts as zeros, unread.
      fftForwardAvxBlock(halfSize, a, block / 2);
      fftMultiplyPairLocked(a, halfSize, true);
      fftInverseAvx(halfSize, a);
    } else {
      fftForwardPairBlock(halfSize, a, block / 2);
      fftMultiplyPairLocked(a, halfSize);
      fftInversePair(halfSize, a);
    }
  };
  auto stage = [&conv, &transform](double (&v)[kChannelSets]) { conv.step(v, transform); };
  switch (family) {
    case KernelFamily::kLinearUp2:
      runKernelFrame<PaddedFrame<true>>(inputs, outputs, sampleFrames, listening, [&](double (&y)[kChannelSets]) {
        double odd[kChannelSets], even[kChannelSets];
        resampling.upBy2(y, odd, even);
        stage(odd);
        stage(even);
        resampling.downBy2(odd, even, y);
      });
      break;
    case KernelFamily::kLinearDown2: {
      auto halfRate = [&](double (&y)[kChannelSets]) {
        double down[kChannelSets] = {0.0, 0.0};
        if (resampling.decimateBy2(y, down)) stage(down);
        resampling.interpolateBy2(down, y);
        y[0] *= 0.5;
        y[1] *= 0.5;
      };
      if (Width == 2 && !pairMatchesOneLane) {
        runKernelFrame<PaddedFrame<true>>(inputs, outputs, sampleFrames, listening, halfRate);
      } else {
        runKernelFrame<PaddedFrame<false>>(inputs, outputs, sampleFrames, listening, halfRate);
      }
      break;
    }
    case KernelFamily::kLinearDown4:
      runKernelFrame<PaddedFrame<false>>(inputs, outputs, sampleFrames, listening, [&](double (&y)[kChannelSets]) {
        double down[kChannelSets] = {0.0, 0.0};
        if (resampling.decimateBy4(y, down)) stage(down);
        resampling.interpolateBy4(down, y);
      });
      break;
    default:
      runKernelFrame<PaddedFrame<false>>(inputs, outputs, sampleFrames, listening, stage);
      break;
  }
  convFill = conv.fill();
  convReadPos = conv.readPos();
}

template <class Sample>
bool Plugin::processLinearKernel(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening) {
  // The sizes for the whole call, whatever a parameter thread does meanwhile.
  const int32_t halfSize = fftHalfSize;
  const int32_t block = internalBlock;
  const KernelFamily family = chooseKernel(true, kexStep != 0, hostRate);
  if (!prepareConvolver(halfSize, block)) return false;
  if (pairProcessing) {
    // The history the minimum-phase kernels left (x64 builds run them on the
    // one-lane resampler) continues here, as in the one-lane form.
    if (family != KernelFamily::kLinear) moveResamplerHistory(true);
    processLinear<2>(inputs, outputs, sampleFrames, listening, family, halfSize, block,
                     TwoLaneResampling{resamplerPair});
  } else {
    processLinear<1>(inputs, outputs, sampleFrames, listening, family, halfSize, block, OneLaneResampling{resampler});
  }
  return true;
}

template bool Plugin::processLinearKernel<float>(float**, float**, VstInt32, bool);
template bool Plugin::processLinearKernel<double>(double**, double**, VstInt32, bool);
