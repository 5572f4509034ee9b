/*
 * Fills, for each of six rates, the sine and cosine of w and 2w at every grid frequency, and maps
 * any rate to a set by thresholds.
 */
#include "effect/design/PlotTrigTables.h"

#include <cmath>

#include "effect/design/PlotGrid.h"

const double kPlotTrigRates[kPlotTrigSets] = {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0};

void makePlotTrigTables(PlotTrigTables& tables) {
  constexpr double kTwoPi = 6.283185307179586;
  double f[kPlotPoints];
  plotGridFrequencies(f);
  for (int s = 0; s < kPlotTrigSets; ++s) {
    PlotTrigSet& t = tables.set[s];
    for (int k = 0; k < kPlotPoints; ++k) {
      // For example, 20 Hz at 44100 gives w of about 0.00285 radians.
      const double w = kTwoPi * f[k] / kPlotTrigRates[s];
      t.sinW[k] = std::sin(w);
      t.cosW[k] = std::cos(w);
      t.sin2W[k] = std::sin(2.0 * w);
      t.cos2W[k] = std::cos(2.0 * w);
    }
  }
}

// Each threshold lies between two neighbouring rates: 47000 returns 1 (48000), 300000 returns 5,
// and NaN fails every test and returns 5.
int plotTrigSetIndex(float rate) {
  if (rate < 45000.0f) return 0;
  if (rate < 50000.0f) return 1;
  if (rate < 90000.0f) return 2;
  if (rate < 100000.0f) return 3;
  if (rate < 190000.0f) return 4;
  return 5;
}

const PlotTrigSet& selectPlotTables(const PlotTrigTables& tables, float rate) {
  return tables.set[plotTrigSetIndex(rate)];
}
