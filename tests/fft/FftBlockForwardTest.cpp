// The forward transforms of a block that skip the work on the padding zeros
// and never read them (two-lane and AVX forms, as the linear-phase convolver
// runs them) against the full forward transform of the same form, bit for
// bit: on a zero-padded block for every size and for blocks shorter and
// longer than a quarter of the transform, with signed zeros, denormals,
// infinities and NaNs in the block (NaNs compare equal whatever their sign
// and payload, as in FftAvxTest.cpp); and with the rest of the array filled
// with garbage (NaNs, infinities, large values) instead of zeros, for block
// lengths odd and even around every quarter of the size. The AVX form is
// skipped with a message where the processor or the operating system lacks
// AVX.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "cpu/VectorForm.h"
#include "fft/FftAvxComplex.h"
#include "fft/FftAvxReal.h"
#include "tests/fft/FftTestSupport.h"

using namespace ffttest;

namespace {

// A block of `points` samples in both lanes of a pair array (half-interleaved
// layout), +0 everywhere else; with `special` the block holds values of every
// kind and ends on a negative zero and a negative denormal.
AlignedBuffer paddedBlock(unsigned n, unsigned points, uint32_t seed, bool special) {
  const std::vector<double> x = randomSignal(2 * std::size_t{points}, seed);
  const double kSpecial[] = {-0.0, std::numeric_limits<double>::denorm_min(), -4.9e-310,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::quiet_NaN(),
                             1e300};
  AlignedBuffer a(2 * std::size_t{n});
  for (unsigned j = 0; j < points; ++j) {
    const unsigned slot = j < n / 2 ? 2 * j : 2 * (j - n / 2) + 1;
    for (unsigned lane = 0; lane < 2; ++lane) {
      const std::size_t i = 2 * std::size_t{j} + lane;
      a[2 * slot + lane] = special && i % 11 == 4 ? kSpecial[(i / 11) % std::size(kSpecial)] : x[i];
    }
  }
  if (special) {
    const unsigned last = points - 1;
    const unsigned slot = last < n / 2 ? 2 * last : 2 * (last - n / 2) + 1;
    a[2 * slot] = -0.0;
    a[2 * slot + 1] = -std::numeric_limits<double>::denorm_min();
  }
  return a;
}

struct PairBlock {
  static constexpr const char* name = "two-lane";
  static constexpr unsigned first = 2;
  static bool available() { return true; }
  static void prepare(double*, unsigned) {}
  template <unsigned N>
  static void full(double* a) { fftPairRealForward<N>(a); }
  template <unsigned N>
  static void block(double* a, unsigned points) { fftPairRealForwardBlock<N>(a, points); }
};

struct AvxBlock {
  static constexpr const char* name = "AVX";
  static constexpr unsigned first = 4;
  static bool available() { return vectorFormAvailable(VectorForm::kAvx); }
  static void prepare(double* a, unsigned n) { exchangeMiddlePairs(a, n); }
  template <unsigned N>
  static void full(double* a) { fftAvxRealForward<N>(a); }
  template <unsigned N>
  static void block(double* a, unsigned points) { fftAvxRealForwardBlock<N>(a, points); }
};

template <class Form, unsigned N>
void expectBlockForwardOfPaddedBlockEqualsFullForward(bool special) {
  for (unsigned points : {1u, 2u, 3u, 5u, 8u, N / 16, N / 8 - 1, N / 8, N / 4 - 1, N / 4, N / 4 + 1, N / 2, N}) {
    if (points < 1 || points > N) continue;
    AlignedBuffer block = paddedBlock(N, points, N + points, special);
    Form::prepare(block.data(), N);
    AlignedBuffer full(block);
    Form::template full<N>(full.data());
    AlignedBuffer padded(block);
    Form::template block<N>(padded.data(), points);
    for (std::size_t i = 0; i < 2 * std::size_t{N}; ++i) {
      ASSERT_TRUE(sameBits(padded[i], full[i]) || (std::isnan(padded[i]) && std::isnan(full[i])))
          << Form::name << " N = " << N << ", " << points << " points, double " << i << ": " << padded[i] << " vs "
          << full[i];
    }
  }
}

// The block of `points` samples in a pair array whose other points hold garbage.
AlignedBuffer blockInGarbage(unsigned n, unsigned points, uint32_t seed) {
  AlignedBuffer a = paddedBlock(n, points, seed, true);
  const double kGarbage[] = {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
                             1e300, -7.25, std::numeric_limits<double>::denorm_min()};
  for (unsigned j = points; j < n; ++j) {
    const unsigned slot = j < n / 2 ? 2 * j : 2 * (j - n / 2) + 1;
    for (unsigned lane = 0; lane < 2; ++lane) a[2 * slot + lane] = kGarbage[(j + lane) % std::size(kGarbage)];
  }
  return a;
}

template <class Form, unsigned N>
void expectBlockForwardIgnoresTheRest() {
  for (unsigned points : {1u, 2u, 3u, 7u, 16u, 17u, N / 16 + 1, N / 8 - 1, N / 4 - 1, N / 4, N / 4 + 1, N / 2 - 1,
                          N / 2, N / 2 + 1, N - 1, N}) {
    if (points < 1 || points > N) continue;
    AlignedBuffer block = paddedBlock(N, points, 3 * N + points, true);
    Form::prepare(block.data(), N);
    AlignedBuffer full(block);
    Form::template full<N>(full.data());
    AlignedBuffer fromGarbage = blockInGarbage(N, points, 3 * N + points);
    Form::prepare(fromGarbage.data(), N);
    Form::template block<N>(fromGarbage.data(), points);
    for (std::size_t i = 0; i < 2 * std::size_t{N}; ++i) {
      ASSERT_TRUE(sameBits(fromGarbage[i], full[i]) || (std::isnan(fromGarbage[i]) && std::isnan(full[i])))
          << Form::name << " N = " << N << ", " << points << " points, double " << i << ": " << fromGarbage[i]
          << " vs " << full[i];
    }
  }
}

template <class Form>
class FftBlockForwardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Form::available()) GTEST_SKIP() << "this processor or operating system offers no AVX";
  }
};

struct FormNames {
  template <class Form>
  static std::string GetName(int) {
    return Form::name;
  }
};

using Forms = ::testing::Types<PairBlock, AvxBlock>;
TYPED_TEST_SUITE(FftBlockForwardTest, Forms, FormNames);

// Every size, so also every size the convolver uses (8192 .. 65536 points).
TYPED_TEST(FftBlockForwardTest, SkippingTheZerosOfAPaddedBlockKeepsEveryBitOfTheFullTransform) {
  forEachSize<TypeParam::first, 65536>([](auto size) {
    expectBlockForwardOfPaddedBlockEqualsFullForward<TypeParam, decltype(size)::value>(false);
    expectBlockForwardOfPaddedBlockEqualsFullForward<TypeParam, decltype(size)::value>(true);
  });
}

// Up to 16384 points: the larger sizes run the same steps (the first-eighth
// tables from 1024 on) and would only lengthen the emulated CI runs.
TYPED_TEST(FftBlockForwardTest, AForwardTransformOfABlockNeverReadsTheRestOfTheArray) {
  forEachSize<TypeParam::first, 16384>(
      [](auto size) { expectBlockForwardIgnoresTheRest<TypeParam, decltype(size)::value>(); });
}

}  // namespace
