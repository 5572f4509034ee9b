// The scalar real transforms and packed-spectrum operations: the templated
// algorithms on lane type double.
#include "fft/FftReal.h"

#include "fft/FftRealSteps.h"
#include "fft/FftScalarLane.h"

// Sizes 2 to 16 are written out whole; from 32 on, one real step runs, then the N/2-point real and
// N/4-point complex transforms.
template <unsigned N>
void fftRealForward(double* a) {
  RealTransform<double, N>::forward(a);
}

template <unsigned N>
void fftRealInverse(double* a) {
  RealTransform<double, N>::inverse(a);
}

// Below 8 points the products are written out: N = 2 has only the two real values, and N = 4 adds
// one complex pair.
template <unsigned N>
void fftRealMultiply(double* first, const double* second) {
  realMultiply<double, N>(first, second);
}

template <unsigned N>
void fftRealScale(double* a) {
  realScale<double, N>(a);
}

#define ZEFRA_FFT_INSTANTIATE_REAL_FORWARD(N) template void fftRealForward<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_REAL_INVERSE(N) template void fftRealInverse<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_REAL_MULTIPLY(N) template void fftRealMultiply<N>(double*, const double*);
#define ZEFRA_FFT_INSTANTIATE_REAL_SCALE(N) template void fftRealScale<N>(double*);
// These definitions pair with the extern declarations of FftReal.h over the same size lists.
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_INSTANTIATE_REAL_FORWARD)
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_INSTANTIATE_REAL_INVERSE)
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_INSTANTIATE_REAL_MULTIPLY)
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_INSTANTIATE_REAL_SCALE)
