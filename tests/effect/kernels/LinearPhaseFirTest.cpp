// The linear-phase FIR build against independent truths: the autocorrelation
// of the cascade's impulse response computed directly in long double, the
// spectrum of a pure delay written out by formula, the squared magnitude of the
// cascade, and the two-lane build against the one-lane build.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <memory>
#include <vector>

#include "cpu/Mxcsr.h"
#include "effect/design/BandCurves.h"
#include "effect/design/BandDesign.h"
#include "effect/design/InternalSampleRate.h"
#include "effect/design/PlotTrigTables.h"
#include "effect/kernels/HammingHalfWindow.h"
#include "effect/kernels/LinearPhaseFir.h"
#include "fft/FftOrder.h"
#include "fft/FftReal.h"
#include "tests/effect/design/EffectDspTestSupport.h"

using namespace dsptest;

namespace {

constexpr unsigned kMaxHalf = 32768;
const unsigned kHalfSizes[] = {4096, 8192, 16384, 32768};

// Everything a build needs, allocated once at the largest size.
struct FirBench {
  std::unique_ptr<PlotTrigTables> trig = std::make_unique<PlotTrigTables>();
  std::unique_ptr<PlotBinMaps> maps = std::make_unique<PlotBinMaps>();
  struct Curves {
    BandCurves band;
    ResponseCurves response;
    ResponseCurves pairResponse;
  };
  std::unique_ptr<Curves> curves = std::make_unique<Curves>();
  BandSet bands = switchedOffBands();
  BandCoefficients coefficients;
  AlignedBuffer window{kMaxHalf / 2};
  AlignedBuffer work{4 * kMaxHalf};
  AlignedBuffer scratch{2 * 65536};
  AlignedBuffer target0{2 * kMaxHalf}, target1{2 * kMaxHalf}, pair{4 * kMaxHalf};
  double fs = 44100.0;

  FirBench() {
    makePlotTrigTables(*trig);
    loadPlotBinMaps(*maps);
  }

  void design(double rate) {
    fs = rate;
    for (int b = 0; b < 8; ++b) designBand(coefficients, bands, b, 0, fs);
    computeBandCurves(coefficients, selectPlotTables(*trig, static_cast<float>(fs)), curves->band);
  }

  LinearPhaseFirContext context(unsigned h, bool linearPhase = true, bool forPair = false) {
    buildHammingWindow(window.data(), h);
    return {h, linearPhase, &coefficients, window.data(), work.data(), scratch.data(),
            &selectPlotBinMap(*maps, fs), &curves->band, forPair ? &curves->pairResponse : &curves->response};
  }

  void build(unsigned h) { ASSERT_TRUE(buildLinearPhaseFir(context(h), target0.data(), target1.data())); }
  void buildPair(unsigned h) { ASSERT_TRUE(buildLinearPhaseFirPair(context(h, true, true), pair.data())); }
};

// The time-domain taps 0..2H-1 of a stored (scaled) spectrum.
std::vector<double> tapsOf(const double* spectrum, unsigned h) {
  std::vector<double> a(spectrum, spectrum + 2 * h);
  switch (h) {
    case 4096: fftRealInverse<8192>(a.data()); break;
    case 8192: fftRealInverse<16384>(a.data()); break;
    case 16384: fftRealInverse<32768>(a.data()); break;
    default: fftRealInverse<65536>(a.data()); break;
  }
  std::vector<double> taps(2 * h);
  for (unsigned j = 0; j < h; ++j) {
    taps[j] = a[2 * j];
    taps[j + h] = a[2 * j + 1];
  }
  return taps;
}

// The stored value X[f] of a packed spectrum of n doubles.
std::complex<double> binOf(const double* spectrum, uint32_t f, unsigned n) {
  if (f == 0) return spectrum[0];
  if (f == n / 2) return spectrum[1];
  const FftRealPosition p = fftPositionReal(f, n);
  const std::complex<double> v(spectrum[p.position], spectrum[p.position + 1]);
  return p.conjugate ? std::conj(v) : v;
}

// Impulse response of one set's cascade, samples 0..count-1, in long double.
std::vector<long double> impulseResponse(const BandCoefficients& c, int set, unsigned count) {
  std::vector<long double> h(count);
  long double x1[8] = {}, x2[8] = {}, y1[8] = {}, y2[8] = {};
  for (unsigned j = 0; j < count; ++j) {
    long double x = j == 0 ? 1.0L : 0.0L;
    for (int b = 0; b < 8; ++b) {
      const BiquadSection s = c.section(bandSlot(b, set));
      const long double y = s.b0 * x + s.b1 * x1[b] + s.b2 * x2[b] - s.a1 * y1[b] - s.a2 * y2[b];
      x2[b] = x1[b];
      x1[b] = x;
      y2[b] = y1[b];
      y1[b] = y;
      x = y;
    }
    h[j] = x;
  }
  return h;
}

void shortBands(BandSet& b) {
  setBand(b, 0, 0, kPeaking, 1000.0, 0.5, 6.0);
  setBand(b, 0, 1, kHighShelf, 8000.0, 0.5, -4.0);
  setBand(b, 0, 2, kLowCut24, 60.0, 0.5, 0.0);
  setBand(b, 1, 0, kLowShelf, 300.0, 0.5, 5.0);
  setBand(b, 1, 1, kPeaking, 3000.0, 0.3, -6.0);
  setBand(b, 1, 2, kHighCut12, 12000.0, 0.5, 0.0);
}

}  // namespace

TEST(LinearPhaseFir, AllBandsOffGiveAPureDelayOfHalfTheLength) {
  FirBench t;
  t.design(44100.0);
  for (unsigned h : kHalfSizes) {
    t.build(h);
    const unsigned n = 2 * h;
    for (double* spectrum : {t.target0.data(), t.target1.data()}) {
      // X[f] = exp(+2 pi i f (H/2) / 2H) = i^f, scaled by 1/N (DC, Nyquist) or 2/N.
      EXPECT_DOUBLE_EQ(spectrum[0], 1.0 / n);
      EXPECT_DOUBLE_EQ(spectrum[1], 1.0 / n);
      const std::complex<double> powers[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
      for (uint32_t f = 1; f < n / 2; f += 37) {
        const std::complex<double> expected = powers[f % 4] * (2.0 / n);
        EXPECT_NEAR(std::abs(binOf(spectrum, f, n) - expected), 0.0, 1e-15 / n) << h << " " << f;
      }
      const std::vector<double> taps = tapsOf(spectrum, h);
      for (unsigned t2 = 0; t2 < n; ++t2) EXPECT_NEAR(taps[t2], t2 == h / 2 ? 1.0 : 0.0, 1e-13) << h << " " << t2;
    }
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < kPlotPoints; ++k) EXPECT_NEAR(t.curves->response[s][k], 0.0f, 1e-6f);
  }
}

// Taps t = H/2 -+ l hold the autocorrelation R(l) of h[0..H/2], times the
// Hamming half-window on the outer half: H + 1 taps, symmetric, the outermost
// scaled by 0.08.
TEST(LinearPhaseFir, TapsAreTheWindowedAutocorrelationOfTheCascade) {
  FirBench t;
  setBand(t.bands, 0, 0, kPeaking, 40.0, 1.0, 6.0);  // Q 20 at 40 Hz: rings past the FIR length
  setBand(t.bands, 0, 1, kHighShelf, 5000.0, 0.5, -3.0);
  setBand(t.bands, 1, 0, kLowCut24, 30.0, 1.0, 0.0);
  setBand(t.bands, 1, 3, kPeaking, 2000.0, 0.5, 4.0);
  t.design(44100.0);
  for (unsigned h : {4096u, 8192u}) {
    t.build(h);
    for (int set = 0; set < 2; ++set) {
      const std::vector<double> taps = tapsOf(set == 0 ? t.target0.data() : t.target1.data(), h);
      const std::vector<long double> ir = impulseResponse(t.coefficients, set, h / 2 + 1);
      long double r0 = 0;
      for (long double v : ir) r0 += v * v;
      const double tol = 1e-11 * static_cast<double>(r0);
      for (unsigned l = 0; l <= h / 2; ++l) {
        long double r = 0;
        for (unsigned j = 0; j + l <= h / 2; ++j) r += ir[j] * ir[j + l];
        const long double w = l == 0 ? 1.0L : 0.54L - 0.46L * std::cos(2.0L * kPiL * (h / 2 - l) / h);
        EXPECT_NEAR(taps[h / 2 - l], static_cast<double>(r * w), tol) << h << " " << set << " " << l;
        EXPECT_NEAR(taps[h / 2 + l], static_cast<double>(r * w), tol) << h << " " << set << " " << l;
      }
      EXPECT_NEAR(taps[0], static_cast<double>(0.08L * ir[0] * ir[h / 2]), tol);
      EXPECT_GT(std::fabs(taps[0]), 100 * tol);  // the outermost taps are really there
      for (unsigned t2 = h + 1; t2 < 2 * h; ++t2) ASSERT_NEAR(taps[t2], 0.0, tol) << t2;
    }
  }
}

TEST(LinearPhaseFir, SpectrumIsTheSquaredMagnitudeOfTheCascade) {
  FirBench t;
  shortBands(t.bands);
  t.design(48000.0);
  for (unsigned h : kHalfSizes) {
    t.build(h);
    const unsigned n = 2 * h;
    for (int set = 0; set < 2; ++set) {
      const double* spectrum = set == 0 ? t.target0.data() : t.target1.data();
      for (uint32_t f = 1; f < n / 2; f += n / 512 + 1) {
        const long double freq = static_cast<long double>(f) * t.fs / n;
        if (freq < 150.0L) continue;  // the low cut's ringing outlasts the short FIRs
        const double h2 = static_cast<double>(std::norm(cascadeResponse(t.coefficients, set, freq, t.fs)));
        // Undo the delay (i^f) and the scaling (2/N): a real, positive |H|^2.
        const std::complex<double> x = binOf(spectrum, f, n) * std::pow(std::complex<double>(0, -1), f % 4) * (n / 2.0);
        // Within half a percent, and above the stopband floor that the
        // truncation and the window leave (-60 dB below the passband).
        EXPECT_NEAR(x.real(), h2, 0.005 * h2 + 1e-6) << h << " " << f;
        EXPECT_NEAR(x.imag(), 0.0, 1e-9 * std::fabs(x.real()) + 1e-12);
      }
    }
  }
}

TEST(LinearPhaseFir, ResponseCurvesFollowTheBandSumsAtEverySize) {
  FirBench t;
  shortBands(t.bands);
  for (double fs : {44100.0, 48000.0, 88200.0, 96000.0}) {
    t.design(fs);
    ResponseCurves sums;
    sumBandCurves(t.curves->band, sums);
    for (unsigned h : kHalfSizes) {
      t.build(h);
      for (int s = 0; s < 2; ++s) {
        for (int k = 130; k < kPlotPoints; ++k) {  // from 145 Hz, above the low cut's long tail
          EXPECT_NEAR(t.curves->response[s][k], sums[s][k], 0.05) << fs << " " << h << " " << s << " " << k;
        }
      }
    }
  }
}

TEST(LinearPhaseFir, MinimumPhaseBuildZeroesTheTargetsAndSumsTheBandCurves) {
  FirBench t;
  shortBands(t.bands);
  t.design(44100.0);
  for (unsigned i = 0; i < 2 * kMaxHalf; ++i) t.target0[i] = t.target1[i] = 7.0;
  for (unsigned i = 0; i < 4 * kMaxHalf; ++i) t.pair[i] = 7.0;
  ASSERT_TRUE(buildLinearPhaseFir(t.context(8192, false), t.target0.data(), t.target1.data()));
  ASSERT_TRUE(buildLinearPhaseFirPair(t.context(8192, false, true), t.pair.data()));
  for (unsigned i = 0; i < 2 * 8192; ++i) ASSERT_TRUE(t.target0[i] == 0.0 && t.target1[i] == 0.0) << i;
  for (unsigned i = 0; i < 4 * 8192; ++i) ASSERT_EQ(t.pair[i], 0.0) << i;
  EXPECT_EQ(t.target0[2 * 8192], 7.0);  // nothing beyond 2H
  ResponseCurves sums;
  sumBandCurves(t.curves->band, sums);
  for (int s = 0; s < 2; ++s) {
    for (int k = 0; k < kPlotPoints; ++k) {
      EXPECT_EQ(t.curves->response[s][k], sums[s][k]);
      EXPECT_EQ(t.curves->pairResponse[s][k], sums[s][k]);
    }
  }
}

TEST(LinearPhaseFir, RefusesUnservedSizesAndMissingTargets) {
  FirBench t;
  t.design(44100.0);
  t.target0[0] = 5.0;
  LinearPhaseFirContext c = t.context(4096);
  for (unsigned h : {0u, 2048u, 12288u, 65536u}) {
    c.halfSize = h;
    EXPECT_FALSE(buildLinearPhaseFir(c, t.target0.data(), t.target1.data()));
    EXPECT_FALSE(buildLinearPhaseFirPair(c, t.pair.data()));
  }
  EXPECT_FALSE(buildLinearPhaseFir(t.context(4096), t.target0.data(), nullptr));
  EXPECT_FALSE(buildLinearPhaseFirPair(t.context(4096), nullptr));
  EXPECT_EQ(t.target0[0], 5.0);
  EXPECT_FALSE(firHalfSizeServed(0));
  EXPECT_TRUE(firHalfSizeServed(32768));
}

TEST(LinearPhaseFir, NullFirLeavesItsCurveUnchanged) {
  FirBench t;
  shortBands(t.bands);
  t.design(44100.0);
  t.build(4096);
  const PlotCurve before = t.curves->response[1];
  for (int k = 0; k < kPlotPoints; ++k) t.curves->response[0][k] = 99.0f;
  computeResponseCurve(t.context(4096), nullptr, nullptr);
  EXPECT_EQ(t.curves->response[0][0], 99.0f);
  EXPECT_EQ(t.curves->response[1], before);
}

// The two-lane build: lane 1 is the first set, lane 0 the second. It differs
// from the one-lane build only in the +-1e-18 rounding of the impulse response
// (the two-lane form flushes denormals instead), so it agrees to rounding, and
// bit for bit where that rounding changes nothing.
TEST(LinearPhaseFirPair, MatchesTheOneLaneBuildLaneByLane) {
#if defined(__x86_64__) || defined(_M_X64)
  const double kPairTolerance = 1e-12;
#else
  const double kPairTolerance = 1e-10;  // the one-lane form runs on the x87 unit
#endif
  FirBench t;
  shortBands(t.bands);
  setBand(t.bands, 0, 7, kPeaking, 25.0, 1.0, -8.0);
  t.design(96000.0);
  for (unsigned h : kHalfSizes) {
    t.build(h);
    t.buildPair(h);
    double peak = 0.0, worst = 0.0;
    for (unsigned i = 0; i < 2 * h; ++i) {
      peak = std::max({peak, std::fabs(t.target0[i]), std::fabs(t.target1[i])});
      worst = std::max(worst, std::fabs(t.pair[2 * i + 1] - t.target0[i]));
      worst = std::max(worst, std::fabs(t.pair[2 * i] - t.target1[i]));
    }
    EXPECT_LE(worst, kPairTolerance * peak) << h;
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < kPlotPoints; ++k)
        EXPECT_NEAR(t.curves->pairResponse[s][k], t.curves->response[s][k], 1e-4) << h << " " << s << " " << k;
  }
}

// Asked for the one-lane bits (as x64 builds ask), the two-lane build gives
// them exactly, with quickly decaying bands whose impulse responses reach the
// +-1e-18 step and the denormal range within the FIR's length.
TEST(LinearPhaseFirPair, GivesTheOneLaneBitsWhenAskedTo) {
#if !(defined(__x86_64__) || defined(_M_X64))
  GTEST_SKIP() << "x87 arithmetic of the one-lane form rounds differently";
#endif
  FirBench t;
  setBand(t.bands, 0, 0, kPeaking, 10000.0, 0.3, 6.0);
  setBand(t.bands, 1, 0, kHighShelf, 12000.0, 0.5, -4.0);
  t.design(44100.0);
  for (unsigned h : kHalfSizes) {
    t.build(h);
    LinearPhaseFirContext c = t.context(h, true, true);
    c.pairMatchesOneLane = true;
    ASSERT_TRUE(buildLinearPhaseFirPair(c, t.pair.data()));
    for (unsigned i = 0; i < 2 * h; ++i) {
      ASSERT_EQ(std::memcmp(&t.pair[2 * i + 1], &t.target0[i], sizeof(double)), 0) << h << " " << i;
      ASSERT_EQ(std::memcmp(&t.pair[2 * i], &t.target1[i], sizeof(double)), 0) << h << " " << i;
    }
  }
}

TEST(LinearPhaseFirPair, MatchesBitForBitWhereNoRoundingApplies) {
#if !(defined(__x86_64__) || defined(_M_X64))
  GTEST_SKIP() << "x87 arithmetic of the one-lane form rounds differently";
#endif
  FirBench t;
  t.design(44100.0);  // all off: h = 1, 0, 0, ...
  for (unsigned h : kHalfSizes) {
    t.build(h);
    t.buildPair(h);
    for (unsigned i = 0; i < 2 * h; ++i) {
      ASSERT_EQ(t.pair[2 * i + 1], t.target0[i]) << h << " " << i;
      ASSERT_EQ(t.pair[2 * i], t.target1[i]) << h << " " << i;
    }
    for (int s = 0; s < 2; ++s) EXPECT_EQ(t.curves->pairResponse[s], t.curves->response[s]);
  }
}

TEST(LinearPhaseFirPair, RestoresTheFloatingPointMode) {
  FirBench t;
  shortBands(t.bands);
  t.design(44100.0);
  const uint32_t before = readMxcsr();
  t.buildPair(4096);
  EXPECT_EQ(readMxcsr(), before);
  EXPECT_FALSE(buildLinearPhaseFirPair(t.context(4096), nullptr));
  EXPECT_EQ(readMxcsr(), before);
}

// Bands at 20 kHz reach or pass Nyquist at host rates below 40 kHz; the
// design limit keeps every output finite at every host rate the effect runs.
TEST(LinearPhaseFir, NothingIsNanAtAnyHostRateWithBandsAtTwentyKilohertz) {
  FirBench t;
  const int types[] = {kPeaking, kPeaking, kLowShelf, kHighShelf, kLowCut24, kHighCut24, kLowCut12, kHighCut12};
  for (int s = 0; s < 2; ++s)
    for (int b = 0; b < 8; ++b) setBand(t.bands, s, b, types[b], 20000.0, b == 0 ? 1.0 : 0.0, 12.0);
  const double hostRates[] = {5000,  8000,  11025, 16000, 22050, 32000,  39999,  40000,  44100, 48000,
                              50000, 64000, 79999, 80000, 88200, 120000, 169999, 170000, 192000, 200000};
  for (double host : hostRates) {
    for (int kex = 0; kex < 2; ++kex) {
      t.design(internalSampleRate(host, kex, 1));
      t.build(4096);
      for (unsigned i = 0; i < 8192; ++i)
        ASSERT_TRUE(std::isfinite(t.target0[i]) && std::isfinite(t.target1[i])) << host << " " << i;
      for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < kPlotPoints; ++k) {
          ASSERT_TRUE(std::isfinite(t.curves->response[s][k])) << host;
          ASSERT_TRUE(std::isfinite(t.curves->band[s][0][k])) << host;
        }
      }
      // The minimum-phase cascade (each band twice) on a long impulse stays bounded.
      const std::vector<long double> ir = impulseResponse(t.coefficients, 0, 20000);
      for (long double v : ir) ASSERT_TRUE(std::isfinite(static_cast<double>(v)) && std::fabs(v) < 1e6L) << host;
    }
  }
}
