// The two-lane resamplers (compiled with SSE2): Resampler on PairLane.
#include "effect/kernels/ResamplerPair.h"

#include <new>

#include "effect/kernels/PairLane.h"
#include "effect/kernels/RealignStack.h"
#include "effect/kernels/Resampler.h"

class ResamplerPair {
 public:
  ResamplerPair(const double* halfBand, const double* quarterBand)
      : resampler(reinterpret_cast<const PairLane*>(halfBand), reinterpret_cast<const PairLane*>(quarterBand)) {}
  Resampler<PairLane, 1> resampler;
};

ZEFRA_REALIGN_STACK ResamplerPair* createResamplerPair(const double* halfBandPair, const double* quarterBandPair) {
  return new (std::nothrow) ResamplerPair(halfBandPair, quarterBandPair);
}

ZEFRA_REALIGN_STACK void destroyResamplerPair(ResamplerPair* state) { delete state; }

ZEFRA_REALIGN_STACK void flushResamplerPair(ResamplerPair* state) {
  if (state != nullptr) state->resampler.flush();
}

ZEFRA_REALIGN_STACK void upBy2Pair(ResamplerPair* state, const double (&in)[2], double (&odd)[2],
                                   double (&even)[2]) {
  const PairLane x = pairOfSets(in);
  PairLane o, e;
  state->resampler.upBy2(&x, &o, &e);
  storeSets(o, odd);
  storeSets(e, even);
}

ZEFRA_REALIGN_STACK void downBy2Pair(ResamplerPair* state, const double (&first)[2], const double (&second)[2],
                                     double (&out)[2]) {
  const PairLane a = pairOfSets(first);
  const PairLane b = pairOfSets(second);
  PairLane y;
  state->resampler.downBy2(&a, &b, &y);
  storeSets(y, out);
}

ZEFRA_REALIGN_STACK bool decimateBy2Pair(ResamplerPair* state, const double (&in)[2], double (&down)[2]) {
  const PairLane x = pairOfSets(in);
  PairLane d(0.0);
  const bool ready = state->resampler.decimateBy2(&x, &d);
  if (ready) storeSets(d, down);
  return ready;
}

ZEFRA_REALIGN_STACK void interpolateBy2Pair(ResamplerPair* state, const double (&processed)[2], double (&out)[2]) {
  const PairLane p = pairOfSets(processed);
  PairLane y;
  state->resampler.interpolateBy2(&p, &y);
  storeSets(y, out);
}

ZEFRA_REALIGN_STACK bool decimateBy4Pair(ResamplerPair* state, const double (&in)[2], double (&down)[2]) {
  const PairLane x = pairOfSets(in);
  PairLane d(0.0);
  const bool ready = state->resampler.decimateBy4(&x, &d);
  if (ready) storeSets(d, down);
  return ready;
}

ZEFRA_REALIGN_STACK void interpolateBy4Pair(ResamplerPair* state, const double (&processed)[2], double (&out)[2]) {
  const PairLane p = pairOfSets(processed);
  PairLane y;
  state->resampler.interpolateBy4(&p, &y);
  storeSets(y, out);
}
