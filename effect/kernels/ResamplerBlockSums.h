// halfBandSums (ResamplerBlock.h) written once for any wide lane type (two
// doubles with SSE2, four with AVX). Included only by the units compiled for
// that lane type; the lane types live in an anonymous namespace, so every
// instance stays inside its unit.
//
// A lane type needs + and * (each lane by itself) and a specialisation of
// ResamplerBlockLane in the unit that uses it:
//   kWidth                          doubles to a lane
//   Lane load(const double* p)      p[0..kWidth), any alignment
//   void store(double* p, Lane v)   the reverse, any alignment
//   Lane splat(double x)            x in every lane
#pragma once

#include "effect/kernels/ResamplerCoefficients.h"

template <class Lane>
struct ResamplerBlockLane;

namespace {

// Lane u of the result is output i + u: coeffs[k] * (x[i + u + 63 - k] +
// x[i + u + k]) added in order k = 0..31 to a sum that starts at +0, exactly
// the one-lane step. Several registers of outputs go through the taps
// together so that their independent sums overlap in the pipeline.
template <class Lane>
void halfBandSumsOn(const double* coeffs, const double* x, int count, double* out) {
  using Ops = ResamplerBlockLane<Lane>;
  constexpr int kWidth = Ops::kWidth;
  constexpr int kRegisters = 4;
  constexpr int kSpan = 2 * kHalfBandTapCount - 1;  // 63: the newest entry's offset
  int i = 0;
  for (; i + kRegisters * kWidth <= count; i += kRegisters * kWidth) {
    Lane sum[kRegisters];
    for (Lane& v : sum) v = Ops::splat(0.0);
    for (int k = 0; k < kHalfBandTapCount; ++k) {
      const Lane c = Ops::splat(coeffs[k]);
      for (int r = 0; r < kRegisters; ++r) {
        const double* p = x + i + r * kWidth;
        sum[r] = sum[r] + c * (Ops::load(p + kSpan - k) + Ops::load(p + k));
      }
    }
    for (int r = 0; r < kRegisters; ++r) Ops::store(out + i + r * kWidth, sum[r]);
  }
  for (; i + kWidth <= count; i += kWidth) {
    Lane sum = Ops::splat(0.0);
    for (int k = 0; k < kHalfBandTapCount; ++k) {
      sum = sum + Ops::splat(coeffs[k]) * (Ops::load(x + i + kSpan - k) + Ops::load(x + i + k));
    }
    Ops::store(out + i, sum);
  }
  for (; i < count; ++i) {
    double sum = 0.0;
    for (int k = 0; k < kHalfBandTapCount; ++k) sum = sum + coeffs[k] * (x[i + kSpan - k] + x[i + k]);
    out[i] = sum;
  }
}

}  // namespace
