// One preset: a 24-byte name and the normalised values of the 94 parameters.
// The table of 21 presets, every stored blob and the old chunk use this shape.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kPresetCount = 21;
constexpr int kPresetParameterCount = 94;
constexpr int kPresetNameSize = 24;

struct PresetRecord {
  // Names this system writes have at most 23 characters and a terminator; a
  // name taken over from a loaded bank or chunk may fill all 24 bytes.
  char name[kPresetNameSize];
  float value[kPresetParameterCount];
};

static_assert(sizeof(PresetRecord) == 400, "a preset record is 24 name bytes and 94 floats, unpadded");
static_assert(offsetof(PresetRecord, value) == kPresetNameSize, "values follow the name directly");

// True for a value a preset may hold: 0..1, NaN excluded.
inline bool isNormalisedValue(float v) { return v >= 0.0f && v <= 1.0f; }
