// The cascade wavefront with four sections to an AVX register (compiled with
// AVX, without FMA: every product is rounded before it is added, as in the
// one-lane cascade). The lane type is the FFT library's AVX lane: four
// doubles, +, - and * each lane alone.
#include <immintrin.h>

#include "effect/kernels/CascadeWavefront.h"
#include "effect/kernels/RealignStack.h"
#include "fft/FftAvxLane.h"

template <>
struct LaneConstant<FftAvxLane> {
  static FftAvxLane of(double x) { return FftLane<FftAvxLane>::splat(x); }
};

// Lane k is element k in memory.
template <>
struct WavefrontLane<FftAvxLane> {
  static constexpr int kWidth = 4;
  static FftAvxLane load(const double* p) { return FftLane<FftAvxLane>::load(p); }
  static void store(double* p, FftAvxLane v) { FftLane<FftAvxLane>::store(p, v); }
  // (previous[3], current[0], current[1], current[2]) with AVX alone: the
  // halves (previous high, current low), then one in-half shuffle.
  static FftAvxLane shiftIn(FftAvxLane previous, FftAvxLane current) {
    const __m256d middle = _mm256_permute2f128_pd(current.v, previous.v, 0x03);
    return {_mm256_shuffle_pd(middle, current.v, 0x5)};
  }
  static FftAvxLane chooseLanes(FftAvxLane fresh, FftAvxLane old, int first, int last) {
    const __m256d index = _mm256_set_pd(3.0, 2.0, 1.0, 0.0);
    const __m256d low = _mm256_set1_pd(static_cast<double>(first));
    const __m256d high = _mm256_set1_pd(static_cast<double>(last));
    const __m256d mask = _mm256_and_pd(_mm256_cmp_pd(index, low, _CMP_GE_OQ), _mm256_cmp_pd(index, high, _CMP_LE_OQ));
    return {_mm256_blendv_pd(old.v, fresh.v, mask)};
  }
};

ZEFRA_REALIGN_STACK void runCascadeWavefrontAvx(const CascadeChain (&chains)[kChannelSets], bool tinyOffset,
                                                double* const (&stream)[kChannelSets], int n) {
  runCascadeWavefrontOn<FftAvxLane>(chains, tinyOffset, stream, n);
}
