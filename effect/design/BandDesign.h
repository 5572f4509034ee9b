// Biquad design of the equaliser's bands.
//
// The linear-phase editions design each band for half its response gain and
// apply the section twice (two identical sections, or a FIR built from the
// squared magnitude): a design gain g gives 2g dB of response, first-order cuts
// act at 12 dB/oct and second-order cuts at 24 dB/oct.
#pragma once

#include <cstdint>

#include "effect/design/BandCoefficients.h"
#include "effect/design/BandSet.h"
#include "effect/design/BiquadSection.h"

// The band's Q from its normalised value: 20^(2v-1) (0.05..20) for peaking,
// 2^(2v-1.5) (0.35..1.41) for every other type.
double bandQFromValue(int32_t type, double qValue);

// Frequencies at or above the Nyquist frequency would alias the design into an
// unstable or misplaced filter, so a band is designed at no more than this
// fraction of the rate. Bands reach 20 kHz, so every standard rate (44.1 kHz
// and up) designs them unchanged.
constexpr double kDesignFrequencyLimit = 0.49;
double limitDesignFrequency(double freq, double rate);

// The section of one band type, exactly by the design formulas in double
// precision: w0 = 2 pi f / fs, A = 10^(gain/40), alpha = sin w0 / (2Q).
// Types outside 0..6 (switched off) give unity. No frequency limit, no
// denormal rounding.
BiquadSection designBiquad(int32_t type, double freq, double qValue, double gainDb, double fs);

// Each coefficient x becomes (x + 1e-18) - 1e-18: values that would sink into
// the denormal range become zero.
BiquadSection roundTinyCoefficients(const BiquadSection& s);

// A band is solo-masked when some solo bit is set but not its own.
constexpr bool bandSoloMuted(uint32_t soloMask, int band) {
  return soloMask != 0 && ((soloMask >> band) & 1u) == 0;
}

// Designs band 0..7 of both channel sets at the internal rate fs: frequency
// limited below Nyquist, formulas, denormal rounding, solo mask (a masked band
// becomes unity), stored at band + 8 * set. A band outside 0..7 is ignored.
void designBand(BandCoefficients& coefficients, const BandSet& bands, int band, uint32_t soloMask, double fs);
