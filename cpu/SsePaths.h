// The analyser's SSE path: whether this processor may run it, and the flag the
// analyser starts from. Whether the two-lane (SSE2) paths of the FFT, the FIR
// build and the kernels may run is the vector form table's (VectorForm.h), with
// the choice of the effect's form as a whole.
#pragma once

#include "cpu/ProcessorInfo.h"

// true only when SSE is both reported and ran without a fault.
bool analyzerSsePathUsable(const ProcessorInfo& info);

// The flag the analyser starts from. In 32-bit x86 builds it identifies the
// processor (identifyCpu) and applies the rule above. In x64 builds nothing is
// probed: the analyser runs its SSE path (true).
bool selectAnalyzerSse();
