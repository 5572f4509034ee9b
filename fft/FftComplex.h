// Complex split-radix FFT on arrays of doubles, in place.
//
// A complex array of N values holds 2N doubles: real part, then imaginary part
// of each value. The forward transform computes X[k] = sum_j x[j]*exp(+2*pi*i*jk/N)
// and leaves the spectrum in split-radix order (position p holds
// X[fftOutputIndexComplex(p, N)], see FftOrder.h); the inverse uses
// exp(-2*pi*i*jk/N), reads split-radix order and writes natural order. Neither
// scales: inverse after forward gives N times the input. Spectra are multiplied
// position by position and never reordered. Nothing allocates; any thread may
// run any routine on its own arrays.
#pragma once

#include "fft/FftSizes.h"

// Forward transform, N = 2 .. 32768: natural order in, split-radix order out.
template <unsigned N>
void fftComplexForward(double* a);

// Inverse transform, N = 4 .. 32768, unscaled: split-radix order in, natural
// order out. (The 2-point inverse is fftComplexForward<2>.)
template <unsigned N>
void fftComplexInverse(double* a);

// first[k] <- first[k] * second[k] for the N complex values, N = 2 .. 8192.
// Both arrays in the same order; the second is only read.
template <unsigned N>
void fftComplexMultiply(double* first, const double* second);

// Every one of the 2N doubles times 1/N, N = 2 .. 8192.
template <unsigned N>
void fftComplexScale(double* a);

#define ZEFRA_FFT_DECLARE_COMPLEX_FORWARD(N) extern template void fftComplexForward<N>(double*);
#define ZEFRA_FFT_DECLARE_COMPLEX_INVERSE(N) extern template void fftComplexInverse<N>(double*);
#define ZEFRA_FFT_DECLARE_COMPLEX_MULTIPLY(N) extern template void fftComplexMultiply<N>(double*, const double*);
#define ZEFRA_FFT_DECLARE_COMPLEX_SCALE(N) extern template void fftComplexScale<N>(double*);
ZEFRA_FFT_SIZES_2_TO_32768(ZEFRA_FFT_DECLARE_COMPLEX_FORWARD)
ZEFRA_FFT_SIZES_4_TO_32768(ZEFRA_FFT_DECLARE_COMPLEX_INVERSE)
ZEFRA_FFT_SIZES_2_TO_8192(ZEFRA_FFT_DECLARE_COMPLEX_MULTIPLY)
ZEFRA_FFT_SIZES_2_TO_8192(ZEFRA_FFT_DECLARE_COMPLEX_SCALE)

// first[k] <- first[k] * second[k] for `count` complex values (count even, >= 2).
void fftComplexMultiplyCore(double* first, const double* second, unsigned count);
