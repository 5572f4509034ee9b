// The 32-bit millisecond tick count.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/os/TickCount.h"

#ifndef _WIN32
#include <time.h>
#endif

namespace {

// Ticks are seconds*1000 plus nanoseconds/1000000 rounded down, kept modulo 2^32. For example,
// 4294968 s is 4294968000 ms, and 4294968000 - 4294967296 leaves 704. 999999 ns is under one
// millisecond, so it adds nothing.
TEST(TickCount, MillisecondsOfTheClockTruncatedTo32Bits) {
  const struct {
    uint64_t seconds;
    uint32_t nanoseconds;
    uint32_t ticks;
  } cases[] = {
      {0, 0, 0},
      {0, 999999, 0},
      {1, 999999999, 1999},
      {4294967, 295000000, 0xFFFFFFFFu},  // 2^32 - 1 ms
      {4294967, 296000000, 0},            // 2^32 ms wraps to 0
      {4294968, 0, 704},                  // 4294968000 - 2^32
      {8589934, 592000000, 0},            // 2^33 ms
  };
  for (const auto& c : cases) EXPECT_EQ(tickCountFromClock(c.seconds, c.nanoseconds), c.ticks) << c.seconds;
  // Differences across the wrap stay right when taken unsigned.
  EXPECT_EQ(tickCountFromClock(4294967, 300000000) - tickCountFromClock(4294967, 290000000), 10u);
}

// A tick counted in seconds would give 0 after 100 ms and fail. The bound of 50 leaves room for a
// coarse or slow clock.
TEST(TickCount, AdvancesInMilliseconds) {
  const uint32_t start = getTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const uint32_t elapsed = getTickCount() - start;
  EXPECT_GE(elapsed, 50u);
}

#ifndef _WIN32
// Forms milliseconds from CLOCK_MONOTONIC and truncates them to 32 bits, the same way as the
// expected ticks above.
uint32_t monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

TEST(TickCount, ReadsTheMonotonicClock) {
  const uint32_t before = monotonicMilliseconds();
  const uint32_t tick = getTickCount();
  const uint32_t after = monotonicMilliseconds();
  // Both sides are measured from before in unsigned arithmetic, so the check that the tick lies
  // between the two readings holds even if the 32-bit count wraps between them.
  EXPECT_LE(tick - before, after - before);
}
#endif

}  // namespace
