// Internal to the FFT library: the written-out small transforms of the AVX
// form (see FftAvxLane.h). From 8 points on their steps are the templates'
// butterflies on two indices at once; the 2- and 4-point transforms and the
// real 4-point transform have only one butterfly per step, so both halves of
// a register belong to one transform and are combined by exact moves
// (permutes, blends) around the same sums, differences and their operand
// order. Internal linkage (see FftLane.h).
#pragma once

#include "fft/FftAvxLane.h"
#include "fft/FftComplexSteps.h"
#include "fft/FftRealSteps.h"

namespace {

using FftAvxCx = FftCx<FftAvxLane>;

ZEFRA_FFT_INLINE FftAvxCx fftAvxLowTwice(FftAvxCx z) { return {fftAvxLowTwice(z.re), fftAvxLowTwice(z.im)}; }

ZEFRA_FFT_INLINE FftAvxCx fftAvxHighTwice(FftAvxCx z) { return {fftAvxHighTwice(z.re), fftAvxHighTwice(z.im)}; }

// (x0, x1) -> (x0 + x1, x0 - x1) within one register.
ZEFRA_FFT_INLINE FftAvxLane fftAvxTwoPoint(FftAvxLane x) {
  const FftAvxLane swapped = fftAvxSwapHalves(x);
  return fftAvxBlendHigh(x + swapped, swapped - x);
}

template <>
struct ComplexTransform<FftAvxLane, 2> {
  static void forward(double* a) {
    const FftAvxCx x = fftLoadCx<FftAvxLane>(a, 0);
    fftStoreCx<FftAvxLane>(a, 0, {fftAvxTwoPoint(x.re), fftAvxTwoPoint(x.im)});
  }
};

template <>
struct ComplexTransform<FftAvxLane, 4> {
  // x0..x3 as (x0, x1) and (x2, x3).
  static void forward(double* a) {
    const FftAvxCx low = fftLoadCx<FftAvxLane>(a, 0);
    const FftAvxCx high = fftLoadCx<FftAvxLane>(a, 2);
    const FftAvxCx sums = low + high;   // (x0 + x2, x1 + x3)
    const FftAvxCx diffs = low - high;  // (d, e)
    const FftAvxCx d = fftAvxLowTwice(diffs);
    const FftAvxCx e = fftAvxHighTwice(diffs);
    // (u, v) = (d + i*e, d - i*e)
    fftStoreCx<FftAvxLane>(a, 2, {fftAvxBlendHigh(d.re - e.im, d.re + e.im), fftAvxBlendHigh(d.im + e.re, d.im - e.re)});
    fftStoreCx<FftAvxLane>(a, 0, {fftAvxTwoPoint(sums.re), fftAvxTwoPoint(sums.im)});
  }

  static void inverse(double* a) {
    ComplexTransform<FftAvxLane, 2>::forward(a);
    const FftAvxCx x = fftLoadCx<FftAvxLane>(a, 0);  // (x0, x1)
    const FftAvxCx y = fftLoadCx<FftAvxLane>(a, 2);  // (y2, y3)
    const FftAvxCx y2 = fftAvxLowTwice(y);
    const FftAvxCx y3 = fftAvxHighTwice(y);
    const FftAvxCx sum = y2 + y3;
    const FftAvxCx diff = y2 - y3;
    // x0 + sum, x1 - i*diff; x0 - sum, x1 + i*diff
    fftStoreCx<FftAvxLane>(a, 0, {fftAvxBlendHigh(x.re + sum.re, x.re + diff.im),
                                  fftAvxBlendHigh(x.im + sum.im, x.im - diff.re)});
    fftStoreCx<FftAvxLane>(a, 2, {fftAvxBlendHigh(x.re - sum.re, x.re - diff.im),
                                  fftAvxBlendHigh(x.im - sum.im, x.im + diff.re)});
  }
};

template <>
struct ComplexTransform<FftAvxLane, 8> {
  static void forward(double* a) {
    complexForwardButterfly<FftAvxLane>(a, 0, 2, fftAvxMixed(FftUnitTwiddle{}, fftSqrtHalfW<FftAvxLane>()));
    ComplexTransform<FftAvxLane, 4>::forward(a);
    ComplexTransform<FftAvxLane, 2>::forward(fftCxAt<FftAvxLane>(a, 4));
    ComplexTransform<FftAvxLane, 2>::forward(fftCxAt<FftAvxLane>(a, 6));
  }

  static void inverse(double* a) {
    ComplexTransform<FftAvxLane, 4>::inverse(a);
    ComplexTransform<FftAvxLane, 2>::forward(fftCxAt<FftAvxLane>(a, 4));
    ComplexTransform<FftAvxLane, 2>::forward(fftCxAt<FftAvxLane>(a, 6));
    complexInverseButterfly<FftAvxLane>(a, 0, 2, fftAvxMixed(FftUnitTwiddle{}, fftSqrtHalfW<FftAvxLane>()));
  }
};

template <>
struct ComplexTransform<FftAvxLane, 16> {
  static void forward(double* a) {
    complexForwardButterfly<FftAvxLane>(a, 0, 4, fftAvxMixed(FftUnitTwiddle{}, fftPi8W<FftAvxLane>()));
    complexForwardButterfly<FftAvxLane>(a, 2, 4, fftAvxMixed(fftSqrtHalfW<FftAvxLane>(), fftThreePi8W<FftAvxLane>()));
    ComplexTransform<FftAvxLane, 8>::forward(a);
    ComplexTransform<FftAvxLane, 4>::forward(fftCxAt<FftAvxLane>(a, 8));
    ComplexTransform<FftAvxLane, 4>::forward(fftCxAt<FftAvxLane>(a, 12));
  }

  static void inverse(double* a) {
    ComplexTransform<FftAvxLane, 8>::inverse(a);
    ComplexTransform<FftAvxLane, 4>::inverse(fftCxAt<FftAvxLane>(a, 8));
    ComplexTransform<FftAvxLane, 4>::inverse(fftCxAt<FftAvxLane>(a, 12));
    complexInverseButterfly<FftAvxLane>(a, 0, 4, fftAvxMixed(FftUnitTwiddle{}, fftPi8W<FftAvxLane>()));
    complexInverseButterfly<FftAvxLane>(a, 2, 4, fftAvxMixed(fftSqrtHalfW<FftAvxLane>(), fftThreePi8W<FftAvxLane>()));
  }
};

template <>
struct RealTransform<FftAvxLane, 4> {
  // One lane value pair holds (a0, a2) and (a1, a3).
  static void forward(double* a) {
    const FftAvxCx g = fftLoadCx<FftAvxLane>(a, 0);
    const FftAvxLane sums = g.re + g.im;   // (a0 + a1, a2 + a3)
    const FftAvxLane diffs = g.re - g.im;  // (a0 - a1, a2 - a3)
    const FftAvxLane re = fftAvxLows(sums, diffs);
    const FftAvxLane im = fftAvxHighs(sums, diffs);
    // Then the 2-point transform of values 0 and 1.
    fftStoreCx<FftAvxLane>(a, 0, {fftAvxBlendHigh(re + im, re), fftAvxBlendHigh(re - im, im)});
  }

  static void inverse(double* a) {
    const FftAvxCx g = fftLoadCx<FftAvxLane>(a, 0);
    const FftAvxLane re = fftAvxBlendHigh(g.re + g.im, g.re);
    const FftAvxLane im = fftAvxBlendHigh(g.re - g.im, g.im);
    const FftAvxLane r = fftAvxLows(re, im);   // (r0, r1)
    const FftAvxLane v = fftAvxHighs(re, im);  // (v.re, v.im)
    fftStoreCx<FftAvxLane>(a, 0, {r + v, r - v});
  }
};

template <>
struct RealTransform<FftAvxLane, 8> {
  static void forward(double* a) {
    realForwardButterfly<FftAvxLane>(a, 0, 4, fftAvxMixed(FftUnitTwiddle{}, fftSqrtHalfW<FftAvxLane>()));
    RealTransform<FftAvxLane, 4>::forward(a);
    ComplexTransform<FftAvxLane, 2>::forward(fftCxAt<FftAvxLane>(a, 2));
  }

  static void inverse(double* a) {
    ComplexTransform<FftAvxLane, 2>::forward(fftCxAt<FftAvxLane>(a, 2));
    RealTransform<FftAvxLane, 4>::inverse(a);
    realInverseButterfly<FftAvxLane>(a, 0, 4, fftAvxMixed(FftUnitTwiddle{}, fftSqrtHalfW<FftAvxLane>()));
  }
};

template <>
struct RealTransform<FftAvxLane, 16> {
  // k = 2 is the general product with (r, r), k = 3 with (sin(pi/8), cos(pi/8)).
  static FftTwiddle<FftAvxLane> secondTwiddles() { return fftAvxTwiddle(fftSqrtHalf, fftSqrtHalf, fftSinPi8, fftCosPi8); }

  static void forward(double* a) {
    realForwardButterfly<FftAvxLane>(a, 0, 8, fftAvxMixed(FftUnitTwiddle{}, fftPi8W<FftAvxLane>()));
    realForwardButterfly<FftAvxLane>(a, 2, 8, secondTwiddles());
    RealTransform<FftAvxLane, 8>::forward(a);
    ComplexTransform<FftAvxLane, 4>::forward(fftCxAt<FftAvxLane>(a, 4));
  }

  static void inverse(double* a) {
    ComplexTransform<FftAvxLane, 4>::inverse(fftCxAt<FftAvxLane>(a, 4));
    RealTransform<FftAvxLane, 8>::inverse(a);
    realInverseButterfly<FftAvxLane>(a, 0, 8, fftAvxMixed(FftUnitTwiddle{}, fftPi8W<FftAvxLane>()));
    realInverseButterfly<FftAvxLane>(a, 2, 8, secondTwiddles());
  }
};

}  // namespace
