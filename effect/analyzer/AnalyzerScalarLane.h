// One-float lane of the analyser bank (its scalar form). Every section output
// gets 1e-18 added and taken away again in single precision, which flushes
// values too small to matter to zero before they turn denormal.
#pragma once

#include <cmath>

namespace {

struct AnalyzerScalarLane {
  using V = float;
  static constexpr int kWidth = 1;
  static V load(const float* p) { return *p; }
  static void store(float* p, V v) { *p = v; }
  static V set1(float v) { return v; }
  static V add(V a, V b) { return a + b; }
  static V sub(V a, V b) { return a - b; }
  static V mul(V a, V b) { return a * b; }
  static V abs(V a) { return std::fabs(a); }
  static V max(V a, V b) { return a > b ? a : b; }
  static float last(V v) { return v; }
  static V flushTiny(V v) {
    float t = v + 1e-18f;
    roundToFloat(t);
    return t - 1e-18f;
  }
  // Where float arithmetic runs with extra precision (x87), the sum must be
  // rounded to single precision before the subtraction, or nothing flushes.
  static void roundToFloat(float& v) {
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
    __asm__ __volatile__("" : "+m"(v));
#else
    (void)v;
#endif
  }
};

}  // namespace
