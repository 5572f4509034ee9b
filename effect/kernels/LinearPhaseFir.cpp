// The one-lane FIR build: each channel set in its own array, the band outputs
// of the impulse response rounded with +-1e-18.
#include "effect/kernels/LinearPhaseFir.h"

#include "effect/design/BandCurves.h"
#include "effect/design/TinyValueRounding.h"
#include "effect/kernels/LinearPhaseFirSteps.h"
#include "fft/FftForms.h"

namespace {

// One-lane form: each value is a plain double, so each channel set has its own array and reads its
// own band slot.
struct ScalarLane : FftScalarForm {
  using V = double;
  static constexpr unsigned width = 1;

  static V load(const double* p) { return *p; }
  static void store(double* p, V v) { *p = v; }
  static V splat(double x) { return x; }
  // The +-1e-18 step on every band output, used here in place of a denormal flush.
  static V roundTiny(V y) { return roundTinyValue(y, 1e-18); }

  using Section = BiquadSection;
  static Section section(const BiquadSection (&sections)[kBandSlots], int band, int set) {
    return sections[bandSlot(band, set)];
  }
};

}  // namespace

// The same four sizes that withTransformSize switches on; any other H makes the build answer
// false.
bool firHalfSizeServed(unsigned halfSize) {
  return halfSize == 4096 || halfSize == 8192 || halfSize == 16384 || halfSize == 32768;
}

bool buildLinearPhaseFir(const LinearPhaseFirContext& c, double* target0, double* target1) {
  if (target0 == nullptr || target1 == nullptr) return false;
  return withTransformSize(c.halfSize, [&](auto size) {
    constexpr unsigned N = decltype(size)::value;
    // With LinPhase off a served H still answers true: the targets are zeroed, the curves are
    // summed from the bands, and no coefficients are read.
    if (!c.linearPhase) {
      zeroDoubles(target0, N);
      zeroDoubles(target1, N);
      sumBandCurves(*c.bandCurve, *c.responseCurve);
      return;
    }
    BiquadSection sections[kBandSlots];
    loadBandSections(*c.coefficients, sections);
    // The two sets build one after another through the same firWork and responseScratch; target0
    // feeds curve 0, target1 curve 1.
    buildFirJob<ScalarLane, N>(c, sections, 0, {0}, target0);
    buildFirJob<ScalarLane, N>(c, sections, 1, {1}, target1);
  });
}

void computeResponseCurve(const LinearPhaseFirContext& c, const double* first, const double* second) {
  if (!c.linearPhase) {
    sumBandCurves(*c.bandCurve, *c.responseCurve);
    return;
  }
  // An unserved H leaves the curves unchanged, since withTransformSize's answer is dropped.
  withTransformSize(c.halfSize, [&](auto size) {
    constexpr unsigned N = decltype(size)::value;
    if (first != nullptr) readResponseCurves<ScalarLane, N>(c, first, {0});
    if (second != nullptr) readResponseCurves<ScalarLane, N>(c, second, {1});
  });
}
