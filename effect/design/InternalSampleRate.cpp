#include "effect/design/InternalSampleRate.h"

#include "effect/design/KernelChoice.h"

// The bands are designed at the rate of the kernel that runs (scaling by a
// power of two is exact).
double internalSampleRate(double hostRate, int kexStep, int linPhaseStep) {
  return hostRate * kernelRateFactor(chooseKernel(linPhaseStep != 0, kexStep != 0, hostRate));
}

double dorraInternalSampleRate(double hostRate, int kexStep) {
  return (kexStep != 0 && hostRate < 50000.0) ? 2.0 * hostRate : hostRate;
}
