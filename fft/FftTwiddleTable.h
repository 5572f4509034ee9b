// Twiddle tables shared by every transform of the FFT library, scalar and
// two-lane.
//
// fftTwiddleTable<N> (N = 16, 32, ..., 65536): entry k = 1, 2, ... holds
// cos(2*pi*k/N) and sin(2*pi*k/N), cosine first, at v[2(k-1)] and v[2(k-1)+1].
// Sizes up to 512 hold the quarter circle minus its ends (N/4 - 1 entries; the
// entry k = N/8 holds sqrt(1/2) twice); from 1024 on only the first eighth is
// stored (N/8 - 1 entries) and the steps read it backwards, cosine and sine
// exchanged, for the second eighth.
//
// fftPairTwiddleTable<N> holds the same entries for the two-lane and AVX
// transforms, each value twice: v[4(k-1) .. 4(k-1)+3] = (cos, cos, sin, sin).
//
// Every value is the correctly rounded cosine or sine; the tables are constant
// data derived at compile time from one committed quarter-circle array, so all
// builds carry the same bits. All tables begin on a 16-byte boundary.
#pragma once

#include "fft/FftSizes.h"

// Number of entries of the twiddle table of size N.
template <unsigned N>
inline constexpr unsigned fftTwiddleCount = N <= 512 ? N / 4 - 1 : N / 8 - 1;

template <unsigned N>
struct FftTwiddles {
  static_assert(N >= 16 && N <= 65536 && (N & (N - 1)) == 0, "twiddle tables exist for 16 .. 65536 points");
  alignas(16) double v[2 * fftTwiddleCount<N>];
};

template <unsigned N>
struct FftPairTwiddles {
  static_assert(N >= 16 && N <= 65536 && (N & (N - 1)) == 0, "twiddle tables exist for 16 .. 65536 points");
  alignas(32) double v[4 * fftTwiddleCount<N>];  // 32: every entry one aligned AVX load
};

// Storage of the tables (defined once, in FftTwiddleTable.cpp).
template <unsigned N>
struct FftTwiddleStorage {
  static const FftTwiddles<N> scalar;
  static const FftPairTwiddles<N> pair;
};

#define ZEFRA_FFT_DECLARE_TWIDDLE_STORAGE(N) extern template struct FftTwiddleStorage<N>;
ZEFRA_FFT_SIZES_16_TO_65536(ZEFRA_FFT_DECLARE_TWIDDLE_STORAGE)

template <unsigned N>
inline constexpr const FftTwiddles<N>& fftTwiddleTable = FftTwiddleStorage<N>::scalar;

template <unsigned N>
inline constexpr const FftPairTwiddles<N>& fftPairTwiddleTable = FftTwiddleStorage<N>::pair;

// The constants of the written-out 8- and 16-point steps (also the three
// values of the 16-point table): sqrt(1/2), cos(pi/8) and sin(pi/8), each the
// correctly rounded double.
inline constexpr double fftSqrtHalf = 0.7071067811865476;
inline constexpr double fftCosPi8 = 0.9238795325112867;
inline constexpr double fftSinPi8 = 0.3826834323650898;
