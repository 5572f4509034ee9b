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

template <unsigned N>
void fftAvxComplexMultiply(double* first, const double* second) {
  complexMultiply<FftAvxLane, N>(first, second);
}

template <unsigned N>
void fftAvxComplexScale(double* a) {
  complexScale<FftAvxLane, N>(a);
}

void fftAvxComplexMultiplyCore(double* first, const double* second, unsigned count) {
  complexMultiplyCore<FftAvxLane>(first, second, count);
}

#define ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_FORWARD(N) template void fftAvxComplexForward<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_INVERSE(N) template void fftAvxComplexInverse<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_MULTIPLY(N) template void fftAvxComplexMultiply<N>(double*, const double*);
#define ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_SCALE(N) template void fftAvxComplexScale<N>(double*);
ZEFRA_FFT_SIZES_2_TO_16384(ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_FORWARD)
ZEFRA_FFT_SIZES_4_TO_16384(ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_INVERSE)
ZEFRA_FFT_SIZES_2_TO_8192(ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_MULTIPLY)
ZEFRA_FFT_SIZES_2_TO_8192(ZEFRA_FFT_INSTANTIATE_AVX_COMPLEX_SCALE)
