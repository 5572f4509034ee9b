// The two-lane resamplers (compiled with SSE2): Resampler on PairLane.
#include "effect/kernels/ResamplerPair.h"

#include <new>

#include "effect/kernels/ChannelSetLanes.h"
#include "effect/kernels/RealignStack.h"
#include "effect/kernels/Resampler.h"

// Wraps a Resampler with one channel set whose lanes carry both sets, so the header can
// forward-declare it and hand callers an opaque pointer.
class ResamplerPair {
 public:
  // Each table stores every value twice, so reading it as PairLane gives the same tap in both
  // lanes: 64 doubles make the 32 half-band values, 192 the 96 quarter-band values; a null quarter
  // table is passed on as null.
  ResamplerPair(const double* halfBand, const double* quarterBand)
      : resampler(reinterpret_cast<const PairLane*>(halfBand), reinterpret_cast<const PairLane*>(quarterBand)) {}
  Resampler<PairLane, 1> resampler;
};

ZEFRA_REALIGN_STACK ResamplerPair* createResamplerPair(const double* halfBandPair, const double* quarterBandPair) {
  // The nothrow form yields null instead of throwing when memory runs out, which is the null the
  // header promises.
  return new (std::nothrow) ResamplerPair(halfBandPair, quarterBandPair);
}

ZEFRA_REALIGN_STACK void destroyResamplerPair(ResamplerPair* state) { delete state; }

ZEFRA_REALIGN_STACK void flushResamplerPair(ResamplerPair* state) {
  if (state != nullptr) state->resampler.flush();
}

ZEFRA_REALIGN_STACK void clearResamplerPairSets(ResamplerPair* state, bool first, bool second) {
  // A lane whose set is cleared gets a zero mask; ANDing with it turns every bit to +0, while the
  // all-ones mask leaves the other set's values bit for bit.
  if (state == nullptr) return;
  // All ones in a lane that keeps its values (lane 1 the first set, lane 0
  // the second).
  const __m128d keep = _mm_castsi128_pd(_mm_set_epi64x(first ? 0 : -1, second ? 0 : -1));
  // Set 0 is the only set of the one-set resampler; forEachStored touches values only, so
  // positions, phase and family stay.
  state->resampler.forEachStored(0, [keep](PairLane& v) { v = PairLane(_mm_and_pd(v.v, keep)); });
}

ZEFRA_REALIGN_STACK void takeHistoryIntoPair(ResamplerPair* to, const Resampler<double, 2>& from) {
  // The positions, phase and family travel with the values, so the next step of the same family
  // continues without the flush a family change would cause.
  to->resampler.takeHistory(from, [](const double (&sets)[2], PairLane (&lanes)[1]) { lanes[0] = pairOfSets(sets); });
}

ZEFRA_REALIGN_STACK void takeHistoryFromPair(Resampler<double, 2>& to, const ResamplerPair* from) {
  to.takeHistory(from->resampler, [](const PairLane (&lanes)[1], double (&sets)[2]) { storeSets(lanes[0], sets); });
}

ZEFRA_REALIGN_STACK void upBy2Pair(ResamplerPair* state, const double (&in)[2], double (&odd)[2],
                                   double (&even)[2]) {
  const PairLane x = pairOfSets(in);
  PairLane o, e;
  state->resampler.upBy2(&x, &o, &e);
  storeSets(o, odd);
  storeSets(e, even);
}

namespace {

// Down by 2 on time (late false) or one sub-sample late.
void downBy2Sets(ResamplerPair* state, const double (&first)[2], const double (&second)[2], double (&out)[2],
                 bool late) {
  const PairLane a = pairOfSets(first);
  const PairLane b = pairOfSets(second);
  PairLane y;
  if (late) {
    state->resampler.downBy2Late(&a, &b, &y);
  } else {
    state->resampler.downBy2(&a, &b, &y);
  }
  storeSets(y, out);
}

}  // namespace

ZEFRA_REALIGN_STACK void downBy2Pair(ResamplerPair* state, const double (&first)[2], const double (&second)[2],
                                     double (&out)[2]) {
  downBy2Sets(state, first, second, out, false);
}

ZEFRA_REALIGN_STACK void downBy2LatePair(ResamplerPair* state, const double (&first)[2], const double (&second)[2],
                                         double (&out)[2]) {
  downBy2Sets(state, first, second, out, true);
}

ZEFRA_REALIGN_STACK bool decimateBy2Pair(ResamplerPair* state, const double (&in)[2], double (&down)[2]) {
  const PairLane x = pairOfSets(in);
  // down is written only on a true answer, so the caller's array keeps its values otherwise.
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

// Must follow each decimateBy4Pair call, since this call advances the phase.
ZEFRA_REALIGN_STACK void interpolateBy4Pair(ResamplerPair* state, const double (&processed)[2], double (&out)[2]) {
  const PairLane p = pairOfSets(processed);
  PairLane y;
  state->resampler.interpolateBy4(&p, &y);
  storeSets(y, out);
}
