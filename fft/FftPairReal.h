// Two-lane real FFT: the routines of FftReal.h on two signals at once, in the
// two lanes of a pair array (layout, alignment and the bit-for-bit promise as
// in FftPairComplex.h). A real array of N values takes 2N doubles.
#pragma once

#include "fft/FftSizes.h"

template <unsigned N>  // N = 2 .. 65536
void fftPairRealForward(double* a);

// fftPairRealForward<N> of a zero-padded block: only points 0 .. points-1 may
// differ from +0 (both lanes; every other double of the array must hold +0).
// Skips the work on the zeros and gives every bit of fftPairRealForward<N>
// (FftPaddedSteps.h); points 1 .. N.
template <unsigned N>  // N = 2 .. 65536
void fftPairRealForwardPadded(double* a, unsigned points);

// The same without reading the other points at all: their doubles may hold
// anything and count as +0, so the caller need not clear them; every result
// bit is that of fftPairRealForward<N> of the block followed by +0.
template <unsigned N>  // N = 2 .. 65536
void fftPairRealForwardBlock(double* a, unsigned points);

template <unsigned N>  // N = 4 .. 65536 (the 2-point inverse is fftPairRealForward<2>)
void fftPairRealInverse(double* a);

template <unsigned N>  // N = 2 .. 65536; the second array is only read
void fftPairRealMultiply(double* first, const double* second);

template <unsigned N>  // N = 2 .. 65536: both lanes of a[0], a[1] times 1/N, all others times 2/N
void fftPairRealScale(double* a);

#define ZEFRA_FFT_DECLARE_PAIR_REAL_FORWARD(N)                         \
  extern template void fftPairRealForward<N>(double*);                 \
  extern template void fftPairRealForwardPadded<N>(double*, unsigned); \
  extern template void fftPairRealForwardBlock<N>(double*, unsigned);
#define ZEFRA_FFT_DECLARE_PAIR_REAL_INVERSE(N) extern template void fftPairRealInverse<N>(double*);
#define ZEFRA_FFT_DECLARE_PAIR_REAL_MULTIPLY(N) extern template void fftPairRealMultiply<N>(double*, const double*);
#define ZEFRA_FFT_DECLARE_PAIR_REAL_SCALE(N) extern template void fftPairRealScale<N>(double*);
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_DECLARE_PAIR_REAL_FORWARD)
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_DECLARE_PAIR_REAL_INVERSE)
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_DECLARE_PAIR_REAL_MULTIPLY)
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_DECLARE_PAIR_REAL_SCALE)
