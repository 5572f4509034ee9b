// The scalar complex transforms: the templated algorithms on lane type double.
#include "fft/FftComplex.h"

#include "fft/FftComplexSteps.h"
#include "fft/FftScalarLane.h"

template <unsigned N>
void fftComplexForward(double* a) {
  ComplexTransform<double, N>::forward(a);
}

template <unsigned N>
void fftComplexInverse(double* a) {
  ComplexTransform<double, N>::inverse(a);
}

void fftComplexMultiplyCore(double* first, const double* second, unsigned count) {
  complexMultiplyCore<double>(first, second, count);
}

#define ZEFRA_FFT_INSTANTIATE_COMPLEX_FORWARD(N) template void fftComplexForward<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_COMPLEX_INVERSE(N) template void fftComplexInverse<N>(double*);
ZEFRA_FFT_SIZES_2_TO_32768(ZEFRA_FFT_INSTANTIATE_COMPLEX_FORWARD)
ZEFRA_FFT_SIZES_4_TO_32768(ZEFRA_FFT_INSTANTIATE_COMPLEX_INVERSE)
