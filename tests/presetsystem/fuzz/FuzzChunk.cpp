// setChunk with arbitrary bytes: never reads outside them, never lets a value
// outside 0..1 into the table, and a refused chunk changes nothing.
#include <cstdlib>

#include "presetsystem/PresetChunk.h"
#include "tests/presetsystem/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kChunkBufferSize * 2) return 0;
  TestEqEffect& effect = fuzzEffect();
  // An exact copy, so that reading one byte past the input is caught.
  uint8_t* copy = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
  if (size != 0) std::memcpy(copy, data, size);
  const EffectState before = captureState(effect);
  const VstInt32 answer = effect.setChunk(copy, static_cast<VstInt32>(size), false);
  std::free(copy);
  if (answer == kChunkRefused && !sameState(before, captureState(effect))) std::abort();
  if (!tableIsNormalised(effect)) std::abort();
  return 0;
}
