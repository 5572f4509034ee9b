// Rounding to single precision that really rounds in every build: where the
// compiler keeps intermediates in x87 extended precision (32-bit x86 builds
// without SSE2 arithmetic) a plain conversion may stay wide in a register,
// so the value goes through memory there. Elsewhere it is the plain
// conversion. The float overload rounds a wide float intermediate once,
// straight to single precision (never through double first).
#pragma once

inline float roundToSingle(double v) {
#if defined(__i386__) && !defined(__SSE2_MATH__)
  volatile float f = static_cast<float>(v);
  return f;
#else
  return static_cast<float>(v);
#endif
}

inline float roundToSingle(float v) {
#if defined(__i386__) && !defined(__SSE2_MATH__)
  volatile float f = v;
  return f;
#else
  return v;
#endif
}
