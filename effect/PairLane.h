// A pair of doubles in one SSE2 register for the templated one-lane/two-lane
// algorithms (Resampler, runBiquad): +, - and * act on each lane alone, so a
// lane's result is what the one-lane code gives on that value.
// Included only by the two-lane units, which are compiled with SSE2; the
// anonymous namespace keeps every copy inside its unit.
#pragma once

#include <emmintrin.h>

namespace {

struct alignas(16) PairLane {
  __m128d v;
  PairLane() = default;
  explicit PairLane(double x) : v(_mm_set1_pd(x)) {}
  explicit PairLane(__m128d x) : v(x) {}
};

inline PairLane operator+(PairLane x, PairLane y) { return PairLane(_mm_add_pd(x.v, y.v)); }
inline PairLane operator-(PairLane x, PairLane y) { return PairLane(_mm_sub_pd(x.v, y.v)); }
inline PairLane operator*(PairLane x, PairLane y) { return PairLane(_mm_mul_pd(x.v, y.v)); }

// value[0] the first channel set (lane 1), value[1] the second (lane 0).
inline PairLane pairOfSets(const double (&value)[2]) { return PairLane(_mm_set_pd(value[0], value[1])); }

inline void storeSets(PairLane x, double (&value)[2]) {
  alignas(16) double lanes[2];
  _mm_store_pd(lanes, x.v);
  value[0] = lanes[1];
  value[1] = lanes[0];
}

}  // namespace
