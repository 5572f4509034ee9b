// The real transforms of the linear-phase kernels' block convolution, chosen
// at run time by the FFT half size H (transforms of 2H points): one-lane
// arrays of 2H doubles, or pair arrays of 2H pairs (both channel sets, lane 0
// the second set, lane 1 the first). Each answers false and touches nothing
// when H is not one of 4096, 8192, 16384 or 32768.
//
// The pair forms run SSE2 instructions inside the FFT library; this header
// and its unit need no SSE2, and x86 callers use the pair forms only where
// SSE2 is usable.
#pragma once

#include <cstdint>

bool convolutionSizeServed(int32_t halfSize);

// Forward real transform in place: half-interleaved signal in, packed spectrum out.
bool fftForward(int32_t halfSize, double* a);
// first <- first * spectrum, bin by bin; spectrum is only read.
bool fftMultiply(int32_t halfSize, double* first, const double* spectrum);
// Unscaled inverse real transform in place.
bool fftInverse(int32_t halfSize, double* a);

bool fftForwardPair(int32_t halfSize, double* a);
bool fftMultiplyPair(int32_t halfSize, double* first, const double* spectrum);
bool fftInversePair(int32_t halfSize, double* a);
