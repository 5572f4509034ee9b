// Two-lane real FFT: the routines of FftReal.h on two signals at once, in the
// two lanes of a pair array (layout, alignment and the bit-for-bit promise as
// in FftPairComplex.h). A real array of N values takes 2N doubles.
#pragma once

#include "fft/FftSizes.h"

template <unsigned N>  // N = 2 .. 65536
void fftPairRealForward(double* a);

// fftPairRealForward<N> of a block of `points` points (1 .. N, both lanes)
// without reading the other points at all: their doubles may hold anything
// and count as +0, so the caller need not clear them. Skips the work on those
// zeros (FftPaddedSteps.h); every result bit is that of fftPairRealForward<N>
// of the block followed by +0.
template <unsigned N>  // N = 2 .. 65536
void fftPairRealForwardBlock(double* a, unsigned points);

template <unsigned N>  // N = 4 .. 65536 (the 2-point inverse is fftPairRealForward<2>)
void fftPairRealInverse(double* a);

template <unsigned N>  // N = 2 .. 65536; the second array is only read
void fftPairRealMultiply(double* first, const double* second);

template <unsigned N>  // N = 2 .. 65536: both lanes of a[0], a[1] times 1/N, all others times 2/N
void fftPairRealScale(double* a);

#define ZEFRA_FFT_DECLARE_PAIR_REAL_FORWARD(N)         \
  extern template void fftPairRealForward<N>(double*); \
  extern template void fftPairRealForwardBlock<N>(double*, unsigned);
#define ZEFRA_FFT_DECLARE_PAIR_REAL_INVERSE(N) extern template void fftPairRealInverse<N>(double*);
#define ZEFRA_FFT_DECLARE_PAIR_REAL_MULTIPLY(N) extern template void fftPairRealMultiply<N>(double*, const double*);
#define ZEFRA_FFT_DECLARE_PAIR_REAL_SCALE(N) extern template void fftPairRealScale<N>(double*);
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_DECLARE_PAIR_REAL_FORWARD)
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_DECLARE_PAIR_REAL_INVERSE)
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_DECLARE_PAIR_REAL_MULTIPLY)
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_DECLARE_PAIR_REAL_SCALE)
