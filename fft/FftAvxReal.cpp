// The AVX real transforms and packed-spectrum operations: the templated
// algorithms on the AVX lane type. This unit alone (with FftAvxComplex.cpp) is
// compiled with AVX enabled.
#include "fft/FftAvxReal.h"

#include "fft/FftAvxSteps.h"
#include "fft/FftPaddedSteps.h"

template <unsigned N>
void fftAvxRealForward(double* a) {
  RealTransform<FftAvxLane, N>::forward(a);
}

template <unsigned N>
void fftAvxRealForwardBlock(double* a, unsigned points) {
  RealBlockForward<FftAvxLane, N>::run(a, points);
}

template <unsigned N>
void fftAvxRealInverse(double* a) {
  RealTransform<FftAvxLane, N>::inverse(a);
}

// The two real products and the pair at doubles 2-3 from one lane value each
// (blended), then two complex products per lane value; the second operand read
// from an ordinary pair array. The same arithmetic as realMultiplyCore.
template <unsigned N>
void fftAvxRealMultiplyByPairs(double* first, const double* secondPairs) {
  using L = FftLane<FftAvxLane>;
  const FftAvxCx a = fftLoadCx<FftAvxLane>(first, 0);
  const FftAvxCx b = L::loadCxFromPairs(secondPairs);
  const FftAvxCx product = complexProduct(a, b);
  fftStoreCx<FftAvxLane>(first, 0, {L::blendHigh(a.re * b.re, product.re), L::blendHigh(a.im * b.im, product.im)});
  for (std::size_t k = 2; k < N / 2; k += 2) {
    fftStoreCx<FftAvxLane>(first, k,
                           complexProduct(fftLoadCx<FftAvxLane>(first, k), L::loadCxFromPairs(secondPairs + 4 * k)));
  }
}

#define ZEFRA_FFT_INSTANTIATE_AVX_REAL_FORWARD(N) \
  template void fftAvxRealForward<N>(double*);    \
  template void fftAvxRealForwardBlock<N>(double*, unsigned);
#define ZEFRA_FFT_INSTANTIATE_AVX_REAL_INVERSE(N) template void fftAvxRealInverse<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_AVX_REAL_MULTIPLY(N) template void fftAvxRealMultiplyByPairs<N>(double*, const double*);
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_INSTANTIATE_AVX_REAL_FORWARD)
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_INSTANTIATE_AVX_REAL_INVERSE)
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_INSTANTIATE_AVX_REAL_MULTIPLY)
