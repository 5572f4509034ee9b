// The band-listen filter: pass-through, channel choice, peak gain at the
// band's frequency, stability at any host rate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effect/design/ListenFilter.h"
#include "tests/effect/design/EffectDspTestSupport.h"

using namespace dsptest;

namespace {

// Packs the filter into a BiquadSection with a zero b1, since the filter carries only b0, b2, a1
// and a2, so the shared response helpers can evaluate it.
BiquadSection asSection(const ListenFilter& f) { return {f.b0, 0.0, f.b2, f.a1, f.a2}; }

long double gainAt(const ListenFilter& f, long double freq, long double rate) {
  return std::abs(sectionResponse(asSection(f), freq, rate));
}

// Two sets of eight band frequencies: set 0 at 100 to 800 Hz, set 1 at 1500 to 12000 Hz, so band 3
// sits at 400 Hz and 6000 Hz.
struct Freqs {
  double f[2][8];
  Freqs() {
    for (int b = 0; b < 8; ++b) {
      f[0][b] = 100.0 * (b + 1);
      f[1][b] = 1500.0 * (b + 1);
    }
  }
};

// Pass-through means exactly the identity section: b0 of 1 and every other coefficient 0.
bool isPassThrough(const ListenFilter& f) { return f.b0 == 1.0 && f.b2 == 0.0 && f.a1 == 0.0 && f.a2 == 0.0; }

}  // namespace

TEST(ListenFilter, NoListenedBandPassesThrough) {
  Freqs fr;
  // Band indices -1 and 8 lie outside 0..7, so neither selects a band to listen to.
  EXPECT_TRUE(isPassThrough(designListenFilter(-1, 0.5, 0.5, 3, fr.f, 44100.0f)));
  EXPECT_TRUE(isPassThrough(designListenFilter(8, 0.5, 0.5, 3, fr.f, 44100.0f)));
}

TEST(ListenFilter, PeaksWithItsGainAtTheBandOfTheChosenSet) {
  Freqs fr;
  const struct {
    int mode;
    int set;
  } cases[] = {{1, 0}, {2, 1}, {3, 0}};
  for (const auto& c : cases) {
    const ListenFilter f = designListenFilter(3, 0.5, 0.5, c.mode, fr.f, 48000.0f);
    const double centre = fr.f[c.set][3];
    EXPECT_NEAR(static_cast<double>(gainAt(f, centre, 48000.0)), 4.0, 1e-9) << c.mode;  // g = 2^(4 * 0.5)
    EXPECT_LT(gainAt(f, fr.f[1 - c.set][3], 48000.0), 1.0L);
    // Q = 20^(0.5 * 0.5 + 0.5) = 9.46: -3 dB half a bandwidth away (far below
    // Nyquist, where the digital band edges sit where the analog ones do).
    if (centre > 1000.0) continue;
    const double q = std::pow(20.0, 0.75);
    // Upper -3 dB edge f0 * (sqrt(1 + 1/(4Q^2)) + 1/(2Q)); for 400 Hz and Q 9.46 this is about 400
    // * 1.0542 = 421.7 Hz.
    const long double edge = gainAt(f, centre * (std::sqrt(1.0 + 1.0 / (4 * q * q)) + 1.0 / (2 * q)), 48000.0);
    EXPECT_NEAR(static_cast<double>(edge), 4.0 / std::sqrt(2.0), 0.05);
  }
  // Width and gain of 1.0 give a peak of 2^(4 * 1) = 16 at set 0's band 0, 100 Hz.
  const ListenFilter loud = designListenFilter(0, 1.0, 1.0, 1, fr.f, 44100.0f);
  EXPECT_NEAR(static_cast<double>(gainAt(loud, 100.0, 44100.0)), 16.0, 1e-8);
}

// 15000 Hz at 44100 Hz lies above a quarter of the rate (11025 Hz), so the pole angle passes pi/2
// and a1 turns positive while the peak must stay at 15000 Hz.
TEST(ListenFilter, BandsAboveAQuarterOfTheRateStayCentred) {
  double f[2][8] = {};
  f[0][0] = 15000.0;
  const ListenFilter filter = designListenFilter(0, 0.5, 0.5, 1, f, 44100.0f);
  EXPECT_NEAR(static_cast<double>(gainAt(filter, 15000.0, 44100.0)), 4.0, 1e-9);
  EXPECT_GT(filter.a1, 0.0);
}

TEST(ListenFilter, StaysStableAtAnyHostRate) {
  double f[2][8] = {};
  for (int b = 0; b < 8; ++b) f[0][b] = f[1][b] = 20000.0;
  // Rates include zero, negative, NaN and infinite values, and every rate below 40 kHz puts the 20
  // kHz bands at or past Nyquist.
  const float rates[] = {1000.0f, 5000.0f, 32000.0f, 39999.0f, 44100.0f, 250000.0f, 0.0f, -48000.0f,
                         std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (float rate : rates) {
    for (double width : {0.0, 1.0}) {
      const BiquadSection s = asSection(designListenFilter(2, width, 1.0, 3, f, rate));
      EXPECT_TRUE(sectionIsFinite(s)) << rate;
      EXPECT_TRUE(sectionIsStable(s)) << rate;
    }
  }
}
