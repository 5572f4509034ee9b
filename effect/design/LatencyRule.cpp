#include "effect/design/LatencyRule.h"

#include "effect/design/KernelChoice.h"
#include "effect/model/ParameterIndex.h"

int latencyRateBand(double hostRate) { return hostRate < 50000.0 ? 0 : hostRate < 100000.0 ? 1 : 2; }

namespace {

// The delay of the kernel that will run, in host samples. The FIR is centred
// H/2 internal samples after its first tap and a block adds b internal
// samples; the resampling filters add the constants.
int32_t actualLatency(const LatencyInputs& in) {
  if (!in.power) return 0;
  const int32_t b = in.internalBlock / 2;
  const int32_t h = in.fftHalfSize / 2;
  switch (chooseKernel(in.linPhase, in.kex, in.hostRate)) {
    case KernelFamily::kMinimum:
      return 0;
    case KernelFamily::kMinimumUp2:
      return 63;
    case KernelFamily::kLinearUp2:
      return (b + h) / 2 + 62;
    case KernelFamily::kLinear:
      return b + h - 1;
    case KernelFamily::kLinearDown2:
      return 2 * (b + h - 1) + 126;
    case KernelFamily::kLinearDown4:
      return 4 * (b + h) + 251;
  }
  return 0;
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
