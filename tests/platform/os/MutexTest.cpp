// The mutex wrappers: recursion, time-outs, owner-only release, null handles
// and waits without limit.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/os/Mutex.h"

namespace {

// The result of a wait made on another thread, which ends its turn at once:
// it releases what it acquired, so the mutex's state is the caller's alone.
MutexWait waitElsewhere(MutexHandle mutex, uint32_t milliseconds) {
  MutexWait result = kMutexFailed;
  std::thread other([&] {
    result = waitMutex(mutex, milliseconds);
    if (result == kMutexAcquired) releaseMutex(mutex);
  });
  other.join();
  return result;
}

TEST(Mutex, RecursiveForItsOwner) {
  MutexHandle mutex = createMutex();
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(waitMutex(mutex, 5000), kMutexAcquired);
  EXPECT_EQ(waitMutex(mutex, 0), kMutexAcquired);  // no self-deadlock
  EXPECT_EQ(waitElsewhere(mutex, 20), kMutexTimedOut);
  EXPECT_TRUE(releaseMutex(mutex));
  EXPECT_EQ(waitElsewhere(mutex, 20), kMutexTimedOut) << "one release per successful wait";
  EXPECT_TRUE(releaseMutex(mutex));
  EXPECT_EQ(waitElsewhere(mutex, 5000), kMutexAcquired);
  EXPECT_FALSE(releaseMutex(mutex)) << "nobody owns it any more";
  closeMutex(mutex);
}

TEST(Mutex, TimedWaitOnAHeldMutexTimesOut) {
  MutexHandle mutex = createMutex();
  ASSERT_EQ(waitMutex(mutex, 0), kMutexAcquired);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(waitElsewhere(mutex, 200), kMutexTimedOut);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(100)) << "gave up long before the limit";
  EXPECT_TRUE(releaseMutex(mutex));
  closeMutex(mutex);
}

TEST(Mutex, OnlyTheOwnerCanRelease) {
  MutexHandle mutex = createMutex();
  ASSERT_EQ(waitMutex(mutex, 0), kMutexAcquired);
  bool foreignRelease = true;
  MutexWait timedOut = kMutexAcquired;
  std::thread other([&] {
    // A caller whose wait timed out goes on without the lock; its release
    // must not take the lock away from the owner.
    timedOut = waitMutex(mutex, 20);
    foreignRelease = releaseMutex(mutex);
  });
  other.join();
  EXPECT_EQ(timedOut, kMutexTimedOut);
  EXPECT_FALSE(foreignRelease);
  EXPECT_EQ(waitElsewhere(mutex, 20), kMutexTimedOut) << "the owner still holds it";
  EXPECT_TRUE(releaseMutex(mutex));
  EXPECT_EQ(waitElsewhere(mutex, 5000), kMutexAcquired);
  closeMutex(mutex);
}

TEST(Mutex, NullHandleIsSkipped) {
  EXPECT_EQ(waitMutex(nullptr, 0), kMutexNoHandle);  // returns at once, although 0 means no limit
  EXPECT_EQ(waitMutex(nullptr, 5000), kMutexNoHandle);
  EXPECT_FALSE(releaseMutex(nullptr));
  closeMutex(nullptr);
}

TEST(Mutex, ZeroWaitsWithoutLimitUntilReleased) {
  MutexHandle mutex = createMutex();
  ASSERT_EQ(waitMutex(mutex, 0), kMutexAcquired);
  std::atomic<bool> returned{false};
  MutexWait result = kMutexFailed;
  std::thread other([&] {
    result = waitMutex(mutex, 0);
    returned = true;
    if (result == kMutexAcquired) releaseMutex(mutex);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(returned.load()) << "a wait without limit returned while the mutex was held";
  EXPECT_TRUE(releaseMutex(mutex));
  other.join();
  EXPECT_TRUE(returned.load());
  EXPECT_EQ(result, kMutexAcquired);
  closeMutex(mutex);
}

TEST(Mutex, ExcludesOtherThreads) {
  MutexHandle mutex = createMutex();
  int counter = 0;  // deliberately not atomic: only the mutex protects it
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(waitMutex(mutex, 0), kMutexAcquired);
        ++counter;
        releaseMutex(mutex);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, 8000);
  closeMutex(mutex);
}

TEST(Mutex, OwnerMayCloseIt) {
  MutexHandle mutex = createMutex();
  ASSERT_EQ(waitMutex(mutex, 0), kMutexAcquired);
  ASSERT_EQ(waitMutex(mutex, 0), kMutexAcquired);
  closeMutex(mutex);
}

}  // namespace
