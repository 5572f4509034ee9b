#include "effect/LatencyRule.h"

#include "effect/ParameterIndex.h"

int latencyRateBand(double hostRate) { return hostRate < 50000.0 ? 0 : hostRate < 100000.0 ? 1 : 2; }

namespace {

// The FIR is centred H/2 internal samples after its first tap and a block
// adds b internal samples; the resampling filters add the constants.
int32_t actualLatency(const LatencyInputs& in) {
  if (!in.power) return 0;
  const int32_t b = in.internalBlock / 2;
  const int32_t h = in.fftHalfSize / 2;
  switch (latencyRateBand(in.hostRate)) {
    case 0:
      if (!in.linPhase) return in.kex ? 63 : 0;
      return (in.kex ? (b + h) / 2 + 63 : b + h) - 1;
    case 1:
      if (!in.linPhase) return 0;
      return in.kex ? b + h - 1 : 2 * (b + h - 1) + 126;
    default:
      if (!in.linPhase) return 0;
      return in.kex ? 2 * (b + h) + 124 : 2 * (2 * (b + h) + 124) + 3;
  }
}

}  // namespace

Latency computeLatency(const LatencyInputs& in) {
  Latency l{};
  l.actual = actualLatency(in);
  switch (in.latencyMode) {
    case kLatencyNever:
      l.reported = l.actual;
      l.pad = 0;
      break;
    case kLatencyLinPhaseOff:
      if (in.hostRate < 50000.0 && !in.linPhase) {
        // The oversampled minimum-phase kernel already delays by 63.
        l.reported = 63;
        l.pad = in.kex && in.power ? 0 : 63;
      } else {
        l.reported = l.actual;
        l.pad = 0;
      }
      break;
    default:
      l.reported = in.fixedLatency[latencyRateBand(in.hostRate)];
      // The largest actual latency of the top band (a huge host block with the
      // largest H) can pass the fixed latency by one sample: no negative pad.
      l.pad = l.reported - l.actual;
      break;
  }
  if (l.pad < 0) l.pad = 0;
  if (l.pad > in.maxPad) l.pad = in.maxPad;
  return l;
}
