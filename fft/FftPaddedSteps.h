// Internal to the FFT library: forward transforms of zero-padded input,
// written once for every lane type (see FftLane.h). Internal linkage.
//
// When only the first b values (points) of the input can differ from +0 and
// b <= N/4, every butterfly of the top step at an index k >= b reads four
// +0 values and, whatever its twiddle (cosine and sine are >= 0 below N/4),
// writes +0 back where +0 already is; so only k < b runs, and there the
// values known to be +0 are taken as constants instead of being loaded; the
// arithmetic is the same as in the full step, so every result bit (signed
// zeros included) is the full transform's. The outputs keep the same shape
// (the first b values of each sub-transform, the rest +0), so the
// sub-transforms recurse until b > N/4, where the full transforms take over.
#pragma once

#include <cstddef>

#include "fft/FftComplexSteps.h"
#include "fft/FftLane.h"
#include "fft/FftPass.h"
#include "fft/FftRealSteps.h"

namespace {

template <class V>
ZEFRA_FFT_INLINE FftCx<V> fftZeroCx() {
  return {FftLane<V>::splat(0.0), FftLane<V>::splat(0.0)};
}

// Complex forward transform of N values of which values b .. N-1 hold +0.
template <class V, unsigned N>
struct ComplexPaddedForward {
  static void run(double* a, std::size_t b) {
    if constexpr (N < 32) {
      FftLane<V>::template complexForward<N>(a);
    } else {
      if (b > N / 4) {
        FftLane<V>::template complexForward<N>(a);
        return;
      }
      constexpr std::size_t q = N / 4;
      fftPassPrefix<V, (N >= 1024)>(FftLane<V>::template twiddles<N>(), N / 8, b, [a](std::size_t k, auto w) {
        const FftCx<V> zero = fftZeroCx<V>();
        complexForwardButterflyOf<V>(a, k, q, w, fftLoadCx<V>(a, k), zero, zero, zero);
      });
      ComplexPaddedForward<V, N / 2>::run(a, b);
      ComplexPaddedForward<V, N / 4>::run(fftCxAt<V>(a, N / 2), b);
      ComplexPaddedForward<V, N / 4>::run(fftCxAt<V>(a, 3 * N / 4), b);
    }
  }
};

// Real forward transform of N points (half-interleaved) of which points
// b .. N-1 hold +0.
template <class V, unsigned N>
struct RealPaddedForward {
  static void run(double* a, std::size_t b) {
    if constexpr (N < 32) {
      FftLane<V>::template realForward<N>(a);
    } else {
      if (b > N / 4) {
        FftLane<V>::template realForward<N>(a);
        return;
      }
      // p0 (point k) is read; p1 (point k + N/2) and q (points N/4 + k and 3N/4 + k) are +0.
      fftPassPrefix<V, (N >= 1024)>(FftLane<V>::template twiddles<N>(), N / 8, b, [a](std::size_t k, auto w) {
        const V zero = FftLane<V>::splat(0.0);
        realForwardButterflyOf<V>(a, k, N / 2, w, FftCx<V>{fftLoad<V>(a, 2 * k), zero}, FftCx<V>{zero, zero});
      });
      RealPaddedForward<V, N / 2>::run(a, b);
      ComplexPaddedForward<V, N / 4>::run(fftCxAt<V>(a, N / 4), b);
    }
  }
};

}  // namespace
