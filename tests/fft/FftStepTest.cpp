// The shared steps of the large sizes: from 1024 points on the table holds
// only the first eighth of the circle, the twiddle at k = N/8 goes through the
// sqrt(1/2) formulas and nothing beyond the table is ever read. The steps are
// the library's own step templates, instantiated here for the scalar and the
// two-lane lane types (this unit is compiled with SSE2 enabled, as the
// library's two-lane units are).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "fft/FftComplexSteps.h"
#include "fft/FftPairLane.h"
#include "fft/FftRealSteps.h"
#include "fft/FftScalarLane.h"
#include "fft/FftTwiddleTable.h"
#include "tests/fft/FftTestSupport.h"

using namespace ffttest;

namespace {

using Step = void (*)(double*, const double*, unsigned);

struct BigStep {
  const char* name;
  Step step;
  unsigned lanes;
  bool real;  // a real step of N points works on N doubles per lane, a complex one on 2N
};

// The steps of the sizes from 1024 (EighthTable = true) of both forms.
const BigStep kBigSteps[] = {
    {"complex forward step", complexForwardStep<double, true>, 1, false},
    {"complex inverse step", complexInverseStep<double, true>, 1, false},
    {"real forward step", realForwardStep<double, true>, 1, true},
    {"real inverse step", realInverseStep<double, true>, 1, true},
    {"two-lane complex forward step", complexForwardStep<FftPairLane, true>, 2, false},
    {"two-lane complex inverse step", complexInverseStep<FftPairLane, true>, 2, false},
    {"two-lane real forward step", realForwardStep<FftPairLane, true>, 2, true},
    {"two-lane real inverse step", realInverseStep<FftPairLane, true>, 2, true},
};

// The table of N points in the step's layout followed by NaNs where entries
// N/8 .. N/4 - 1 would be.
template <unsigned N>
AlignedBuffer poisonedTable(unsigned lanes) {
  const std::size_t valuesPerEntry = 2 * lanes;
  AlignedBuffer table(valuesPerEntry * (N / 4));
  const double* source = lanes == 1 ? fftTwiddleTable<N>.v : fftPairTwiddleTable<N>.v;
  const std::size_t stored = valuesPerEntry * fftTwiddleCount<N>;
  for (std::size_t i = 0; i < valuesPerEntry * (N / 4); ++i) {
    table[i] = i < stored ? source[i] : std::numeric_limits<double>::quiet_NaN();
  }
  return table;
}

TEST(FftBigStep, ReadsNothingBeyondTheFirstEighthOfTheCircle) {
  forEachSize<1024, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    for (const BigStep& s : kBigSteps) {
      if (!s.real && N > (s.lanes == 1 ? 32768u : 16384u)) {
        continue;
      }
      const AlignedBuffer table = poisonedTable<N>(s.lanes);
      const std::size_t doubles = (s.real ? N : 2 * N) * s.lanes;
      const std::vector<double> input = randomSignal(doubles, N);
      AlignedBuffer a(doubles);
      std::copy(input.begin(), input.end(), a.data());
      s.step(a.data(), table.data(), N / 8);
      for (std::size_t i = 0; i < doubles; ++i) {
        ASSERT_TRUE(std::isfinite(a[i])) << s.name << ", N = " << N << ", i = " << i;
      }
    }
  });
}

// Only the butterfly at k = N/8 of a 1024-point step sees a non-zero value,
// z = (0.1, 0.4). The sqrt(1/2) formulas give (z.re - z.im)*r, (z.re + z.im)*r
// and (z.im - z.re)*r, written here as the exact doubles they round to; the
// general product with w = (r, r) would give z.re*r - z.im*r = -0x1.b27247aff149p-3
// and z.re*r + z.im*r = 0x1.6a09e667f3bcep-2, one unit in the last place away.
constexpr double kMinus = -0x1.b27247aff1491p-3;    // (0.1 - 0.4)*r
constexpr double kPlus = 0x1.6a09e667f3bcdp-2;      // (0.1 + 0.4)*r
constexpr double kReversed = 0x1.b27247aff1491p-3;  // (0.4 - 0.1)*r

struct SqrtHalfCase {
  const char* name;
  Step scalarStep;
  Step pairStep;
  bool real;
  std::vector<std::pair<std::size_t, double>> input;     // lane value index, value
  std::vector<std::pair<std::size_t, double>> expected;  // lane value index, value
};

TEST(FftBigStep, TheEighthOfTheCircleUsesTheSqrtHalfFormulas) {
  constexpr unsigned N = 1024;
  constexpr std::size_t k = N / 8;
  const SqrtHalfCase cases[] = {
      // Complex forward, x0 = z: u = v = z; a[k + N/2] = u*w, a[k + 3N/4] = v*conj(w).
      {"complex forward",
       complexForwardStep<double, true>,
       complexForwardStep<FftPairLane, true>,
       false,
       {{2 * k, 0.1}, {2 * k + 1, 0.4}},
       {{2 * (k + N / 2), kMinus},
        {2 * (k + N / 2) + 1, kPlus},
        {2 * (k + 3 * N / 4), kPlus},
        {2 * (k + 3 * N / 4) + 1, kReversed}}},
      // Complex inverse, x2 = z and the rest zero: a[k] = x0 + (y2 + y3) = y2 = z*conj(w).
      {"complex inverse",
       complexInverseStep<double, true>,
       complexInverseStep<FftPairLane, true>,
       false,
       {{2 * (k + N / 2), 0.1}, {2 * (k + N / 2) + 1, 0.4}},
       {{2 * k, kPlus}, {2 * k + 1, kReversed}}},
      // Real forward, p0 = 0.1 and q0 = 0.4: the pair at N/2 + 2k becomes z*w.
      {"real forward",
       realForwardStep<double, true>,
       realForwardStep<FftPairLane, true>,
       true,
       {{2 * k, 0.1}, {N / 2 + 2 * k, 0.4}},
       {{N / 2 + 2 * k, kMinus}, {N / 2 + 2 * k + 1, kPlus}}},
      // Real inverse, the pair at N/2 + 2k = z: v = z*conj(w), a[2k] = v.re, a[N/2+2k] = v.im.
      {"real inverse",
       realInverseStep<double, true>,
       realInverseStep<FftPairLane, true>,
       true,
       {{N / 2 + 2 * k, 0.1}, {N / 2 + 2 * k + 1, 0.4}},
       {{2 * k, kPlus}, {2 * k + 1, -kPlus}, {N / 2 + 2 * k, kReversed}, {N / 2 + 2 * k + 1, -kReversed}}},
  };
  for (const SqrtHalfCase& c : cases) {
    // The scalar form is checked where it computes in plain double precision
    // (not on the x87 unit of x86 builds); the two-lane form always is.
    for (unsigned lanes = FLT_EVAL_METHOD == 0 ? 1 : 2; lanes <= 2; ++lanes) {
      const std::size_t values = c.real ? N : 2 * N;
      AlignedBuffer a(values * lanes);
      for (const auto& [index, value] : c.input) {
        for (unsigned lane = 0; lane < lanes; ++lane) {
          a[index * lanes + lane] = value;
        }
      }
      (lanes == 1 ? c.scalarStep : c.pairStep)(a.data(), lanes == 1 ? fftTwiddleTable<N>.v : fftPairTwiddleTable<N>.v,
                                               N / 8);
      for (const auto& [index, value] : c.expected) {
        for (unsigned lane = 0; lane < lanes; ++lane) {
          EXPECT_TRUE(sameBits(a[index * lanes + lane], value))
              << c.name << ", " << lanes << " lane(s), index " << index << ": " << a[index * lanes + lane];
        }
      }
    }
  }
}

}  // namespace
