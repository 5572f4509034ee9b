// The two-lane form of the minimum-phase band cascade: both channel sets in
// the two lanes of one SSE2 register (lane 0 the second set, lane 1 the
// first). The twice-rate kernels resample around it with the two-lane
// resampler (ResamplerPair.h), which they share with the linear-phase
// kernels. The callers stay free of SSE2: they read the shared coefficients
// and band types themselves and pass plain values, and the state lives
// behind an opaque pointer.
#pragma once

#include <cstdint>

#include "effect/design/BandCoefficients.h"

class MinimumPhasePair;
class ResamplerPair;

// Needs SSE2. Null when out of memory.
MinimumPhasePair* createMinimumPhasePair();
void destroyMinimumPhasePair(MinimumPhasePair* state);
// Clears the cascade state.
void flushMinimumPhasePair(MinimumPhasePair* state);
// At the end of a call: a lane (channel set) whose cascade state is no longer
// finite is cleared, and that set's values in the resampler's rings too when
// resampler is not null (the twice-rate kernels); the other lane and every
// finite state keep their values bit for bit. One pass over the state. Null
// state: nothing.
void recoverMinimumPhasePair(MinimumPhasePair* state, ResamplerPair* resampler);

// One run of the cascade: one host sample, or one sub-sample at twice the
// rate (the state carries from the odd sub-sample to the even one). sections: slot band + 8 * set; active[band]: the band runs
// in at least one set (a band off in one set has the identity as that set's
// coefficients, so that lane passes unchanged). value: [0] the first set,
// [1] the second, processed in place.
void runMinimumPair(MinimumPhasePair* state, const BiquadSection (&sections)[kBandSlots], const bool (&active)[kBandsPerSet],
                    double (&value)[kChannelSets]);
// The oversampled edition's cascade: each band's first and second section
// have their own coefficients (first, second: slot band + 8 * set).
void runDorraPair(MinimumPhasePair* state, const BiquadSection (&first)[kBandSlots],
                  const BiquadSection (&second)[kBandSlots], const bool (&active)[kBandsPerSet],
                  double (&value)[kChannelSets]);
