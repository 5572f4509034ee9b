// The plot grid, the trig tables and the bin maps against their definitions
// computed here in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "effect/design/PlotBinMaps.h"
#include "effect/design/PlotGrid.h"
#include "effect/design/PlotTrigTables.h"
#include "fft/FftOrder.h"
#include "tests/effect/design/EffectDspTestSupport.h"

using namespace dsptest;

namespace {
// The grid reaches 20 * 1000 = 20 kHz at k = 453, so point 452 lands near 19700 Hz.
long double idealGrid(int k) { return 20.0L * std::pow(1000.0L, k / 453.0L); }
}  // namespace

TEST(PlotGrid, RunsFromTwentyHertzAlongTheLogGrid) {
  double f[kPlotPoints];
  plotGridFrequencies(f);
  // The first point must be exactly 20 Hz, not just close to it.
  EXPECT_EQ(f[0], 20.0);
  EXPECT_NEAR(f[452], 19700.0, 5.0);
  // Every point is checked against the ideal grid to a relative error of 5e-5.
  for (int k = 0; k < kPlotPoints; ++k) EXPECT_NEAR(f[k] / idealGrid(k), 1.0, 5e-5) << k;
}

TEST(PlotTrigTables, HoldSinesAndCosinesOfEachStandardRate) {
  auto tables = std::make_unique<PlotTrigTables>();
  makePlotTrigTables(*tables);
  double f[kPlotPoints];
  plotGridFrequencies(f);
  // Sets 0 to 5 belong to these six rates, in this order.
  const long double rates[] = {44100, 48000, 88200, 96000, 176400, 192000};
  for (int s = 0; s < kPlotTrigSets; ++s) {
    for (int k = 0; k < kPlotPoints; k += 11) {
      // The tables hold the angle 2 pi f / rate at every grid frequency; every eleventh point is
      // sampled.
      const long double w = 2.0L * kPiL * f[k] / rates[s];
      EXPECT_NEAR(tables->set[s].sinW[k], std::sin(w), 1e-13);
      EXPECT_NEAR(tables->set[s].cosW[k], std::cos(w), 1e-13);
      EXPECT_NEAR(tables->set[s].sin2W[k], std::sin(2 * w), 1e-13);
      EXPECT_NEAR(tables->set[s].cos2W[k], std::cos(2 * w), 1e-13);
    }
  }
}

// Set boundaries sit at 45000, 50000, 90000, 100000 and 190000 Hz; rates below the first use set 0
// and rates above the last use set 5.
TEST(PlotTrigTables, ChoiceFollowsTheRateThresholds) {
  const struct {
    float rate;
    int set;
  } cases[] = {{8000.0f, 0},     {44100.0f, 0},    {44999.9f, 0},    {45000.0f, 1},    {48000.0f, 1},
               {49999.0f, 1},    {50000.0f, 2},    {88200.0f, 2},    {89999.0f, 2},    {90000.0f, 3},
               {99999.0f, 3},    {100000.0f, 4},   {176400.0f, 4},   {189999.0f, 4},   {190000.0f, 5},
               {192000.0f, 5},   {400000.0f, 5}};
  auto tables = std::make_unique<PlotTrigTables>();
  makePlotTrigTables(*tables);
  for (const auto& c : cases) {
    EXPECT_EQ(plotTrigSetIndex(c.rate), c.set) << c.rate;
    EXPECT_EQ(&selectPlotTables(*tables, c.rate), &tables->set[c.set]);
  }
}

TEST(PlotBinMaps, PointAtTheBinsAroundEachPlotFrequency) {
  auto maps = std::make_unique<PlotBinMaps>();
  loadPlotBinMaps(*maps);
  const long double rates[] = {44100, 48000, 88200, 96000};
  for (int s = 0; s < kPlotBinMapSets; ++s) {
    const PlotBinMap& m = maps->set[s];
    for (int k = 0; k < kPlotPoints; ++k) {
      // The maps use the single-precision exponent 1/453 with the power in double precision.
      const long double x = 20.0L * std::pow(1000.0L, k * static_cast<long double>(1.0f / 453.0f)) * 65536.0L / rates[s];
      const long double bin = std::floor(x);
      // A position this close to a whole bin could round to either neighbour.
      if (x - bin < 1e-6L || bin + 1 - x < 1e-6L) continue;  // too close to call
      const uint32_t lowBin = static_cast<uint32_t>(bin);
      // Low entries are even storage positions of at least 2.
      ASSERT_EQ(m.low[k] % 2, 0);
      ASSERT_GE(m.low[k], 2);
      const uint32_t atLow = fftOutputIndexReal(static_cast<uint32_t>(m.low[k]), 65536);
      const uint32_t atHigh = fftOutputIndexReal(static_cast<uint32_t>(m.high[k]), 65536);
      // A stored position may hold the bin itself or its mirror 65536 - bin.
      EXPECT_TRUE(atLow == lowBin || atLow == 65536 - lowBin) << s << " " << k;
      EXPECT_TRUE(atHigh == lowBin + 1 || atHigh == 65536 - lowBin - 1) << s << " " << k;
      EXPECT_NEAR(m.frac[k], static_cast<double>(x - bin), 2e-6);
    }
  }
}

// Only the four exact rates select their own map; any other rate, including 47999 and 192000,
// falls back to set 0.
TEST(PlotBinMaps, ChoiceTakesOnlyExactRates) {
  auto maps = std::make_unique<PlotBinMaps>();
  loadPlotBinMaps(*maps);
  EXPECT_EQ(&selectPlotBinMap(*maps, 44100.0), &maps->set[0]);
  EXPECT_EQ(&selectPlotBinMap(*maps, 48000.0), &maps->set[1]);
  EXPECT_EQ(&selectPlotBinMap(*maps, 88200.0), &maps->set[2]);
  EXPECT_EQ(&selectPlotBinMap(*maps, 96000.0), &maps->set[3]);
  EXPECT_EQ(&selectPlotBinMap(*maps, 47999.0), &maps->set[0]);
  EXPECT_EQ(&selectPlotBinMap(*maps, 192000.0), &maps->set[0]);
}
