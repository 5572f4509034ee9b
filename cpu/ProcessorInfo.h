// What the processor identification found: identity from CPUID and, for each
// vector extension the processing paths care about, whether the processor
// reports it and whether an instruction of it actually ran.
#pragma once

#include <cstdint>

// Feature values used in ProcessorInfo::features and ProcessorInfo::osSupport.
enum ProcessorFeature : int32_t {
  kProcessorFeatureMmx = 1,   // CPUID leaf 1, edx bit 23
  kProcessorFeatureSse = 2,   // CPUID leaf 1, edx bit 25
  kProcessorFeatureSse2 = 4,  // CPUID leaf 1, edx bit 26
};

// Every feature value identifyCpu knows about.
constexpr int32_t kCheckedProcessorFeatures = 15;

struct ProcessorInfo {
  char vendor[13];          // the 12-character vendor text and a terminating zero
  int32_t family;           // base family; for base family 15: extended family * 16 + 15
  int32_t model;            // base model (the extended model is not used)
  int32_t stepping;
  int32_t features;         // extensions the processor reports
  int32_t osSupport;        // those of them whose test instruction ran without a fault
  int32_t checkedFeatures;  // always kCheckedProcessorFeatures
};
