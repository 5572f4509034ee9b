// The 21 factory presets every new effect starts with (identical in every
// edition and build).
#pragma once

#include "presetsystem/PresetRecord.h"

// Writes names and values of the 21 factory presets into `table`; nothing else.
void writeFactoryBank(PresetRecord* table);
