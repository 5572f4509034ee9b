// The two-lane real transforms and packed-spectrum operations: the templated
// algorithms on the SSE2 pair lane type. This unit alone is compiled with SSE2
// enabled (x86 builds).
#include "fft/FftPairReal.h"

#include "fft/FftPaddedSteps.h"
#include "fft/FftPairLane.h"
#include "fft/FftRealSteps.h"

template <unsigned N>
void fftPairRealForward(double* a) {
  RealTransform<FftPairLane, N>::forward(a);
}

// points is the b of RealBlockForward, and from N on the full transform runs. For N = 64 and 10
// points, the top step runs only k < 10, the 32-point real part masks indices from 10 on, and the
// 16-point complex part clears them before its transform.
template <unsigned N>
void fftPairRealForwardBlock(double* a, unsigned points) {
  RealBlockForward<FftPairLane, N>::run(a, points);
}

template <unsigned N>
void fftPairRealInverse(double* a) {
  RealTransform<FftPairLane, N>::inverse(a);
}

template <unsigned N>
void fftPairRealMultiply(double* first, const double* second) {
  realMultiply<FftPairLane, N>(first, second);
}

// For N = 2 both doubles are multiplied by 0.5, which is 1/N.
template <unsigned N>
void fftPairRealScale(double* a) {
  realScale<FftPairLane, N>(a);
}

// Each forward size instantiates the full and the block transform together, as the header's
// declaration macro declares both.
#define ZEFRA_FFT_INSTANTIATE_PAIR_REAL_FORWARD(N) \
  template void fftPairRealForward<N>(double*);    \
  template void fftPairRealForwardBlock<N>(double*, unsigned);
#define ZEFRA_FFT_INSTANTIATE_PAIR_REAL_INVERSE(N) template void fftPairRealInverse<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_PAIR_REAL_MULTIPLY(N) template void fftPairRealMultiply<N>(double*, const double*);
#define ZEFRA_FFT_INSTANTIATE_PAIR_REAL_SCALE(N) template void fftPairRealScale<N>(double*);
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_INSTANTIATE_PAIR_REAL_FORWARD)
ZEFRA_FFT_SIZES_4_TO_65536(ZEFRA_FFT_INSTANTIATE_PAIR_REAL_INVERSE)
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_INSTANTIATE_PAIR_REAL_MULTIPLY)
ZEFRA_FFT_SIZES_2_TO_65536(ZEFRA_FFT_INSTANTIATE_PAIR_REAL_SCALE)
