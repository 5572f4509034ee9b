// The cascade wavefront with four sections to an AVX register (compiled with
// AVX, without FMA: every product is rounded before it is added, as in the
// one-lane cascade).
#include <immintrin.h>

#include "effect/kernels/CascadeWavefront.h"

#if defined(__i386__)
#define ZEFRA_REALIGN_STACK __attribute__((force_align_arg_pointer))
#else
#define ZEFRA_REALIGN_STACK
#endif

namespace {

// Four doubles in one AVX register; +, - and * act on each lane alone.
struct alignas(32) QuadLane {
  __m256d v;
  QuadLane() = default;
  explicit QuadLane(double x) : v(_mm256_set1_pd(x)) {}
  explicit QuadLane(__m256d x) : v(x) {}
};

inline QuadLane operator+(QuadLane x, QuadLane y) { return QuadLane(_mm256_add_pd(x.v, y.v)); }
inline QuadLane operator-(QuadLane x, QuadLane y) { return QuadLane(_mm256_sub_pd(x.v, y.v)); }
inline QuadLane operator*(QuadLane x, QuadLane y) { return QuadLane(_mm256_mul_pd(x.v, y.v)); }

}  // namespace

// Lane k is element k in memory.
template <>
struct WavefrontLane<QuadLane> {
  static constexpr int kWidth = 4;
  static QuadLane load(const double* p) { return QuadLane(_mm256_loadu_pd(p)); }
  static void store(double* p, QuadLane v) { _mm256_storeu_pd(p, v.v); }
  // (previous[3], current[0], current[1], current[2]) with AVX alone: the
  // halves (previous high, current low), then one in-half shuffle.
  static QuadLane shiftIn(QuadLane previous, QuadLane current) {
    const __m256d middle = _mm256_permute2f128_pd(current.v, previous.v, 0x03);
    return QuadLane(_mm256_shuffle_pd(middle, current.v, 0x5));
  }
  static QuadLane chooseLanes(QuadLane fresh, QuadLane old, int first, int last) {
    const __m256d index = _mm256_set_pd(3.0, 2.0, 1.0, 0.0);
    const __m256d low = _mm256_set1_pd(static_cast<double>(first));
    const __m256d high = _mm256_set1_pd(static_cast<double>(last));
    const __m256d mask = _mm256_and_pd(_mm256_cmp_pd(index, low, _CMP_GE_OQ), _mm256_cmp_pd(index, high, _CMP_LE_OQ));
    return QuadLane(_mm256_blendv_pd(old.v, fresh.v, mask));
  }
};

ZEFRA_REALIGN_STACK void runCascadeWavefrontAvx(const CascadeChain (&chains)[kChannelSets], bool tinyOffset,
                                                double* const (&stream)[kChannelSets], int n) {
  runCascadeWavefrontOn<QuadLane>(chains, tinyOffset, stream, n);
}
