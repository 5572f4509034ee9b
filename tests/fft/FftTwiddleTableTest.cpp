// The twiddle tables against cosines and sines computed in quadruple
// precision: every value within 1.2e-16 of the exact one, sqrt(1/2) exact at
// N/8, the two-lane tables the same values twice, all 16-byte aligned.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cstdint>

#include "fft/FftTwiddleTable.h"
#include "tests/fft/FftTestSupport.h"

using ffttest::forEachSize;

namespace {

// Parsed from a decimal string into __float128, so pi keeps quadruple precision; a double literal
// would already be rounded to 53 bits before any cosine is taken.
const __float128 kPi = strtoflt128("3.14159265358979323846264338327950288419716939937510", nullptr);

// The angle 2*pi*k/n is formed in quadruple precision; for k = 2, n = 16 it is pi/4.
__float128 exactCos(uint32_t k, uint32_t n) { return cosq(2 * kPi * k / n); }
__float128 exactSin(uint32_t k, uint32_t n) { return sinq(2 * kPi * k / n); }

// The double widens exactly to __float128, so the difference holds its whole error; only the final
// absolute value is rounded to double.
double distanceTo(double value, __float128 exact) {
  const __float128 d = static_cast<__float128>(value) - exact;
  return static_cast<double>(d < 0 ? -d : d);
}

bool isAligned16(const void* p) { return reinterpret_cast<uintptr_t>(p) % 16 == 0; }

// The count stays at 127 from 512 to 1024; each pair table entry takes 4 doubles where the scalar
// table takes 2.
TEST(FftTwiddleTable, EntryCountsFollowTheSize) {
  EXPECT_EQ(fftTwiddleCount<16>, 3u);
  EXPECT_EQ(fftTwiddleCount<32>, 7u);
  EXPECT_EQ(fftTwiddleCount<512>, 127u);
  EXPECT_EQ(fftTwiddleCount<1024>, 127u);
  EXPECT_EQ(fftTwiddleCount<65536>, 8191u);
  EXPECT_EQ(sizeof(fftTwiddleTable<512>.v), 127 * 2 * sizeof(double));
  EXPECT_EQ(sizeof(fftPairTwiddleTable<65536>.v), 8191 * 4 * sizeof(double));
}

TEST(FftTwiddleTable, EveryValueIsWithinTheBoundOfTheExactCosineAndSine) {
  forEachSize<16, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const double* t = fftTwiddleTable<N>.v;
    double worst = 0;
    // Entry k-1 holds cos and sin of 2*pi*k/N, starting at k = 1; for N = 16, t[0] and t[1] are
    // cos(pi/8) and sin(pi/8).
    for (uint32_t k = 1; k <= fftTwiddleCount<N>; ++k) {
      worst = std::max(worst, distanceTo(t[2 * (k - 1)], exactCos(k, N)));
      worst = std::max(worst, distanceTo(t[2 * (k - 1) + 1], exactSin(k, N)));
    }
    EXPECT_LE(worst, 1.2e-16) << "N = " << N;
  });
}

TEST(FftTwiddleTable, SqrtHalfSitsTwiceAtTheEighthOfTheCircle) {
  forEachSize<16, 512>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const double* t = fftTwiddleTable<N>.v;
    // Index N/8 - 1 is the angle pi/4, where cosine and sine are both sqrt(1/2); EXPECT_EQ demands
    // the identical double.
    EXPECT_EQ(t[2 * (N / 8 - 1)], 0.7071067811865476) << "N = " << N;
    EXPECT_EQ(t[2 * (N / 8 - 1) + 1], 0.7071067811865476) << "N = " << N;
  });
}

TEST(FftTwiddleTable, WrittenOutConstantsAreTheSixteenPointTable) {
  EXPECT_EQ(fftSqrtHalf, 0.7071067811865476);
  EXPECT_LE(distanceTo(fftSqrtHalf, sqrtq(static_cast<__float128>(0.5))),
            0x1p-54);  // within half a unit in the last place
  EXPECT_LE(distanceTo(fftCosPi8, cosq(kPi / 8)), 0x1p-54);
  EXPECT_LE(distanceTo(fftSinPi8, sinq(kPi / 8)), 0x1p-55);
  // The three 16-point entries are pi/8, pi/4 and 3pi/8; cos(3pi/8) equals sin(pi/8), so the last
  // pair mirrors the first.
  const double expected[6] = {fftCosPi8, fftSinPi8, fftSqrtHalf, fftSqrtHalf, fftSinPi8, fftCosPi8};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(fftTwiddleTable<16>.v[i], expected[i]) << i;
  }
}

TEST(FftTwiddleTable, PairTablesHoldEachScalarValueTwiceAndAllTablesAreAligned) {
  forEachSize<16, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const double* scalar = fftTwiddleTable<N>.v;
    const double* pair = fftPairTwiddleTable<N>.v;
    EXPECT_TRUE(isAligned16(scalar)) << "N = " << N;
    EXPECT_TRUE(isAligned16(pair)) << "N = " << N;
    for (uint32_t k = 0; k < fftTwiddleCount<N>; ++k) {
      // Each pair entry is cos, cos, sin, sin; ASSERT ends the size at the first mismatch instead
      // of reporting thousands.
      ASSERT_EQ(pair[4 * k], scalar[2 * k]) << "N = " << N;
      ASSERT_EQ(pair[4 * k + 1], scalar[2 * k]) << "N = " << N;
      ASSERT_EQ(pair[4 * k + 2], scalar[2 * k + 1]) << "N = " << N;
      ASSERT_EQ(pair[4 * k + 3], scalar[2 * k + 1]) << "N = " << N;
    }
  });
}

}  // namespace
