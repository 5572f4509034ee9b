// The twice-rate resampling over a block (up by 2, and down by 2 one
// sub-sample late) in every form against the one-lane steps it stands for,
// sample by sample, bit for bit: every output and, after every call, the
// whole state of both rings. Calls from one sample to 4096, of odd lengths and
// around the frame's block of 512 (where a block is split into passes), the
// state carried from call to call; on loud noise, on a signal decaying deep
// into the denormal range, and through a NaN and infinities; from a fresh
// resampler and from one that last ran the half-rate steps (which the
// twice-rate steps flush first).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cpu/VectorForm.h"
#include "effect/kernels/Resampler.h"
#include "effect/kernels/ResamplerBlock.h"
#include "effect/kernels/ResamplerCoefficients.h"

namespace {

// Equal bits, or both NaN (a NaN's payload is not part of the output).
bool sameValue(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

enum class Signal { kLoud, kDenormalTail, kNonFinite };

struct Case {
  Signal signal;
  bool afterHalfRate;      // the resampler last ran the half-rate steps
  std::vector<int> calls;  // call lengths, run one after the other
};

const Case kCases[] = {
    {Signal::kLoud, false, {1, 2, 3, 17, 1, 63, 64, 65, 130}},
    {Signal::kLoud, false, {511, 512, 513, 4096}},
    {Signal::kLoud, true, {5, 1, 511}},
    {Signal::kDenormalTail, false, {3, 700, 512, 1}},
    {Signal::kNonFinite, false, {40, 1, 2, 513}},
    {Signal::kLoud, false, {0, 7, 0, 9}},
};

// Noise; noise under a decay that takes it from full scale below the smallest
// denormal over 3000 samples; or noise with a NaN and infinities early on.
std::vector<double> makeSignal(Signal kind, int length, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> x(length);
  for (int i = 0; i < length; ++i) {
    x[i] = u(rng);
    if (kind == Signal::kDenormalTail) x[i] *= std::pow(10.0, -0.11 * i);
  }
  if (kind == Signal::kNonFinite && length > 30) {
    x[7] = std::nan("");
    x[19] = INFINITY;
    x[25] = -INFINITY;
  }
  return x;
}

class Rings {
 public:
  Rings() : resampler(halfBand, quarterBand) {
    fillHalfBandCoeffs(halfBand);
    fillQuarterBandCoeffs(quarterBand);
  }
  double halfBand[kHalfBandTapCount];
  double quarterBand[kQuarterBandTapCount];
  TwiceRateResampler resampler;
};

// Every stored value of both rings, by storage position and by age, with the
// family and the phase.
::testing::AssertionResult sameState(TwiceRateResampler& a, TwiceRateResampler& b) {
  if (a.family() != b.family() || a.decimPhase() != b.decimPhase()) {
    return ::testing::AssertionFailure() << "family or phase differs";
  }
  for (int s = 0; s < kChannelSets; ++s) {
    std::vector<double> va, vb;
    a.forEachStored(s, [&va](double v) { va.push_back(v); });
    b.forEachStored(s, [&vb](double v) { vb.push_back(v); });
    for (size_t i = 0; i < va.size(); ++i) {
      if (!sameValue(va[i], vb[i])) return ::testing::AssertionFailure() << "set " << s << " stored value " << i;
    }
    for (int age = 0; age < TwiceRateResampler::kInterpLength; ++age) {
      if (!sameValue(a.interpAt(s, age), b.interpAt(s, age))) {
        return ::testing::AssertionFailure() << "set " << s << " interpolation entry of age " << age;
      }
    }
    for (int age = 0; age < decimRingLength(ResamplerFamily::kTwiceRate); ++age) {
      if (!sameValue(a.decimAt(s, age), b.decimAt(s, age))) {
        return ::testing::AssertionFailure() << "set " << s << " decimation entry of age " << age;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class ResamplerBlockTest : public ::testing::TestWithParam<VectorForm> {};

TEST_P(ResamplerBlockTest, GivesTheOneLaneStepsBitsAndStateForEveryCallLength) {
  const VectorForm form = GetParam();
  if (!vectorFormAvailable(form)) GTEST_SKIP() << "this processor cannot run the " << vectorFormName(form) << " form";
  unsigned seed = 11;
  for (const Case& c : kCases) {
    Rings reference, block;
    if (c.afterHalfRate) {
      for (int i = 0; i < 37; ++i) {
        const double x[kChannelSets] = {0.25 * i, -0.5 * i};
        double down[kChannelSets] = {0.0, 0.0};
        double out[kChannelSets];
        for (Rings* r : {&reference, &block}) {
          r->resampler.decimateBy2(x, down);
          r->resampler.interpolateBy2(down, out);
        }
      }
    }
    int total = 0;
    for (int n : c.calls) total += n;
    // Per set: host samples for the interpolator, sub-samples for the
    // decimator (processed samples of their own, so the decimator meets the
    // signal's denormals and NaNs too).
    std::vector<double> host[kChannelSets], processed[kChannelSets];
    for (int s = 0; s < kChannelSets; ++s) {
      host[s] = makeSignal(c.signal, total, ++seed);
      processed[s] = makeSignal(c.signal, 2 * total, ++seed);
    }
    int at = 0;
    int call = 0;
    for (int n : c.calls) {
      SCOPED_TRACE(::testing::Message() << "case with signal " << static_cast<int>(c.signal) << ", call " << call
                                        << " of " << n << " samples");
      std::vector<double> subReference[kChannelSets], subBlock[kChannelSets];
      std::vector<double> outReference[kChannelSets], outBlock[kChannelSets];
      for (int s = 0; s < kChannelSets; ++s) {
        subReference[s].assign(2 * n + 1, 0.0);
        subBlock[s].assign(2 * n + 1, 0.0);
        outReference[s].assign(n + 1, 0.0);
        outBlock[s].assign(n + 1, 0.0);
      }
      for (int i = 0; i < n; ++i) {
        const double x[kChannelSets] = {host[0][at + i], host[1][at + i]};
        double odd[kChannelSets], even[kChannelSets];
        reference.resampler.upBy2(x, odd, even);
        for (int s = 0; s < kChannelSets; ++s) {
          subReference[s][2 * i] = odd[s];
          subReference[s][2 * i + 1] = even[s];
        }
      }
      const double* const in[kChannelSets] = {host[0].data() + at, host[1].data() + at};
      double* const sub[kChannelSets] = {subBlock[0].data(), subBlock[1].data()};
      upBy2Block(form, block.resampler, in, n, sub);
      for (int s = 0; s < kChannelSets; ++s) {
        for (int i = 0; i < 2 * n + 1; ++i) {
          ASSERT_TRUE(sameValue(subReference[s][i], subBlock[s][i])) << "set " << s << " sub-sample " << i;
        }
      }
      ASSERT_TRUE(sameState(reference.resampler, block.resampler)) << "after up by 2";

      for (int i = 0; i < n; ++i) {
        const double first[kChannelSets] = {processed[0][2 * (at + i)], processed[1][2 * (at + i)]};
        const double second[kChannelSets] = {processed[0][2 * (at + i) + 1], processed[1][2 * (at + i) + 1]};
        double y[kChannelSets];
        reference.resampler.downBy2Late(first, second, y);
        for (int s = 0; s < kChannelSets; ++s) outReference[s][i] = y[s];
      }
      const double* const from[kChannelSets] = {processed[0].data() + 2 * at, processed[1].data() + 2 * at};
      double* const out[kChannelSets] = {outBlock[0].data(), outBlock[1].data()};
      downBy2LateBlock(form, block.resampler, from, n, out);
      for (int s = 0; s < kChannelSets; ++s) {
        for (int i = 0; i < n + 1; ++i) {
          ASSERT_TRUE(sameValue(outReference[s][i], outBlock[s][i])) << "set " << s << " output " << i;
        }
      }
      ASSERT_TRUE(sameState(reference.resampler, block.resampler)) << "after down by 2";
      at += n;
      ++call;
    }
  }
}

// The wide sums alone on values that make every lane's order visible: a
// product or a sum taken in another order, or a fused one, changes bits here.
TEST_P(ResamplerBlockTest, WideSumsKeepEveryOutputsOwnOrder) {
  const VectorForm form = GetParam();
  if (form == VectorForm::kOneLane) GTEST_SKIP() << "the one-lane form has no sums of its own";
  if (!vectorFormAvailable(form)) GTEST_SKIP() << "this processor cannot run the " << vectorFormName(form) << " form";
#if defined(__i386__)
  GTEST_SKIP() << "the one-lane sums of 32-bit builds run on the x87 unit; these builds use the one-lane steps";
#endif
  double coeffs[kHalfBandTapCount];
  fillHalfBandCoeffs(coeffs);
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int count : {1, 3, 4, 15, 16, 17, 33, 100}) {
    std::vector<double> x(count + 63);
    for (double& v : x) v = u(rng) * std::pow(2.0, static_cast<int>(u(rng) * 40));
    std::vector<double> wide(count + 1, 7.0);
    (form == VectorForm::kTwoLane ? halfBandSumsPair : halfBandSumsAvx)(coeffs, x.data(), count, wide.data());
    for (int i = 0; i < count; ++i) {
      double sum = 0.0;
      for (int k = 0; k < kHalfBandTapCount; ++k) sum = sum + coeffs[k] * (x[i + 63 - k] + x[i + k]);
      ASSERT_TRUE(sameValue(sum, wide[i])) << count << " outputs, output " << i;
    }
    EXPECT_EQ(wide[count], 7.0) << "nothing written beyond the outputs";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, ResamplerBlockTest,
                         ::testing::Values(VectorForm::kOneLane, VectorForm::kTwoLane, VectorForm::kAvx),
                         [](const ::testing::TestParamInfo<VectorForm>& info) {
                           std::string name = vectorFormName(info.param);
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
