// The resamplers of the linear-phase kernels in their two-lane form: the
// Resampler template on a pair of doubles (both channel sets in one SSE2
// register), behind an opaque pointer so that callers need no SSE2. Values are
// passed per channel set ([0] the first set, [1] the second); each step is
// the one-lane Resampler's step of the same name, lane by lane.
#pragma once

class ResamplerPair;

// Need SSE2. halfBandPair: 64 values (fillHalfBandCoeffsPair), quarterBandPair:
// 192 values (fillQuarterBandCoeffsPair), both outliving the object. Null when
// out of memory.
ResamplerPair* createResamplerPair(const double* halfBandPair, const double* quarterBandPair);
void destroyResamplerPair(ResamplerPair* state);
// Clears the rings, the positions and the phase (null: nothing).
void flushResamplerPair(ResamplerPair* state);

void upBy2Pair(ResamplerPair* state, const double (&in)[2], double (&odd)[2], double (&even)[2]);
void downBy2Pair(ResamplerPair* state, const double (&first)[2], const double (&second)[2], double (&out)[2]);
bool decimateBy2Pair(ResamplerPair* state, const double (&in)[2], double (&down)[2]);
void interpolateBy2Pair(ResamplerPair* state, const double (&processed)[2], double (&out)[2]);
bool decimateBy4Pair(ResamplerPair* state, const double (&in)[2], double (&down)[2]);
void interpolateBy4Pair(ResamplerPair* state, const double (&processed)[2], double (&out)[2]);
