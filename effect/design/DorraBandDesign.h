// Band design of the oversampled minimum-phase edition: each band is designed
// for its full response gain and applied once. The cuts are second-order
// sections with Q: a 12 dB/oct cut is one section, a 24 dB/oct cut the same
// section twice. Two sections per band: sections[0] and sections[1], each in
// the band + 8 * set layout.
#pragma once

#include <cstdint>

#include "effect/design/BandCoefficients.h"
#include "effect/design/BandSet.h"

// Designs band 0..7 of both channel sets at fs (bandGain holds the full gain).
// roundTinyValues: the one-lane design rounds the first section's
// coefficients with +-1e-18; the two-lane design keeps them as computed (its
// kernels flush denormals instead). A band outside 0..7 is ignored.
void designDorraBand(BandCoefficients (&sections)[2], const BandSet& bands, int band, uint32_t soloMask, double fs,
                     bool roundTinyValues);
