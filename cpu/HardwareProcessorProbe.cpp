/*
 * Adapts the free CPUID and instruction-test functions to the ProcessorProbe interface, with one
 * shared instance.
 */
#include "cpu/InstructionSupport.h"
#include "cpu/ProcessorProbe.h"

namespace {

class RealProcessor final : public ProcessorProbe {
 public:
  int isCpuidSupported() const override { return ::isCpuidSupported(); }
  CpuidRegisters cpuid(uint32_t leaf) const override { return readCpuid(leaf); }
  int testInstructionSupport(int32_t feature) const override { return ::testInstructionSupport(feature); }
};

}  // namespace

const ProcessorProbe& hardwareProcessorProbe() {
  // A function-local static, built on the first call and then the same object for every caller.
  static const RealProcessor probe;
  return probe;
}
