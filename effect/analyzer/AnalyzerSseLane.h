// Four-float SSE lane of the analyser bank. Include only in units compiled
// for SSE. Denormals are handled by the processor's flush-to-zero and
// denormals-are-zero modes (set around each call), so flushTiny does nothing.
#pragma once

#include <xmmintrin.h>

namespace {

struct AnalyzerSseLane {
  using V = __m128;
  static constexpr int kWidth = 4;
  static V load(const float* p) { return _mm_load_ps(p); }
  static void store(float* p, V v) { _mm_store_ps(p, v); }
  static V set1(float v) { return _mm_set1_ps(v); }
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V sub(V a, V b) { return _mm_sub_ps(a, b); }
  static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  static V abs(V a) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), a); }
  // max(a, b) answers b unless a > b, exactly as the scalar lane.
  static V max(V a, V b) { return _mm_max_ps(a, b); }
  static float last(V v) { return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3))); }
  static V flushTiny(V v) { return v; }
};

}  // namespace
