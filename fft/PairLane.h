// The one two-lane type: a pair of doubles in one SSE2 register, for every
// algorithm written once for one lane (double) and two (the FFT through
// FftLane.h, the resamplers, the biquad cascades, the FIR build). Only +, -
// and * exist, each acting on both lanes separately, so a lane's result is
// what the one-lane code gives on that lane's values.
//
// Included only by the two-lane units, which are compiled with SSE2 enabled;
// the anonymous namespace keeps every copy inside its unit, so no code built
// with SSE2 is shared with units built without it.
#pragma once

#include <emmintrin.h>

namespace {

struct alignas(16) PairLane {
  __m128d v;
  PairLane() = default;
  explicit PairLane(double x) : v(_mm_set1_pd(x)) {}
  // Not explicit: a register result converts as it is ({_mm_add_pd(...)}).
  PairLane(__m128d x) : v(x) {}  // NOLINT(google-explicit-constructor)
};

inline __attribute__((always_inline)) PairLane operator+(PairLane x, PairLane y) {
  return PairLane(_mm_add_pd(x.v, y.v));
}
inline __attribute__((always_inline)) PairLane operator-(PairLane x, PairLane y) {
  return PairLane(_mm_sub_pd(x.v, y.v));
}
inline __attribute__((always_inline)) PairLane operator*(PairLane x, PairLane y) {
  return PairLane(_mm_mul_pd(x.v, y.v));
}

}  // namespace
