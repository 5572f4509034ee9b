/*
 * Builds the grid by repeated multiplication from 20 Hz, so each point carries every earlier
 * rounding.
 */
#include "effect/design/PlotGrid.h"

#include <cmath>

void plotGridFrequencies(double (&frequency)[kPlotPoints]) {
  const double ratio = std::pow(1000.0f, kPlotGridExponent);  // float overload: single precision
  double f = 20.0;
  for (int k = 0; k < kPlotPoints; ++k) {
    frequency[k] = f;
    f *= ratio;
  }
}
