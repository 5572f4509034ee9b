// (x + tiny) - tiny with both operations rounded to double: values far below
// tiny become exactly 0 instead of drifting into the slow denormal range.
// Where intermediates are kept in x87 extended precision (32-bit x86 builds)
// each step goes through memory so that it really rounds to double.
// Included only by one-lane units (the two-lane forms flush denormals instead).
#pragma once

#include <cfloat>

inline double roundTinyValue(double x, double tiny) {
#if FLT_EVAL_METHOD == 0
  return (x + tiny) - tiny;
#else
  volatile double sum = x + tiny;
  volatile double result = sum - tiny;
  return result;
#endif
}
