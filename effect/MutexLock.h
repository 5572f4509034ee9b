// Scoped waits on the effect's mutexes. A wait is bounded (5000 ms for every
// operation but construction and destruction); after a time-out the operation
// goes on without the lock, and then nothing is released at the end.
//
// Lock order, everywhere: design, then FIR, then processing. Every operation
// that needs more than one of them takes them in that order (the mutexes are
// recursive, so nested takes by the same thread do not block), so two
// parameter threads can never wait for each other in opposite orders. The
// preset system's preset lock comes before all three (see
// presetsystem/CPresetSystemEffect.h); the audio thread takes processing only.
#pragma once

#include <cstdint>

#include "platform/os/mutex.h"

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

 private:
  MutexHandle handle;
  bool owned;
};
