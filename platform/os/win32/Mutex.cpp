/*
 * Wraps an unnamed Win32 mutex behind the opaque MutexHandle; the wait, release and close calls
 * answer a null handle without calling the system.
 */
#include "platform/os/win32/Win32Api.h"

#include "platform/os/Mutex.h"

namespace {
HANDLE handleOf(MutexHandle mutex) { return reinterpret_cast<HANDLE>(mutex); }
}  // namespace

// A failed CreateMutexW gives NULL, so a null handle means creation failed; the creator does not
// own the new mutex.
MutexHandle createMutex() { return reinterpret_cast<MutexHandle>(CreateMutexW(nullptr, FALSE, nullptr)); }

MutexWait waitMutex(MutexHandle mutex, uint32_t milliseconds) {
  if (mutex == nullptr) return kMutexNoHandle;
  // Zero milliseconds waits without limit rather than polling.
  switch (WaitForSingleObject(handleOf(mutex), milliseconds == 0 ? INFINITE : milliseconds)) {
    case WAIT_OBJECT_0:
      return kMutexAcquired;
    // The mutex is granted, but its previous owner ended without releasing it.
    case WAIT_ABANDONED:
      return kMutexAbandoned;
    case WAIT_TIMEOUT:
      return kMutexTimedOut;
    default:
      return kMutexFailed;
  }
}

bool releaseMutex(MutexHandle mutex) { return mutex != nullptr && ReleaseMutex(handleOf(mutex)) != FALSE; }

void closeMutex(MutexHandle mutex) {
  if (mutex != nullptr) CloseHandle(handleOf(mutex));
}
