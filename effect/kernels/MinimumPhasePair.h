// The two-lane form of the minimum-phase band cascade and of its twice-rate
// resampling: both channel sets in the two lanes of one SSE2 register (lane 0
// the second set, lane 1 the first). The callers stay free of SSE2: they read
// the shared coefficients and band types themselves and pass plain values,
// and the state lives behind an opaque pointer.
#pragma once

#include <cstdint>

#include "effect/design/BandCoefficients.h"

class MinimumPhasePair;

// Both need SSE2. halfBandPair: the 64 paired half-band values
// (fillHalfBandCoeffsPair), outliving the object. Null when out of memory.
MinimumPhasePair* createMinimumPhasePair(const double* halfBandPair);
void destroyMinimumPhasePair(MinimumPhasePair* state);
// Clears the cascade state and the resampler.
void flushMinimumPhasePair(MinimumPhasePair* state);
// At the end of a call: a lane (channel set) whose cascade state is no longer
// finite is cleared, and with withResampler its resampler rings too; the
// other lane and every finite state keep their values bit for bit. One pass
// over the state. Null: nothing.
void recoverMinimumPhasePair(MinimumPhasePair* state, bool withResampler);

// One host sample. sections: slot band + 8 * set; active[band]: the band runs
// in at least one set (a band off in one set has the identity as that set's
// coefficients, so that lane passes unchanged). value: [0] the first set,
// [1] the second, processed in place.
void runMinimumPair(MinimumPhasePair* state, const BiquadSection (&sections)[kBandSlots], const bool (&active)[kBandsPerSet],
                    double (&value)[kChannelSets]);
// The same at twice the host rate: interpolate, the cascade on the odd and then
// the even sub-sample, decimate one sub-sample late (63 host samples delay).
void runMinimumUp2Pair(MinimumPhasePair* state, const BiquadSection (&sections)[kBandSlots],
                       const bool (&active)[kBandsPerSet], double (&value)[kChannelSets]);

// The oversampled edition's cascade: each band's first and second section
// have their own coefficients (first, second: slot band + 8 * set).
void runDorraPair(MinimumPhasePair* state, const BiquadSection (&first)[kBandSlots],
                  const BiquadSection (&second)[kBandSlots], const bool (&active)[kBandsPerSet],
                  double (&value)[kChannelSets]);
// The same at twice the host rate: interpolate, run the cascade on the odd
// sub-sample (which only advances the state) and then on the even one, whose
// result is the output: no decimation, 31 host samples of delay.
void runDorraUp2Pair(MinimumPhasePair* state, const BiquadSection (&first)[kBandSlots],
                     const BiquadSection (&second)[kBandSlots], const bool (&active)[kBandsPerSet],
                     double (&value)[kChannelSets]);
