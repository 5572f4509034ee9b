/*
 * Turns a run-time half size into calls of the FFT library's transforms, which are templates on
 * the size. Every wrapper hands its callable to withSize, which hands it to withTransformSize; the
 * callable then gets the size as a compile-time constant and passes the caller's pointers on to
 * the matching transform. The result of withSize is returned as the wrapper's answer. The block
 * forms first check the point count and fall back to the full forward transform.
 */
#include "effect/kernels/ConvolutionTransforms.h"

#include "effect/kernels/LinearPhaseFirSteps.h"
#include "fft/FftAvxReal.h"
#include "fft/FftPairReal.h"
#include "fft/FftReal.h"

namespace {

// The FIR build's own size dispatch: the same half sizes, the same transforms of 2H.
template <class F>
bool withSize(int32_t halfSize, F&& f) {
  // Zero and negative sizes stop here, before the cast to unsigned would turn -1 into a huge
  // value.
  return halfSize > 0 && withTransformSize(static_cast<unsigned>(halfSize), f);
}

}  // namespace

bool convolutionSizeServed(int32_t halfSize) {
  // The callable does nothing, so this only asks whether the size has a transform.
  return withSize(halfSize, [](auto) {});
}

bool fftForward(int32_t halfSize, double* a) {
  // decltype(n)::value is the size as a constant, so each served size instantiates its own
  // transform.
  return withSize(halfSize, [a](auto n) { fftRealForward<decltype(n)::value>(a); });
}

bool fftMultiply(int32_t halfSize, double* first, const double* spectrum) {
  // The two pointers are captured by value and passed on unchanged.
  return withSize(halfSize, [=](auto n) { fftRealMultiply<decltype(n)::value>(first, spectrum); });
}

bool fftInverse(int32_t halfSize, double* a) {
  return withSize(halfSize, [a](auto n) { fftRealInverse<decltype(n)::value>(a); });
}

bool fftForwardPair(int32_t halfSize, double* a) {
  return withSize(halfSize, [a](auto n) { fftPairRealForward<decltype(n)::value>(a); });
}

bool fftForwardPairBlock(int32_t halfSize, double* a, int32_t points) {
  // Out-of-range counts fall back to the full transform: with H 4096, points 0 or 9000 (above
  // 8192) run fftForwardPair.
  if (points < 1 || points > 2 * halfSize) return fftForwardPair(halfSize, a);
  return withSize(halfSize,
                  [=](auto n) { fftPairRealForwardBlock<decltype(n)::value>(a, static_cast<unsigned>(points)); });
}

bool fftMultiplyPair(int32_t halfSize, double* first, const double* spectrum) {
  return withSize(halfSize, [=](auto n) { fftPairRealMultiply<decltype(n)::value>(first, spectrum); });
}

bool fftInversePair(int32_t halfSize, double* a) {
  return withSize(halfSize, [a](auto n) { fftPairRealInverse<decltype(n)::value>(a); });
}

bool fftForwardAvx(int32_t halfSize, double* grouped) {
  return withSize(halfSize, [grouped](auto n) { fftAvxRealForward<decltype(n)::value>(grouped); });
}

bool fftForwardAvxBlock(int32_t halfSize, double* grouped, int32_t points) {
  // Same fallback as the pair block form: out-of-range counts run the full fftForwardAvx.
  if (points < 1 || points > 2 * halfSize) return fftForwardAvx(halfSize, grouped);
  return withSize(halfSize, [=](auto n) {
    fftAvxRealForwardBlock<decltype(n)::value>(grouped, static_cast<unsigned>(points));
  });
}

bool fftMultiplyAvx(int32_t halfSize, double* grouped, const double* spectrumPair) {
  // The grouped array is multiplied by the two-lane spectrum as it is, without regrouping it.
  return withSize(halfSize,
                  [=](auto n) { fftAvxRealMultiplyByPairs<decltype(n)::value>(grouped, spectrumPair); });
}

bool fftInverseAvx(int32_t halfSize, double* grouped) {
  return withSize(halfSize, [grouped](auto n) { fftAvxRealInverse<decltype(n)::value>(grouped); });
}
