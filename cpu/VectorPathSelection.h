// Which vector paths this processor may run: the two-lane (SSE2) paths of the
// FFT, the FIR build and the kernels, and the analyser's SSE path.
#pragma once

#include "cpu/ProcessorInfo.h"

// true only when SSE2 is both reported and ran without a fault.
bool twoLanePathUsable(const ProcessorInfo& info);

// true only when SSE is both reported and ran without a fault.
bool analyserSsePathUsable(const ProcessorInfo& info);

// The flags the effect and the analyser start from. In 32-bit x86 builds they
// identify the processor (identifyCpu) and apply the rules above. In x64 builds
// nothing is probed: the effect runs its one-lane paths (false) and the
// analyser its SSE path (true).
bool selectTwoLaneProcessing();
bool selectAnalyserSse();
