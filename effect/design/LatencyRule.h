// The latency of the linear-phase editions: the kernel's actual delay, what
// the host is told and the pad that lengthens the delay to it.
#pragma once

#include <cstdint>

struct LatencyInputs {
  double hostRate;
  int32_t internalBlock;  // slots (two per internal sample)
  int32_t fftHalfSize;    // H
  bool power;
  bool kex;
  bool linPhase;
  int32_t latencyMode;    // 0, 1 or 2; any other value counts as 2
  const int32_t* fixedLatency;  // three: below 50000 Hz, below 100000 Hz, above
  int32_t maxPad;         // what the pad lines hold (their length - 1)
};

struct Latency {
  int32_t reported;
  int32_t actual;
  int32_t pad;  // 0..maxPad
};

Latency computeLatency(const LatencyInputs& in);

// The fixed latency's band: 0 below 50000 Hz, 1 below 100000 Hz, 2 above.
int latencyRateBand(double hostRate);
