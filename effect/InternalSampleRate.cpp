/*
 * Derives the internal processing rate from the host rate and the mode steps, doubling low rates
 * and halving or quartering high ones.
 */
#include "effect/InternalSampleRate.h"

double internalSampleRate(double hostRate, int kexStep, int linPhaseStep) {
  const bool kex = kexStep != 0;
  if (linPhaseStep == 0) return (kex && hostRate < 80000.0) ? 2.0 * hostRate : hostRate;
  // Linear phase without kex: 96 kHz runs at 48 kHz (the middle band halves), and 192 kHz also at
  // 48 kHz (quartered).
  if (hostRate < 80000.0) return kex ? 2.0 * hostRate : hostRate;
  if (hostRate < 170000.0) return kex ? hostRate : hostRate / 2.0;
  return kex ? hostRate / 2.0 : hostRate / 4.0;
}

double dorraInternalSampleRate(double hostRate, int kexStep) {
  return (kexStep != 0 && hostRate < 50000.0) ? 2.0 * hostRate : hostRate;
}
