// Display curves of the bands, from their designed sections at the plot
// frequencies, and their sums.
#pragma once

#include <cstdint>

#include "effect/design/BandCoefficients.h"
#include "effect/design/PlotCurve.h"
#include "effect/design/PlotTrigTables.h"

// All sixteen band curves: 20 log10 of the section's squared magnitude (the
// band applied twice), the ratio rounded to single precision before a
// single-precision logarithm.
void computeBandCurves(const BandCoefficients& coefficients, const PlotTrigSet& trig, BandCurves& bandCurve);

// The oversampled edition: 10 log10 of the first section's squared magnitude,
// doubled for the 24 dB/oct cuts (which run that section twice).
void computeDorraBandCurves(const BandCoefficients& firstSection, const int32_t (&bandType)[2][8],
                            const PlotTrigSet& trig, BandCurves& bandCurve);

// responseCurve[s][k] = sum over the eight bands of bandCurve[s][b][k], in
// single precision: the summed response of the minimum-phase cascade.
void sumBandCurves(const BandCurves& bandCurve, ResponseCurves& responseCurve);
