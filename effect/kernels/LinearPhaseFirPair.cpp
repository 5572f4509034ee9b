// The two-lane FIR build: both channel sets in one pair array (lane 0 the
// second set, lane 1 the first), SSE2 arithmetic, denormals flushed for the
// whole call instead of the one-lane form's +-1e-18 rounding (or, where the
// context asks for the one-lane bits, that rounding and no flush). This unit alone
// is compiled with SSE2 enabled (x86 builds).
#include <emmintrin.h>

#include <optional>

#include "cpu/DenormalModeGuard.h"
#include "effect/design/BandCurves.h"
#include "effect/kernels/LinearPhaseFir.h"
#include "effect/kernels/LinearPhaseFirSteps.h"
#include "fft/FftForms.h"
#include "fft/PairLane.h"

namespace {

// Lane 0 carries the second channel set, lane 1 the first.
constexpr int kCurveOfLane[2] = {1, 0};

struct PairBuildLane : FftPairForm {
  using V = PairLane;
  static constexpr unsigned width = 2;

  static V load(const double* p) { return {_mm_load_pd(p)}; }
  static void store(double* p, V v) { _mm_store_pd(p, v.v); }
  static V splat(double x) { return {_mm_set1_pd(x)}; }
  static V roundTiny(V y) { return y; }

  struct Section {
    V b0, b1, b2, a1, a2;
  };
  static Section section(const BiquadSection (&sections)[kBandSlots], int band, int) {
    const BiquadSection& first = sections[bandSlot(band, 0)];
    const BiquadSection& second = sections[bandSlot(band, 1)];
    // _mm_set_pd(lane 1, lane 0)
    return {{_mm_set_pd(first.b0, second.b0)}, {_mm_set_pd(first.b1, second.b1)}, {_mm_set_pd(first.b2, second.b2)},
            {_mm_set_pd(first.a1, second.a1)}, {_mm_set_pd(first.a2, second.a2)}};
  }
};

// The same with the one-lane form's +-1e-18 step, written as that form's
// (x + tiny) - tiny, for builds that keep its bits.
struct OneLaneBitsPairLane : PairBuildLane {
  static V roundTiny(V y) {
    const __m128d tiny = _mm_set1_pd(1e-18);
    return {_mm_sub_pd(_mm_add_pd(y.v, tiny), tiny)};
  }
};

}  // namespace

bool buildLinearPhaseFirPair(const LinearPhaseFirContext& c, double* targetPair) {
  if (targetPair == nullptr) return false;
  if (!firHalfSizeServed(c.halfSize)) return false;
  std::optional<DenormalModeGuard> flushDenormals;
  if (!c.pairMatchesOneLane) flushDenormals.emplace();
  return withTransformSize(c.halfSize, [&](auto size) {
    constexpr unsigned N = decltype(size)::value;
    if (!c.linearPhase) {
      zeroDoubles(targetPair, 2 * N);
      sumBandCurves(*c.bandCurve, *c.responseCurve);
      return;
    }
    BiquadSection sections[kBandSlots];
    loadBandSections(*c.coefficients, sections);
    if (c.pairMatchesOneLane) {
      buildFirJob<OneLaneBitsPairLane, N>(c, sections, 0, kCurveOfLane, targetPair);
    } else {
      buildFirJob<PairBuildLane, N>(c, sections, 0, kCurveOfLane, targetPair);
    }
  });
}

void computeResponseCurvePair(const LinearPhaseFirContext& c, const double* firPair) {
  if (!c.linearPhase) {
    sumBandCurves(*c.bandCurve, *c.responseCurve);
    return;
  }
  if (firPair == nullptr) return;
  withTransformSize(c.halfSize, [&](auto size) {
    constexpr unsigned N = decltype(size)::value;
    readResponseCurves<PairBuildLane, N>(c, firPair, kCurveOfLane);
  });
}
