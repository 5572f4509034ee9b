// Writing preset and bank blobs (see PresetBlob.h), in machine byte order.
#pragma once

#include <cstdint>
#include <vector>

#include "presetsystem/ParameterMask.h"
#include "presetsystem/PresetRecord.h"

// Bytes of the records of one preset: its name record and one value record per
// saved parameter.
size_t presetRecordBytes(const ParameterMask& saved);

// A preset blob of `preset`: header (kind '"', current preset 0), the name
// record and the saved parameters' value records in ascending index order.
void writePresetBlob(int32_t id, const PresetRecord& preset, const ParameterMask& saved, std::vector<uint8_t>& blob);

// A bank blob of the 21 presets of `table`, preset by preset, each record
// carrying its preset index; the header names `currentPreset`.
void writeBankBlob(int32_t id, const PresetRecord* table, int32_t currentPreset, const ParameterMask& saved,
                   std::vector<uint8_t>& blob);
