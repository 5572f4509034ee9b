#include "cpu/SsePaths.h"

namespace {

bool usable(const ProcessorInfo& info, int32_t feature) {
  return (info.features & feature) != 0 && (info.osSupport & feature) != 0;
}

#if defined(__i386__)
ProcessorInfo identifyThisProcessor() {
  ProcessorInfo info{};  // stays all clear when there is no CPUID
  identifyCpu(&info);
  return info;
}
#endif

}  // namespace

bool analyzerSsePathUsable(const ProcessorInfo& info) { return usable(info, kProcessorFeatureSse); }

#if defined(__i386__)
bool selectAnalyzerSse() { return analyzerSsePathUsable(identifyThisProcessor()); }
#else
// x64: the analyser always has SSE; nothing is probed.
bool selectAnalyzerSse() { return true; }
#endif
