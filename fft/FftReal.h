// Real FFT on arrays of doubles, in place, built on the complex transforms of
// FftComplex.h.
//
// Time domain (half-interleaved order): an array of N doubles holds x[0..N-1]
// as a[2j] = x[j], a[2j+1] = x[j + N/2]. A block of at most N/2 samples
// followed by zeros therefore sits at the even positions.
//
// Packed real spectrum: a[0] = X[0], a[1] = X[N/2] (both real), then
// (real, imaginary) pairs at p = 2, 4, ..., N-2 holding X[fftOutputIndexReal(p, N)]
// (see FftOrder.h). Every frequency 1 .. N/2-1 is present exactly once, itself
// or as its partner N - f. Sign convention as in FftComplex.h.
//
// The inverse counts every stored value once, so inverse(forward(x)) is not a
// multiple of x; with fftRealScale<N> applied once in between (1/N on the two
// real values, 2/N on all others) the round trip is exact up to rounding, and
// forward, product, one scaling and inverse give a circular convolution.
#pragma once

#include "fft/FftSizes.h"

// Forward transform, N = 2 .. 65536: half-interleaved signal in, packed spectrum out.
template <unsigned N>
void fftRealForward(double* a);

// Inverse transform, N = 4 .. 65536, unscaled: packed spectrum in,
// half-interleaved signal out. (The 2-point inverse is fftRealForward<2>.)
template <unsigned N>
void fftRealInverse(double* a);

// first <- first * second bin by bin (two real products, then complex products),
// N = 2 .. 65536. The second array is only read.
template <unsigned N>
void fftRealMultiply(double* first, const double* second);

// a[0], a[1] times 1/N, every other double times 2/N; N = 2 .. 65536.
template <unsigned N>
void fftRealScale(double* a);

#define ZEFRA_FFT_DECLARE_REAL_FORWARD(N) extern template void fftRealForward<N>(double*);
#define ZEFRA_FFT_DECLARE_REAL_INVERSE(N) extern template void fftRealInverse<N>(double*);
#define ZEFRA_FFT_DECLARE_REAL_MULTIPLY(N) extern template void fftRealMultiply<N>(double*, const double*);
#define ZEFRA_FFT_DECLARE_REAL_SCALE(N) extern template void fftRealScale<N>(double*);
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_DECLARE_REAL_FORWARD)
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_DECLARE_REAL_INVERSE)
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_DECLARE_REAL_MULTIPLY)
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_DECLARE_REAL_SCALE)
