// A value that a host thread writes and the audio thread (or another host
// thread) reads without a lock: an atomic accessed with relaxed order, so
// there is no data race and no ordering cost. Reads and writes look like a
// plain field's. Only for lock-free types of at most 8 bytes.
#pragma once

#include <atomic>

template <class T>
class RelaxedAtomic {
 public:
  static_assert(std::atomic<T>::is_always_lock_free, "shared values must be lock-free");

  constexpr RelaxedAtomic(T initial = T()) : value(initial) {}
  RelaxedAtomic(const RelaxedAtomic&) = delete;
  RelaxedAtomic& operator=(const RelaxedAtomic&) = delete;

  operator T() const { return value.load(std::memory_order_relaxed); }
  T load() const { return value.load(std::memory_order_relaxed); }
  RelaxedAtomic& operator=(T v) {
    value.store(v, std::memory_order_relaxed);
    return *this;
  }

 private:
  std::atomic<T> value;
};
