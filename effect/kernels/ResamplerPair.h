// The resamplers in their two-lane form: the Resampler template on a pair of
// doubles (both channel sets in one SSE2 register), behind an opaque pointer
// so that callers need no SSE2. One object serves every two-lane kernel that
// resamples (linear phase at twice, half and a quarter of the rate, minimum
// phase at twice the rate), so they share one history as the one-lane kernels
// share the one-lane Resampler. Values are passed per channel set ([0] the
// first set, [1] the second); each step is the one-lane Resampler's step of
// the same name, lane by lane.
#pragma once

#include "effect/kernels/Resampler.h"

class ResamplerPair;

// Need SSE2. halfBandPair: 64 values (fillHalfBandCoeffsPair), quarterBandPair:
// 192 values (fillQuarterBandCoeffsPair) or null where no quarter-rate step
// runs; both outlive the object. Null when out of memory.
ResamplerPair* createResamplerPair(const double* halfBandPair, const double* quarterBandPair);
void destroyResamplerPair(ResamplerPair* state);
// Clears the rings, the positions and the phase (null: nothing).
void flushResamplerPair(ResamplerPair* state);
// Clears the stored values of the first and/or the second channel set; the
// positions, the phase and the other set stay (null: nothing).
void clearResamplerPairSets(ResamplerPair* state, bool first, bool second);

// The whole history handed between the one-lane resampler and the two-lane
// one (Resampler::takeHistory), in either direction.
void takeHistoryIntoPair(ResamplerPair* to, const Resampler<double, 2>& from);
void takeHistoryFromPair(Resampler<double, 2>& to, const ResamplerPair* from);

void upBy2Pair(ResamplerPair* state, const double (&in)[2], double (&odd)[2], double (&even)[2]);
void downBy2Pair(ResamplerPair* state, const double (&first)[2], const double (&second)[2], double (&out)[2]);
void downBy2LatePair(ResamplerPair* state, const double (&first)[2], const double (&second)[2], double (&out)[2]);
bool decimateBy2Pair(ResamplerPair* state, const double (&in)[2], double (&down)[2]);
void interpolateBy2Pair(ResamplerPair* state, const double (&processed)[2], double (&out)[2]);
bool decimateBy4Pair(ResamplerPair* state, const double (&in)[2], double (&down)[2]);
void interpolateBy4Pair(ResamplerPair* state, const double (&processed)[2], double (&out)[2]);
