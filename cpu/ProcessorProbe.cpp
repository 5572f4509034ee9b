/*
 * Binds ProcessorProbe to the real processor: each override forwards to the free function of the
 * same name, which the :: prefix selects over the member.
 */
#include "cpu/InstructionSupport.h"
#include "cpu/ProcessorProbe.h"

namespace {

class RealProcessor final : public ProcessorProbe {
 public:
  int isCpuidSupported() const override { return ::isCpuidSupported(); }
  CpuidRegisters cpuid(uint32_t leaf) const override { return readCpuid(leaf); }
  int testInstructionSupport(int32_t feature) const override { return ::testInstructionSupport(feature); }
  uint64_t readXcr0() const override { return ::readXcr0(); }
};

}  // namespace

const ProcessorProbe& hardwareProcessorProbe() {
  // Created on the first call and then shared.
  static const RealProcessor probe;
  return probe;
}
