#include "cpu/Mxcsr.h"

#include <cstddef>
#include <cstring>

namespace {

// The 512-byte FXSAVE image; it must be 16-byte aligned.
struct FxsaveArea {
  unsigned char bytes[512];
};
constexpr std::size_t kMxcsrMaskOffset = 28;

}  // namespace

// Inline assembler rather than intrinsics, so that this unit needs no SSE code
// generation in the 32-bit x86 builds.
uint32_t readMxcsr() {
  uint32_t value;
  __asm__ volatile("stmxcsr %0" : "=m"(value));
  return value;
}

void writeMxcsr(uint32_t value) { __asm__ volatile("ldmxcsr %0" : : "m"(value) : "memory"); }

uint32_t readMxcsrMaskWithFxsave() {
  // Aligned by hand: the stack of 32-bit Windows code is only 4-byte aligned.
  unsigned char storage[sizeof(FxsaveArea) + 16];
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(storage);
  FxsaveArea* area = reinterpret_cast<FxsaveArea*>(storage + ((16 - (address & 15u)) & 15u));
  std::memset(area, 0, sizeof(*area));
  __asm__ volatile("fxsave %0" : "=m"(*area));
  uint32_t field;
  std::memcpy(&field, area->bytes + kMxcsrMaskOffset, sizeof(field));
  return mxcsrMaskFromFxsaveField(field);
}

uint32_t processorMxcsrMask() {
  static const uint32_t mask = readMxcsrMaskWithFxsave();
  return mask;
}
