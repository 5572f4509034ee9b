// Internal to the FFT library: the real transforms, product and scaling of
// packed spectra, written once for every lane type (see FftLane.h). Internal
// linkage throughout.
//
// The real step folds a half-interleaved signal of N points into a real
// problem of N/2 points (first half, the even frequencies) and a complex
// problem of N/4 points (second half, the frequencies 4m + 1), so no complex
// array of N values is ever formed.
#pragma once

#include <cstddef>

#include "fft/FftComplexSteps.h"
#include "fft/FftLane.h"
#include "fft/FftPass.h"

namespace {

// One butterfly of the real forward step of N = 2h points at index k:
//   a[2k] <- p0 + p1, a[2k+1] <- q0 + q1, z = (p0 - p1, q0 - q1),
//   (a[h+2k], a[h+2k+1]) <- z*w, with p = a[2k..], q = a[h+2k..].
// (p0, p1) and (q0, q1) are read as the complex values k and h/2 + k of the
// array, which is where they sit in every form.
template <class V, class W>
ZEFRA_FFT_INLINE void realForwardButterflyOf(double* a, std::size_t k, std::size_t h, W w, FftCx<V> p, FftCx<V> q) {
  fftStoreCx<V>(a, k, {p.re + p.im, q.re + q.im});
  fftStoreCx<V>(a, h / 2 + k, fftTimesW(FftCx<V>{p.re - p.im, q.re - q.im}, w));
}

template <class V, class W>
ZEFRA_FFT_INLINE void realForwardButterfly(double* a, std::size_t k, std::size_t h, W w) {
  realForwardButterflyOf<V>(a, k, h, w, fftLoadCx<V>(a, k), fftLoadCx<V>(a, h / 2 + k));
}

// One butterfly of the real inverse step: v = z*conj(w),
//   a[2k] <- r0 + v.re, a[2k+1] <- r0 - v.re, a[h+2k] <- r1 + v.im, a[h+2k+1] <- r1 - v.im.
template <class V, class W>
ZEFRA_FFT_INLINE void realInverseButterfly(double* a, std::size_t k, std::size_t h, W w) {
  const FftCx<V> r = fftLoadCx<V>(a, k);
  const FftCx<V> v = fftTimesConjW(fftLoadCx<V>(a, h / 2 + k), w);
  fftStoreCx<V>(a, k, {r.re + v.re, r.re - v.re});
  fftStoreCx<V>(a, h / 2 + k, {r.im + v.im, r.im - v.im});
}

// The real forward and inverse steps of size 8*n8 (twiddle source as in
// FftComplexSteps.h).
template <class V, bool EighthTable>
void realForwardStep(double* a, const double* table, unsigned n8) {
  fftPass<V, EighthTable>(table, n8, [a, h = 4 * std::size_t{n8}](std::size_t k, auto w) ZEFRA_FFT_INLINE_LAMBDA {
    realForwardButterfly<V>(a, k, h, w);
  });
}

template <class V, bool EighthTable>
void realInverseStep(double* a, const double* table, unsigned n8) {
  fftPass<V, EighthTable>(table, n8, [a, h = 4 * std::size_t{n8}](std::size_t k, auto w) ZEFRA_FFT_INLINE_LAMBDA {
    realInverseButterfly<V>(a, k, h, w);
  });
}

// Real transforms of N values: the sizes up to 16 written out whole, the
// larger ones their step plus the public routines of the real N/2-point and
// the complex N/4-point transforms.
template <class V, unsigned N>
struct RealTransform {
  static_assert(N >= 32);

  static void forward(double* a) {
    realForwardStep<V, (N >= 1024)>(a, FftLane<V>::template twiddles<N>(), N / 8);
    FftLane<V>::template realForward<N / 2>(a);
    FftLane<V>::template complexForward<N / 4>(fftCxAt<V>(a, N / 4));
  }

  static void inverse(double* a) {
    FftLane<V>::template complexInverse<N / 4>(fftCxAt<V>(a, N / 4));
    FftLane<V>::template realInverse<N / 2>(a);
    realInverseStep<V, (N >= 1024)>(a, FftLane<V>::template twiddles<N>(), N / 8);
  }
};

template <class V>
struct RealTransform<V, 2> {
  // (a0 + a1, a0 - a1); also the 2-point inverse.
  static void forward(double* a) {
    const V a0 = fftLoad<V>(a, 0);
    const V a1 = fftLoad<V>(a, 1);
    fftStore<V>(a, 0, a0 + a1);
    fftStore<V>(a, 1, a0 - a1);
  }
};

template <class V>
struct RealTransform<V, 4> {
  static void forward(double* a) {
    realForwardButterfly<V>(a, 0, 2, FftUnitTwiddle{});
    RealTransform<V, 2>::forward(a);
  }

  static void inverse(double* a) {
    RealTransform<V, 2>::forward(a);
    realInverseButterfly<V>(a, 0, 2, FftUnitTwiddle{});
  }
};

template <class V>
struct RealTransform<V, 8> {
  static void forward(double* a) {
    realForwardButterfly<V>(a, 0, 4, FftUnitTwiddle{});
    realForwardButterfly<V>(a, 1, 4, fftSqrtHalfW<V>());
    RealTransform<V, 4>::forward(a);
    ComplexTransform<V, 2>::forward(fftCxAt<V>(a, 2));
  }

  static void inverse(double* a) {
    ComplexTransform<V, 2>::forward(fftCxAt<V>(a, 2));
    RealTransform<V, 4>::inverse(a);
    realInverseButterfly<V>(a, 0, 4, FftUnitTwiddle{});
    realInverseButterfly<V>(a, 1, 4, fftSqrtHalfW<V>());
  }
};

template <class V>
struct RealTransform<V, 16> {
  // At k = 2 both parts are multiplied by sqrt(1/2) before the sum or
  // difference is taken: the general product with w = (r, r).
  static void forward(double* a) {
    realForwardButterfly<V>(a, 0, 8, FftUnitTwiddle{});
    realForwardButterfly<V>(a, 1, 8, fftPi8W<V>());
    realForwardButterfly<V>(a, 2, 8, fftQuarterPiW<V>());
    realForwardButterfly<V>(a, 3, 8, fftThreePi8W<V>());
    RealTransform<V, 8>::forward(a);
    ComplexTransform<V, 4>::forward(fftCxAt<V>(a, 4));
  }

  static void inverse(double* a) {
    ComplexTransform<V, 4>::inverse(fftCxAt<V>(a, 4));
    RealTransform<V, 8>::inverse(a);
    realInverseButterfly<V>(a, 0, 8, FftUnitTwiddle{});
    realInverseButterfly<V>(a, 1, 8, fftPi8W<V>());
    realInverseButterfly<V>(a, 2, 8, fftQuarterPiW<V>());
    realInverseButterfly<V>(a, 3, 8, fftThreePi8W<V>());
  }
};

// Product of two packed spectra of n >= 8 doubles: the two real values, the
// pair at doubles 2-3, then the remaining (n - 4)/2 complex values through the
// complex product core. For lane types of one index, as the product core.
template <class V>
void realMultiplyCore(double* first, const double* second, unsigned n) {
  static_assert(!fftTwoIndices<V>);
  fftStore<V>(first, 0, fftLoad<V>(first, 0) * fftLoad<V>(second, 0));
  fftStore<V>(first, 1, fftLoad<V>(first, 1) * fftLoad<V>(second, 1));
  fftStoreCx<V>(first, 1, complexProduct(fftLoadCx<V>(first, 1), fftLoadCx<V>(second, 1)));
  FftLane<V>::complexMultiplyCore(fftCxAt<V>(first, 2), second + FftLane<V>::width * 4, (n - 4) / 2);
}

template <class V, unsigned N>
void realMultiply(double* first, const double* second) {
  static_assert(!fftTwoIndices<V>);
  if constexpr (N >= 8) {
    realMultiplyCore<V>(first, second, N);
  } else {
    fftStore<V>(first, 0, fftLoad<V>(first, 0) * fftLoad<V>(second, 0));
    fftStore<V>(first, 1, fftLoad<V>(first, 1) * fftLoad<V>(second, 1));
    if constexpr (N == 4) {
      fftStoreCx<V>(first, 1, complexProduct(fftLoadCx<V>(first, 1), fftLoadCx<V>(second, 1)));
    }
  }
}

// a[0], a[1] times scale (1/n); the factor is then doubled and every other
// value is multiplied by it.
template <class V>
void realScaleCore(double* a, unsigned n, double scale) {
  const V factor = FftLane<V>::splat(scale);
  fftStore<V>(a, 0, fftLoad<V>(a, 0) * factor);
  fftStore<V>(a, 1, fftLoad<V>(a, 1) * factor);
  scaleLaneValues<V>(a + FftLane<V>::width * 2, n - 2, factor + factor);
}

template <class V, unsigned N>
void realScale(double* a) {
  if constexpr (N == 2) {
    scaleLaneValues<V>(a, 2, FftLane<V>::splat(0.5));
  } else {
    realScaleCore<V>(a, N, 1.0 / N);
  }
}

}  // namespace
