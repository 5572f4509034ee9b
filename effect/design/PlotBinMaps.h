// Where the plot frequencies sit in the packed spectrum of a 65536-point real
// transform, for reading a FIR's display curve from its spectrum, at the
// internal rates 44100, 48000, 88200 and 96000 Hz.
//
// For point k, x_k = 20 R^k 65536 / rate (R = 1000^(1/453), exponent in single
// precision, power in double precision): low[k] and high[k] are the positions
// (counts of doubles; real part there, imaginary part after it) of the pairs
// holding bins floor(x_k) and floor(x_k) + 1 (or their partners 65536 - bin,
// which carry the same power); frac[k] = x_k - floor(x_k) rounded to six
// decimals.
#pragma once

#include <cstdint>

#include "effect/design/PlotCurve.h"

constexpr int kPlotBinMapSets = 4;
constexpr unsigned kDisplayTransformSize = 65536;
extern const double kPlotBinMapRates[kPlotBinMapSets];

struct PlotBinMap {
  int32_t low[kPlotPoints];
  int32_t high[kPlotPoints];
  float frac[kPlotPoints];
};

struct PlotBinMaps {
  PlotBinMap set[kPlotBinMapSets];
};

void loadPlotBinMaps(PlotBinMaps& maps);

// Exactly 48000, 88200 or 96000 pick their own maps; any other rate the
// 44100 maps.
const PlotBinMap& selectPlotBinMap(const PlotBinMaps& maps, double internalRate);
