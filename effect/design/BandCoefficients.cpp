/*
 * Copies each of the sixteen atomic sections into the plain array, slot by slot.
 */
#include "effect/design/BandCoefficients.h"

void loadBandSections(const BandCoefficients& coefficients, BiquadSection (&sections)[kBandSlots]) {
  for (int slot = 0; slot < kBandSlots; ++slot) sections[slot] = coefficients.section(slot);
}
