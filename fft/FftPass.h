// Internal to the FFT library: where the twiddle of each index k of a step of
// size N comes from, shared by the complex and the real steps (both forms).
// `step(k, w)` runs the butterfly of index k with twiddle w; n8 = N/8, so k
// runs over 0 .. N/4 - 1. Each iteration handles k and its mirror N/4 - k.
// Internal linkage (see FftLane.h).
#pragma once

#include <cstddef>

#include "fft/FftLane.h"

namespace {

// Sizes 32 .. 512: k = 0 multiplies nothing; every other k, N/8 included (whose
// entry holds sqrt(1/2) twice), reads entry k and takes the general product.
template <class V, class Step>
inline void fftTablePass(const double* table, std::size_t n8, Step step) {
  const std::size_t q = 2 * n8;
  step(0, FftUnitTwiddle{});
  step(n8, fftTableEntry<V>(table, n8));
  for (std::size_t k = 1; k < n8; ++k) {
    step(k, fftTableEntry<V>(table, k));
    step(q - k, fftTableEntry<V>(table, q - k));
  }
}

// Sizes from 1024, whose table holds only the first eighth of the circle:
// k < N/8 reads entry k, k = N/8 is the sqrt(1/2) case and never touches the
// table, k > N/8 reads entry N/4 - k with cosine and sine exchanged. A mirrored
// pair shares one table read.
template <class V, class Step>
inline void fftEighthTablePass(const double* table, std::size_t n8, Step step) {
  const std::size_t q = 2 * n8;
  step(0, FftUnitTwiddle{});
  step(n8, fftSqrtHalfW<V>());
  for (std::size_t k = 1; k < n8; ++k) {
    const FftTwiddle<V> w = fftTableEntry<V>(table, k);
    step(k, w);
    step(q - k, fftExchanged(w));
  }
}

// The step of a size's own kind: the full table up to 512 points, the first
// eighth of the circle from 1024 on. Lane types of two indices walk the
// neighbouring pairs k, k + 1 with the same twiddles (FftAvxLane.h).
template <class V, bool EighthTable, class Step>
inline void fftPass(const double* table, std::size_t n8, Step step) {
  if constexpr (fftTwoIndices<V>) {
    FftLane<V>::template pass<EighthTable>(table, n8, step);
  } else if constexpr (EighthTable) {
    fftEighthTablePass<V>(table, n8, step);
  } else {
    fftTablePass<V>(table, n8, step);
  }
}

// The first `end` indices of the step (1 <= end <= N/4), each with its own
// twiddle as above: for transforms whose later butterflies see only zeros.
template <class V, bool EighthTable, class Step>
inline void fftPassPrefix(const double* table, std::size_t n8, std::size_t end, Step step) {
  if constexpr (fftTwoIndices<V>) {
    FftLane<V>::template pass<EighthTable>(table, n8, step, end);
  } else {
    const std::size_t q = 2 * n8;
    step(0, FftUnitTwiddle{});
    for (std::size_t k = 1; k < end; ++k) {
      if constexpr (!EighthTable) {
        step(k, fftTableEntry<V>(table, k));
      } else if (k < n8) {
        step(k, fftTableEntry<V>(table, k));
      } else if (k == n8) {
        step(k, fftSqrtHalfW<V>());
      } else {
        step(k, fftExchanged(fftTableEntry<V>(table, q - k)));
      }
    }
  }
}

}  // namespace
