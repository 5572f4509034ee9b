/*
 * Builds, once for each of the four supported rates, the spectrum positions and interpolation
 * fraction of every plot frequency; selectPlotBinMap then picks the set that matches the internal
 * rate.
 */
#include "effect/design/PlotBinMaps.h"

#include <cmath>

#include "effect/design/PlotGrid.h"
#include "fft/FftOrder.h"

const double kPlotBinMapRates[kPlotBinMapSets] = {44100.0, 48000.0, 88200.0, 96000.0};

void loadPlotBinMaps(PlotBinMaps& maps) {
  const double ratio = std::pow(1000.0, static_cast<double>(kPlotGridExponent));
  for (int s = 0; s < kPlotBinMapSets; ++s) {
    PlotBinMap& m = maps.set[s];
    for (int k = 0; k < kPlotPoints; ++k) {
      // Example: k = 0 at 44100 Hz gives x = 1310720 / 44100 ≈ 29.7215, so bins 29 and 30 with
      // frac 0.721542.
      const double x = 20.0 * std::pow(ratio, k) * kDisplayTransformSize / kPlotBinMapRates[s];
      const double bin = std::floor(x);
      const uint32_t low = static_cast<uint32_t>(bin);
      m.low[k] = static_cast<int32_t>(fftPositionReal(low, kDisplayTransformSize).position);
      m.high[k] = static_cast<int32_t>(fftPositionReal(low + 1, kDisplayTransformSize).position);
      // Rounding to six decimals makes frac the same however the double-precision power rounds in
      // its last bits.
      m.frac[k] = static_cast<float>(std::round((x - bin) * 1e6) / 1e6);
    }
  }
}

const PlotBinMap& selectPlotBinMap(const PlotBinMaps& maps, double internalRate) {
  // The rate is compared exactly, so a rate that differs even slightly from these falls back to
  // the 44100 maps.
  if (internalRate == 48000.0) return maps.set[1];
  if (internalRate == 88200.0) return maps.set[2];
  if (internalRate == 96000.0) return maps.set[3];
  return maps.set[0];
}
