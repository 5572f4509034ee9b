// The block resamplers' sums with four outputs to an AVX register (compiled
// with AVX, without FMA: every product is rounded before it is added, as in
// the one-lane steps), on the FFT library's AVX lane type.
#include <immintrin.h>

#include "effect/kernels/RealignStack.h"
#include "effect/kernels/ResamplerBlock.h"
#include "effect/kernels/ResamplerBlockSums.h"
#include "fft/FftAvxLane.h"

// Lane k is element k in memory.
template <>
struct ResamplerBlockLane<FftAvxLane> {
  static constexpr int kWidth = 4;
  static FftAvxLane load(const double* p) { return {_mm256_loadu_pd(p)}; }
  static void store(double* p, FftAvxLane v) { _mm256_storeu_pd(p, v.v); }
  static FftAvxLane splat(double x) { return {_mm256_set1_pd(x)}; }
};

ZEFRA_REALIGN_STACK void halfBandSumsAvx(const double* coeffs, const double* x, int count, double* out) {
  halfBandSumsOn<FftAvxLane>(coeffs, x, count, out);
}
