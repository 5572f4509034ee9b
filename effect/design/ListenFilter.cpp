#include "effect/design/ListenFilter.h"

#include <cmath>

#include "effect/design/BandDesign.h"
#include "effect/design/TinyValueRounding.h"

ListenFilter designListenFilter(int listenBand, double listenWidth, double listenGain, int analyzerChannelMode,
                                const double (&bandFreq)[2][8], float hostRate) {
  if (listenBand < 0 || listenBand >= kBandsPerSet) return kPassThroughListenFilter;

  constexpr double kTwoPi = 6.283185307179586;
  const double rate = (std::isfinite(hostRate) && hostRate > 0.0f) ? static_cast<double>(hostRate) : 44100.0;
  const double q = std::pow(20.0, 0.5 * listenWidth + 0.5);
  const double f = limitDesignFrequency(bandFreq[analyzerChannelMode == 2 ? 1 : 0][listenBand], rate);
  const double w0 = kTwoPi * f / rate;
  const double alpha = std::sin(w0) / (2.0 * q);
  const double g = std::pow(2.0, 4.0 * listenGain);

  // Positive terms go through (x + 1e-30) - 1e-30, the terms stored negated
  // through (1e-30 - y) - 1e-30, so none of them turns denormal. The sign of
  // a1 follows cos w0: above a quarter of the rate a1 is positive.
  const double b0 = g * alpha / (1.0 + alpha);
  const double a2 = (1.0 - alpha) / (1.0 + alpha);
  const double a1Negated = 2.0 * std::cos(w0) / (1.0 + alpha);
  // (1e-30 - y) - 1e-30 is exactly roundTinyValue(-y, 1e-30).
  return {roundTinyValue(b0, 1e-30), roundTinyValue(-b0, 1e-30), roundTinyValue(-a1Negated, 1e-30),
          roundTinyValue(a2, 1e-30)};
}
