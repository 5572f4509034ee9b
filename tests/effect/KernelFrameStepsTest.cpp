// The frame's gain and meter steps taken a block at a time (smoothGains,
// raisePeaks) against the sample-by-sample steps they stand for (smoothGain,
// raisePeak), bit for bit: gains that settle before, inside and after a
// block, gains deep in the tiny-offset range, NaN and infinite targets; meter
// runs that never raise the peak, that raise it at every sample, and values
// beyond single precision, denormal, NaN and infinite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "effect/KernelFrame.h"

namespace {

// Equal bits, or both NaN (a NaN's payload is not part of the output: the
// compiler may take the operands of a sum in either order).
bool sameDouble(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }
bool sameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

struct GainCase {
  double gain;
  double target;
  double smoothing;
  std::vector<int> calls;
};

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const GainCase kGainCases[] = {
    {1.0, 1.0, 0.01, {512, 512}},                  // settled from the start
    {1.0, 0.25, 0.01, {512, 512, 512, 512, 512}},  // settles after a few blocks
    {0.0, 2.0, 0.5, {1, 2, 3, 100, 7}},            // settles within a block
    {0.5, 3e-25, 0.001, {512, 512, 512}},          // into the tiny offset's range
    {1e-31, -0.0, 0.3, {9, 64}},                   // signed zeros
    {0.7, 0.7, 0.0, {5}},                          // no smoothing
    {0.7, 0.2, 1.0, {5}},                          // no memory
    {0.7, kNan, 0.01, {3, 20}},
    {0.7, kInf, 0.01, {3, 20}},
    {kNan, 1.0, 0.01, {8}},
    {0.3, 0.9, 0.05, {0, 1, 0, 4096}},
};

TEST(KernelFrameSteps, GainsTakenABlockAtATimeAreTheSampleBySampleGains) {
  for (const GainCase& c : kGainCases) {
    RelaxedAtomic<double> target{c.target};
    double serial = c.gain;
    double blocked = c.gain;
    for (int n : c.calls) {
      std::vector<double> gains(n + 1, 5.0);
      blocked = smoothGains(blocked, target, c.smoothing, gains.data(), n);
      for (int k = 0; k < n; ++k) {
        serial = smoothGain(serial, c.target, c.smoothing);
        ASSERT_TRUE(sameDouble(serial, gains[k])) << "from " << c.gain << " to " << c.target << ", sample " << k;
      }
      ASSERT_TRUE(sameDouble(serial, blocked)) << "the gain answered after " << n << " samples";
      EXPECT_EQ(gains[n], 5.0) << "nothing written beyond the block";
    }
  }
}

enum class Run { kNoise, kRising, kExtremes };

struct PeakCase {
  float peak;
  Run run;
  int count;
};

const PeakCase kPeakCases[] = {
    {0.0f, Run::kNoise, 512},   {0.0f, Run::kNoise, 7},      {0.9f, Run::kNoise, 9},
    {0.0f, Run::kRising, 512},  {0.5f, Run::kRising, 17},    {0.0f, Run::kExtremes, 64},
    {2.0f, Run::kExtremes, 65}, {0.0f, Run::kNoise, 0},      {0.25f, Run::kNoise, 1},
    {std::numeric_limits<float>::infinity(), Run::kNoise, 16},
    {std::numeric_limits<float>::quiet_NaN(), Run::kNoise, 16},
};

std::vector<double> makeRun(Run run, int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> x(count);
  for (int i = 0; i < count; ++i) {
    switch (run) {
      case Run::kNoise: x[i] = u(rng); break;
      case Run::kRising: x[i] = (i % 2 ? -1.0 : 1.0) * (1e-3 + 1e-3 * i); break;
      case Run::kExtremes: {
        const double pick[] = {1e300, -1e-310, 1e-45, -0.0, kNan, -kInf, 3.4028235677973366e38, 0.1 * u(rng)};
        x[i] = pick[(i * 5 + seed) % 8];
        break;
      }
    }
  }
  return x;
}

TEST(KernelFrameSteps, PeaksRaisedABlockAtATimeAreTheSampleBySamplePeaks) {
  unsigned seed = 3;
  for (const PeakCase& c : kPeakCases) {
    const std::vector<double> x = makeRun(c.run, c.count, ++seed);
    float serial = c.peak;
    for (double v : x) serial = raisePeak(serial, v);
    const float blocked = raisePeaks(c.peak, x.data(), c.count);
    EXPECT_TRUE(sameFloat(serial, blocked)) << "run " << static_cast<int>(c.run) << " of " << c.count
                                            << " from " << c.peak << ": " << serial << " against " << blocked;
  }
}

}  // namespace
