// AVX real FFT: the routines of FftPairReal.h on grouped pair arrays (see
// FftAvxComplex.h), bit for bit what the two-lane routines give on the
// ordinary pair arrays. A real array of N values takes 2N doubles.
#pragma once

#include "fft/FftSizes.h"


template <unsigned N>  // N = 4 .. 65536
void fftAvxRealForward(double* a);

template <unsigned N>  // N = 4 .. 65536
void fftAvxRealInverse(double* a);

// fftAvxRealForward<N> of a block of `points` points (1 .. N, both lanes)
// without reading the other points at all: their doubles may hold anything
// and count as +0, so the caller need not clear them. Skips the work on those
// zeros (FftPaddedSteps.h); every result bit is that of fftAvxRealForward<N>
// of the block followed by +0.
template <unsigned N>  // N = 4 .. 65536
void fftAvxRealForwardBlock(double* a, unsigned points);

// first <- first * second bin by bin, with the first array grouped and the
// second an ordinary pair array (a spectrum kept for the two-lane form serves
// the AVX form unchanged); the second is only read.
template <unsigned N>  // N = 4 .. 65536
void fftAvxRealMultiplyByPairs(double* first, const double* secondPairs);

#define ZEFRA_FFT_DECLARE_AVX_REAL_FORWARD(N)         \
  extern template void fftAvxRealForward<N>(double*); \
  extern template void fftAvxRealForwardBlock<N>(double*, unsigned);
#define ZEFRA_FFT_DECLARE_AVX_REAL_INVERSE(N) extern template void fftAvxRealInverse<N>(double*);
#define ZEFRA_FFT_DECLARE_AVX_REAL_MULTIPLY(N) extern template void fftAvxRealMultiplyByPairs<N>(double*, const double*);
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_DECLARE_AVX_REAL_FORWARD)
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_DECLARE_AVX_REAL_INVERSE)
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_DECLARE_AVX_REAL_MULTIPLY)
