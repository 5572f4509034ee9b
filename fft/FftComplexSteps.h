// Internal to the FFT library: the complex split-radix transform, product and
// scaling, written once for every lane type (see FftLane.h). Included by the
// scalar and the two-lane complex units after their lane header; internal
// linkage throughout.
//
// Forward transform of N values (decimation in frequency): the forward step
// over k = 0 .. N/4-1 on the quarters a[k], a[k+N/4], a[k+N/2], a[k+3N/4], then
// the N/2-point transform of the first half and the N/4-point transforms of the
// two last quarters. The inverse (decimation in time) mirrors it: the smaller
// inverses first, then the inverse step. The sub-transforms leave their output
// where it is, which is what makes the result come out in split-radix order.
#pragma once

#include <cstddef>

#include "fft/FftLane.h"
#include "fft/FftPass.h"

namespace {

// One butterfly of the forward step of a transform of 4q values, at index k:
//   a[k] <- x0 + x2, a[k+q] <- x1 + x3, d = x0 - x2, e = x1 - x3,
//   u = d + i*e, v = d - i*e, a[k+2q] <- u*w, a[k+3q] <- v*conj(w).
// (The arithmetic on given values, for callers that know some of them.)
template <class V, class W>
ZEFRA_FFT_INLINE void complexForwardButterflyOf(double* a, std::size_t k, std::size_t q, W w, FftCx<V> x0,
                                                FftCx<V> x1, FftCx<V> x2, FftCx<V> x3) {
  fftStoreCx<V>(a, k, x0 + x2);
  fftStoreCx<V>(a, k + q, x1 + x3);
  const FftCx<V> d = x0 - x2;
  const FftCx<V> e = x1 - x3;
  const FftCx<V> u{d.re - e.im, d.im + e.re};
  const FftCx<V> v{d.re + e.im, d.im - e.re};
  fftStoreCx<V>(a, k + 2 * q, fftTimesW(u, w));
  fftStoreCx<V>(a, k + 3 * q, fftTimesConjW(v, w));
}

template <class V, class W>
ZEFRA_FFT_INLINE void complexForwardButterfly(double* a, std::size_t k, std::size_t q, W w) {
  complexForwardButterflyOf<V>(a, k, q, w, fftLoadCx<V>(a, k), fftLoadCx<V>(a, k + q), fftLoadCx<V>(a, k + 2 * q),
                               fftLoadCx<V>(a, k + 3 * q));
}

// One butterfly of the inverse step: y2 = x2*conj(w), y3 = x3*w,
//   a[k] <- x0 + (y2 + y3), a[k+2q] <- x0 - (y2 + y3),
//   a[k+q] <- x1 - i*(y2 - y3), a[k+3q] <- x1 + i*(y2 - y3).
template <class V, class W>
ZEFRA_FFT_INLINE void complexInverseButterfly(double* a, std::size_t k, std::size_t q, W w) {
  const FftCx<V> x0 = fftLoadCx<V>(a, k);
  const FftCx<V> x1 = fftLoadCx<V>(a, k + q);
  const FftCx<V> y2 = fftTimesConjW(fftLoadCx<V>(a, k + 2 * q), w);
  const FftCx<V> y3 = fftTimesW(fftLoadCx<V>(a, k + 3 * q), w);
  const FftCx<V> sum = y2 + y3;
  const FftCx<V> diff = y2 - y3;
  fftStoreCx<V>(a, k, x0 + sum);
  fftStoreCx<V>(a, k + 2 * q, x0 - sum);
  fftStoreCx<V>(a, k + q, {x1.re + diff.im, x1.im - diff.re});
  fftStoreCx<V>(a, k + 3 * q, {x1.re - diff.im, x1.im + diff.re});
}

// The forward and inverse steps of size 8*n8; EighthTable selects the twiddle
// source of the sizes from 1024 on (see FftPass.h).
template <class V, bool EighthTable>
void complexForwardStep(double* a, const double* table, unsigned n8) {
  fftPass<V, EighthTable>(table, n8, [a, q = 2 * std::size_t{n8}](std::size_t k, auto w) ZEFRA_FFT_INLINE_LAMBDA {
    complexForwardButterfly<V>(a, k, q, w);
  });
}

template <class V, bool EighthTable>
void complexInverseStep(double* a, const double* table, unsigned n8) {
  fftPass<V, EighthTable>(table, n8, [a, q = 2 * std::size_t{n8}](std::size_t k, auto w) ZEFRA_FFT_INLINE_LAMBDA {
    complexInverseButterfly<V>(a, k, q, w);
  });
}

// Transforms of N values. The sizes up to 16 are written out whole with their
// constants; the larger ones run their step and call the public routines of
// the smaller sizes.
template <class V, unsigned N>
struct ComplexTransform {
  static_assert(N >= 32);

  static void forward(double* a) {
    complexForwardStep<V, (N >= 1024)>(a, FftLane<V>::template twiddles<N>(), N / 8);
    FftLane<V>::template complexForward<N / 2>(a);
    FftLane<V>::template complexForward<N / 4>(fftCxAt<V>(a, N / 2));
    FftLane<V>::template complexForward<N / 4>(fftCxAt<V>(a, 3 * N / 4));
  }

  static void inverse(double* a) {
    FftLane<V>::template complexInverse<N / 2>(a);
    FftLane<V>::template complexInverse<N / 4>(fftCxAt<V>(a, N / 2));
    FftLane<V>::template complexInverse<N / 4>(fftCxAt<V>(a, 3 * N / 4));
    complexInverseStep<V, (N >= 1024)>(a, FftLane<V>::template twiddles<N>(), N / 8);
  }
};

template <class V>
struct ComplexTransform<V, 2> {
  // (x0 + x1, x0 - x1); also the 2-point inverse.
  static void forward(double* a) {
    const FftCx<V> x0 = fftLoadCx<V>(a, 0);
    const FftCx<V> x1 = fftLoadCx<V>(a, 1);
    fftStoreCx<V>(a, 0, x0 + x1);
    fftStoreCx<V>(a, 1, x0 - x1);
  }
};

template <class V>
struct ComplexTransform<V, 4> {
  static void forward(double* a) {
    complexForwardButterfly<V>(a, 0, 1, FftUnitTwiddle{});
    ComplexTransform<V, 2>::forward(a);
  }

  static void inverse(double* a) {
    ComplexTransform<V, 2>::forward(a);
    complexInverseButterfly<V>(a, 0, 1, FftUnitTwiddle{});
  }
};

template <class V>
struct ComplexTransform<V, 8> {
  static void forward(double* a) {
    complexForwardButterfly<V>(a, 0, 2, FftUnitTwiddle{});
    complexForwardButterfly<V>(a, 1, 2, fftSqrtHalfW<V>());
    ComplexTransform<V, 4>::forward(a);
    ComplexTransform<V, 2>::forward(fftCxAt<V>(a, 4));
    ComplexTransform<V, 2>::forward(fftCxAt<V>(a, 6));
  }

  static void inverse(double* a) {
    ComplexTransform<V, 4>::inverse(a);
    ComplexTransform<V, 2>::forward(fftCxAt<V>(a, 4));
    ComplexTransform<V, 2>::forward(fftCxAt<V>(a, 6));
    complexInverseButterfly<V>(a, 0, 2, FftUnitTwiddle{});
    complexInverseButterfly<V>(a, 1, 2, fftSqrtHalfW<V>());
  }
};

template <class V>
struct ComplexTransform<V, 16> {
  static void forward(double* a) {
    complexForwardButterfly<V>(a, 0, 4, FftUnitTwiddle{});
    complexForwardButterfly<V>(a, 1, 4, fftPi8W<V>());
    complexForwardButterfly<V>(a, 2, 4, fftSqrtHalfW<V>());
    complexForwardButterfly<V>(a, 3, 4, fftThreePi8W<V>());
    ComplexTransform<V, 8>::forward(a);
    ComplexTransform<V, 4>::forward(fftCxAt<V>(a, 8));
    ComplexTransform<V, 4>::forward(fftCxAt<V>(a, 12));
  }

  static void inverse(double* a) {
    ComplexTransform<V, 8>::inverse(a);
    ComplexTransform<V, 4>::inverse(fftCxAt<V>(a, 8));
    ComplexTransform<V, 4>::inverse(fftCxAt<V>(a, 12));
    complexInverseButterfly<V>(a, 0, 4, FftUnitTwiddle{});
    complexInverseButterfly<V>(a, 1, 4, fftPi8W<V>());
    complexInverseButterfly<V>(a, 2, 4, fftSqrtHalfW<V>());
    complexInverseButterfly<V>(a, 3, 4, fftThreePi8W<V>());
  }
};

// a * b arranged as (b.re*a.re - a.im*b.im, b.re*a.im + a.re*b.im).
template <class V>
ZEFRA_FFT_INLINE FftCx<V> complexProduct(FftCx<V> a, FftCx<V> b) {
  return {b.re * a.re - a.im * b.im, b.re * a.im + a.re * b.im};
}

// first[k] <- first[k] * second[k], two values per iteration (count even).
// For lane types of one index (the AVX form has a product of its own,
// fftAvxRealMultiplyByPairs).
template <class V>
void complexMultiplyCore(double* first, const double* second, unsigned count) {
  static_assert(!fftTwoIndices<V>);
  for (std::size_t k = 0; k < count; k += 2) {
    const FftCx<V> a0 = fftLoadCx<V>(first, k);
    const FftCx<V> a1 = fftLoadCx<V>(first, k + 1);
    const FftCx<V> b0 = fftLoadCx<V>(second, k);
    const FftCx<V> b1 = fftLoadCx<V>(second, k + 1);
    fftStoreCx<V>(first, k, complexProduct(a0, b0));
    fftStoreCx<V>(first, k + 1, complexProduct(a1, b1));
  }
}

// Every lane value of a[0 .. count-1] times factor, two per iteration (count
// even); for lane types of one index.
template <class V>
inline void scaleLaneValues(double* a, std::size_t count, V factor) {
  static_assert(!fftTwoIndices<V>);
  for (std::size_t m = 0; m < count; m += 2) {
    fftStore<V>(a, m, fftLoad<V>(a, m) * factor);
    fftStore<V>(a, m + 1, fftLoad<V>(a, m + 1) * factor);
  }
}

template <class V, unsigned N>
void complexMultiply(double* first, const double* second) {
  FftLane<V>::complexMultiplyCore(first, second, N);
}

template <class V, unsigned N>
void complexScale(double* a) {
  scaleLaneValues<V>(a, 2 * N, FftLane<V>::splat(1.0 / N));
}

}  // namespace
