/*
 * Splits a band parameter index into its field, set and band.
 */
#include "effect/model/ParameterIndex.h"

bool bandParameter(int32_t index, BandParameter* out) {
  if (index < kParamBandType || index >= kParamPlotRange) return false;
  const int32_t offset = index - kParamBandType;
  // Each field's group spans 16 indices, eight per set. For example, index 47 gives offset 41,
  // group 2 (Q), set 1 and band 1.
  const int32_t group = offset / 16;
  const int32_t within = offset % 16;
  static constexpr BandField kFields[4] = {BandField::Type, BandField::Freq, BandField::Q, BandField::Gain};
  out->field = kFields[group];
  out->set = within / kSecondSetOffset;
  out->band = within % kSecondSetOffset;
  return true;
}
