// The two-lane minimum-phase cascade (compiled with SSE2). The arithmetic is
// the one-lane kernels' own, through the shared template (runBiquad), on a
// lane type holding both sets.
#include "effect/kernels/MinimumPhasePair.h"

#include <emmintrin.h>

#include <new>

#include "effect/kernels/BiquadRun.h"
#include "effect/kernels/NonFiniteProbe.h"
#include "effect/kernels/ChannelSetLanes.h"
#include "effect/kernels/RealignStack.h"
#include "effect/kernels/ResamplerPair.h"

namespace {

// Lane 0 the second set, lane 1 the first.
inline PairLane pairOf(double first, double second) { return PairLane(_mm_set_pd(first, second)); }

}  // namespace

class MinimumPhasePair {
 public:
  MinimumPhasePair() { flush(); }

  void flush() {
    for (auto& entry : state) {
      for (PairLane& v : entry) v = PairLane(0.0);
    }
  }

  // Every active band runs two sections, each with its own state: the same
  // coefficients twice (second null) or the second section's own.
  PairLane cascade(const BiquadSection (&s)[kBandSlots], const BiquadSection (*second)[kBandSlots],
                   const bool (&active)[kBandsPerSet], PairLane x) {
    for (int band = 0; band < kBandsPerSet; ++band) {
      if (!active[band]) continue;
      // The first sections of bands 0..7, then the second sections.
      x = runSection(s, band, state[band], x);
      x = runSection(second != nullptr ? *second : s, band, state[band + kBandsPerSet], x);
    }
    return x;
  }

  // Clears the lanes whose state holds a NaN or an infinity (see the header).
  void recover(ResamplerPair* resampler) {
    const PairLane probe = nonFiniteProbe(&state[0][0], 2 * kBandsPerSet * 4);
    // All ones in a lane whose probe is a number, zero in a NaN lane.
    const __m128d keep = _mm_cmpord_pd(probe.v, probe.v);
    const int kept = _mm_movemask_pd(keep);  // bit 0 lane 0 (the second set), bit 1 lane 1 (the first)
    if (kept == 3) return;
    for (auto& entry : state) {
      for (PairLane& v : entry) v = PairLane(_mm_and_pd(v.v, keep));
    }
    clearResamplerPairSets(resampler, (kept & 2) == 0, (kept & 1) == 0);
  }

  // x1, x2, y1, y2 of the 16 sections.
  PairLane state[2 * kBandsPerSet][4];

 private:
  static PairLane runSection(const BiquadSection (&s)[kBandSlots], int band, PairLane* sectionState, PairLane x) {
    const BiquadSection& f = s[bandSlot(band, 0)];
    const BiquadSection& g = s[bandSlot(band, 1)];
    const PairLane b0 = pairOf(f.b0, g.b0), b1 = pairOf(f.b1, g.b1), b2 = pairOf(f.b2, g.b2);
    const PairLane a1 = pairOf(f.a1, g.a1), a2 = pairOf(f.a2, g.a2);
    return runBiquad(b0, b1, b2, a1, a2, sectionState, x);
  }
};

ZEFRA_REALIGN_STACK MinimumPhasePair* createMinimumPhasePair() { return new (std::nothrow) MinimumPhasePair(); }

ZEFRA_REALIGN_STACK void destroyMinimumPhasePair(MinimumPhasePair* state) { delete state; }

ZEFRA_REALIGN_STACK void flushMinimumPhasePair(MinimumPhasePair* state) {
  if (state != nullptr) state->flush();
}

ZEFRA_REALIGN_STACK void recoverMinimumPhasePair(MinimumPhasePair* state, ResamplerPair* resampler) {
  if (state != nullptr) state->recover(resampler);
}

ZEFRA_REALIGN_STACK void runMinimumPair(MinimumPhasePair* state, const BiquadSection (&sections)[kBandSlots],
                    const bool (&active)[kBandsPerSet], double (&value)[kChannelSets]) {
  storeSets(state->cascade(sections, nullptr, active, pairOfSets(value)), value);
}

ZEFRA_REALIGN_STACK void runDorraPair(MinimumPhasePair* state, const BiquadSection (&first)[kBandSlots],
                                      const BiquadSection (&second)[kBandSlots], const bool (&active)[kBandsPerSet],
                                      double (&value)[kChannelSets]) {
  storeSets(state->cascade(first, &second, active, pairOfSets(value)), value);
}
