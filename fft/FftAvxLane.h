// Internal to the FFT library: the AVX lane type for the templated algorithms
// (see FftLane.h). One register holds both lanes of a pair array at two
// neighbouring complex indices j and j + 1 (j even), so one butterfly of the
// templates runs two butterflies of the two-lane form side by side. The
// arrays are grouped pair arrays (FftAvxComplex.h), in which the parts of two
// neighbouring values lie next to each other, so every load and store is one
// plain 32-byte access. Only +, - and * act on the values, each element by
// itself, plus exact moves (blends and 128-bit permutes) where two butterflies
// of one register need different twiddles; every element thus gets, bit for
// bit, what the two-lane form computes for it. Included only by the AVX units,
// which alone are compiled with AVX enabled.
#pragma once

#include <immintrin.h>

#include <cstddef>

#include "fft/FftForms.h"
#include "fft/FftLane.h"
#include "fft/FftTwiddleTable.h"

namespace {

struct FftAvxLane {
  __m256d v;
};

ZEFRA_FFT_INLINE FftAvxLane operator+(FftAvxLane x, FftAvxLane y) { return {_mm256_add_pd(x.v, y.v)}; }

ZEFRA_FFT_INLINE FftAvxLane operator-(FftAvxLane x, FftAvxLane y) { return {_mm256_sub_pd(x.v, y.v)}; }

ZEFRA_FFT_INLINE FftAvxLane operator*(FftAvxLane x, FftAvxLane y) { return {_mm256_mul_pd(x.v, y.v)}; }

// Exact moves between the two halves (index j and index j + 1).
ZEFRA_FFT_INLINE FftAvxLane fftAvxBlendHigh(FftAvxLane low, FftAvxLane high) {
  return {_mm256_blend_pd(low.v, high.v, 0xC)};
}

ZEFRA_FFT_INLINE FftAvxLane fftAvxSwapHalves(FftAvxLane x) { return {_mm256_permute2f128_pd(x.v, x.v, 0x01)}; }

ZEFRA_FFT_INLINE FftAvxLane fftAvxLowTwice(FftAvxLane x) { return {_mm256_permute2f128_pd(x.v, x.v, 0x00)}; }

ZEFRA_FFT_INLINE FftAvxLane fftAvxHighTwice(FftAvxLane x) { return {_mm256_permute2f128_pd(x.v, x.v, 0x11)}; }

// (low half of x, low half of y) and (high half of x, high half of y).
ZEFRA_FFT_INLINE FftAvxLane fftAvxLows(FftAvxLane x, FftAvxLane y) { return {_mm256_permute2f128_pd(x.v, y.v, 0x20)}; }

ZEFRA_FFT_INLINE FftAvxLane fftAvxHighs(FftAvxLane x, FftAvxLane y) { return {_mm256_permute2f128_pd(x.v, y.v, 0x31)}; }

// Two butterflies of one register whose twiddles are of different kinds:
// each product is formed in full and the halves are picked afterwards.
template <class Low, class High>
struct FftAvxMixedTwiddle {
  Low low;
  High high;
};

template <class Low, class High>
ZEFRA_FFT_INLINE FftCx<FftAvxLane> fftTimesW(FftCx<FftAvxLane> z, FftAvxMixedTwiddle<Low, High> w) {
  const FftCx<FftAvxLane> l = fftTimesW(z, w.low);
  const FftCx<FftAvxLane> h = fftTimesW(z, w.high);
  return {fftAvxBlendHigh(l.re, h.re), fftAvxBlendHigh(l.im, h.im)};
}

template <class Low, class High>
ZEFRA_FFT_INLINE FftCx<FftAvxLane> fftTimesConjW(FftCx<FftAvxLane> z, FftAvxMixedTwiddle<Low, High> w) {
  const FftCx<FftAvxLane> l = fftTimesConjW(z, w.low);
  const FftCx<FftAvxLane> h = fftTimesConjW(z, w.high);
  return {fftAvxBlendHigh(l.re, h.re), fftAvxBlendHigh(l.im, h.im)};
}

template <class Low, class High>
ZEFRA_FFT_INLINE FftAvxMixedTwiddle<Low, High> fftAvxMixed(Low low, High high) {
  return {low, high};
}

// A twiddle of the general product from two (c, s) constants.
ZEFRA_FFT_INLINE FftTwiddle<FftAvxLane> fftAvxTwiddle(double c0, double s0, double c1, double s1) {
  return {{_mm256_setr_pd(c0, c0, c1, c1)}, {_mm256_setr_pd(s0, s0, s1, s1)}};
}

template <>
struct FftLane<FftAvxLane> : FftAvxForm {
  // An index step spans one pair (2 doubles); a lane value spans two steps.
  static constexpr std::size_t width = 2;
  static constexpr unsigned indicesPerValue = 2;

  ZEFRA_FFT_INLINE static FftAvxLane load(const double* p) { return {_mm256_loadu_pd(p)}; }
  ZEFRA_FFT_INLINE static void store(double* p, FftAvxLane v) { _mm256_storeu_pd(p, v.v); }
  ZEFRA_FFT_INLINE static FftAvxLane splat(double x) { return {_mm256_set1_pd(x)}; }
  ZEFRA_FFT_INLINE static FftAvxLane blendHigh(FftAvxLane low, FftAvxLane high) { return fftAvxBlendHigh(low, high); }

  // Complex values j and j + 1 of a grouped array: real parts, then imaginary parts.
  ZEFRA_FFT_INLINE static FftCx<FftAvxLane> loadCx(const double* p) { return {load(p), load(p + 4)}; }
  ZEFRA_FFT_INLINE static void storeCx(double* p, FftCx<FftAvxLane> z) {
    store(p, z.re);
    store(p + 4, z.im);
  }

  // Complex values j and j + 1 of an ordinary pair array (or entries j + 1 and
  // j + 2 of a pair twiddle table, which has the same shape).
  ZEFRA_FFT_INLINE static FftCx<FftAvxLane> loadCxFromPairs(const double* p) {
    const FftAvxLane first = load(p);
    const FftAvxLane second = load(p + 4);
    return {fftAvxLows(first, second), fftAvxHighs(first, second)};
  }

  template <unsigned N>
  static const double* twiddles() {
    return fftPairTwiddleTable<N>.v;
  }

  // The step of size 8*n8 over k = 0, 2, 4, ... (each call covers k and
  // k + 1), with the twiddle of each k exactly as FftPass.h gives it.
  // With `end`, only the pairs that hold an index below end.
  template <bool EighthTable, class Step>
  ZEFRA_FFT_INLINE static void pass(const double* table, std::size_t n8, Step step, std::size_t end = ~std::size_t{0}) {
    const std::size_t q = 2 * n8;
    const std::size_t stop = end < q ? end : q;
    step(0, fftAvxMixed(FftUnitTwiddle{}, entryTwice(table, 1)));
    if constexpr (!EighthTable) {
      for (std::size_t k = 2; k < stop; k += 2) step(k, entries(table, k));
    } else {
      const std::size_t lowStop = stop < n8 ? stop : n8;
      for (std::size_t k = 2; k < lowStop; k += 2) step(k, entries(table, k));
      if (stop <= n8) return;
      // k = N/8 is the sqrt(1/2) case; k + 1 reads entry N/8 - 1 exchanged.
      const FftTwiddle<FftAvxLane> w = entryTwice(table, n8 - 1);
      step(n8, fftAvxMixed(fftSqrtHalfW<FftAvxLane>(), fftExchanged(w)));
      for (std::size_t k = n8 + 2; k < stop; k += 2) step(k, exchangedEntries(table, q - k - 1));
    }
  }

 private:
  // Entry e of a pair table in both halves.
  ZEFRA_FFT_INLINE static FftTwiddle<FftAvxLane> entryTwice(const double* table, std::size_t e) {
    const double* p = table + 4 * (e - 1);
    return {{_mm256_broadcast_pd(reinterpret_cast<const __m128d*>(p))},
            {_mm256_broadcast_pd(reinterpret_cast<const __m128d*>(p + 2))}};
  }

  // Entries k and k + 1.
  ZEFRA_FFT_INLINE static FftTwiddle<FftAvxLane> entries(const double* table, std::size_t k) {
    const FftCx<FftAvxLane> e = loadCxFromPairs(table + 4 * (k - 1));
    return {e.re, e.im};
  }

  // Entries j + 1 and j with cosine and sine exchanged (for k and k + 1 with
  // j = N/4 - k - 1).
  ZEFRA_FFT_INLINE static FftTwiddle<FftAvxLane> exchangedEntries(const double* table, std::size_t j) {
    const FftAvxLane lower = load(table + 4 * (j - 1));  // (c, c, s, s) of entry j
    const FftAvxLane upper = load(table + 4 * j);        // of entry j + 1
    return {fftAvxHighs(upper, lower), fftAvxLows(upper, lower)};
  }
};

}  // namespace
