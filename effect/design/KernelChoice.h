// Which kernel family runs for the LinPhase and KEX switches and the host
// rate. The processing entry chooses the kernel by it and the latency rule
// takes the running kernel's own delay from it, so the two cannot disagree.
#pragma once

enum class KernelFamily {
  kMinimum,       // minimum phase at the host rate
  kMinimumUp2,    // minimum phase at twice the host rate
  kLinear,        // linear phase at the host rate
  kLinearUp2,     // twice the host rate
  kLinearDown2,   // half the host rate
  kLinearDown4,   // a quarter of the host rate
};

constexpr KernelFamily chooseKernel(bool linPhase, bool kex, double hostRate) {
  if (!linPhase) return kex && hostRate < 80000.0 ? KernelFamily::kMinimumUp2 : KernelFamily::kMinimum;
  if (hostRate < 80000.0) return kex ? KernelFamily::kLinearUp2 : KernelFamily::kLinear;
  if (hostRate < 170000.0) return kex ? KernelFamily::kLinear : KernelFamily::kLinearDown2;
  return kex ? KernelFamily::kLinearDown2 : KernelFamily::kLinearDown4;
}

// The rate the chosen kernel filters at, as a multiple of the host rate.
constexpr double kernelRateFactor(KernelFamily family) {
  switch (family) {
    case KernelFamily::kMinimumUp2:
    case KernelFamily::kLinearUp2:
      return 2.0;
    case KernelFamily::kLinearDown2:
      return 0.5;
    case KernelFamily::kLinearDown4:
      return 0.25;
    case KernelFamily::kMinimum:
    case KernelFamily::kLinear:
      break;
  }
  return 1.0;
}
