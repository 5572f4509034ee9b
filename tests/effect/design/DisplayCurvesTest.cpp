// Band curves, summed curves and auto-zoom against long-double evaluations of
// the designed sections.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "effect/design/AutoZoom.h"
#include "effect/design/BandCurves.h"
#include "effect/design/BandDesign.h"
#include "effect/design/DorraBandDesign.h"
#include "effect/design/PlotTrigTables.h"
#include "tests/effect/design/EffectDspTestSupport.h"

using namespace dsptest;

namespace {

// The exact frequency of plot point k, log-spaced over three decades from 20 Hz at k = 0 to 20 kHz
// at k = 453.
long double idealGrid(int k) { return 20.0L * std::pow(1000.0L, k / 453.0L); }

// The inverse of idealGrid, rounded to the nearest point. For 1000 Hz, 453 × log(50)/log(1000) ≈
// 256.5, which rounds to point 257.
int nearestPoint(double f) {
  return static_cast<int>(std::lround(std::log(f / 20.0) / std::log(1000.0) * 453.0));
}

// The plot half-range in dB of a PlotRange value.
double halfRange(float v) { return 6.0 * std::pow(2.0, (1.0 - v) * 3.0 - 1.0); }

// Holds the tables and curves on the heap. curves points into store, so it stays valid for as long
// as the Display lives. The constructor fills the trig tables before any design reads them.
struct Display {
  std::unique_ptr<PlotTrigTables> trig = std::make_unique<PlotTrigTables>();
  struct Curves {
    BandCurves c;
  };
  std::unique_ptr<Curves> store = std::make_unique<Curves>();
  BandCurves* curves = &store->c;
  BandSet bands = switchedOffBands();
  BandCoefficients coefficients;
  Display() { makePlotTrigTables(*trig); }
  // Designs all eight bands with no solo mask, then computes every curve from the tables selected
  // for fs.
  void design(double fs) {
    for (int b = 0; b < 8; ++b) designBand(coefficients, bands, b, 0, fs);
    computeBandCurves(coefficients, selectPlotTables(*trig, static_cast<float>(fs)), *curves);
  }
  float zoom() { return autoZoomPlotRange(*curves, bands.bandType); }
};

}  // namespace

TEST(BandCurves, PeakingPlusSixDesignReadsTwelveDecibelsAtItsCentre) {
  Display d;
  // A design gain of 6 dB must show as 12 dB at the plot point nearest 1000 Hz, within 0.05 dB.
  setBand(d.bands, 0, 0, kPeaking, 1000.0, 0.5, (0.75 - 0.5) * 24.0);
  d.design(44100.0);
  EXPECT_NEAR((*d.curves)[0][0][nearestPoint(1000.0)], 12.0, 0.05);
}

// Each curve point must equal twice its section's dB at the exact grid frequency, within 5 mdB
// plus 1e-5 of the value. Every cut, shelf and peak type, and the switched-off type 9, appears in
// both sets, in reversed order in set 1.
TEST(BandCurves, FollowTheSquaredMagnitudeOfEachSection) {
  Display d;
  const int types[] = {kLowCut12, kLowCut24, kLowShelf, kPeaking, kHighShelf, kHighCut12, kHighCut24, 9};
  for (int b = 0; b < 8; ++b) {
    setBand(d.bands, 0, b, types[b], 60.0 * (b + 1) * (b + 1), 0.3 + 0.05 * b, -7.0 + 2.0 * b);
    setBand(d.bands, 1, b, types[7 - b], 3000.0 / (b + 1), 0.8 - 0.05 * b, 5.0 - b);
  }
  for (double fs : {44100.0, 96000.0, 192000.0}) {
    d.design(fs);
    for (int s = 0; s < 2; ++s) {
      for (int b = 0; b < 8; ++b) {
        const BiquadSection sec = d.coefficients.section(bandSlot(b, s));
        for (int k = 0; k < kPlotPoints; k += 3) {
          const long double truth = 2.0L * sectionDb(sec, idealGrid(k), fs);
          EXPECT_NEAR((*d.curves)[s][b][k], static_cast<double>(truth), 5e-3 + 1e-5 * std::fabs(truth))
              << fs << " " << s << " " << b << " " << k;
        }
      }
    }
  }
}

// Set 0 is fully switched off, so its curves are exactly 0. Set 1's sum equals its two active
// bands added point by point.
TEST(BandCurves, SwitchedOffBandsAreFlatAndSumsAddTheBands) {
  Display d;
  setBand(d.bands, 1, 2, kPeaking, 500.0, 0.5, 3.0);
  setBand(d.bands, 1, 6, kHighShelf, 5000.0, 0.5, -2.0);
  d.design(48000.0);
  for (int k = 0; k < kPlotPoints; ++k) {
    for (int b = 0; b < 8; ++b) EXPECT_EQ((*d.curves)[0][b][k], 0.0f);
  }
  ResponseCurves sums;
  sumBandCurves(*d.curves, sums);
  for (int k = 0; k < kPlotPoints; ++k) {
    EXPECT_EQ(sums[0][k], 0.0f);
    EXPECT_FLOAT_EQ(sums[1][k], (*d.curves)[1][2][k] + (*d.curves)[1][6][k]);
  }
}

// The oversampled curves read lane 0 and the band types. The peak shows its full 12 dB once, and
// the 12 dB/oct cut shows its section once. The 24 dB/oct cut, designed with the same corner and
// Q, shows twice that section.
TEST(BandCurves, DorraCurvesShowEachBandOnceAndDoubleTheSteepCuts) {
  auto trig = std::make_unique<PlotTrigTables>();
  makePlotTrigTables(*trig);
  BandSet bands = switchedOffBands();
  setBand(bands, 0, 0, kPeaking, 1000.0, 0.5, 12.0);
  setBand(bands, 0, 1, kLowCut12, 200.0, 0.5, 0.0);
  setBand(bands, 0, 2, kLowCut24, 200.0, 0.5, 0.0);
  BandCoefficients c[2];
  for (int b = 0; b < 8; ++b) designDorraBand(c, bands, b, 0, 88200.0, true);
  BandCurves curves;
  computeDorraBandCurves(c[0], bands.bandType, selectPlotTables(*trig, 88200.0f), curves);
  EXPECT_NEAR(curves[0][0][nearestPoint(1000.0)], 12.0, 0.05);
  for (int k = 0; k < kPlotPoints; k += 7) {
    const long double once = sectionDb(c[0].section(1), idealGrid(k), 88200.0);
    EXPECT_NEAR(curves[0][1][k], static_cast<double>(once), 5e-3 + 1e-5 * std::fabs(once));
    EXPECT_NEAR(curves[0][2][k], static_cast<double>(2 * once), 1e-2 + 1e-5 * std::fabs(once));
  }
}

TEST(AutoZoom, FlatResponseGivesTheNarrowestRange) {
  Display d;
  d.design(44100.0);
  // halfRange(1) = 6 × 2^-1 = 3 dB, the narrowest range.
  EXPECT_EQ(d.zoom(), 1.0f);
  EXPECT_DOUBLE_EQ(halfRange(d.zoom()), 3.0);
}

// The half-range is 1.1 times the highest curve, so a 12 dB peak gives 13.2 dB.
TEST(AutoZoom, RangeIsElevenTenthsOfTheHighestCurve) {
  Display d;
  setBand(d.bands, 0, 3, kPeaking, 1000.0, 0.5, 6.0);  // a +12 dB response peak
  d.design(44100.0);
  float peak = 0.0f;
  for (int k = 0; k < kPlotPoints; ++k) peak = std::max(peak, (*d.curves)[0][3][k]);
  EXPECT_NEAR(peak, 12.0, 0.05);
  EXPECT_NEAR(halfRange(d.zoom()), 1.1 * peak, 1e-4);

  // A cut: its negative total does not count, its value is not a shelf or peak.
  Display cut;
  setBand(cut.bands, 1, 0, kLowCut24, 2000.0, 0.5, 0.0);
  cut.design(44100.0);
  EXPECT_EQ(cut.zoom(), 1.0f);

  // Negative peaks count by magnitude; peaks at one frequency count by their sum.
  Display dip;
  // A design gain of -6 reads -12 dB, and its magnitude gives the same 13.2 dB.
  setBand(dip.bands, 0, 1, kPeaking, 1000.0, 0.5, -6.0);
  dip.design(44100.0);
  EXPECT_NEAR(halfRange(dip.zoom()), 1.1 * 12.0, 0.1);
  Display twin;
  // Two +3 design peaks at 1000 Hz each read 6 dB, and together they read 12 dB.
  setBand(twin.bands, 1, 1, kPeaking, 1000.0, 0.5, 3.0);
  setBand(twin.bands, 1, 4, kPeaking, 1000.0, 0.5, 3.0);
  twin.design(44100.0);
  EXPECT_NEAR(halfRange(twin.zoom()), 1.1 * 12.0, 0.1);
}

// The shelf's 24 dB plateau plus the 24 dB peak near 100 Hz needs more than the widest range. The
// value therefore stops at 0, whose half-range is 6 × 2^2 = 24 dB.
TEST(AutoZoom, LargeResponsesStopAtTheWidestRange) {
  Display d;
  setBand(d.bands, 0, 0, kLowShelf, 300.0, 0.5, 12.0);
  setBand(d.bands, 0, 1, kPeaking, 100.0, 0.5, 12.0);
  d.design(44100.0);
  EXPECT_EQ(d.zoom(), 0.0f);
  EXPECT_DOUBLE_EQ(halfRange(d.zoom()), 24.0);
}
