// The order rules of complex and packed real spectra and their inverses
// (locating a frequency), for every size the library serves.
#include <gtest/gtest.h>

#include <vector>

#include "fft/FftOrder.h"

namespace {

std::vector<uint32_t> complexOrder(uint32_t n) {
  std::vector<uint32_t> order;
  for (uint32_t p = 0; p < n; ++p) {
    order.push_back(fftOutputIndexComplex(p, n));
  }
  return order;
}

std::vector<uint32_t> realOrder(uint32_t n) {
  std::vector<uint32_t> order;
  for (uint32_t p = 0; p < n; ++p) {
    order.push_back(fftOutputIndexReal(p, n));
  }
  return order;
}

TEST(FftOrder, ComplexOrderOfEightAndSixteenPoints) {
  EXPECT_EQ(complexOrder(2), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(complexOrder(4), (std::vector<uint32_t>{0, 2, 1, 3}));
  EXPECT_EQ(complexOrder(8), (std::vector<uint32_t>{0, 4, 2, 6, 1, 5, 7, 3}));
  EXPECT_EQ(complexOrder(16), (std::vector<uint32_t>{0, 8, 4, 12, 2, 10, 14, 6, 1, 9, 5, 13, 15, 7, 3, 11}));
}

TEST(FftOrder, RealOrderOfEightAndSixteenPoints) {
  EXPECT_EQ(realOrder(2), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(realOrder(8), (std::vector<uint32_t>{0, 4, 2, 2, 1, 1, 5, 5}));
  EXPECT_EQ(realOrder(16), (std::vector<uint32_t>{0, 8, 4, 4, 2, 2, 10, 10, 1, 1, 9, 9, 5, 5, 13, 13}));
}

TEST(FftOrder, ComplexOrderIsAPermutationInItsThreeBlocksAndLocatingInvertsIt) {
  for (uint32_t n = 2; n <= 65536; n *= 2) {
    std::vector<bool> seen(n, false);
    for (uint32_t p = 0; p < n; ++p) {
      const uint32_t f = fftOutputIndexComplex(p, n);
      ASSERT_LT(f, n) << "n = " << n;
      ASSERT_FALSE(seen[f]) << "n = " << n << ", f = " << f;
      seen[f] = true;
      if (n >= 4) {
        // Even frequencies first, then 4m + 1, then 4m - 1.
        const uint32_t expectedResidue = p < n / 2 ? f % 2 : f % 4;
        ASSERT_EQ(expectedResidue, p < n / 2 ? 0u : p < 3 * n / 4 ? 1u : 3u) << "n = " << n << ", p = " << p;
      }
      ASSERT_EQ(fftPositionComplex(f, n), p) << "n = " << n;
    }
  }
}

TEST(FftOrder, RealOrderHoldsEveryFrequencyOnceAndLocatingFindsItOrItsPartner) {
  for (uint32_t n = 2; n <= 65536; n *= 2) {
    // Positions 0 and 1 hold 0 and n/2; each pair a frequency f or its partner n - f.
    std::vector<int> count(n / 2 + 1, 0);
    ++count[fftOutputIndexReal(0, n)];
    ++count[fftOutputIndexReal(1, n)];
    for (uint32_t p = 2; p < n; p += 2) {
      const uint32_t f = fftOutputIndexReal(p, n);
      ASSERT_EQ(fftOutputIndexReal(p + 1, n), f) << "n = " << n;
      ASSERT_TRUE(f > 0 && f < n && f != n / 2) << "n = " << n << ", f = " << f;
      ++count[f < n / 2 ? f : n - f];
    }
    for (uint32_t f = 0; f <= n / 2; ++f) {
      ASSERT_EQ(count[f], 1) << "n = " << n << ", f = " << f;
    }
    EXPECT_EQ(fftOutputIndexReal(0, n), 0u);
    EXPECT_EQ(fftOutputIndexReal(1, n), n / 2);

    for (uint32_t f = 0; f < n; ++f) {
      const FftRealPosition where = fftPositionReal(f, n);
      const uint32_t stored = fftOutputIndexReal(where.position, n);
      if (f == 0 || f == n / 2) {
        ASSERT_EQ(where.position, f == 0 ? 0u : 1u) << "n = " << n;
        ASSERT_FALSE(where.conjugate);
      } else {
        ASSERT_EQ(where.position % 2, 0u) << "n = " << n << ", f = " << f;
        ASSERT_EQ(stored, where.conjugate ? n - f : f) << "n = " << n << ", f = " << f;
      }
    }
  }
}

TEST(FftOrder, LocatingTakesFrequenciesModuloTheSize) {
  EXPECT_EQ(fftPositionComplex(16 + 3, 16), fftPositionComplex(3, 16));
  EXPECT_EQ(fftPositionReal(16 + 5, 16).position, fftPositionReal(5, 16).position);
  // The worked cases of the rule: frequency 3 of 8 points sits at position 7,
  // frequency 3 of a real 8-point spectrum is the conjugate of the pair holding 5.
  EXPECT_EQ(fftPositionComplex(3, 8), 7u);
  EXPECT_EQ(fftPositionReal(3, 8).position, 6u);
  EXPECT_TRUE(fftPositionReal(3, 8).conjugate);
}

}  // namespace
