// The resamplers against independent truths: the half-band taps against their
// defining formula, frequency responses measured with sines against the
// filters' own responses (direct cosine sums), the delays measured from the
// phase of slow sines, and round trips against the input delayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "effect/kernels/Resampler.h"
#include "effect/kernels/ResamplerCoefficients.h"

namespace {

constexpr long double kPiL = 3.141592653589793238462643383279502884L;
constexpr double kPi = 3.14159265358979323846;

long double halfBandTap(int n) {
  return std::sin(kPiL * n / 2) / (kPiL * n) * (0.54L + 0.46L * std::cos(kPiL * n / 64));
}

// Zero-phase responses at nu cycles per sample of the filter's own rate.
long double halfBandResponse(long double nu) {
  long double sum = 0.5L;
  for (int n = 1; n < 64; n += 2) sum += 2 * halfBandTap(n) * std::cos(2 * kPiL * nu * n);
  return sum;
}

long double quarterBandResponse(long double nu) {
  long double sum = 0.25L;
  for (int k = 0; k < 32; ++k) {
    for (int j = 0; j < 3; ++j) sum += 2.0L * kQuarterBandTaps[3 * k + j] * std::cos(2 * kPiL * nu * (127 - 4 * k - j));
  }
  return sum;
}

enum class Chain { kUpDown, kUpDownLate, kHalf, kQuarter };

struct ChainCase {
  const char* name;
  Chain chain;
  double delay;     // host samples
  double passEdge;  // highest passband frequency, cycles per host sample
  double stopEdge;  // lowest stopband frequency
  double passTolDb;
  double stopDb;
};

class Chains {
 public:
  Chains() : resampler_(hb_, qb_) {}
  static void fill() {
    fillHalfBandCoeffs(hb_);
    fillQuarterBandCoeffs(qb_);
  }
  Resampler<double, 2>& resampler() { return resampler_; }
  // One host sample per set through the chain with nothing in between.
  void step(Chain chain, const double in[2], double out[2]) {
    double a[2] = {0.0, 0.0};
    double b[2] = {0.0, 0.0};
    switch (chain) {
      case Chain::kUpDown:
        resampler_.upBy2(in, a, b);
        resampler_.downBy2(a, b, out);
        break;
      case Chain::kUpDownLate:
        resampler_.upBy2(in, a, b);
        resampler_.downBy2Late(a, b, out);
        break;
      case Chain::kHalf:
        resampler_.decimateBy2(in, a);
        resampler_.interpolateBy2(a, out);
        out[0] *= 0.5;
        out[1] *= 0.5;
        break;
      case Chain::kQuarter:
        resampler_.decimateBy4(in, a);
        resampler_.interpolateBy4(a, out);
        break;
    }
  }

 private:
  static double hb_[kHalfBandTapCount];
  static double qb_[kQuarterBandTapCount];
  Resampler<double, 2> resampler_;
};

double Chains::hb_[kHalfBandTapCount];
double Chains::qb_[kQuarterBandTapCount];

// The chain's gain for a sine at f (cycles per host sample), main term.
long double chainGain(Chain chain, long double f) {
  switch (chain) {
    case Chain::kUpDown:
    case Chain::kUpDownLate: {
      // Both half-band filters run at twice the rate; the image at the
      // decimator's alias frequency folds back onto the sine.
      const long double a = halfBandResponse(f / 2);
      const long double b = halfBandResponse(f / 2 + 0.5L);
      return a * a + b * b;
    }
    case Chain::kHalf: {
      const long double a = halfBandResponse(f);
      return a * a;
    }
    case Chain::kQuarter: {
      const long double a = quarterBandResponse(f);
      return a * a;
    }
  }
  return 0;
}

struct SineFit {
  double amplitude;
  double delay;  // samples, for a delay below half a period
};

// Feeds sin(2 pi f n) to set 0 and -sin to set 1; fits the output of set 0
// over `count` samples (whole periods) after the filters have filled; checks
// that set 1 mirrors it.
SineFit measureSine(Chain chain, double f, int settle, int count) {
  Chains c;
  const int total = settle + count;
  const double w = 2.0 * kPi * f;
  double s = 0.0;
  double co = 0.0;
  for (int n = 0; n < total; ++n) {
    const double x = std::sin(w * n);
    const double in[2] = {x, -x};
    double out[2];
    c.step(chain, in, out);
    EXPECT_EQ(out[1], -out[0]);
    if (n >= settle) {
      s += out[0] * std::sin(w * n);
      co += out[0] * std::cos(w * n);
    }
  }
  const double a = 2.0 * s / count;
  const double b = 2.0 * co / count;
  return {std::hypot(a, b), std::atan2(-b, a) / w};
}

const ChainCase kChains[] = {
    // The half-band filter is flat within 0.0113 dB to 0.23 of its rate and
    // rejects by 58.8 dB from 0.27; the quarter-band filter is flat within
    // 0.0001 dB to 0.11 and rejects by 105 dB from 0.14. Each chain runs its
    // filter twice. The twice-rate chains pass to 0.46 of the host rate, the
    // half-rate chain to 0.23, the quarter-rate chain to 0.11.
    {"UpDown", Chain::kUpDown, 62.5, 0.44, 0.0, 0.023, 0.0},
    {"UpDownLate", Chain::kUpDownLate, 63.0, 0.44, 0.0, 0.023, 0.0},
    {"Half", Chain::kHalf, 126.0, 0.23, 0.27, 0.023, -58.0},
    {"Quarter", Chain::kQuarter, 255.0, 0.11, 0.14, 0.0002, -100.0},
};

}  // namespace

TEST(ResamplerTaps, HalfBandTapsFollowTheirFormula) {
  EXPECT_EQ(kHalfBandTaps[0], -0.0004070025915220848);
  EXPECT_EQ(kHalfBandTaps[30], -0.10557502773280954);
  EXPECT_EQ(kHalfBandTaps[31], 0.31813351381260263);
  for (int k = 0; k < kHalfBandTapCount; ++k) {
    const long double exact = halfBandTap(63 - 2 * k);
    EXPECT_NEAR(kHalfBandTaps[k], static_cast<double>(exact), std::fabs(static_cast<double>(exact)) * 1e-15) << k;
  }
}

TEST(ResamplerTaps, QuarterBandPolyphaseBranchesHaveUnityGain) {
  // Each branch of a factor-4 interpolator built from a quarter-band filter
  // passes DC with gain 1 (branch 0 is the centre tap alone, 4 x 0.25).
  for (int p = 1; p < 4; ++p) {
    double sum = 0.0;
    for (int k = 0; k < 32; ++k) sum += 4.0 * (kQuarterBandTaps[p - 1 + 3 * k] + kQuarterBandTaps[96 - p - 3 * k]);
    EXPECT_NEAR(sum, 1.0, 3e-7) << p;
  }
  double working[kQuarterBandTapCount];
  fillQuarterBandCoeffs(working);
  double pair[2 * kQuarterBandTapCount];
  fillQuarterBandCoeffsPair(pair);
  for (int i = 0; i < kQuarterBandTapCount; ++i) {
    EXPECT_EQ(working[i], 4.0 * kQuarterBandTaps[i]);
    EXPECT_EQ(pair[2 * i], working[i]);
    EXPECT_EQ(pair[2 * i + 1], working[i]);
  }
}

TEST(Resampler, UpBy2EvenPhaseIsTheInputDelayed31AndOddPassesConstants) {
  Chains::fill();
  Chains c;
  long double sumH = 0;
  for (int k = 0; k < kHalfBandTapCount; ++k) sumH += halfBandTap(63 - 2 * k);
  std::vector<double> x(300);
  for (size_t n = 0; n < x.size(); ++n) x[n] = std::sin(0.37 * n) + 0.25 * std::cos(1.9 * n);
  for (size_t n = 0; n < x.size(); ++n) {
    const double in[2] = {x[n], 2.0};
    double odd[2];
    double even[2];
    c.resampler().upBy2(in, odd, even);
    EXPECT_EQ(even[0], n >= 31 ? x[n - 31] : 0.0);
    if (n >= 63) {
      EXPECT_NEAR(odd[1], static_cast<double>(4 * sumH * 2), 1e-14);
    }
  }
  EXPECT_NEAR(static_cast<double>(4 * sumH), 0.99921, 5e-6);
}

TEST(Resampler, DownBy2PassesConstantsWithTheCentreAndTapGain) {
  Chains c;
  long double sumH = 0;
  for (int k = 0; k < kHalfBandTapCount; ++k) sumH += halfBandTap(63 - 2 * k);
  double out[2] = {0, 0};
  for (int n = 0; n < 100; ++n) {
    const double a[2] = {1.5, -1.0};
    c.resampler().downBy2(a, a, out);
  }
  EXPECT_NEAR(out[0], static_cast<double>(1.5L * (0.5L + 2 * sumH)), 1e-14);
  EXPECT_NEAR(out[1], -0.99960, 5e-6);
}

class ResamplerChain : public ::testing::TestWithParam<ChainCase> {
 protected:
  static void SetUpTestSuite() { Chains::fill(); }
};

TEST_P(ResamplerChain, DelayMeasuredWithASlowSine) {
  const ChainCase& cc = GetParam();
  const SineFit fit = measureSine(cc.chain, 1.0 / 1024.0, 2048, 8192);
  std::printf("[ measured ] %s delay %.6f host samples\n", cc.name, fit.delay);
  EXPECT_NEAR(fit.delay, cc.delay, 1e-6);
}

TEST_P(ResamplerChain, PassbandGainMatchesTheFiltersAndIsFlat) {
  const ChainCase& cc = GetParam();
  double worstDb = 0.0;
  for (double f = 1.0 / 64.0; f <= cc.passEdge; f += 1.0 / 64.0) {
    const double want = static_cast<double>(chainGain(cc.chain, f));
    const SineFit fit = measureSine(cc.chain, f, 1024, 64 * 100);
    EXPECT_NEAR(fit.amplitude, want, 1e-5) << f;
    const double db = 20.0 * std::log10(fit.amplitude);
    if (std::fabs(db) > std::fabs(worstDb)) worstDb = db;
    EXPECT_LE(std::fabs(db), cc.passTolDb) << f;
  }
  std::printf("[ measured ] %s passband to %.3f fs: worst %.5f dB\n", cc.name, cc.passEdge, worstDb);
}

TEST_P(ResamplerChain, StopbandIsRejected) {
  const ChainCase& cc = GetParam();
  if (cc.stopEdge == 0.0) GTEST_SKIP() << "nothing is removed on the way up and down";
  double worstDb = -400.0;
  for (double f = cc.stopEdge; f < 0.5; f += 0.01) {
    Chains c;
    double power = 0.0;
    const int settle = 1024;
    const int count = 20000;
    for (int n = 0; n < settle + count; ++n) {
      const double x = std::sin(2.0 * kPi * f * n);
      const double in[2] = {x, x};
      double out[2];
      c.step(cc.chain, in, out);
      if (n >= settle) power += out[0] * out[0];
    }
    // Relative to the input sine's power (1/2).
    const double db = 10.0 * std::log10(power / count / 0.5 + 1e-300);
    worstDb = std::max(worstDb, db);
    EXPECT_LE(db, cc.stopDb) << f;
  }
  std::printf("[ measured ] %s stopband from %.3f fs: worst %.1f dB\n", cc.name, cc.stopEdge, worstDb);
}

TEST_P(ResamplerChain, RoundTripReproducesTheInputDelayed) {
  const ChainCase& cc = GetParam();
  // A passband signal: five sines with unrelated phases, peak below 1.
  const double freqs[5] = {0.013, 0.051, 0.077, 0.093, 0.104};
  const double phases[5] = {0.3, 1.7, 2.9, 4.1, 5.5};
  auto signal = [&](double t) {
    double v = 0.0;
    for (int i = 0; i < 5; ++i) v += 0.2 * std::sin(2.0 * kPi * freqs[i] * t + phases[i]);
    return v;
  };
  Chains c;
  double worst = 0.0;
  for (int n = 0; n < 6000; ++n) {
    const double in[2] = {signal(n), 0.0};
    double out[2];
    c.step(cc.chain, in, out);
    if (n >= 600) worst = std::max(worst, std::fabs(out[0] - signal(n - cc.delay)));
  }
  std::printf("[ measured ] %s round trip: worst error %.3g\n", cc.name, worst);
  EXPECT_LT(worst, cc.chain == Chain::kQuarter ? 2e-6 : 2e-3);
}

INSTANTIATE_TEST_SUITE_P(AllChains, ResamplerChain, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// A family change flushes everything: the next output equals a fresh
// resampler's, whatever positions and phase the previous family left.
TEST(Resampler, FamilyChangeFlushesTheState) {
  Chains::fill();
  const Chain order[] = {Chain::kQuarter, Chain::kHalf, Chain::kQuarter, Chain::kUpDown, Chain::kHalf,
                         Chain::kUpDownLate, Chain::kQuarter, Chain::kUpDown};
  Chains running;
  int n = 0;
  for (Chain chain : order) {
    Chains fresh;
    // Odd lengths leave positions and phases anywhere in their rings.
    for (int i = 0; i < 333; ++i, ++n) {
      const double in[2] = {std::sin(0.05 * n), std::cos(0.021 * n)};
      double a[2];
      double b[2];
      running.step(chain, in, a);
      fresh.step(chain, in, b);
      ASSERT_EQ(a[0], b[0]);
      ASSERT_EQ(a[1], b[1]);
    }
  }
}

// A resampler that takes over another's history (rings, positions, phase and
// family; the kernels hand it between the one-lane and the two-lane form)
// continues exactly as the other would: here with the sets exchanged by the
// conversion, after odd lengths that leave positions and phases mid-ring.
TEST(Resampler, TakenHistoryContinuesAsTheGiversWould) {
  Chains::fill();
  for (Chain chain : {Chain::kUpDown, Chain::kUpDownLate, Chain::kHalf, Chain::kQuarter}) {
    SCOPED_TRACE(static_cast<int>(chain));
    Chains giver;
    Chains taker;
    Chains fresh;
    const auto signal = [](int n) { return std::sin(0.05 * n) + 0.3 * std::cos(0.31 * n); };
    int n = 0;
    for (; n < 333; ++n) {
      const double in[2] = {signal(n), -0.5 * signal(n + 7)};
      double out[2];
      giver.step(chain, in, out);
      // The taker has run another family, which its new history replaces.
      taker.step(chain == Chain::kHalf ? Chain::kQuarter : Chain::kHalf, in, out);
    }
    taker.resampler().takeHistory(giver.resampler(), [](const double (&from)[2], double (&to)[2]) {
      to[0] = from[1];
      to[1] = from[0];
    });
    EXPECT_EQ(taker.resampler().family(), giver.resampler().family());
    EXPECT_EQ(taker.resampler().decimPhase(), giver.resampler().decimPhase());
    bool historyHeard = false;
    for (int k = 0; k < 600; ++k, ++n) {
      const double in[2] = {signal(n), -0.5 * signal(n + 7)};
      const double swapped[2] = {in[1], in[0]};
      double want[2];
      double got[2];
      double unheard[2];
      giver.step(chain, in, want);
      taker.step(chain, swapped, got);
      fresh.step(chain, swapped, unheard);
      ASSERT_EQ(got[0], want[1]) << k;
      ASSERT_EQ(got[1], want[0]) << k;
      historyHeard = historyHeard || got[0] != unheard[0];
    }
    EXPECT_TRUE(historyHeard) << "the outputs depend on the history taken over";
  }
}

TEST(Resampler, FlushClearsRingsPositionsAndPhase) {
  Chains::fill();
  Chains used;
  for (int n = 0; n < 501; ++n) {
    const double in[2] = {1.0, -1.0};
    double out[2];
    used.step(Chain::kQuarter, in, out);
  }
  EXPECT_NE(used.resampler().decimPhase(), 0);
  used.resampler().flush();
  EXPECT_EQ(used.resampler().decimPhase(), 0);
  EXPECT_EQ(used.resampler().family(), ResamplerFamily::kNone);
  Chains fresh;
  for (int n = 0; n < 400; ++n) {
    const double in[2] = {std::sin(0.1 * n), 0.5};
    double a[2];
    double b[2];
    used.step(Chain::kQuarter, in, a);
    fresh.step(Chain::kQuarter, in, b);
    ASSERT_EQ(a[0], b[0]);
    ASSERT_EQ(a[1], b[1]);
  }
}
