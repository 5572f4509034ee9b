// The parameter model's rules on their own: step conversion, band parameter
// layout and the latency rule's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effect/design/LatencyRule.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"

namespace {

// Each row gives a value, a step count and the expected index: 0.25 of 14 steps is 3.5 steps in,
// so step 3, while 1.0 of 14 clamps to the last step, 13.
TEST(ParameterModel, ValueToIndexTable) {
  const struct {
    float value;
    int32_t steps;
    int32_t index;
  } cases[] = {
      {1.0f, 14, 13}, {0.999f, 3, 2},  {0.5f, 2, 1},   {0.0f, 256, 0},  {0.25f, 14, 3},
      // Never negative, never past the last step, whatever the value.
      {-0.1f, 2, 0},  {-1.0f, 2, 0},   {7.0f, 3, 2},   {1e30f, 16, 15}, {std::numeric_limits<float>::quiet_NaN(), 3, 0},
      {-std::numeric_limits<float>::infinity(), 2, 0}, {std::numeric_limits<float>::infinity(), 2, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(valueToIndex(c.value, c.steps), c.index) << c.value << " " << c.steps;
}

// The centre of step i of n is (i + 0.5) / n: index 1 of 16 gives 1.5 / 16 = 0.09375. Converting
// each centre back must return its own index.
TEST(ParameterModel, IndexToValueIsTheStepCentre) {
  EXPECT_EQ(indexToValue(0, 2), 0.25f);
  EXPECT_EQ(indexToValue(2, 3), 0.83333337f);
  EXPECT_EQ(indexToValue(1, 16), 0.09375f);
  for (int32_t n : {2, 3, 14, 16, 256}) {
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(valueToIndex(indexToValue(i, n), n), i);
  }
}

// Only indices 6 to 69 are band parameters, so 5 and 70 are rejected. Every accepted index must
// rebuild to itself from its field, set and band.
TEST(ParameterModel, BandParameterLayout) {
  BandParameter p;
  EXPECT_FALSE(bandParameter(5, &p));
  EXPECT_FALSE(bandParameter(70, &p));
  ASSERT_TRUE(bandParameter(37, &p));
  EXPECT_EQ(p.field, BandField::Freq);
  EXPECT_EQ(p.set, 1);
  EXPECT_EQ(p.band, 7);
  for (int32_t i = 6; i < 70; ++i) {
    ASSERT_TRUE(bandParameter(i, &p));
    EXPECT_EQ(bandParameterIndex(p.field, p.set, p.band), i);
  }
}

// Builds inputs with three fixed latencies; the tests below expect the reported latency to be the
// entry for the rate's band.
LatencyInputs vanta(double rate, int32_t block, int32_t h, bool kex, bool linPhase, int32_t mode) {
  static const int32_t fixed[3] = {24638, 49276, 98554};
  return {rate, block, h, true, kex, linPhase, mode, fixed, 99999};
}

// An actual latency of 98555 exceeds the reported 98554, yet the pad is clamped at 0 rather than
// -1.
TEST(LatencyRule, TopBandNeverGivesANegativePad) {
  // The largest actual latency of the top band passes the fixed one by one.
  const Latency l = computeLatency(vanta(192000, 32768, 16384, false, true, 2));
  EXPECT_EQ(l.actual, 98555);
  EXPECT_EQ(l.reported, 98554);
  EXPECT_EQ(l.pad, 0);
}

TEST(LatencyRule, UnknownModeCountsAsCompensated) {
  const Latency l = computeLatency(vanta(44100, 1024, 4096, false, true, 9));
  EXPECT_EQ(l.reported, 24638);
  EXPECT_EQ(l.pad, 24638 - 2559);
}

// The edges are 50000 and 100000, each inclusive on the upper band.
TEST(LatencyRule, RateBands) {
  EXPECT_EQ(latencyRateBand(49999.9), 0);
  EXPECT_EQ(latencyRateBand(50000), 1);
  EXPECT_EQ(latencyRateBand(99999), 1);
  EXPECT_EQ(latencyRateBand(100000), 2);
}

}  // namespace
