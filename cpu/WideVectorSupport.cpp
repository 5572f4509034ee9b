/*
 * Decides whether AVX is usable from leaf 1 ecx and, only when OSXSAVE is set, from XCR0; without
 * CPUID or leaf 1 both flags stay false.
 */
#include "cpu/WideVectorSupport.h"

namespace {

constexpr uint32_t kOsxsaveBit = 1u << 27;  // leaf 1 ecx
constexpr uint32_t kAvxBit = 1u << 28;      // leaf 1 ecx
// Bits 1 and 2 must both be set; an XCR0 of 0x2 alone fails the equality test.
constexpr uint64_t kXcr0SseAndAvx = 0x6;    // XMM and YMM upper halves saved

}  // namespace

WideVectorSupport identifyWideVectors(const ProcessorProbe& probe) {
  WideVectorSupport support{false, false};
  if (probe.isCpuidSupported() == 0) return support;

  const uint32_t highestLeaf = probe.cpuid(0).a;
  if (highestLeaf < 1) return support;
  const uint32_t leaf1c = probe.cpuid(1).c;
  support.avxReported = (leaf1c & kAvxBit) != 0;
  if ((leaf1c & kOsxsaveBit) != 0) {
    support.osSavesYmm = (probe.readXcr0() & kXcr0SseAndAvx) == kXcr0SseAndAvx;
  }
  return support;
}

WideVectorSupport identifyWideVectors() { return identifyWideVectors(hardwareProcessorProbe()); }
