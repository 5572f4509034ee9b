// Whether an instruction of a vector extension actually runs: the processor may
// report an extension that the operating system has not enabled.
#pragma once

#include <cstdint>

// feature is one ProcessorFeature value. Executes, under fault recovery:
//   kProcessorFeatureMmx:  PXOR of an MMX register with itself, then EMMS;
//   kProcessorFeatureSse:  XORPS of an XMM register with itself;
//   kProcessorFeatureSse2: XORPD of an XMM register with itself.
// Any other value executes nothing. Answers 1 when no fault occurred, 0 when
// the instruction faulted.
int testInstructionSupport(int32_t feature);
