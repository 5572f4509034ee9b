// The two-lane routines against their scalar twins: each lane equals what the
// scalar routine gives on that lane's own array (bit for bit where the scalar
// code runs on SSE2, as on x64), and no lane ever sees the other's data.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "tests/fft/FftTestSupport.h"

using namespace ffttest;

namespace {

// x86 builds run the scalar twin on the x87 unit with wider intermediates; the
// lanes then agree with it to a few rounding steps only.
constexpr bool kBitExactTwins = FLT_EVAL_METHOD == 0;

// Every routine family of the two-lane form: its sizes, the doubles per lane
// of its arrays, and how to run it in either form (b is the second array of
// the products, ignored by the others).
template <unsigned First, unsigned Last, bool Complex>
struct OpSizes {
  static constexpr unsigned first = First;
  static constexpr unsigned last = Last;
  static constexpr std::size_t doubles(unsigned n) { return Complex ? 2 * std::size_t{n} : n; }
};

struct ComplexForwardOp : OpSizes<2, 16384, true> {
  static constexpr const char* name = "ComplexForward";
  template <class Form, unsigned N>
  static void run(double* a, const double*) {
    Form::template complexForward<N>(a);
  }
};
struct ComplexInverseOp : OpSizes<4, 16384, true> {
  static constexpr const char* name = "ComplexInverse";
  template <class Form, unsigned N>
  static void run(double* a, const double*) {
    Form::template complexInverse<N>(a);
  }
};
struct ComplexMultiplyOp : OpSizes<2, 8192, true> {
  static constexpr const char* name = "ComplexMultiply";
  template <class Form, unsigned N>
  static void run(double* a, const double* b) {
    Form::template complexMultiply<N>(a, b);
  }
};
struct ComplexScaleOp : OpSizes<2, 8192, true> {
  static constexpr const char* name = "ComplexScale";
  template <class Form, unsigned N>
  static void run(double* a, const double*) {
    Form::template complexScale<N>(a);
  }
};
struct RealForwardOp : OpSizes<2, 65536, false> {
  static constexpr const char* name = "RealForward";
  template <class Form, unsigned N>
  static void run(double* a, const double*) {
    Form::template realForward<N>(a);
  }
};
struct RealInverseOp : OpSizes<4, 65536, false> {
  static constexpr const char* name = "RealInverse";
  template <class Form, unsigned N>
  static void run(double* a, const double*) {
    Form::template realInverse<N>(a);
  }
};
struct RealMultiplyOp : OpSizes<2, 65536, false> {
  static constexpr const char* name = "RealMultiply";
  template <class Form, unsigned N>
  static void run(double* a, const double* b) {
    Form::template realMultiply<N>(a, b);
  }
};
struct RealScaleOp : OpSizes<2, 65536, false> {
  static constexpr const char* name = "RealScale";
  template <class Form, unsigned N>
  static void run(double* a, const double*) {
    Form::template realScale<N>(a);
  }
};

struct OpNames {
  template <class Op>
  static std::string GetName(int) {
    return Op::name;
  }
};

template <class Op>
class FftPairTwinTest : public ::testing::Test {};

using Ops = ::testing::Types<ComplexForwardOp, ComplexInverseOp, ComplexMultiplyOp, ComplexScaleOp, RealForwardOp,
                             RealInverseOp, RealMultiplyOp, RealScaleOp>;
TYPED_TEST_SUITE(FftPairTwinTest, Ops, OpNames);

// The results of one routine of size N in both forms: the two-lane run on
// (a, b) and the scalar run on each lane's own arrays.
struct TwinRun {
  Lanes pair;
  Lanes scalar;
};

template <class Op, unsigned N>
TwinRun runTwins(const Lanes& a, const Lanes& b) {
  const AlignedBuffer pairB = interleave<PairForm>(b);
  TwinRun result{applyToLanes<PairForm>(a, [&](double* p) { Op::template run<PairForm, N>(p, pairB.data()); }),
                 Lanes()};
  for (unsigned lane = 0; lane < 2; ++lane) {
    const AlignedBuffer scalarB = interleave<ScalarForm>({b[lane]});
    result.scalar.push_back(
        applyToLanes<ScalarForm>({a[lane]}, [&](double* p) { Op::template run<ScalarForm, N>(p, scalarB.data()); })[0]);
  }
  return result;
}

// Lane values equal to the scalar twin's: bit for bit, or on x87 builds within
// a tight bound relative to the largest output value.
void expectLaneMatchesScalar(const std::vector<double>& lane, const std::vector<double>& scalar, unsigned n,
                             unsigned laneIndex) {
  double largest = 0;
  for (double v : scalar) {
    if (std::isfinite(v)) {
      largest = std::max(largest, std::fabs(v));
    }
  }
  for (std::size_t m = 0; m < lane.size(); ++m) {
    if (kBitExactTwins || !std::isfinite(scalar[m])) {
      ASSERT_TRUE(sameBits(lane[m], scalar[m]))
          << "N = " << n << ", lane " << laneIndex << ", m = " << m << ": " << lane[m] << " vs " << scalar[m];
    } else {
      ASSERT_NEAR(lane[m], scalar[m], 1e-14 * (1 + largest)) << "N = " << n << ", lane " << laneIndex << ", m = " << m;
    }
  }
}

// The sizes of the lane-isolation tests: every written-out size, the first
// sizes of both kinds of step, and the largest size.
template <unsigned First, unsigned Last, class F>
void forSampleSizes(F&& f) {
  constexpr unsigned kLastSmall = Last < 2048 ? Last : 2048;
  forEachSize<First, kLastSmall>(f);
  if constexpr (Last > kLastSmall) {
    f(std::integral_constant<unsigned, Last>{});
  }
}

TYPED_TEST(FftPairTwinTest, EachLaneEqualsTheScalarTwin) {
  using Op = TypeParam;
  forEachSize<Op::first, Op::last>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const Lanes a = randomLanes(2, Op::doubles(N), N);
    const Lanes b = randomLanes(2, Op::doubles(N), 3 * N);
    const TwinRun run = runTwins<Op, N>(a, b);
    for (unsigned lane = 0; lane < 2; ++lane) {
      expectLaneMatchesScalar(run.pair[lane], run.scalar[lane], N, lane);
    }
  });
}

TYPED_TEST(FftPairTwinTest, TheSameSignalInBothLanesGivesEqualLanes) {
  using Op = TypeParam;
  forSampleSizes<Op::first, Op::last>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const std::vector<double> x = randomSignal(Op::doubles(N), 5 * N);
    const std::vector<double> y = randomSignal(Op::doubles(N), 7 * N);
    const TwinRun run = runTwins<Op, N>({x, x}, {y, y});
    for (std::size_t m = 0; m < x.size(); ++m) {
      ASSERT_TRUE(sameBits(run.pair[0][m], run.pair[1][m])) << "N = " << N << ", m = " << m;
    }
    expectLaneMatchesScalar(run.pair[0], run.scalar[0], N, 0);
  });
}

TYPED_TEST(FftPairTwinTest, ZerosInTheSecondLaneStayZero) {
  using Op = TypeParam;
  forSampleSizes<Op::first, Op::last>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const std::vector<double> zeros(Op::doubles(N), 0.0);
    const std::vector<double> x = randomSignal(Op::doubles(N), 11 * N);
    const std::vector<double> y = randomSignal(Op::doubles(N), 13 * N);
    const TwinRun run = runTwins<Op, N>({x, zeros}, {y, y});
    for (std::size_t m = 0; m < zeros.size(); ++m) {
      ASSERT_EQ(run.pair[1][m], 0.0) << "N = " << N << ", m = " << m;
    }
    expectLaneMatchesScalar(run.pair[0], run.scalar[0], N, 0);
  });
}

TYPED_TEST(FftPairTwinTest, ANanInOneLaneNeverReachesTheOther) {
  using Op = TypeParam;
  forSampleSizes<Op::first, Op::last>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (unsigned poisoned = 0; poisoned < 2; ++poisoned) {
      Lanes a = randomLanes(2, Op::doubles(N), 17 * N + poisoned);
      Lanes b = randomLanes(2, Op::doubles(N), 19 * N + poisoned);
      a[poisoned][0] = nan;
      a[poisoned][a[poisoned].size() - 1] = inf;
      b[poisoned][1] = nan;
      const TwinRun run = runTwins<Op, N>(a, b);
      const unsigned clean = 1 - poisoned;
      for (double v : run.pair[clean]) {
        ASSERT_TRUE(std::isfinite(v)) << "N = " << N << ", clean lane " << clean;
      }
      expectLaneMatchesScalar(run.pair[clean], run.scalar[clean], N, clean);
    }
  });
}

TEST(FftPairScale, TwoPointRealScaleHalvesAllFourDoubles) {
  AlignedBuffer a(4);
  const double values[4] = {3.0, -5.0, 0.1, 1e300};
  for (int i = 0; i < 4; ++i) {
    a[i] = values[i];
  }
  fftPairRealScale<2>(a.data());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a[i], values[i] * 0.5) << i;
  }
}

}  // namespace
