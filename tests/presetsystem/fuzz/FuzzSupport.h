// One test effect for a whole fuzz run, with its settings store in a
// temporary folder, and the byte-swapped refusal check shared by the targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/presetsystem/TestEqEffect.h"

// The effect, made on first use.
TestEqEffect& fuzzEffect();

// The table, current preset and chunk, to compare before and after a load.
struct EffectState {
  std::vector<uint8_t> table;
  int32_t current;
  std::vector<uint8_t> chunk;
};
EffectState captureState(TestEqEffect& effect);
bool sameState(const EffectState& a, const EffectState& b);

// Every value in the table lies in 0..1 (NaN excluded).
bool tableIsNormalised(TestEqEffect& effect);
