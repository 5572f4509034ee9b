/*
 * Turns the band curves into an auto-zoom PlotRange value. One pass over the plot points finds the
 * largest level the display has to show, then a base-2 logarithm maps it to the 0..1 control
 * value.
 */
#include "effect/design/AutoZoom.h"

#include <algorithm>
#include <cmath>

#include "effect/model/BandType.h"

float autoZoomPlotRange(const BandCurves& bandCurve, const int32_t (&bandType)[2][8]) {
  float m = 0.0f;
  for (int k = 0; k < kPlotPoints; ++k) {
    float shelfPeakSum[kChannelSets] = {0.0f, 0.0f};
    float total[kChannelSets] = {0.0f, 0.0f};
    for (int band = 0; band < kBandsPerSet; ++band) {
      for (int set = 0; set < kChannelSets; ++set) {
        const float value = bandCurve[set][band][k];
        if (bandTypeHasGain(bandType[set][band])) {
          m = std::max(m, std::fabs(value));
          shelfPeakSum[set] += value;
        }
        total[set] += value;
      }
    }
    // The per-set totals are compared signed, so a deep overall cut never widens the range; only
    // the shelf and peaking sums count by magnitude.
    m = std::max(m, total[0]);
    m = std::max(m, total[1]);
    m = std::max(m, std::fabs(shelfPeakSum[0]));
    m = std::max(m, std::fabs(shelfPeakSum[1]));
  }
  // Example: m = 6 / 1.1 ≈ 5.45 gives log2(1) = 0 and v = 2/3. m = 0 gives log(0) = -inf and v =
  // +inf, clamped to 1.
  const float v = (std::log(1.1f * m / 6.0f) / std::log(2.0f) - 2.0f) / -3.0f;
  if (!(v > 0.0f)) return 0.0f;  // also catches NaN
  return v < 1.0f ? v : 1.0f;
}
