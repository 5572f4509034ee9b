// The AVX routines against the two-lane routines they stand in for: on the
// same pair of signals (brought into the grouped layout and back) every double
// comes out with the same bits, for every size of every family, with ordinary
// signals and with signed zeros, denormals, infinities and NaNs among them.
// NaNs compare equal whatever their sign and payload: which of two NaN
// operands an instruction passes on is not fixed by the source (the compiler
// may swap the operands of a sum or product), so neither form promises it.
// Skipped with a message where the processor or the operating system lacks AVX.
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

// One family: sizes, doubles per pair array, the two-lane routine and its AVX
// twin. secondGrouped: whether the AVX routine reads its second array grouped.
template <unsigned First, unsigned Last, bool Complex, bool SecondGrouped = true>
struct Family {
  static constexpr unsigned first = First;
  static constexpr unsigned last = Last;
  static constexpr bool secondGrouped = SecondGrouped;
  static constexpr std::size_t pairs(unsigned n) { return Complex ? 2 * std::size_t{n} : n; }
};

struct ComplexForward : Family<2, 16384, true> {
  static constexpr const char* name = "ComplexForward";
  template <unsigned N>
  static void pair(double* a, const double*) { fftPairComplexForward<N>(a); }
  template <unsigned N>
  static void avx(double* a, const double*) { fftAvxComplexForward<N>(a); }
};
struct ComplexInverse : Family<4, 16384, true> {
  static constexpr const char* name = "ComplexInverse";
  template <unsigned N>
  static void pair(double* a, const double*) { fftPairComplexInverse<N>(a); }
  template <unsigned N>
  static void avx(double* a, const double*) { fftAvxComplexInverse<N>(a); }
};
struct RealForward : Family<4, 65536, false> {
  static constexpr const char* name = "RealForward";
  template <unsigned N>
  static void pair(double* a, const double*) { fftPairRealForward<N>(a); }
  template <unsigned N>
  static void avx(double* a, const double*) { fftAvxRealForward<N>(a); }
};
struct RealInverse : Family<4, 65536, false> {
  static constexpr const char* name = "RealInverse";
  template <unsigned N>
  static void pair(double* a, const double*) { fftPairRealInverse<N>(a); }
  template <unsigned N>
  static void avx(double* a, const double*) { fftAvxRealInverse<N>(a); }
};
struct RealMultiplyByPairs : Family<4, 65536, false, false> {
  static constexpr const char* name = "RealMultiplyByPairs";
  template <unsigned N>
  static void pair(double* a, const double* b) { fftPairRealMultiply<N>(a, b); }
  template <unsigned N>
  static void avx(double* a, const double* b) { fftAvxRealMultiplyByPairs<N>(a, b); }
};

struct FamilyNames {
  template <class F>
  static std::string GetName(int) {
    return F::name;
  }
};

template <class F>
class FftAvxTwinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vectorFormAvailable(VectorForm::kAvx)) GTEST_SKIP() << "this processor or operating system offers no AVX";
  }
};

using Families = ::testing::Types<ComplexForward, ComplexInverse, RealForward, RealInverse, RealMultiplyByPairs>;
TYPED_TEST_SUITE(FftAvxTwinTest, Families, FamilyNames);

// A random pair array; with `special`, every 13th double is one of the values
// where arithmetic differs most easily (signed zeros, denormals, infinities,
// NaNs of either sign, huge values).
AlignedBuffer pairArray(std::size_t doubles, uint32_t seed, bool special) {
  const std::vector<double> x = randomSignal(doubles, seed);
  AlignedBuffer a(doubles);
  const double kSpecial[] = {-0.0,
                             0.0,
                             std::numeric_limits<double>::denorm_min(),
                             -4.9e-310,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN(),
                             1e300,
                             -1e-300};
  for (std::size_t i = 0; i < doubles; ++i) {
    a[i] = special && i % 13 == 5 ? kSpecial[(i / 13) % std::size(kSpecial)] : x[i];
  }
  return a;
}

template <class F, unsigned N>
void expectSameBitsAsTwoLane(bool special) {
  const std::size_t pairs = F::pairs(N);
  const AlignedBuffer a = pairArray(2 * pairs, N + (special ? 7 : 0), special);
  const AlignedBuffer b = pairArray(2 * pairs, 3 * N + 1, special);

  AlignedBuffer twoLane(a);
  F::template pair<N>(twoLane.data(), b.data());

  AlignedBuffer avx(a);
  AlignedBuffer second(b);
  exchangeMiddlePairs(avx.data(), pairs);
  if (F::secondGrouped) exchangeMiddlePairs(second.data(), pairs);
  F::template avx<N>(avx.data(), second.data());
  exchangeMiddlePairs(avx.data(), pairs);

  for (std::size_t i = 0; i < 2 * pairs; ++i) {
    ASSERT_TRUE(sameBits(avx[i], twoLane[i]) || (std::isnan(avx[i]) && std::isnan(twoLane[i])))
        << F::name << " N = " << N << ", double " << i << ": " << avx[i] << " vs " << twoLane[i];
  }
  if (F::secondGrouped) exchangeMiddlePairs(second.data(), pairs);
  ASSERT_EQ(0, std::memcmp(second.data(), b.data(), 2 * pairs * sizeof(double))) << "the second array was written";
}

TYPED_TEST(FftAvxTwinTest, EveryDoubleHasTheTwoLaneFormsBits) {
  using F = TypeParam;
  forEachSize<F::first, F::last>([](auto size) { expectSameBitsAsTwoLane<F, decltype(size)::value>(false); });
}

TYPED_TEST(FftAvxTwinTest, SignedZerosDenormalsInfinitiesAndNansKeepTheTwoLaneFormsBits) {
  using F = TypeParam;
  forEachSize<F::first, F::last>([](auto size) { expectSameBitsAsTwoLane<F, decltype(size)::value>(true); });
}

// The layout the twin tests bring the pair arrays into, written out by hand.
TEST(FftAvxGroupedLayout, ExchangesTheMiddlePairsOfEveryFourAndUndoesItself) {
  AlignedBuffer a(16);
  for (int i = 0; i < 16; ++i) a[i] = i;
  exchangeMiddlePairs(a.data(), 8);
  const double expected[16] = {0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(expected[i], a[i]) << i;
  exchangeMiddlePairs(a.data(), 8);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(i, a[i]) << i;
}

}  // namespace
