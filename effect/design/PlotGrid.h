// The plot frequency grid: 453 points from 20 Hz, each the previous one times
// r = 1000^(1/453) (ratio and power in single precision, the product in double
// precision), so point k is 20 * 1000^(k/453) up to the drift of the rounded
// ratio; the last point is about 19700 Hz.
#pragma once

#include "effect/design/PlotCurve.h"

// The single-precision exponent 1/453 that both grid rules use.
constexpr float kPlotGridExponent = 1.0f / 453.0f;

void plotGridFrequencies(double (&frequency)[kPlotPoints]);
