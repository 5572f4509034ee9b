// Sine and cosine of w_k and 2 w_k (w_k = 2 pi f_k / rate) at the plot
// frequencies, for the six standard internal rates, so that band curves need
// no trigonometry per point. A non-standard rate uses the nearest set.
#pragma once

#include "effect/design/PlotCurve.h"

constexpr int kPlotTrigSets = 6;
// The rates of the six sets, in order.
extern const double kPlotTrigRates[kPlotTrigSets];

struct PlotTrigSet {
  double sinW[kPlotPoints];
  double cosW[kPlotPoints];
  double sin2W[kPlotPoints];
  double cos2W[kPlotPoints];
};

struct PlotTrigTables {
  PlotTrigSet set[kPlotTrigSets];
};

void makePlotTrigTables(PlotTrigTables& tables);

// The set for an internal rate: < 45000 -> 44100, < 50000 -> 48000,
// < 90000 -> 88200, < 100000 -> 96000, < 190000 -> 176400, else 192000.
int plotTrigSetIndex(float rate);
const PlotTrigSet& selectPlotTables(const PlotTrigTables& tables, float rate);
