// The choice between the wavefront forms (compiled without SSE2 or AVX: it
// only calls them).
#include "effect/kernels/CascadeChain.h"

bool runCascadeWavefront(VectorForm form, const CascadeChain (&chains)[kChannelSets], bool tinyOffset,
                         double* const (&stream)[kChannelSets], int n) {
  if (atLeast(form, VectorForm::kAvx)) {
    runCascadeWavefrontAvx(chains, tinyOffset, stream, n);
    return true;
  }
  if (atLeast(form, VectorForm::kTwoLane)) {
    runCascadeWavefrontPair(chains, tinyOffset, stream, n);
    return true;
  }
  return false;
}
