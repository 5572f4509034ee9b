// A set of parameter indices 0..93: the parameters that blobs save, or the ones
// that old-format loads leave alone. Built once from the effect's hooks, which
// answer from the index alone.
#pragma once

#include <bitset>

#include "presetsystem/PresetRecord.h"

using ParameterMask = std::bitset<kPresetParameterCount>;
