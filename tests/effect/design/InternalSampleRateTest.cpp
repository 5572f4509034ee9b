/*
 * Checks the host-to-internal design rate mapping against tabled cases. With the linear-phase flag
 * set, hosts below 80 kHz keep their rate, hosts up to 169999 Hz are halved and hosts from 170 kHz
 * are quartered, and kex doubles the result. With the flag clear, the host rate is kept and kex
 * doubles it only below 80 kHz.
 */
#include <gtest/gtest.h>

#include "effect/design/InternalSampleRate.h"

TEST(InternalSampleRate, FollowsTheRateBandsKexAndLinearPhase) {
  const struct {
    double host;
    int kex, lin;
    double internal;
  } cases[] = {
      {44100, 0, 1, 44100},   {44100, 1, 1, 88200},   {79999, 0, 1, 79999},   {79999, 1, 1, 159998},
      {80000, 0, 1, 40000},   {80000, 1, 1, 80000},   {96000, 0, 1, 48000},   {96000, 1, 1, 96000},
      {169999, 0, 1, 84999.5}, {169999, 1, 1, 169999}, {170000, 0, 1, 42500},  {170000, 1, 1, 85000},
      {192000, 0, 1, 48000},  {192000, 1, 1, 96000},  {44100, 0, 0, 44100},   {44100, 1, 0, 88200},
      {79999, 1, 0, 159998},  {80000, 1, 0, 80000},   {96000, 0, 0, 96000},   {192000, 1, 0, 192000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(internalSampleRate(c.host, c.kex, c.lin), c.internal) << c.host << " " << c.kex << c.lin;
  }
}

// The oversampled mapping doubles with kex only below 50 kHz.
TEST(InternalSampleRate, OversampledEditionDoublesOnlyBelowFiftyKilohertz) {
  EXPECT_EQ(dorraInternalSampleRate(44100, 1), 88200);
  EXPECT_EQ(dorraInternalSampleRate(44100, 0), 44100);
  EXPECT_EQ(dorraInternalSampleRate(49999, 1), 99998);
  EXPECT_EQ(dorraInternalSampleRate(50000, 1), 50000);
  EXPECT_EQ(dorraInternalSampleRate(96000, 1), 96000);
}
