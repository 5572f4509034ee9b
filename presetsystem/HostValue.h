// What a parameter value from the host becomes before it is stored: values
// outside 0..1 are clamped and NaN keeps the previous value, so no host value
// can make a saved preset, bank or chunk unloadable.
#pragma once

inline float acceptHostValue(float value, float previous) {
  if (value != value) return previous;
  if (value < 0.0f) return 0.0f;
  if (value > 1.0f) return 1.0f;
  return value;
}
