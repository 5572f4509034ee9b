// The real transforms of the linear-phase kernels' block convolution, chosen
// at run time by the FFT half size H (transforms of 2H points): one-lane
// arrays of 2H doubles, or pair arrays of 2H pairs (both channel sets, lane 0
// the second set, lane 1 the first). Each answers false and touches nothing
// when H is not one of 4096, 8192, 16384 or 32768.
//
// The AVX forms take the pair array grouped (fft/FftAvxComplex.h) and
// multiply by the two-lane spectrum as it is; they give the pair forms' bits.
// The pair forms run SSE2 instructions inside the FFT library, the AVX forms
// AVX instructions (callers check the processor and system); this header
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
// The same for a block of `points` samples (as fftForwardAvxBlock below).
bool fftForwardPairBlock(int32_t halfSize, double* a, int32_t points);
bool fftMultiplyPair(int32_t halfSize, double* first, const double* spectrum);
bool fftInversePair(int32_t halfSize, double* a);

bool fftForwardAvx(int32_t halfSize, double* grouped);
// The same for a block of `points` samples: the doubles of the other points
// are never read (the convolver leaves them as the last inverse left them)
// and count as +0; the work on those zeros is skipped; the result bits are
// fftForwardAvx's of the block followed by +0. points outside 1..2H: the full
// transform of the array as it is.
bool fftForwardAvxBlock(int32_t halfSize, double* grouped, int32_t points);
bool fftMultiplyAvx(int32_t halfSize, double* grouped, const double* spectrumPair);
bool fftInverseAvx(int32_t halfSize, double* grouped);
