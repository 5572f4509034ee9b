// Where identifyCpu and identifyWideVectors get their facts from: the CPUID
// instruction, the instruction tests and XCR0. The hardware source is the default; tests hand in a
// source that plays a particular processor.
#pragma once

#include <cstdint>

#include "cpu/Cpuid.h"

class ProcessorProbe {
 public:
  virtual ~ProcessorProbe() = default;
  virtual int isCpuidSupported() const = 0;
  virtual CpuidRegisters cpuid(uint32_t leaf) const = 0;
  virtual int testInstructionSupport(int32_t feature) const = 0;
  // XCR0 (see readXcr0): asked only when CPUID reports OSXSAVE.
  virtual uint64_t readXcr0() const = 0;
};

// The processor this code runs on.
const ProcessorProbe& hardwareProcessorProbe();
