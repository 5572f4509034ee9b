// Whether the 256-bit vector extension can be used: the processor reports
// AVX, and the operating system saves the YMM registers on a task switch. An
// operating system that does not save them would let another thread's values
// leak into ours, so AVX then counts as missing, although its instructions
// would run.
#pragma once

#include "cpu/ProcessorProbe.h"

struct WideVectorSupport {
  bool avxReported;  // CPUID leaf 1, ecx bit 28
  bool osSavesYmm;   // CPUID leaf 1 ecx bit 27 (OSXSAVE) and XCR0 bits 1 (SSE) and 2 (AVX) both set

  bool avxUsable() const { return avxReported && osSavesYmm; }
};

// Reads leaf 0, leaf 1 when leaf 0 lists it, XCR0 only when OSXSAVE is
// reported. All false without CPUID.
WideVectorSupport identifyWideVectors(const ProcessorProbe& probe);

// The same for this processor.
WideVectorSupport identifyWideVectors();
