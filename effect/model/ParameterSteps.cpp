#include "effect/model/ParameterSteps.h"

#include "effect/model/RoundToSingle.h"

// Every intermediate is rounded to single precision (roundToSingle), so every
// build gives the same steps.

int32_t valueToIndex(float value, int32_t steps) {
  const float product = roundToSingle(value * static_cast<float>(steps));
  // Also false for NaN; 2^31 and above would not fit the integer.
  if (!(product >= 0.0f) || !(product < 2147483648.0f)) return product >= 2147483648.0f ? steps - 1 : 0;
  const int32_t step = static_cast<int32_t>(product);
  return step < steps - 1 ? step : steps - 1;
}

float indexToValue(int32_t index, int32_t steps) {
  const float n = static_cast<float>(steps);
  return roundToSingle(roundToSingle(static_cast<float>(index) / n) + roundToSingle(0.5f / n));
}
