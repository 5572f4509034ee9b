// Processor identification: CPUID plus an instruction test for each reported
// vector extension.
#pragma once

#include <cstdint>

#include "cpu/ProcessorInfo.h"
#include "cpu/ProcessorProbe.h"

// Answers the reported extensions (ProcessorInfo::features), or 0 when the
// processor has no CPUID, in which case *info is left untouched. When info is
// not null it is zeroed in full and then filled.
int32_t identifyCpu(ProcessorInfo* info);

// The same with the facts taken from the given source.
int32_t identifyCpu(ProcessorInfo* info, const ProcessorProbe& probe);
