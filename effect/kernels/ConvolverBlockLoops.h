// The loops of the two-lane block convolution (LinearConvolver.h) after a
// block's transforms, both lanes of a point in one SSE2 operation:
//   out[j] = r[j] + over[j] for the block's b points,
//   over[j] = over[j + b] + r[b + j] for j < H - b, over[j] = 0.0 + r[b + j] above,
// each the same addition as the one-lane loops make, so the bits are theirs.
// r: the transformed buffer of 2H slots, a pair array or, with `grouped`, the
// AVX form's grouped pair array; out and overlap: pair arrays of H points.
// The routine runs SSE2 instructions; this header needs none, and x86
// callers use it only where SSE2 is usable (as every two-lane form).
#pragma once

#include <cstdint>

void convolverBlockLoopsPair(const double* r, double* out, double* over, int32_t halfSize, int32_t b, bool grouped);
