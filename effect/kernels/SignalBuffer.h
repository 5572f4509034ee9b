// An owned array of doubles, 16-byte aligned (the two-lane transforms load and
// store pairs), allocated once at construction and zeroed. Allocation failure
// leaves it empty (data() null) instead of throwing.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>

class SignalBuffer {
 public:
  SignalBuffer() = default;
  ~SignalBuffer() { release(); }
  SignalBuffer(const SignalBuffer&) = delete;
  SignalBuffer& operator=(const SignalBuffer&) = delete;

  // Allocates count doubles (zeroed); false when the memory is not there.
  bool allocate(std::size_t count) {
    release();
    void* p = ::operator new[](count * sizeof(double), std::align_val_t{kAlignment}, std::nothrow);
    if (p == nullptr) return false;
    values = static_cast<double*>(p);
    size = count;
    zero();
    return true;
  }
  void release() {
    if (values != nullptr) ::operator delete[](values, std::align_val_t{kAlignment});
    values = nullptr;
    size = 0;
  }
  void zero() {
    if (values != nullptr) std::memset(values, 0, size * sizeof(double));
  }

  double* data() const { return values; }
  std::size_t count() const { return size; }
  explicit operator bool() const { return values != nullptr; }

 private:
  static constexpr std::size_t kAlignment = 16;
  double* values = nullptr;
  std::size_t size = 0;
};
