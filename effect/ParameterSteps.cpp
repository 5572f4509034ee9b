#include "effect/ParameterSteps.h"

namespace {

// Rounds to single precision even where the compiler keeps intermediates
// wider (x87 in the 32-bit builds), so every build gives the same steps.
float toFloat(float x) {
  volatile float v = x;
  return v;
}

}  // namespace

int32_t valueToIndex(float value, int32_t steps) {
  const float product = toFloat(value * static_cast<float>(steps));
  // Also false for NaN; 2^31 and above would not fit the integer.
  if (!(product >= 0.0f) || !(product < 2147483648.0f)) return product >= 2147483648.0f ? steps - 1 : 0;
  const int32_t step = static_cast<int32_t>(product);
  return step < steps - 1 ? step : steps - 1;
}

float indexToValue(int32_t index, int32_t steps) {
  const float n = static_cast<float>(steps);
  return toFloat(toFloat(static_cast<float>(index) / n) + toFloat(0.5f / n));
}
