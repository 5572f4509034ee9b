// The complex transforms, product and scaling of both forms against a direct
// DFT in long double, mapped through the split-radix order rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "fft/FftOrder.h"
#include "tests/fft/FftTestSupport.h"

using namespace ffttest;

namespace {

// The fixture holds nothing; each test below runs once for ScalarForm and once for PairForm, with
// Form::lanes independent signals per run.
template <class Form>
class FftComplexTest : public ::testing::Test {};

using Forms = ::testing::Types<ScalarForm, PairForm>;
TYPED_TEST_SUITE(FftComplexTest, Forms, FormNames);

// Circular convolution sum_m x[m]*y[(j - m) mod n].
Cld circularConvolution(const std::vector<Cld>& x, const std::vector<Cld>& y, std::size_t j) {
  // Adding n before taking the remainder keeps the unsigned index from wrapping when m > j: for n
  // = 4, j = 1, m = 3 it gives (1 + 4 - 3) % 4 = 2, which is (1 - 3) mod 4.
  const std::size_t n = x.size();
  long double re = 0, im = 0;
  for (std::size_t m = 0; m < n; ++m) {
    const Cld b = y[(j + n - m) % n];
    re += x[m].real() * b.real() - x[m].imag() * b.imag();
    im += x[m].real() * b.imag() + x[m].imag() * b.real();
  }
  return Cld(re, im);
}

template <class Form, unsigned N>
void inverseOf(double* a) {
  // For two points the kernel exp(±iπjk) is ±1 whichever sign is taken, so the forward transform
  // is its own inverse; the tests call complexInverse only from N = 4 on.
  if constexpr (N == 2) {
    Form::template complexForward<2>(a);  // the 2-point inverse
  } else {
    Form::template complexInverse<N>(a);
  }
}

TYPED_TEST(FftComplexTest, ForwardGivesTheDftInSplitRadixOrder) {
  using Form = TypeParam;
  forEachSize<2, Form::complexMax>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const Lanes input = randomLanes(Form::lanes, 2 * N, N);
    const Lanes output = applyToLanes<Form>(input, Form::template complexForward<N>);
    const UnitCircle circle(N);
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      const std::vector<Cld> x = toComplex(input[lane]);
      // Position p of the output holds bin fftOutputIndexComplex(p, N), so each checked position
      // is compared with the direct DFT of that bin using the +1 sign of the forward transform.
      const long double worst = worstComplexError(output[lane], binsToCheck(N, N + lane), [&](uint32_t p) {
        return directDft(x, fftOutputIndexComplex(p, N), +1, circle);
      });
      EXPECT_LE(worst, transformTolerance(N)) << "N = " << N << ", lane " << lane;
    }
  });
}

TYPED_TEST(FftComplexTest, InverseTakesSplitRadixOrderAndGivesTheInverseDft) {
  using Form = TypeParam;
  forEachSize<4, Form::complexMax>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    // A spectrum in natural order, stored at the positions the order rule gives.
    const Lanes spectrum = randomLanes(Form::lanes, 2 * N, 3 * N);
    Lanes stored = spectrum;
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      // Position p receives bin fftOutputIndexComplex(p, N), the order the forward transform
      // leaves its bins in, which is the order the inverse expects to read.
      for (uint32_t p = 0; p < N; ++p) {
        const uint32_t f = fftOutputIndexComplex(p, N);
        stored[lane][2 * p] = spectrum[lane][2 * f];
        stored[lane][2 * p + 1] = spectrum[lane][2 * f + 1];
      }
    }
    const Lanes output = applyToLanes<Form>(stored, Form::template complexInverse<N>);
    const UnitCircle circle(N);
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      const std::vector<Cld> s = toComplex(spectrum[lane]);
      const long double worst = worstComplexError(output[lane], binsToCheck(N, 5 * N + lane),
                                                  [&](uint32_t j) { return directDft(s, j, -1, circle); });
      EXPECT_LE(worst, transformTolerance(N)) << "N = " << N << ", lane " << lane;
    }
  });
}

TYPED_TEST(FftComplexTest, InverseAfterForwardGivesNTimesTheInput) {
  using Form = TypeParam;
  forEachSize<4, Form::complexMax>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const Lanes input = randomLanes(Form::lanes, 2 * N, 7 * N);
    // Neither transform scales, so the round trip gives N times the input; the check divides by N
    // and allows the transform tolerance shrunk by sqrt(N).
    const Lanes output = applyToLanes<Form>(input, [](double* a) {
      Form::template complexForward<N>(a);
      Form::template complexInverse<N>(a);
    });
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      double worst = 0;
      for (std::size_t m = 0; m < 2 * N; ++m) {
        worst = std::max(worst, std::fabs(output[lane][m] / N - input[lane][m]));
      }
      EXPECT_LE(worst, transformTolerance(N) / std::sqrt(double{N})) << "N = " << N;
    }
  });
}

TYPED_TEST(FftComplexTest, ForwardProductInverseAndScaleGiveTheCircularConvolution) {
  using Form = TypeParam;
  forEachSize<2, 8192>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const Lanes x = randomLanes(Form::lanes, 2 * N, 11 * N);
    const Lanes y = randomLanes(Form::lanes, 2 * N, 13 * N);
    AlignedBuffer b = interleave<Form>(y);
    // y is transformed once, interleaved across all lanes, and shared by every lane's product.
    // Both spectra share the split-radix order, so the pointwise product needs no reordering;
    // inverse and scale by 1/N then give the circular convolution. The tolerance is doubled, as
    // the result passes through a forward and an inverse transform.
    Form::template complexForward<N>(b.data());
    const Lanes output = applyToLanes<Form>(x, [&b](double* a) {
      Form::template complexForward<N>(a);
      Form::template complexMultiply<N>(a, b.data());
      inverseOf<Form, N>(a);
      Form::template complexScale<N>(a);
    });
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      const std::vector<Cld> xs = toComplex(x[lane]);
      const std::vector<Cld> ys = toComplex(y[lane]);
      const long double worst = worstComplexError(output[lane], binsToCheck(N, 17 * N + lane),
                                                  [&](uint32_t j) { return circularConvolution(xs, ys, j); });
      EXPECT_LE(worst, 2 * transformTolerance(N)) << "N = " << N << ", lane " << lane;
    }
  });
}

// The forward transform of one complex input (the same in every lane); lane 0
// of the result (the lanes are compared with each other elsewhere).
template <class Form, unsigned N>
std::vector<double> forwardOf(const std::vector<double>& input) {
  // Lanes(Form::lanes, input) places the same input in every lane.
  return applyToLanes<Form>(Lanes(Form::lanes, input), Form::template complexForward<N>)[0];
}

TYPED_TEST(FftComplexTest, TwoAndFourPointsGiveTheWrittenOutSums) {
  using Form = TypeParam;
  // Integer values: every sum is exact.
  EXPECT_EQ((forwardOf<Form, 2>({3, -5, 7, 11})), (std::vector<double>{10, 6, -4, -16}));
  // x = (1+2i, 3-1i, -4+5i, 6+0i): positions 0..3 hold X[0], X[2], X[1], X[3],
  // X[1] = (x0 - x2) + i*(x1 - x3) = (5 - 3i) + i*(-3 - 1i) = 6 - 6i.
  const std::vector<double> x = {1, 2, 3, -1, -4, 5, 6, 0};
  // X[0] = 6 + 6i is the plain sum, X[2] = x0 - x1 + x2 - x3 = -12 + 8i, and X[3] = (5 - 3i) -
  // i*(-3 - 1i) = 4 + 0i.
  const std::vector<double> expected = {6, 6, -12, 8, 6, -6, 4, 0};
  EXPECT_EQ((forwardOf<Form, 4>(x)), expected);
}

TYPED_TEST(FftComplexTest, ImpulsesTransformToOnesAndToTheTwiddlesInSplitRadixOrder) {
  using Form = TypeParam;
  forEachSize<2, Form::complexMax>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    std::vector<double> impulse(2 * N, 0.0);
    // An impulse at position 0 must give exactly 1 + 0i at every position, with no rounding at
    // all, hence ASSERT_EQ.
    impulse[0] = 1;
    const std::vector<double> ones = forwardOf<Form, N>(impulse);
    for (uint32_t p = 0; p < N; ++p) {
      ASSERT_EQ(ones[2 * p], 1.0) << "N = " << N << ", p = " << p;
      ASSERT_EQ(ones[2 * p + 1], 0.0) << "N = " << N << ", p = " << p;
    }
    impulse[0] = 0;
    // An impulse at sample 1 gives the twiddle of each position's bin, which may carry rounding,
    // hence the 1e-15 tolerance.
    impulse[2] = 1;  // 1 at position 1
    const std::vector<double> out = forwardOf<Form, N>(impulse);
    const UnitCircle circle(N);
    for (uint32_t p = 0; p < N; ++p) {
      const Cld expected = circle.at(1, fftOutputIndexComplex(p, N), +1);
      ASSERT_NEAR(out[2 * p], static_cast<double>(expected.real()), 1e-15) << "N = " << N << ", p = " << p;
      ASSERT_NEAR(out[2 * p + 1], static_cast<double>(expected.imag()), 1e-15) << "N = " << N << ", p = " << p;
    }
  });
  std::vector<double> impulse(8, 0.0);
  impulse[2] = 1;
  // For N = 4 the positions hold X[0] = 1, X[2] = -1, X[1] = i and X[3] = -i.
  EXPECT_EQ((forwardOf<Form, 4>(impulse)), (std::vector<double>{1, 0, -1, 0, 0, 1, 0, -1}));
}

TYPED_TEST(FftComplexTest, ProductWithOnesLeavesTheFirstArrayAndNeverWritesTheSecond) {
  using Form = TypeParam;
  forEachSize<2, 8192>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const Lanes first = randomLanes(Form::lanes, 2 * N, 19 * N);
    Lanes ones(Form::lanes, std::vector<double>(2 * N, 0.0));
    for (auto& lane : ones) {
      for (std::size_t k = 0; k < N; ++k) {
        // Ones are 1 + 0i, so every product is exact and the first array must come back bit for
        // bit.
        lane[2 * k] = 1;
      }
    }
    const AlignedBuffer b = interleave<Form>(ones);
    EXPECT_EQ(applyToLanes<Form>(first, [&b](double* a) { Form::template complexMultiply<N>(a, b.data()); }), first)
        << "N = " << N;

    // A general second array stays as it was, bit for bit.
    const Lanes second = randomLanes(Form::lanes, 2 * N, 23 * N);
    const AlignedBuffer c = interleave<Form>(second);
    applyToLanes<Form>(first, [&c](double* a) { Form::template complexMultiply<N>(a, c.data()); });
    // The second array is read back after the product and compared with its original lanes, so any
    // write to it fails the check.
    EXPECT_EQ(deinterleave<Form>(c, 2 * N), second) << "N = " << N;
  });
}

TYPED_TEST(FftComplexTest, ScaleMultipliesEveryDoubleByOneOverN) {
  using Form = TypeParam;
  forEachSize<2, 8192>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const Lanes input = randomLanes(Form::lanes, 2 * N, 29 * N);
    const Lanes output = applyToLanes<Form>(input, Form::template complexScale<N>);
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      for (std::size_t m = 0; m < 2 * N; ++m) {
        // Each result must equal the input multiplied by the reciprocal 1.0 / N, bit for bit.
        ASSERT_EQ(output[lane][m], input[lane][m] * (1.0 / N)) << "N = " << N << ", m = " << m;
      }
    }
  });
}

}  // namespace
