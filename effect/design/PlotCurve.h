// A display curve: one dB value per pixel column of the plot, at the plot
// frequencies of PlotGrid.h.
#pragma once

#include <array>

constexpr int kPlotPoints = 453;

using PlotCurve = std::array<float, kPlotPoints>;

// bandCurve[set][band] and responseCurve[set].
using BandCurves = PlotCurve[2][8];
using ResponseCurves = PlotCurve[2];
