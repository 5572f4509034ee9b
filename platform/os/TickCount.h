// Milliseconds since an unspecified start, as a 32-bit count that wraps about
// every 49.7 days: compare two readings by their unsigned (or signed 32-bit)
// difference, never by order. GetTickCount in the Windows builds, the
// monotonic clock truncated to 32 bits in the Linux builds.
#pragma once

#include <cstdint>

uint32_t getTickCount();

// The tick count of a monotonic clock reading: its milliseconds, truncated to
// the low 32 bits.
uint32_t tickCountFromClock(uint64_t seconds, uint32_t nanoseconds);
