// The scalar complex transforms: the templated algorithms on lane type double.
#include "fft/FftComplex.h"

#include "fft/FftComplexSteps.h"
#include "fft/FftScalarLane.h"

// The complex transform comes from ComplexTransform<double, N>: sizes up to 16 are written out
// whole, and larger sizes run one split-radix step before calling the smaller transforms.
template <unsigned N>
void fftComplexForward(double* a) {
  ComplexTransform<double, N>::forward(a);
}

template <unsigned N>
void fftComplexInverse(double* a) {
  ComplexTransform<double, N>::inverse(a);
}

template <unsigned N>
void fftComplexMultiply(double* first, const double* second) {
  complexMultiply<double, N>(first, second);
}

// With N = 4, each double is multiplied by splat(1.0 / 4) = 0.25, which removes the factor N left
// by an inverse after a forward.
template <unsigned N>
void fftComplexScale(double* a) {
  complexScale<double, N>(a);
}

// count must be even, because each loop pass multiplies values k and k + 1 together.
void fftComplexMultiplyCore(double* first, const double* second, unsigned count) {
  complexMultiplyCore<double>(first, second, count);
}

#define ZEFRA_FFT_INSTANTIATE_COMPLEX_FORWARD(N) template void fftComplexForward<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_COMPLEX_INVERSE(N) template void fftComplexInverse<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_COMPLEX_MULTIPLY(N) template void fftComplexMultiply<N>(double*, const double*);
#define ZEFRA_FFT_INSTANTIATE_COMPLEX_SCALE(N) template void fftComplexScale<N>(double*);
// Each size list here matches the extern template declarations in FftComplex.h, so other units
// link to these definitions.
ZEFRA_FFT_SIZES_2_TO_32768(ZEFRA_FFT_INSTANTIATE_COMPLEX_FORWARD)
ZEFRA_FFT_SIZES_4_TO_32768(ZEFRA_FFT_INSTANTIATE_COMPLEX_INVERSE)
ZEFRA_FFT_SIZES_2_TO_8192(ZEFRA_FFT_INSTANTIATE_COMPLEX_MULTIPLY)
ZEFRA_FFT_SIZES_2_TO_8192(ZEFRA_FFT_INSTANTIATE_COMPLEX_SCALE)
