// Internal to the FFT library: the two-lane form of the templated algorithms
// (see FftLane.h) on the one two-lane type, PairLane (fft/PairLane.h). Loads
// and stores are aligned 16-byte units. Included only by the two-lane units,
// which are compiled with SSE2 enabled.
#pragma once

#include <emmintrin.h>

#include <cstddef>

#include "fft/FftForms.h"
#include "fft/FftLane.h"
#include "fft/FftTwiddleTable.h"
#include "fft/PairLane.h"

namespace {

// The FFT's name for the two-lane type.
using FftPairLane = PairLane;

template <>
struct FftLane<FftPairLane> : FftPairForm {
  static constexpr std::size_t width = 2;

  ZEFRA_FFT_INLINE static FftPairLane load(const double* p) { return {_mm_load_pd(p)}; }
  ZEFRA_FFT_INLINE static void store(double* p, FftPairLane v) { _mm_store_pd(p, v.v); }
  ZEFRA_FFT_INLINE static FftPairLane splat(double x) { return {_mm_set1_pd(x)}; }

  template <unsigned N>
  static const double* twiddles() {
    return fftPairTwiddleTable<N>.v;
  }
};

}  // namespace
