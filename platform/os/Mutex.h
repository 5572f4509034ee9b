// The mutex wrappers of the effect, the analyser and the editor: unnamed
// mutexes with the Win32 semantics they rely on. A mutex is owned by one
// thread at a time and is recursive for that thread (every wait that succeeds
// needs one release); only the owner can release it; a wait can be limited in
// time. Windows builds use Win32 mutexes, Linux builds a mutex of our own with
// the same behaviour.
#pragma once

#include <cstdint>

struct MutexObject;
using MutexHandle = MutexObject*;

enum MutexWait {
  kMutexAcquired,   // the caller owns the mutex (once more, if it already did)
  kMutexAbandoned,  // acquired; its previous owner ended without releasing it (Windows only)
  kMutexTimedOut,   // the limit passed; the caller does not own the mutex
  kMutexNoHandle,   // null handle: nothing was waited for
  kMutexFailed,     // the wait could not be made
};

// A new unnamed mutex that no thread owns; null when it cannot be made.
MutexHandle createMutex();

// Wait until the calling thread owns the mutex, for at most `milliseconds`;
// 0 means without limit. Callers that go on after a time-out do so without the
// lock, and their later release then does nothing.
MutexWait waitMutex(MutexHandle mutex, uint32_t milliseconds);

// Give up one level of ownership. True when the calling thread owned the
// mutex; a thread that does not own it changes nothing and gets false.
bool releaseMutex(MutexHandle mutex);

// Destroy the mutex. No other thread may hold or wait for it any more; the
// caller may still own it. A null handle is skipped.
void closeMutex(MutexHandle mutex);
