/*
 * Designs each band's biquad in double precision from its type, frequency, normalised Q and gain.
 * designBand caps the frequency below Nyquist, rounds tiny coefficients to zero, applies the solo
 * mask and stores the section for both channel sets.
 */
#include "effect/design/BandDesign.h"

#include <cmath>

#include "effect/design/TinyValueRounding.h"
#include "effect/model/ParameterTable.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

double bandQFromValue(int32_t type, double qValue) { return bandQ(qValue, bandQDesignIsPeaking(type)); }

double limitDesignFrequency(double freq, double rate) {
  const double limit = kDesignFrequencyLimit * rate;
  return freq < limit ? freq : limit;
}

BiquadSection designBiquad(int32_t type, double freq, double qValue, double gainDb, double fs) {
  // A switched-off type returns unity before any trigonometry, so its frequency, Q and gain are
  // never used.
  if (type < kLowCut12 || type > kHighCut24) return kUnityBiquad;

  const double q = bandQFromValue(type, qValue);
  const double w0 = kTwoPi * freq / fs;
  const double c = std::cos(w0);
  const double sn = std::sin(w0);
  // A is the amplitude of half the gain in dB. Example: gainDb = 6 gives A = 10^0.15 ≈ 1.41.
  const double A = std::pow(10.0, gainDb / 40.0);
  const double alpha = sn / (2.0 * q);
  // r = (1 + cos w0) / sin w0 = cot(w0 / 2), the bilinear prewarp of the first-order cuts.
  // Example: f = fs/4 gives c = 0, sn = 1 and r = 1.
  const double r = (1.0 + c) / sn;
  const double sA = std::sqrt(A);

  switch (type) {
    case kLowCut12:
      // With r = 1 this gives {0.5, -0.5, 0, 0, 0}: the numerator zero sits at DC and the pole at
      // the origin.
      return {r / (r + 1.0), -r / (r + 1.0), 0.0, (1.0 - r) / (1.0 + r), 0.0};
    case kLowCut24:
      return {(1.0 + c) / (2.0 * (1.0 + alpha)), -(1.0 + c) / (1.0 + alpha), (1.0 + c) / (2.0 * (1.0 + alpha)),
              -2.0 * c / (1.0 + alpha), (1.0 - alpha) / (1.0 + alpha)};
    case kLowShelf: {
      const double D = (A + 1.0) + (A - 1.0) * c + 2.0 * sA * alpha;
      return {A * ((A + 1.0) - (A - 1.0) * c + 2.0 * sA * alpha) / D, 2.0 * A * ((A - 1.0) - (A + 1.0) * c) / D,
              A * ((A + 1.0) - (A - 1.0) * c - 2.0 * sA * alpha) / D, -2.0 * ((A - 1.0) + (A + 1.0) * c) / D,
              ((A + 1.0) + (A - 1.0) * c - 2.0 * sA * alpha) / D};
    }
    case kPeaking: {
      const double E = 1.0 + alpha / A;
      // At 0 dB, A = 1 makes the numerator equal the denominator, so the section is unity whatever
      // the frequency and Q.
      return {(1.0 + alpha * A) / E, -2.0 * c / E, (1.0 - alpha * A) / E, -2.0 * c / E, (1.0 - alpha / A) / E};
    }
    case kHighShelf: {
      const double F = (A + 1.0) - (A - 1.0) * c + 2.0 * sA * alpha;
      return {A * ((A + 1.0) + (A - 1.0) * c + 2.0 * sA * alpha) / F, -2.0 * A * ((A - 1.0) + (A + 1.0) * c) / F,
              A * ((A + 1.0) + (A - 1.0) * c - 2.0 * sA * alpha) / F, 2.0 * ((A - 1.0) - (A + 1.0) * c) / F,
              ((A + 1.0) - (A - 1.0) * c - 2.0 * sA * alpha) / F};
    }
    case kHighCut12:
      return {1.0 / (r + 1.0), 1.0 / (r + 1.0), 0.0, (1.0 - r) / (1.0 + r), 0.0};
    default:  // kHighCut24
      return {(1.0 - c) / (2.0 * (1.0 + alpha)), (1.0 - c) / (1.0 + alpha), (1.0 - c) / (2.0 * (1.0 + alpha)),
              -2.0 * c / (1.0 + alpha), (1.0 - alpha) / (1.0 + alpha)};
  }
}

BiquadSection roundTinyCoefficients(const BiquadSection& s) {
  // Adding and then subtracting 1e-18 drops any magnitude far below 1e-18 to zero, so the filters
  // never carry denormal coefficients.
  auto round = [](double x) { return roundTinyValue(x, 1e-18); };
  return {round(s.b0), round(s.b1), round(s.b2), round(s.a1), round(s.a2)};
}

void designBand(BandCoefficients& coefficients, const BandSet& bands, int band, uint32_t soloMask, double fs) {
  // A band outside 0..7 would index past the eight-band arrays and the slot layout.
  if (band < 0 || band >= kBandsPerSet) return;
  for (int set = 0; set < kChannelSets; ++set) {
    const int32_t type = bands.bandType[set][band];
    const double freq = limitDesignFrequency(bands.bandFreq[set][band], fs);
    BiquadSection s =
        roundTinyCoefficients(designBiquad(type, freq, bands.bandQ[set][band], bands.bandGain[set][band], fs));
    // The mask is applied after the design, so a masked band stores unity while its settings stay
    // untouched.
    if (bandSoloMuted(soloMask, band)) s = kUnityBiquad;
    coefficients.setSection(bandSlot(band, set), s);
  }
}
