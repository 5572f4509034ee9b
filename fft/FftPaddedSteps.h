// Internal to the FFT library: forward transforms of a block of b values
// (points) followed by values that are never read and count as +0, written
// once for every lane type (see FftLane.h). Internal linkage.
//
// When b <= N/4, every butterfly of the top step at an index k >= b would
// read four +0 values and, whatever its twiddle (cosine and sine are >= 0
// below N/4), write +0 back; so only k < b runs, and there the values known
// to be +0 are taken as constants instead of being loaded. The outputs keep
// the same shape (the first b values of each sub-transform, the rest +0), so
// the sub-transforms recurse until b > N/4. Where a step must run in full,
// each value at an index >= b is replaced by a +0 constant after its load (an
// exact move, whatever the memory held). The arithmetic is the same as in the
// full step throughout, so every result bit (signed zeros included) is that
// of the full transform of the block followed by +0, and the caller need not
// clear the rest of the array.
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

// v holds the value at index j (and j + 1 for lane types of two indices):
// the parts at indices >= b become +0.
template <class V>
ZEFRA_FFT_INLINE V fftBelow(V v, std::size_t j, std::size_t b) {
  const V zero = FftLane<V>::splat(0.0);
  if constexpr (fftTwoIndices<V>) {
    if (j + 1 < b) return v;
    return j < b ? FftLane<V>::blendHigh(v, zero) : zero;
  } else {
    return j < b ? v : zero;
  }
}

// A complex value whose real part holds index re and imaginary part index im.
template <class V>
ZEFRA_FFT_INLINE FftCx<V> fftBelow(FftCx<V> z, std::size_t re, std::size_t im, std::size_t b) {
  return {fftBelow(z.re, re, b), fftBelow(z.im, im, b)};
}

template <class V, unsigned N>
struct ComplexBlockForward {
  static void run(double* a, std::size_t b) {
    if (b >= N) {
      FftLane<V>::template complexForward<N>(a);
      return;
    }
    constexpr std::size_t q = N / 4;
    constexpr std::size_t step = FftIndicesPerValue<FftLane<V>>::value;
    if constexpr (N < 32) {
      // Too small to skip anything: the values from b on are cleared first.
      for (std::size_t j = 0; j < N; j += step) fftStoreCx<V>(a, j, fftBelow(fftLoadCx<V>(a, j), j, j, b));
      FftLane<V>::template complexForward<N>(a);
    } else {
      const double* table = FftLane<V>::template twiddles<N>();
      if (b <= q) {
        fftPassPrefix<V, (N >= 1024)>(table, N / 8, b, [a, b](std::size_t k, auto w) ZEFRA_FFT_INLINE_LAMBDA {
          const FftCx<V> zero = fftZeroCx<V>();
          complexForwardButterflyOf<V>(a, k, q, w, fftBelow(fftLoadCx<V>(a, k), k, k, b), zero, zero, zero);
        });
        ComplexBlockForward<V, N / 2>::run(a, b);
        ComplexBlockForward<V, N / 4>::run(fftCxAt<V>(a, N / 2), b);
        ComplexBlockForward<V, N / 4>::run(fftCxAt<V>(a, 3 * N / 4), b);
        return;
      }
      // Every butterfly runs and writes all four of its values; the smaller
      // transforms then read only values written here.
      fftPass<V, (N >= 1024)>(table, N / 8, [a, b](std::size_t k, auto w) ZEFRA_FFT_INLINE_LAMBDA {
        complexForwardButterflyOf<V>(a, k, q, w, fftBelow(fftLoadCx<V>(a, k), k, k, b),
                                     fftBelow(fftLoadCx<V>(a, k + q), k + q, k + q, b),
                                     fftBelow(fftLoadCx<V>(a, k + 2 * q), k + 2 * q, k + 2 * q, b),
                                     fftBelow(fftLoadCx<V>(a, k + 3 * q), k + 3 * q, k + 3 * q, b));
      });
      FftLane<V>::template complexForward<N / 2>(a);
      FftLane<V>::template complexForward<N / 4>(fftCxAt<V>(a, N / 2));
      FftLane<V>::template complexForward<N / 4>(fftCxAt<V>(a, 3 * N / 4));
    }
  }
};

// Real forward transform of N points (half-interleaved) of which only points
// 0 .. b-1 are read. Complex value k of the array holds points k and
// k + N/2, complex value N/4 + k points N/4 + k and 3N/4 + k.
template <class V, unsigned N>
struct RealBlockForward {
  static void run(double* a, std::size_t b) {
    if (b >= N) {
      FftLane<V>::template realForward<N>(a);
      return;
    }
    constexpr std::size_t h = N / 2;
    constexpr std::size_t step = FftIndicesPerValue<FftLane<V>>::value;
    if constexpr (N < 32) {
      for (std::size_t k = 0; k < h; k += step) fftStoreCx<V>(a, k, fftBelow(fftLoadCx<V>(a, k), k, k + h, b));
      FftLane<V>::template realForward<N>(a);
    } else {
      const double* table = FftLane<V>::template twiddles<N>();
      if (b <= N / 4) {
        fftPassPrefix<V, (N >= 1024)>(table, N / 8, b, [a, b](std::size_t k, auto w) ZEFRA_FFT_INLINE_LAMBDA {
          const V zero = FftLane<V>::splat(0.0);
          realForwardButterflyOf<V>(a, k, h, w, FftCx<V>{fftBelow(fftLoad<V>(a, 2 * k), k, b), zero},
                                    FftCx<V>{zero, zero});
        });
        RealBlockForward<V, N / 2>::run(a, b);
        ComplexBlockForward<V, N / 4>::run(fftCxAt<V>(a, N / 4), b);
        return;
      }
      fftPass<V, (N >= 1024)>(table, N / 8, [a, b](std::size_t k, auto w) ZEFRA_FFT_INLINE_LAMBDA {
        realForwardButterflyOf<V>(a, k, h, w, fftBelow(fftLoadCx<V>(a, k), k, k + h, b),
                                  fftBelow(fftLoadCx<V>(a, h / 2 + k), h / 2 + k, 3 * h / 2 + k, b));
      });
      FftLane<V>::template realForward<N / 2>(a);
      FftLane<V>::template complexForward<N / 4>(fftCxAt<V>(a, N / 4));
    }
  }
};

}  // namespace
