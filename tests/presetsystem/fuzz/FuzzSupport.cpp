/*
 * Builds one effect on the first call to fuzzEffect and keeps it for the whole run. captureState
 * copies the preset table's raw bytes, the current preset and a fresh chunk so that sameState can
 * compare them before and after a load. tableIsNormalised walks every parameter value of every
 * preset.
 */
#include "tests/presetsystem/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Answers audioMasterVersion with 2400 and every other host request with 0.
VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

}  // namespace

TestEqEffect& fuzzEffect() {
  static TestEqEffect* effect = [] {
#ifndef _WIN32
    // The preset storage writes its paths to the settings store: keep them
    // out of the user's own.
    char folder[] = "/tmp/zefra-fuzz-XXXXXX";
    // If mkdtemp fails, the environment is left unchanged and the settings go to their usual
    // place.
    if (mkdtemp(folder) != nullptr) setenv("XDG_CONFIG_HOME", folder, 1);
#endif
    return new TestEqEffect(quietHost, u"BrantelzefraFuzz");
  }();
  return *effect;
}

EffectState captureState(TestEqEffect& effect) {
  EffectState s;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(effect.getPresetTable());
  s.table.assign(p, p + sizeof(PresetRecord) * kPresetCount);
  s.current = effect.getCurrentPreset();
  void* data = nullptr;
  const VstInt32 size = effect.getChunk(&data, false);
  // An empty or null chunk leaves s.chunk empty, which still compares equal to another empty one.
  if (size > 0 && data != nullptr) s.chunk.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  return s;
}

bool sameState(const EffectState& a, const EffectState& b) {
  return a.table == b.table && a.current == b.current && a.chunk == b.chunk;
}

bool tableIsNormalised(TestEqEffect& effect) {
  for (int p = 0; p < kPresetCount; ++p) {
    for (int i = 0; i < kPresetParameterCount; ++i) {
      if (!isNormalisedValue(effect.getPresetTable()[p].value[i])) return false;
    }
  }
  return true;
}
