// A recursive mutex with timed waits and owner-only release, built from a
// plain mutex and a condition variable that guard the owner and the depth.
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <new>
#include <thread>

#include "platform/os/Mutex.h"

struct MutexObject {
  std::mutex guard;                // protects owner and depth
  std::condition_variable freed;   // signalled when depth falls to 0
  std::thread::id owner;           // meaningful while depth > 0
  uint32_t depth = 0;
};

MutexHandle createMutex() { return new (std::nothrow) MutexObject; }

MutexWait waitMutex(MutexHandle mutex, uint32_t milliseconds) {
  if (mutex == nullptr) return kMutexNoHandle;
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock<std::mutex> lock(mutex->guard);
  if (mutex->depth > 0 && mutex->owner == self) {
    if (mutex->depth == std::numeric_limits<uint32_t>::max()) return kMutexFailed;
    ++mutex->depth;
    return kMutexAcquired;
  }
  const auto isFree = [mutex] { return mutex->depth == 0; };
  if (milliseconds == 0) {
    mutex->freed.wait(lock, isFree);
  } else {
    // A steady clock, so that a change of the wall clock neither ends the
    // wait early nor stretches it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    if (!mutex->freed.wait_until(lock, deadline, isFree)) return kMutexTimedOut;
  }
  mutex->owner = self;
  mutex->depth = 1;
  return kMutexAcquired;
}

bool releaseMutex(MutexHandle mutex) {
  if (mutex == nullptr) return false;
  std::unique_lock<std::mutex> lock(mutex->guard);
  if (mutex->depth == 0 || mutex->owner != std::this_thread::get_id()) return false;
  if (--mutex->depth == 0) {
    mutex->owner = std::thread::id();
    lock.unlock();
    mutex->freed.notify_one();
  }
  return true;
}

void closeMutex(MutexHandle mutex) { delete mutex; }
