// The real transforms, products and scaling of both forms against a direct DFT
// in long double, through the half-interleaved layout and the packed-spectrum
// order rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "fft/FftOrder.h"
#include "tests/fft/FftTestSupport.h"

using namespace ffttest;

namespace {

// Each typed test runs once for the scalar form and once for the two-lane form; Form::lanes gives
// how many independent arrays one call transforms.
template <class Form>
class FftRealTest : public ::testing::Test {};

using Forms = ::testing::Types<ScalarForm, PairForm>;
TYPED_TEST_SUITE(FftRealTest, Forms, FormNames);

// Natural order <-> half-interleaved layout: sample j sits at 2j below n/2 and
// at 2(j - n/2) + 1 from n/2 on.
std::size_t slotOf(std::size_t j, std::size_t n) { return j < n / 2 ? 2 * j : 2 * (j - n / 2) + 1; }

// Puts x into the layout the real routines read and write; for n = 8 the result is (x0, x4, x1,
// x5, x2, x6, x3, x7).
std::vector<double> halfInterleave(const std::vector<double>& x) {
  std::vector<double> a(x.size());
  for (std::size_t j = 0; j < x.size(); ++j) {
    a[slotOf(j, x.size())] = x[j];
  }
  return a;
}

// Applies the single-array version to each lane on its own, keeping the lane order.
Lanes halfInterleave(const Lanes& lanes) {
  Lanes out;
  for (const auto& x : lanes) {
    out.push_back(halfInterleave(x));
  }
  return out;
}

// Turns each real sample into a Cld value so that directDft can take the signal.
std::vector<Cld> toComplexSignal(const std::vector<double>& x) { return std::vector<Cld>(x.begin(), x.end()); }

// Distance of a packed spectrum's stored values at the checked positions from
// the DFT of x.
long double packedSpectrumError(const std::vector<double>& packed, const std::vector<double>& x, uint32_t seed) {
  const uint32_t n = static_cast<uint32_t>(x.size());
  const UnitCircle circle(n);
  const std::vector<Cld> signal = toComplexSignal(x);
  // Positions 0 and 1 hold the purely real DFT values at frequencies 0 and n/2, so only their real
  // parts are compared.
  long double worst = std::max(std::abs(packed[0] - directDft(signal, 0, +1, circle).real()),
                               std::abs(packed[1] - directDft(signal, n / 2, +1, circle).real()));
  for (uint32_t bin : binsToCheck(n, seed)) {
    // Clearing the low bit sends both halves of a pair to the same check; for example, bins 6 and
    // 7 both check the pair at 6.
    const uint32_t p = bin & ~1u;  // the pair that holds this position
    // Pairs below 2 are the two real values already compared above.
    if (p < 2) {
      continue;
    }
    // The pair holds the frequency the order rule names; for n = 8, the pair at 6 holds frequency
    // 5.
    const Cld expected = directDft(signal, fftOutputIndexReal(p, n), +1, circle);
    worst = std::max(worst, distance(Cld(packed[p], packed[p + 1]), expected));
  }
  return worst;
}

template <class Form, unsigned N>
void realInverseOf(double* a) {
  // realInverse is served only from 4 points on; at 2 points the forward map (x0 + x1, x0 - x1)
  // applied twice gives 2x, which realScale's factor of 1/2 undoes.
  if constexpr (N == 2) {
    Form::template realForward<2>(a);
  } else {
    Form::template realInverse<N>(a);
  }
}

TYPED_TEST(FftRealTest, ForwardGivesTheDftAsAPackedSpectrum) {
  using Form = TypeParam;
  forEachSize<2, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    // Seeding with N gives each size its own signal, and the per-lane seed N + lane below samples
    // different bins in each lane.
    const Lanes x = randomLanes(Form::lanes, N, N);
    const Lanes packed = applyToLanes<Form>(halfInterleave(x), Form::template realForward<N>);
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      EXPECT_LE(packedSpectrumError(packed[lane], x[lane], N + lane), transformTolerance(N))
          << "N = " << N << ", lane " << lane;
    }
  });
}

TYPED_TEST(FftRealTest, InverseSumsEveryStoredValueOnce) {
  using Form = TypeParam;
  forEachSize<4, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    // A random spectrum rather than one from a real signal, so every stored value must enter the
    // sum exactly once.
    const Lanes spectrum = randomLanes(Form::lanes, N, 3 * N);
    const Lanes output = applyToLanes<Form>(spectrum, Form::template realInverse<N>);
    const UnitCircle circle(N);
    std::vector<uint32_t> frequencyAt(N);
    for (uint32_t p = 0; p < N; ++p) {
      frequencyAt[p] = fftOutputIndexReal(p, N);
    }
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      const std::vector<double>& s = spectrum[lane];
      long double worst = 0;
      // Only sampled output samples are summed directly, because each one costs N/2 complex terms.
      for (uint32_t j : binsToCheck(N, 5 * N + lane)) {
        // x[j] = S0 + (-1)^j S1 + sum over pairs of Re(Sp * exp(-2*pi*i*j*rho(p)/N)).
        long double expected = s[0] + (j % 2 == 0 ? s[1] : -s[1]);
        for (uint32_t p = 2; p < N; p += 2) {
          const Cld w = circle.at(j, frequencyAt[p], -1);
          expected += s[p] * w.real() - s[p + 1] * w.imag();
        }
        // The inverse writes its result half-interleaved, so sample j is read from slotOf(j, N).
        worst = std::max(worst, std::abs(output[lane][slotOf(j, N)] - expected));
      }
      EXPECT_LE(worst, transformTolerance(N)) << "N = " << N << ", lane " << lane;
    }
  });
}

TYPED_TEST(FftRealTest, ScaledRoundTripReturnsTheInput) {
  using Form = TypeParam;
  forEachSize<2, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    // No half-interleaving is needed because the round trip hands back the layout it was given,
    // and positions are compared one for one.
    const Lanes x = randomLanes(Form::lanes, N, 7 * N);
    const Lanes back = applyToLanes<Form>(x, [](double* a) {
      Form::template realForward<N>(a);
      Form::template realScale<N>(a);
      realInverseOf<Form, N>(a);
    });
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      double worst = 0;
      for (std::size_t m = 0; m < N; ++m) {
        worst = std::max(worst, std::fabs(back[lane][m] - x[lane][m]));
      }
      EXPECT_LE(worst, transformTolerance(N) / std::sqrt(double{N})) << "N = " << N;
    }
  });
}

// Without the scaling the round trip is not a multiple of the input: the two
// real values come back N times, every other frequency N/2 times.
TYPED_TEST(FftRealTest, UnscaledRoundTripIsNotProportionalToTheInput) {
  using Form = TypeParam;
  forEachSize<4, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const UnitCircle circle(N);
    // Lane L: 1 + (L + 1)*cos(2*pi*j/N).
    Lanes x(Form::lanes, std::vector<double>(N));
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      for (std::size_t j = 0; j < N; ++j) {
        // The constant term lands on the real value at position 0 and the cosine on frequency 1,
        // so each part returns with its own factor.
        x[lane][j] = static_cast<double>(1 + (lane + 1) * circle.at(j, 1, +1).real());
      }
    }
    const Lanes raw = applyToLanes<Form>(halfInterleave(x), [](double* a) {
      Form::template realForward<N>(a);
      Form::template realInverse<N>(a);
    });
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      double worst = 0;
      for (std::size_t j = 0; j < N; ++j) {
        // For example, N = 4, lane 0, j = 0: 4 + 2 * 1 * 1 = 6.
        const long double expected = N + (N / 2.0L) * (lane + 1) * circle.at(j, 1, +1).real();
        worst = std::max(worst, static_cast<double>(std::abs(raw[lane][slotOf(j, N)] - expected)));
      }
      // The outputs are about N times the input, so the bound grows by N as well.
      EXPECT_LE(worst, N * transformTolerance(N)) << "N = " << N << ", lane " << lane;
    }
  });
}

TYPED_TEST(FftRealTest, ForwardProductOneScalingAndInverseGiveTheCircularConvolution) {
  using Form = TypeParam;
  forEachSize<2, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const Lanes x = randomLanes(Form::lanes, N, 11 * N);
    const Lanes h = randomLanes(Form::lanes, N, 13 * N);
    // The filter spectrum is built once in the full interleaved buffer and shared by every lane's
    // product; scaling it here means the inverse needs no scaling afterwards.
    AlignedBuffer b = interleave<Form>(halfInterleave(h));
    Form::template realForward<N>(b.data());
    Form::template realScale<N>(b.data());  // a filter spectrum stored already scaled
    const Lanes output = applyToLanes<Form>(halfInterleave(x), [&b](double* a) {
      Form::template realForward<N>(a);
      Form::template realMultiply<N>(a, b.data());
      realInverseOf<Form, N>(a);
    });
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      long double worst = 0;
      for (uint32_t j : binsToCheck(N, 17 * N + lane)) {
        long double expected = 0;
        for (std::size_t m = 0; m < N; ++m) {
          // Adding N before the modulo keeps the unsigned index from wrapping; j = 0 and m = 1
          // read h[N - 1].
          expected += static_cast<long double>(x[lane][m]) * h[lane][(j + N - m) % N];
        }
        worst = std::max(worst, std::abs(output[lane][slotOf(j, N)] - expected));
      }
      // Two forward transforms, a product and an inverse contribute error, hence twice the
      // single-transform bound.
      EXPECT_LE(worst, 2 * transformTolerance(N)) << "N = " << N << ", lane " << lane;
    }
  });
}

// The forward transform of size N of one half-interleaved array (the same in
// every lane); returns lane 0.
template <class Form, unsigned N>
std::vector<double> forwardOf(const std::vector<double>& input) {
  // Copies the same input into every lane, so lane 0 stands for them all.
  return applyToLanes<Form>(Lanes(Form::lanes, input), Form::template realForward<N>)[0];
}

TYPED_TEST(FftRealTest, SmallSizesGiveTheWrittenOutValues) {
  using Form = TypeParam;
  const double r = 0.7071067811865476;
  // 3 + (-5) = -2 and 3 - (-5) = 8.
  EXPECT_EQ((forwardOf<Form, 2>({3, -5})), (std::vector<double>{-2, 8}));
  // (x0, x2, x1, x3) = (1, 2, 4, 8): X[0], X[2], Re X[1], Im X[1].
  EXPECT_EQ((forwardOf<Form, 4>({1, 2, 4, 8})), (std::vector<double>{15, -9, -1, -4}));
  // N = 8: impulse at sample 1 (a[2]) and at sample 4 (a[1]).
  EXPECT_EQ((forwardOf<Form, 8>({0, 0, 1, 0, 0, 0, 0, 0})), (std::vector<double>{1, -1, 0, 1, r, r, -r, -r}));
  EXPECT_EQ((forwardOf<Form, 8>({0, 1, 0, 0, 0, 0, 0, 0})), (std::vector<double>{1, 1, 1, 0, -1, 0, -1, 0}));
}

TYPED_TEST(FftRealTest, ImpulseAtSampleZeroGivesOnesInEveryRealValue) {
  using Form = TypeParam;
  forEachSize<2, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    std::vector<double> impulse(N, 0.0);
    impulse[0] = 1;
    const std::vector<double> spectrum = forwardOf<Form, N>(impulse);
    for (uint32_t p = 0; p < N; ++p) {
      // Positions 0 and 1 and each even position hold real parts, which are all 1; each odd
      // position from 3 on is an imaginary part, which is 0.
      ASSERT_EQ(spectrum[p], (p < 2 || p % 2 == 0) ? 1.0 : 0.0) << "N = " << N << ", p = " << p;
    }
  });
}

TYPED_TEST(FftRealTest, ScaleTakesOneOverNOnTheRealValuesAndTwiceThatElsewhere) {
  using Form = TypeParam;
  forEachSize<2, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const Lanes input = randomLanes(Form::lanes, N, 29 * N);
    const Lanes output = applyToLanes<Form>(input, Form::template realScale<N>);
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      for (std::size_t m = 0; m < N; ++m) {
        // For N = 8, positions 0 and 1 are multiplied by 1/8 and the rest by 1/4, because the
        // unscaled round trip returns the two real values N times and the pairs N/2 times.
        const double factor = m < 2 ? 1.0 / N : 2.0 / N;
        ASSERT_EQ(output[lane][m], input[lane][m] * factor) << "N = " << N << ", m = " << m;
      }
    }
  });
}

TYPED_TEST(FftRealTest, ProductWithOnesLeavesTheFirstArrayAndNeverWritesTheSecond) {
  using Form = TypeParam;
  forEachSize<2, 65536>([](auto size) {
    constexpr unsigned N = decltype(size)::value;
    const Lanes first = randomLanes(Form::lanes, N, 19 * N);
    // 1 in a[0], a[1] and every real part, 0 in every imaginary part.
    Lanes ones(Form::lanes, std::vector<double>(N, 0.0));
    for (auto& lane : ones) {
      for (std::size_t p = 0; p < N; ++p) {
        // A spectrum with 1 in every real value and every real part, so multiplying by it must
        // change nothing.
        lane[p] = (p < 2 || p % 2 == 0) ? 1.0 : 0.0;
      }
    }
    const AlignedBuffer b = interleave<Form>(ones);
    // Compared with exact equality, so multiplying by 1 and adding 0 must leave every bit of the
    // first array as it was.
    EXPECT_EQ(applyToLanes<Form>(first, [&b](double* a) { Form::template realMultiply<N>(a, b.data()); }), first)
        << "N = " << N;

    // A general second array stays as it was, bit for bit.
    const Lanes second = randomLanes(Form::lanes, N, 23 * N);
    const AlignedBuffer c = interleave<Form>(second);
    // The product's result is dropped; only the second buffer is checked afterwards.
    applyToLanes<Form>(first, [&c](double* a) { Form::template realMultiply<N>(a, c.data()); });
    EXPECT_EQ(deinterleave<Form>(c, N), second) << "N = " << N;
  });
}

}  // namespace
