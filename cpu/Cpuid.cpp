#include "cpu/Cpuid.h"

#include <cpuid.h>

int isCpuidSupported() {
#if defined(__x86_64__)
  return 1;
#else
  // Try to flip the ID flag; restore EFLAGS afterwards.
  uint32_t flipped;
  uint32_t original;
  __asm__ volatile(
      "pushfl\n\t"
      "pushfl\n\t"
      "popl %0\n\t"
      "movl %0, %1\n\t"
      "xorl %2, %0\n\t"
      "pushl %0\n\t"
      "popfl\n\t"
      "pushfl\n\t"
      "popl %0\n\t"
      "popfl"
      : "=&r"(flipped), "=&r"(original)
      : "i"(0x00200000)
      : "cc");
  return ((flipped ^ original) & 0x00200000u) != 0 ? 1 : 0;
#endif
}

uint64_t readXcr0() {
  uint32_t low;
  uint32_t high;
  // XGETBV spelled as bytes, so that no unit needs -mxsave.
  __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(0));
  return (static_cast<uint64_t>(high) << 32) | low;
}

CpuidRegisters readCpuid(uint32_t leaf) {
  CpuidRegisters r{};
  __cpuid_count(leaf, 0, r.a, r.b, r.c, r.d);
  return r;
}
