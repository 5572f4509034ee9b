// The cascade wavefronts (two sections to an SSE2 register, four to an AVX
// one) against the cascades they stand for, bit for bit: the one-lane
// cascade, section after section on each sample (runBiquad on doubles), and
// the two-lane cascade of both channel sets (MinimumPhasePair). Every chain
// length from none to sixteen sections, chains of different lengths in the
// two sets, calls from one sample (shorter than the wavefront) to 4096 with
// the state carried from call to call (calls just around the chain length,
// where the wavefront's steps without any idle section begin and end), with
// and without the tiny offset, on loud noise, on a signal deep in the
// denormal range and through a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "cpu/VectorForm.h"
#include "effect/kernels/BiquadRun.h"
#include "effect/kernels/CascadeChain.h"
#include "effect/kernels/MinimumPhasePair.h"

namespace {

// Equal bits, or both NaN (a NaN's payload is not part of the output).
bool sameValue(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Stable sections with poles of radius 0.3 to 0.97 and gains of either sign.
BiquadSection randomSection(std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_real_distribution<double> radius(0.3, 0.97);
  std::uniform_real_distribution<double> angle(0.0, 3.14159);
  const double r = radius(rng);
  return BiquadSection{u(rng), u(rng), u(rng), -2.0 * r * std::cos(angle(rng)), r * r};
}

enum class Signal { kLoud, kDenormal, kNan };

struct Case {
  int sections[kChannelSets];  // chain lengths of the two sets
  bool tinyOffset;
  Signal signal;
  std::vector<int> calls;  // call lengths, run one after the other
};

const Case kCases[] = {
    {{16, 16}, false, Signal::kLoud, {512, 512}},
    {{16, 16}, true, Signal::kLoud, {1, 2, 3, 4, 5, 15, 16, 17, 31, 100}},
    {{16, 9}, false, Signal::kLoud, {1, 1, 1, 7, 4096, 13}},
    {{0, 5}, false, Signal::kLoud, {3, 300}},
    {{1, 0}, true, Signal::kLoud, {1, 64}},
    {{2, 3}, false, Signal::kLoud, {2, 3, 4, 1000}},
    {{4, 8}, true, Signal::kLoud, {4, 8, 9, 257}},
    {{15, 14}, false, Signal::kLoud, {14, 15, 16, 29, 30, 31, 500}},
    {{0, 0}, false, Signal::kLoud, {1, 10}},
    // Deep in the denormal range: no flush-to-zero, the same denormals.
    {{16, 16}, false, Signal::kDenormal, {1, 33, 700}},
    {{6, 11}, true, Signal::kDenormal, {5, 400}},
    // A NaN reaches every section's state.
    {{16, 7}, false, Signal::kNan, {20, 200}},
    // Around the start and end of the part where every section has a sample
    // (none, one, two such steps: calls of longest - 1, longest, longest + 1),
    // with that part starting at steps 0 to 8, the chains' last groups filled
    // to one, four or more lanes, and one chain much shorter than the other
    // (its sections run on past their last sample while the longer chain
    // finishes).
    {{1, 4}, false, Signal::kLoud, {1, 2, 3, 4, 5, 6, 300}},
    {{5, 1}, true, Signal::kLoud, {4, 5, 6, 7, 129}},
    {{2, 3}, true, Signal::kLoud, {1, 2, 3, 4, 65}},
    {{9, 8}, false, Signal::kLoud, {8, 9, 10, 11, 1, 513}},
    {{4, 9}, true, Signal::kDenormal, {8, 9, 10, 200}},
    {{16, 1}, false, Signal::kNan, {15, 16, 17, 300}},
    {{0, 16}, true, Signal::kLoud, {16, 17, 100}},
};

// The signal of a case: loud noise; noise scaled into the denormal range; or
// noise with a NaN and an infinity early on.
std::vector<double> makeSignal(Signal kind, int length, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> x(length);
  for (double& v : x) v = u(rng);
  if (kind == Signal::kDenormal) {
    for (double& v : x) v *= 1e-310;
  }
  if (kind == Signal::kNan && length > 12) {
    x[5] = std::nan("");
    x[11] = -INFINITY;
  }
  return x;
}

struct Chains {
  CascadeChain chain[kChannelSets];
  std::vector<double> state[kChannelSets];  // 4 per section
};

void makeChains(const Case& c, unsigned seed, Chains& out) {
  std::mt19937 rng(seed);
  for (int s = 0; s < kChannelSets; ++s) {
    out.state[s].assign(4 * kCascadeMaxSections, 0.0);
    out.chain[s].count = c.sections[s];
    for (int j = 0; j < kCascadeMaxSections; ++j) {
      out.chain[s].section[j] = randomSection(rng);
      out.chain[s].state[j] = &out.state[s][4 * j];
    }
  }
}

// The one-lane cascade: each sample through all of the chain's sections.
void runOneLane(Chains& c, bool tinyOffset, double* const (&stream)[kChannelSets], int n) {
  for (int s = 0; s < kChannelSets; ++s) {
    const CascadeChain& chain = c.chain[s];
    for (int i = 0; i < n; ++i) {
      double x = stream[s][i];
      for (int j = 0; j < chain.count; ++j) {
        const BiquadSection& q = chain.section[j];
        x = tinyOffset ? runBiquad<true>(q.b0, q.b1, q.b2, q.a1, q.a2, chain.state[j], x)
                       : runBiquad<false>(q.b0, q.b1, q.b2, q.a1, q.a2, chain.state[j], x);
      }
      stream[s][i] = x;
    }
  }
}

class CascadeWavefrontTest : public ::testing::TestWithParam<VectorForm> {};

TEST_P(CascadeWavefrontTest, GivesTheOneLaneCascadeBitsForEveryChainAndCallLength) {
#if defined(__i386__)
  GTEST_SKIP() << "the one-lane cascade of 32-bit builds runs on the x87 unit, whose bits no SSE2 or AVX form "
                  "reproduces; the two-lane cascade is the reference there (next test)";
#endif
  const VectorForm form = GetParam();
  if (!vectorFormAvailable(form)) GTEST_SKIP() << "this processor cannot run the " << vectorFormName(form) << " form";
  unsigned seed = 1;
  for (const Case& c : kCases) {
    ++seed;
    Chains reference, wide;
    makeChains(c, seed, reference);
    makeChains(c, seed, wide);
    int total = 0;
    for (int n : c.calls) total += n;
    const std::vector<double> input0 = makeSignal(c.signal, total, seed);
    const std::vector<double> input1 = makeSignal(c.signal, total, seed + 100);
    std::vector<double> expect[kChannelSets] = {input0, input1};
    std::vector<double> got[kChannelSets] = {input0, input1};
    int at = 0;
    for (int n : c.calls) {
      double* const one[kChannelSets] = {expect[0].data() + at, expect[1].data() + at};
      double* const four[kChannelSets] = {got[0].data() + at, got[1].data() + at};
      runOneLane(reference, c.tinyOffset, one, n);
      ASSERT_TRUE(runCascadeWavefront(form, wide.chain, c.tinyOffset, four, n));
      at += n;
      // The state after every call, so the next call starts from the same.
      for (int s = 0; s < kChannelSets; ++s) {
        for (int i = 0; i < 4 * kCascadeMaxSections; ++i) {
          ASSERT_TRUE(sameValue(reference.state[s][i], wide.state[s][i]))
              << "case " << seed - 1 << " set " << s << " state value " << i << " after " << at << " samples";
        }
      }
    }
    for (int s = 0; s < kChannelSets; ++s) {
      for (int i = 0; i < total; ++i) {
        ASSERT_TRUE(sameValue(expect[s][i], got[s][i]))
            << "case " << seed - 1 << " set " << s << " sample " << i << ": " << expect[s][i] << " vs " << got[s][i];
      }
    }
  }
}

// The two-lane cascade runs every band that is on in either set, in both
// sets (the oversampled edition's rule): the wavefront on the same chains
// gives its bits, on 32-bit builds too.
TEST_P(CascadeWavefrontTest, GivesTheTwoLaneCascadeBitsOnEveryBuild) {
  const VectorForm form = GetParam();
  if (!vectorFormAvailable(form)) GTEST_SKIP() << "this processor cannot run the " << vectorFormName(form) << " form";
  MinimumPhasePair* pair = createMinimumPhasePair();
  ASSERT_NE(pair, nullptr);
  std::mt19937 rng(7);
  BiquadSection first[kBandSlots];
  BiquadSection second[kBandSlots];
  for (int i = 0; i < kBandSlots; ++i) {
    first[i] = randomSection(rng);
    second[i] = randomSection(rng);
  }
  // Bands 2 and 5 off in both sets.
  const bool active[kBandsPerSet] = {true, true, false, true, true, false, true, true};
  Chains wide;
  std::vector<double> state[kChannelSets];
  for (int s = 0; s < kChannelSets; ++s) {
    state[s].assign(4 * kCascadeMaxSections, 0.0);
    int j = 0;
    for (int band = 0; band < kBandsPerSet; ++band) {
      if (!active[band]) continue;
      const int slot = bandSlot(band, s);
      wide.chain[s].section[j] = first[slot];
      wide.chain[s].state[j] = &state[s][4 * j];
      ++j;
      wide.chain[s].section[j] = second[slot];
      wide.chain[s].state[j] = &state[s][4 * j];
      ++j;
    }
    wide.chain[s].count = j;
  }
  const int calls[] = {1, 5, 11, 12, 13, 600, 2};
  int total = 0;
  for (int n : calls) total += n;
  std::vector<double> got[kChannelSets] = {makeSignal(Signal::kLoud, total, 3), makeSignal(Signal::kLoud, total, 4)};
  std::vector<double> expect[kChannelSets] = {got[0], got[1]};
  for (int i = 0; i < total; ++i) {
    double value[kChannelSets] = {expect[0][i], expect[1][i]};
    runDorraPair(pair, first, second, active, value);
    expect[0][i] = value[0];
    expect[1][i] = value[1];
  }
  destroyMinimumPhasePair(pair);
  int at = 0;
  for (int n : calls) {
    double* const stream[kChannelSets] = {got[0].data() + at, got[1].data() + at};
    ASSERT_TRUE(runCascadeWavefront(form, wide.chain, false, stream, n));
    at += n;
  }
  for (int s = 0; s < kChannelSets; ++s) {
    for (int i = 0; i < total; ++i) {
      ASSERT_TRUE(sameValue(expect[s][i], got[s][i])) << "set " << s << " sample " << i;
    }
  }
}

TEST(CascadeWavefrontChoiceTest, LeavesTheOneLaneFormToTheCaller) {
  CascadeChain chains[kChannelSets];
  double x[kChannelSets][1] = {{1.0}, {2.0}};
  double* const stream[kChannelSets] = {x[0], x[1]};
  EXPECT_FALSE(runCascadeWavefront(VectorForm::kOneLane, chains, false, stream, 1));
  EXPECT_EQ(x[0][0], 1.0);
}

INSTANTIATE_TEST_SUITE_P(Forms, CascadeWavefrontTest,
                         ::testing::Values(VectorForm::kTwoLane, VectorForm::kAvx),
                         [](const ::testing::TestParamInfo<VectorForm>& info) {
                           return info.param == VectorForm::kTwoLane ? std::string("TwoLane") : std::string("Avx");
                         });

}  // namespace
