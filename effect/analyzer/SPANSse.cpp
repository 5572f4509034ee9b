// The analyser's four-lane SSE form. Compiled for SSE; it runs only where the
// processor has it (SPAN's constructor decides).
#include "cpu/DenormalModeGuard.h"
#include "effect/analyzer/AnalyzerSseLane.h"
#include "effect/analyzer/SPAN.h"

void SPAN::processSse(float sample) {
  if (!tryEnterAudio()) return;
  if (rate_ >= 1000.0f) {
    // Flush-to-zero and denormals-are-zero for this sample, as the caller
    // had them afterwards.
    DenormalModeGuard guard(mxcsrMask_);
    analyzerSample<AnalyzerSseLane>(bank_, sample);
  }
  leave();
}
