// Internal to the FFT library: the lane abstraction that lets every algorithm
// be written once for the scalar form (lane type double), the two-lane form
// (a pair of doubles in one SSE2 register) and the AVX form (two pairs in one
// AVX register: both lanes of two neighbouring butterflies, FftAvxLane.h).
//
// FftLane<V> is specialised in FftScalarLane.h, FftPairLane.h and FftAvxLane.h,
// each derived from its form's public routines (FftForms.h: complexForward<N>,
// realForward<N>, ..., so that each size routine calls the smaller sizes' own
// routines), with:
//   width               doubles per lane value in memory (1 or 2)
//   load(p), store(p,v) one lane value at p (the pair form: aligned 16 bytes)
//   splat(x)            a constant in every lane
//   twiddles<N>()       the twiddle table of size N in this form's layout
// Lane values only meet through +, - and *, never across lanes.
// A lane type may also declare `indicesPerValue = 2`: its lane value then
// holds the same part of two neighbouring complex values (indices j, j + 1,
// j even), its arrays are grouped pair arrays (FftAvxComplex.h), it provides
// loadCx/storeCx and its own step pass, and every butterfly runs at even
// indices only, covering two.
//
// Everything here has internal linkage: the two-lane units are compiled with
// SSE2 enabled, and no copy of this code may be shared with scalar units.
#pragma once

#include <cstddef>
#include <type_traits>

#include "fft/FftTwiddleTable.h"

// The small helpers below and the butterflies built on them are forced inline:
// a butterfly left as a call costs more than its arithmetic.
#define ZEFRA_FFT_INLINE inline __attribute__((always_inline))
// The same for the lambdas that run one butterfly of a step: a unit with many
// instances may otherwise leave them as calls, one per butterfly (measured
// about 5 % of a block's transforms). Not where doubles are computed on the
// x87 unit: there the code generation decides where values are rounded to
// double, so its code stays as it was.
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
#define ZEFRA_FFT_INLINE_LAMBDA
#else
#define ZEFRA_FFT_INLINE_LAMBDA __attribute__((always_inline))
#endif

namespace {

template <class V>
struct FftLane;

// A complex value of lane values.
template <class V>
struct FftCx {
  V re;
  V im;
};

// Lane value m of an array (an array of N lane values spans width*N doubles).
template <class V>
ZEFRA_FFT_INLINE V fftLoad(const double* a, std::size_t m) {
  return FftLane<V>::load(a + FftLane<V>::width * m);
}

template <class V>
ZEFRA_FFT_INLINE void fftStore(double* a, std::size_t m, V v) {
  FftLane<V>::store(a + FftLane<V>::width * m, v);
}

// Complex indices per lane value: 1, or 2 for lane types that declare it.
template <class L, class = void>
struct FftIndicesPerValue : std::integral_constant<unsigned, 1> {};

template <class L>
struct FftIndicesPerValue<L, std::void_t<decltype(L::indicesPerValue)>>
    : std::integral_constant<unsigned, L::indicesPerValue> {};

template <class V>
inline constexpr bool fftTwoIndices = FftIndicesPerValue<FftLane<V>>::value == 2;

// Complex value j of a complex array (lane values 2j and 2j + 1); for lane
// types of two indices, complex values j and j + 1 (j even).
template <class V>
ZEFRA_FFT_INLINE FftCx<V> fftLoadCx(const double* a, std::size_t j) {
  if constexpr (fftTwoIndices<V>) {
    return FftLane<V>::loadCx(a + FftLane<V>::width * 2 * j);
  } else {
    return {fftLoad<V>(a, 2 * j), fftLoad<V>(a, 2 * j + 1)};
  }
}

template <class V>
ZEFRA_FFT_INLINE void fftStoreCx(double* a, std::size_t j, FftCx<V> z) {
  if constexpr (fftTwoIndices<V>) {
    FftLane<V>::storeCx(a + FftLane<V>::width * 2 * j, z);
  } else {
    fftStore<V>(a, 2 * j, z.re);
    fftStore<V>(a, 2 * j + 1, z.im);
  }
}

// Address of complex value j (for handing sub-arrays to smaller transforms).
template <class V>
ZEFRA_FFT_INLINE double* fftCxAt(double* a, std::size_t j) {
  return a + FftLane<V>::width * 2 * j;
}

template <class V>
ZEFRA_FFT_INLINE FftCx<V> operator+(FftCx<V> x, FftCx<V> y) {
  return {x.re + y.re, x.im + y.im};
}

template <class V>
ZEFRA_FFT_INLINE FftCx<V> operator-(FftCx<V> x, FftCx<V> y) {
  return {x.re - y.re, x.im - y.im};
}

// The twiddle w of a step, in the three forms the steps use.
struct FftUnitTwiddle {};  // w = 1 (k = 0): nothing is multiplied

template <class V>
struct FftSqrtHalfTwiddle {  // w = (1 + i)*r, r = sqrt(1/2)
  V r;
};

template <class V>
struct FftTwiddle {  // w = (c, s), the general product
  V c;
  V s;
};

// Entry k (k >= 1) of a twiddle table in the layout of lane type V.
template <class V>
ZEFRA_FFT_INLINE FftTwiddle<V> fftTableEntry(const double* table, std::size_t k) {
  return {fftLoad<V>(table, 2 * (k - 1)), fftLoad<V>(table, 2 * (k - 1) + 1)};
}

template <class V>
ZEFRA_FFT_INLINE FftTwiddle<V> fftExchanged(FftTwiddle<V> w) {
  return {w.s, w.c};
}

// z * w and z * conj(w), each arranged exactly as below in every form.
template <class V>
ZEFRA_FFT_INLINE FftCx<V> fftTimesW(FftCx<V> z, FftUnitTwiddle) {
  return z;
}

template <class V>
ZEFRA_FFT_INLINE FftCx<V> fftTimesConjW(FftCx<V> z, FftUnitTwiddle) {
  return z;
}

template <class V>
ZEFRA_FFT_INLINE FftCx<V> fftTimesW(FftCx<V> z, FftSqrtHalfTwiddle<V> w) {
  return {(z.re - z.im) * w.r, (z.re + z.im) * w.r};
}

template <class V>
ZEFRA_FFT_INLINE FftCx<V> fftTimesConjW(FftCx<V> z, FftSqrtHalfTwiddle<V> w) {
  return {(z.re + z.im) * w.r, (z.im - z.re) * w.r};
}

template <class V>
ZEFRA_FFT_INLINE FftCx<V> fftTimesW(FftCx<V> z, FftTwiddle<V> w) {
  return {z.re * w.c - z.im * w.s, z.im * w.c + z.re * w.s};
}

template <class V>
ZEFRA_FFT_INLINE FftCx<V> fftTimesConjW(FftCx<V> z, FftTwiddle<V> w) {
  return {z.re * w.c + z.im * w.s, z.im * w.c - z.re * w.s};
}

// The constants of the written-out steps in lane form.
template <class V>
ZEFRA_FFT_INLINE FftSqrtHalfTwiddle<V> fftSqrtHalfW() {
  return {FftLane<V>::splat(fftSqrtHalf)};
}

template <class V>
ZEFRA_FFT_INLINE FftTwiddle<V> fftPi8W() {  // w = exp(i*pi/8)
  return {FftLane<V>::splat(fftCosPi8), FftLane<V>::splat(fftSinPi8)};
}

template <class V>
ZEFRA_FFT_INLINE FftTwiddle<V> fftThreePi8W() {  // w = exp(3i*pi/8)
  return {FftLane<V>::splat(fftSinPi8), FftLane<V>::splat(fftCosPi8)};
}

template <class V>
ZEFRA_FFT_INLINE FftTwiddle<V> fftQuarterPiW() {  // w = exp(i*pi/4) as a general product (both parts sqrt(1/2))
  return {FftLane<V>::splat(fftSqrtHalf), FftLane<V>::splat(fftSqrtHalf)};
}

}  // namespace
