// AVX complex FFT: the routines of FftPairComplex.h on the same two signals,
// four doubles to a register, for processors with AVX.
//
// Grouped pair array: a pair array (FftPairComplex.h) in which, within every
// four consecutive pairs, the second and the third have changed places
// (pairs 4g, 4g + 2, 4g + 1, 4g + 3 in memory). A complex array then holds,
// per two values j and j + 1, their real parts and then their imaginary parts,
// so two butterflies share each register (the exchange is its own inverse).
// Each lane of each value yields, bit for bit, what the two-lane routine
// yields for it on the ordinary pair array.
// Arrays need only 8-byte alignment (32 bytes is faster).
//
// This header needs no AVX to be included; the routines run AVX instructions,
// so callers use them only when the processor and the operating system
// support AVX.
#pragma once

#include "fft/FftSizes.h"

template <unsigned N>  // N = 2 .. 16384
void fftAvxComplexForward(double* a);

template <unsigned N>  // N = 4 .. 16384 (the 2-point inverse is fftAvxComplexForward<2>)
void fftAvxComplexInverse(double* a);

#define ZEFRA_FFT_DECLARE_AVX_COMPLEX_FORWARD(N) extern template void fftAvxComplexForward<N>(double*);
#define ZEFRA_FFT_DECLARE_AVX_COMPLEX_INVERSE(N) extern template void fftAvxComplexInverse<N>(double*);
ZEFRA_FFT_SIZES_2_TO_16384(ZEFRA_FFT_DECLARE_AVX_COMPLEX_FORWARD)
ZEFRA_FFT_SIZES_4_TO_16384(ZEFRA_FFT_DECLARE_AVX_COMPLEX_INVERSE)
