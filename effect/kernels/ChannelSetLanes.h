// The effect's two-lane helpers on the one two-lane type (fft/PairLane.h):
// the two channel sets in the lanes of one register, the first set in lane 1
// and the second in lane 0, as the two-lane twins keep them.
// Included only by the two-lane units, which are compiled with SSE2.
#pragma once

#include <emmintrin.h>

#include "fft/PairLane.h"

namespace {

// value[0] the first channel set (lane 1), value[1] the second (lane 0).
inline PairLane pairOfSets(const double (&value)[2]) { return PairLane(_mm_set_pd(value[0], value[1])); }

inline void storeSets(PairLane x, double (&value)[2]) {
  alignas(16) double lanes[2];
  _mm_store_pd(lanes, x.v);
  value[0] = lanes[1];
  value[1] = lanes[0];
}

}  // namespace
