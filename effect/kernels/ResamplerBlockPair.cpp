// The block resamplers' sums with two outputs to an SSE2 register (compiled
// with SSE2), on the one two-lane type.
#include <emmintrin.h>

#include "effect/kernels/RealignStack.h"
#include "effect/kernels/ResamplerBlock.h"
#include "effect/kernels/ResamplerBlockSums.h"
#include "fft/PairLane.h"

// Lane k is element k in memory.
template <>
struct ResamplerBlockLane<PairLane> {
  static constexpr int kWidth = 2;
  static PairLane load(const double* p) { return PairLane(_mm_loadu_pd(p)); }
  static void store(double* p, PairLane v) { _mm_storeu_pd(p, v.v); }
  static PairLane splat(double x) { return PairLane(x); }
};

ZEFRA_REALIGN_STACK void halfBandSumsPair(const double* coeffs, const double* x, int count, double* out) {
  halfBandSumsOn<PairLane>(coeffs, x, count, out);
}
