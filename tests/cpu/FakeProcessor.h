// A processor played by a test: chosen CPUID answers and instruction tests
// that fault for chosen features; records what identifyCpu asked for.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "cpu/ProcessorProbe.h"

class FakeProcessor : public ProcessorProbe {
 public:
  bool hasCpuid = true;
  std::map<uint32_t, CpuidRegisters> leaves;  // missing leaves answer all zero
  int32_t faultingFeatures = 0;               // their test instruction faults
  uint64_t xcr0 = 0;                          // what XGETBV answers

  mutable int xcr0Reads = 0;

  mutable std::vector<uint32_t> leavesRead;
  mutable std::vector<int32_t> featuresTested;

  int isCpuidSupported() const override { return hasCpuid ? 1 : 0; }

  CpuidRegisters cpuid(uint32_t leaf) const override {
    leavesRead.push_back(leaf);
    const auto found = leaves.find(leaf);
    return found != leaves.end() ? found->second : CpuidRegisters{};
  }

  int testInstructionSupport(int32_t feature) const override {
    featuresTested.push_back(feature);
    return (faultingFeatures & feature) != 0 ? 0 : 1;
  }

  uint64_t readXcr0() const override {
    ++xcr0Reads;
    return xcr0;
  }

  // Leaf 1 with the given version word (a) and feature word (d).
  FakeProcessor& leaf1(uint32_t version, uint32_t featureWord) {
    leaves[1] = CpuidRegisters{version, 0, 0, featureWord};
    return *this;
  }
};
