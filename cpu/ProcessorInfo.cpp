/*
 * Identifies the processor through a ProcessorProbe. It takes the vendor text from leaf 0 and the
 * version and feature word from leaf 1. For each of MMX, SSE and SSE2 that the feature word
 * reports, it runs an instruction test that decides whether the extension counts as running. The
 * results are written to ProcessorInfo only when the caller passes one.
 */
#include "cpu/ProcessorInfo.h"

#include <cstring>

namespace {

struct FeatureBit {
  int bit;  // in the leaf 1 edx feature word
  int32_t feature;
};

// In the order they are tested.
constexpr FeatureBit kFeatureBits[] = {
    {23, kProcessorFeatureMmx},
    {25, kProcessorFeatureSse},
    {26, kProcessorFeatureSse2},
};

}  // namespace

int32_t identifyCpu(ProcessorInfo* info) { return identifyCpu(info, hardwareProcessorProbe()); }

int32_t identifyCpu(ProcessorInfo* info, const ProcessorProbe& probe) {
  if (probe.isCpuidSupported() == 0) {
    return 0;
  }

  const CpuidRegisters leaf0 = probe.cpuid(0);
  char vendor[13] = {};
  // Leaf 0 spells the vendor in ebx, edx, ecx order; the zero-initialised thirteenth byte stays as
  // the terminator.
  std::memcpy(vendor + 0, &leaf0.b, 4);
  std::memcpy(vendor + 4, &leaf0.d, 4);
  std::memcpy(vendor + 8, &leaf0.c, 4);

  const CpuidRegisters leaf1 = probe.cpuid(1);
  const uint32_t version = leaf1.a;
  const uint32_t featureWord = leaf1.d;

  // The extended leaves are read as part of the identification sequence;
  // nothing here uses their contents.
  const CpuidRegisters extended = probe.cpuid(0x80000000u);
  if (extended.a >= 0x80000000u) {
    probe.cpuid(0x80000001u);
  }

  int32_t features = 0;
  int32_t osSupport = 0;
  for (const FeatureBit& entry : kFeatureBits) {
    // An unreported feature is never tested, so osSupport is always a subset of features.
    if ((featureWord >> entry.bit) & 1u) {
      features |= entry.feature;
      if (probe.testInstructionSupport(entry.feature) == 1) {
        osSupport |= entry.feature;
      }
    }
  }

  if (info != nullptr) {
    const uint32_t baseFamily = (version >> 8) & 15u;
    const uint32_t extendedFamily = (version >> 20) & 0xFFu;
    std::memset(info, 0, sizeof(*info));
    info->osSupport = osSupport;
    info->features = features;
    // Example: version 0x00A20F10 has base family 15 and extended family 0x0A, giving 10*16+15 =
    // 175, model 1 and stepping 0.
    info->family = static_cast<int32_t>(baseFamily == 15u ? extendedFamily * 16u + 15u : baseFamily);
    info->model = static_cast<int32_t>((version >> 4) & 15u);
    info->stepping = static_cast<int32_t>(version & 15u);
    std::memcpy(info->vendor, vendor, sizeof(vendor));
    info->checkedFeatures = kCheckedProcessorFeatures;
  }
  return features;
}
