// Two-lane complex FFT: the routines of FftComplex.h on two independent
// signals at once, one in each lane of a pair array.
//
// Pair array: the two lanes' arrays interleaved double by double (double 2m + L
// is double m of lane L), beginning on a 16-byte boundary. A complex value takes
// four doubles (re lane 0, re lane 1, im lane 0, im lane 1). Each lane keeps the
// layouts and orders of the scalar routines and yields, bit for bit, what the
// scalar twin yields on that lane alone (on x86 builds, where the scalar form
// may run on the x87 unit, up to its rounding). No operation combines lanes.
//
// This header needs no SSE2 to be included; the routines themselves run SSE2
// instructions, so x86 callers use them only when the processor has SSE2.
#pragma once

#include "fft/FftSizes.h"

template <unsigned N>  // N = 2 .. 16384
void fftPairComplexForward(double* a);

template <unsigned N>  // N = 4 .. 16384 (the 2-point inverse is fftPairComplexForward<2>)
void fftPairComplexInverse(double* a);

template <unsigned N>  // N = 2 .. 8192; the second array is only read
void fftPairComplexMultiply(double* first, const double* second);

template <unsigned N>  // N = 2 .. 8192: every double times 1/N
void fftPairComplexScale(double* a);

#define ZEFRA_FFT_DECLARE_PAIR_COMPLEX_FORWARD(N) extern template void fftPairComplexForward<N>(double*);
#define ZEFRA_FFT_DECLARE_PAIR_COMPLEX_INVERSE(N) extern template void fftPairComplexInverse<N>(double*);
#define ZEFRA_FFT_DECLARE_PAIR_COMPLEX_MULTIPLY(N) \
  extern template void fftPairComplexMultiply<N>(double*, const double*);
#define ZEFRA_FFT_DECLARE_PAIR_COMPLEX_SCALE(N) extern template void fftPairComplexScale<N>(double*);
ZEFRA_FFT_SIZES_2_TO_16384(ZEFRA_FFT_DECLARE_PAIR_COMPLEX_FORWARD)
ZEFRA_FFT_SIZES_4_TO_16384(ZEFRA_FFT_DECLARE_PAIR_COMPLEX_INVERSE)
ZEFRA_FFT_SIZES_2_TO_8192(ZEFRA_FFT_DECLARE_PAIR_COMPLEX_MULTIPLY)
ZEFRA_FFT_SIZES_2_TO_8192(ZEFRA_FFT_DECLARE_PAIR_COMPLEX_SCALE)

// Product core as in FftComplex.h, on pair arrays; count is in complex values.
void fftPairComplexMultiplyCore(double* first, const double* second, unsigned count);
