// A scoped wait on a mutex of Mutex.h. The wait is bounded (5000 ms unless the
// caller names another limit; 0 waits without limit); after a time-out the
// scope goes on without the lock, and then nothing is released at its end.
// The mutexes are recursive, so nested locks of the same mutex by the same
// thread do not block.
#pragma once

#include <cstdint>

#include "platform/os/Mutex.h"

constexpr uint32_t kLockTimeoutMs = 5000;
constexpr uint32_t kLockWithoutLimit = 0;

class MutexLock {
 public:
  MutexLock(MutexHandle mutex, uint32_t milliseconds = kLockTimeoutMs) : handle(mutex) {
    const MutexWait result = waitMutex(handle, milliseconds);
    owned = result == kMutexAcquired || result == kMutexAbandoned;
  }
  ~MutexLock() {
    if (owned) releaseMutex(handle);
  }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  // The mutex was closed while this scope held it (its owner was deleted
  // from inside a call the scope made, on this thread): nothing is released
  // at the end.
  void forgetClosed() { owned = false; }

 private:
  MutexHandle handle;
  bool owned;
};
