/*
 * Both builds answer a 32-bit millisecond count; the Linux build reads CLOCK_MONOTONIC and
 * truncates it.
 */
#include "platform/os/TickCount.h"

#include "platform/os/win32/Win32Api.h"

#ifndef _WIN32
#include <time.h>
#endif

uint32_t tickCountFromClock(uint64_t seconds, uint32_t nanoseconds) {
  // Example: 5 s and 250000000 ns give 5250; the final cast keeps the low 32 bits.
  return static_cast<uint32_t>(seconds * 1000u + nanoseconds / 1000000u);
}

uint32_t getTickCount() {
#ifdef _WIN32
  return GetTickCount();
#else
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return tickCountFromClock(static_cast<uint64_t>(now.tv_sec), static_cast<uint32_t>(now.tv_nsec));
#endif
}
