// The SSE paths' rules: whether this processor may run the two-lane (SSE2)
// paths of the FFT, the FIR build and the kernels, and the analyser's SSE
// path, and the flag the analyser starts from. The choice of the effect's form
// as a whole (one-lane, two-lane, AVX) is VectorForm.h's.
#pragma once

#include "cpu/ProcessorInfo.h"

// true only when SSE2 is both reported and ran without a fault.
bool twoLanePathUsable(const ProcessorInfo& info);

// true only when SSE is both reported and ran without a fault.
bool analyzerSsePathUsable(const ProcessorInfo& info);

// The flag the analyser starts from. In 32-bit x86 builds it identifies the
// processor (identifyCpu) and applies the rule above. In x64 builds nothing is
// probed: the analyser runs its SSE path (true).
bool selectAnalyzerSse();
