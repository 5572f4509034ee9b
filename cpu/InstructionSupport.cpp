#include "cpu/InstructionSupport.h"

#include "cpu/InstructionProbe.h"
#include "cpu/ProcessorInfo.h"

// mm0 and xmm0 are scratch registers in every calling convention we build
// for; EMMS leaves the x87 register stack empty again, as callers expect.
ZEFRA_DEFINE_INSTRUCTION_PROBE(zefraMmxProbe, "pxor %mm0, %mm0\n\temms");
ZEFRA_DEFINE_INSTRUCTION_PROBE(zefraSseProbe, "xorps %xmm0, %xmm0");
ZEFRA_DEFINE_INSTRUCTION_PROBE(zefraSse2Probe, "xorpd %xmm0, %xmm0");

int testInstructionSupport(int32_t feature) {
  switch (feature) {
    case kProcessorFeatureMmx:
      return runInstructionProbe(zefraMmxProbe) ? 1 : 0;
    case kProcessorFeatureSse:
      return runInstructionProbe(zefraSseProbe) ? 1 : 0;
    case kProcessorFeatureSse2:
      return runInstructionProbe(zefraSse2Probe) ? 1 : 0;
    default:
      return 1;
  }
}
