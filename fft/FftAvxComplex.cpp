// The AVX complex transforms: the templated algorithms on the AVX lane type.
// This unit alone (with FftAvxReal.cpp) is compiled with AVX enabled.
#include "fft/FftAvxComplex.h"

#include "fft/FftAvxSteps.h"

template <unsigned N>
void fftAvxComplexForward(double* a) {
  ComplexTransform<FftAvxLane, N>::forward(a);
}

template <unsigned N>
void fftAvxComplexInverse(double* a) {
  ComplexTransform<FftAvxLane, N>::inverse(a);
}

#define ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_FORWARD(N) template void fftAvxComplexForward<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_INVERSE(N) template void fftAvxComplexInverse<N>(double*);
ZEFRA_FFT_SIZES_2_TO_16384(ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_FORWARD)
ZEFRA_FFT_SIZES_4_TO_16384(ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_INVERSE)
