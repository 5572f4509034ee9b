// Auto-zoom: the PlotRange value whose plot half-range, 6 * 2^((1 - v) * 3 - 1)
// dB, is 1.1 times the highest value the curves reach (within 3..24 dB).
#pragma once

#include <cstdint>

#include "effect/design/PlotCurve.h"

// m is the largest of: |band curve| of every shelf and peaking band, the signed
// total of all eight band curves of each set, and |sum of the shelf and peaking
// curves| of each set, over all points (single precision). Answers
// v = (log2(1.1 m / 6) - 2) / -3 clamped to 0..1; a flat response gives 1.
float autoZoomPlotRange(const BandCurves& bandCurve, const int32_t (&bandType)[2][8]);
