// The cascade wavefront with two sections to an SSE2 register (compiled with
// SSE2).
#include <emmintrin.h>

#include "effect/kernels/CascadeWavefront.h"
#include "effect/kernels/ChannelSetLanes.h"
#include "effect/kernels/RealignStack.h"

// Lane k is element k in memory.
template <>
struct WavefrontLane<PairLane> {
  static constexpr int kWidth = 2;
  // Unaligned load and store, so the callers' arrays need no 16-byte alignment.
  static PairLane load(const double* p) { return PairLane(_mm_loadu_pd(p)); }
  static void store(double* p, PairLane v) { _mm_storeu_pd(p, v.v); }
  // Immediate 1 takes element 1 of previous into lane 0 and element 0 of current into lane 1.
  static PairLane shiftIn(PairLane previous, PairLane current) {
    return PairLane(_mm_shuffle_pd(previous.v, current.v, 1));
  }
  // Builds an all-ones or all-zero mask per lane from the range test, then selects bits. For
  // example, first 1 and last 5 give old in lane 0 and fresh in lane 1.
  static PairLane chooseLanes(PairLane fresh, PairLane old, int first, int last) {
    const __m128i all = _mm_set1_epi32(-1);
    const __m128i none = _mm_setzero_si128();
    const __m128i lane0 = first <= 0 && last >= 0 ? all : none;
    const __m128i lane1 = first <= 1 && last >= 1 ? all : none;
    const __m128d mask = _mm_castsi128_pd(_mm_unpacklo_epi64(lane0, lane1));
    return PairLane(_mm_or_pd(_mm_and_pd(mask, fresh.v), _mm_andnot_pd(mask, old.v)));
  }
};

ZEFRA_REALIGN_STACK void runCascadeWavefrontPair(const CascadeChain (&chains)[kChannelSets], bool tinyOffset,
                                                 double* const (&stream)[kChannelSets], int n) {
  // The whole run, from gathering to scattering the state, with PairLane as the lane type.
  runCascadeWavefrontOn<PairLane>(chains, tinyOffset, stream, n);
}
