// The two-lane complex transforms: the templated algorithms on the SSE2 pair
// lane type. This unit alone is compiled with SSE2 enabled (x86 builds).
#include "fft/FftPairComplex.h"

#include "fft/FftComplexSteps.h"
#include "fft/FftPairLane.h"

// Each routine runs the shared template on the pair lane, whose loads and stores are aligned
// 16-byte units, so every array passed here must start on a 16-byte boundary.
template <unsigned N>
void fftPairComplexForward(double* a) {
  ComplexTransform<FftPairLane, N>::forward(a);
}

template <unsigned N>
void fftPairComplexInverse(double* a) {
  ComplexTransform<FftPairLane, N>::inverse(a);
}

template <unsigned N>
void fftPairComplexMultiply(double* first, const double* second) {
  complexMultiply<FftPairLane, N>(first, second);
}

template <unsigned N>
void fftPairComplexScale(double* a) {
  complexScale<FftPairLane, N>(a);
}

void fftPairComplexMultiplyCore(double* first, const double* second, unsigned count) {
  complexMultiplyCore<FftPairLane>(first, second, count);
}

#define ZEFRA_FFT_INSTANTIATE_PAIR_COMPLEX_FORWARD(N) template void fftPairComplexForward<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_PAIR_COMPLEX_INVERSE(N) template void fftPairComplexInverse<N>(double*);
#define ZEFRA_FFT_INSTANTIATE_PAIR_COMPLEX_MULTIPLY(N) template void fftPairComplexMultiply<N>(double*, const double*);
#define ZEFRA_FFT_INSTANTIATE_PAIR_COMPLEX_SCALE(N) template void fftPairComplexScale<N>(double*);
// These are explicit instantiation definitions matching the header's extern declarations, size
// list for size list: other units link to these SSE2-built copies instead of instantiating their
// own, so a size added to one list must also be added to the other.
ZEFRA_FFT_SIZES_2_TO_16384(ZEFRA_FFT_INSTANTIATE_PAIR_COMPLEX_FORWARD)
ZEFRA_FFT_SIZES_4_TO_16384(ZEFRA_FFT_INSTANTIATE_PAIR_COMPLEX_INVERSE)
ZEFRA_FFT_SIZES_2_TO_8192(ZEFRA_FFT_INSTANTIATE_PAIR_COMPLEX_MULTIPLY)
ZEFRA_FFT_SIZES_2_TO_8192(ZEFRA_FFT_INSTANTIATE_PAIR_COMPLEX_SCALE)
