// The resamplers' filter taps. Both filters are symmetric (linear phase):
//  - a 127-tap half-band filter (factor 2): 0.5 at the centre, 0 at the other
//    even offsets and kHalfBandTaps at the odd offsets;
//  - a 255-tap quarter-band filter (factor 4): 0.25 at the centre, 0 at the
//    distances 4, 8, ..., 124 and kQuarterBandTaps everywhere else.
// The working tables are the taps scaled for the interpolators (x2 and x4);
// the scale factors are powers of two, so the scaled values are exact.
#pragma once

constexpr int kHalfBandTapCount = 32;
constexpr int kQuarterBandTapCount = 96;

// kHalfBandTaps[k] is the tap at offset 63 - 2k (outermost first):
// h(n) = sin(pi n / 2) / (pi n) * (0.54 + 0.46 cos(pi n / 64)), a sinc under a
// 129-point Hamming window, evaluated in double precision as written.
extern const double kHalfBandTaps[kHalfBandTapCount];

// kQuarterBandTaps[3k + j] (k = 0..31, j = 0..2) is the tap at distance
// 127 - 4k - j from the centre.
extern const double kQuarterBandTaps[kQuarterBandTapCount];

// Working tables: 2 * kHalfBandTaps and 4 * kQuarterBandTaps.
void fillHalfBandCoeffs(double* coeffs);     // 32 values
void fillQuarterBandCoeffs(double* coeffs);  // 96 values
// The same values stored twice each (one per lane) for the two-lane kernels.
void fillHalfBandCoeffsPair(double* coeffs);     // 64 values
void fillQuarterBandCoeffsPair(double* coeffs);  // 192 values
