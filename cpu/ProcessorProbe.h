// Where identifyCpu gets its facts from: the CPUID instruction and the
// instruction tests. The hardware source is the default; tests hand in a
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
};

// The processor this code runs on.
const ProcessorProbe& hardwareProcessorProbe();
