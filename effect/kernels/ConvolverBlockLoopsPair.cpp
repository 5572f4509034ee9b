// The two-lane convolver loops on the one two-lane type. This unit alone is
// compiled with SSE2 enabled (x86 builds).
#include "effect/kernels/ConvolverBlockLoops.h"

#include <emmintrin.h>

#include "fft/PairLane.h"

namespace {

inline PairLane loadPoint(const double* p) { return PairLane(_mm_loadu_pd(p)); }
inline void storePoint(double* p, PairLane v) { _mm_storeu_pd(p, v.v); }

// Pair units of result point j (even slot 2j) and of point H + i (odd slot
// 2i + 1): in a pair array the slot itself; in a grouped array the second
// and third unit of every four exchanged.
struct PairUnits {
  static int32_t even(int32_t j) { return 2 * j; }
  static int32_t odd(int32_t i) { return 2 * i + 1; }
};

struct GroupedUnits {
  static int32_t even(int32_t j) { return 2 * j - (j & 1); }
  static int32_t odd(int32_t i) { return 2 * i + 2 - (i & 1); }
};

template <class Units>
void loops(const double* r, double* out, double* over, int32_t h, int32_t b) {
  for (int32_t j = 0; j < b; ++j) {
    storePoint(out + 2 * j, loadPoint(r + 2 * Units::even(j)) + loadPoint(over + 2 * j));
  }
  for (int32_t j = 0; j < h - b; ++j) {
    storePoint(over + 2 * j, loadPoint(over + 2 * (j + b)) + loadPoint(r + 2 * Units::even(b + j)));
  }
  const PairLane zero(0.0);
  for (int32_t j = h - b; j < h; ++j) {
    storePoint(over + 2 * j, zero + loadPoint(r + 2 * Units::odd(j - (h - b))));
  }
}

}  // namespace

void convolverBlockLoopsPair(const double* r, double* out, double* over, int32_t halfSize, int32_t b, bool grouped) {
  if (grouped) {
    loops<GroupedUnits>(r, out, over, halfSize, b);
  } else {
    loops<PairUnits>(r, out, over, halfSize, b);
  }
}
