// Processor identification: what it found (ProcessorInfo: identity from CPUID
// and, for each vector extension the processing paths care about, whether the
// processor reports it and whether an instruction of it actually ran), and
// identifyCpu, which finds it: CPUID plus an instruction test for each
// reported vector extension.
#pragma once

#include <cstdint>

#include "cpu/ProcessorProbe.h"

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

// Answers the reported extensions (ProcessorInfo::features), or 0 when the
// processor has no CPUID, in which case *info is left untouched. When info is
// not null it is zeroed in full and then filled.
int32_t identifyCpu(ProcessorInfo* info);

// The same with the facts taken from the given source.
int32_t identifyCpu(ProcessorInfo* info, const ProcessorProbe& probe);
