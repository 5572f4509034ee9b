/*
 * Evaluates each designed section's squared magnitude at the plot points from precomputed cos and
 * sin tables, turns it into dB per band, and sums the bands of each set into a response curve.
 */
#include "effect/design/BandCurves.h"

#include <cmath>

namespace {

// |N(e^jw)|^2 / |D(e^jw)|^2 of one section at plot point k.
double squaredMagnitude(const BiquadSection& s, const PlotTrigSet& t, int k) {
  // Evaluates N = b0 + b1 e^-jw + b2 e^-2jw and the matching denominator. The imaginary parts lose
  // their minus sign, which cannot change a squared magnitude.
  const double nRe = s.b0 + s.b1 * t.cosW[k] + s.b2 * t.cos2W[k];
  const double nIm = s.b1 * t.sinW[k] + s.b2 * t.sin2W[k];
  const double dRe = 1.0 + s.a1 * t.cosW[k] + s.a2 * t.cos2W[k];
  const double dIm = s.a1 * t.sinW[k] + s.a2 * t.sin2W[k];
  return (nRe * nRe + nIm * nIm) / (dRe * dRe + dIm * dIm);
}

}  // namespace

void computeBandCurves(const BandCoefficients& coefficients, const PlotTrigSet& trig, BandCurves& bandCurve) {
  for (int set = 0; set < kChannelSets; ++set) {
    for (int band = 0; band < kBandsPerSet; ++band) {
      const BiquadSection s = coefficients.section(bandSlot(band, set));
      PlotCurve& curve = bandCurve[set][band];
      for (int k = 0; k < kPlotPoints; ++k) {
        // 20 log10 of a squared magnitude is twice the section's dB, for editions that apply the
        // section twice. Example: |H|^2 = 2 gives 6.02 dB.
        curve[k] = 20.0f * std::log10(static_cast<float>(squaredMagnitude(s, trig, k)));
      }
    }
  }
}

void computeDorraBandCurves(const BandCoefficients& firstSection, const int32_t (&bandType)[2][8],
                            const PlotTrigSet& trig, BandCurves& bandCurve) {
  for (int set = 0; set < kChannelSets; ++set) {
    for (int band = 0; band < kBandsPerSet; ++band) {
      const BiquadSection s = firstSection.section(bandSlot(band, set));
      const int32_t type = bandType[set][band];
      const bool twice = type == kLowCut24 || type == kHighCut24;
      PlotCurve& curve = bandCurve[set][band];
      for (int k = 0; k < kPlotPoints; ++k) {
        const float db = 10.0f * std::log10(static_cast<float>(squaredMagnitude(s, trig, k)));
        // A 24 dB/oct cut runs the same section twice, so its single-pass dB is doubled.
        curve[k] = twice ? db + db : db;
      }
    }
  }
}

void sumBandCurves(const BandCurves& bandCurve, ResponseCurves& responseCurve) {
  for (int set = 0; set < kChannelSets; ++set) {
    for (int k = 0; k < kPlotPoints; ++k) {
      float sum = 0.0f;
      // Band curves are in dB, so adding them gives the dB of the cascade.
      for (int band = 0; band < kBandsPerSet; ++band) sum += bandCurve[set][band][k];
      responseCurve[set][k] = sum;
    }
  }
}
