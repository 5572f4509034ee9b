// Reading preset data of every kind: the records of current preset and bank
// blobs, old presets, old banks and old chunks.
//
// Every reader is given the exact number of bytes it may read and never reads
// past them. A blob that breaks a bound (a record head or payload past the end,
// a negative size or count, an old kind shorter than its fixed part) or that
// carries a value outside 0..1 (NaN and infinities included) is refused as a
// whole: the reader answers false and leaves its output untouched. On success
// the output holds the loaded presets; parameters and names the data does not
// carry come from the template, as described per reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "presetsystem/ParameterMask.h"
#include "presetsystem/PresetRecord.h"

// Records of a preset blob (kind '"'), `length` bytes after its header, into
// `preset`: it starts from the template; name records set the name, value
// records with an index 0..93 set that value (other indices are skipped),
// records of other types are skipped, the records' preset field is ignored.
bool readPresetRecords(const uint8_t* records, size_t length, int32_t recordCount, bool swap,
                       const PresetRecord& templ, PresetRecord& preset);

// Records of a bank blob (kind '8') into the 21 presets of `table`. A name
// record for preset p resets p to the template before taking the name; value
// records go into their preset as is; records for a preset outside 0..20 are
// skipped. A preset without a name record keeps its other values.
bool readBankRecords(const uint8_t* records, size_t length, int32_t recordCount, bool swap,
                     const PresetRecord& templ, PresetRecord* table);

// An old preset (kind '!'): `data` is what follows the 5-byte head, a 24-byte
// name and (length - 24) / 4 floats, of which the first 94 are read. The preset
// starts from the template; indices in `protectedFromLoad` keep its values.
bool readOldPreset(const uint8_t* data, size_t length, bool swap, const ParameterMask& protectedFromLoad,
                   const PresetRecord& templ, PresetRecord& preset);

// An old bank (kind '7'): 21 presets of a name and n floats each after the
// 5-byte head, n = (length / 21 - 24) / 4; each read as an old preset.
bool readOldBank(const uint8_t* data, size_t length, bool swap, const ParameterMask& protectedFromLoad,
                 const PresetRecord& templ, PresetRecord* table);

// The old host chunk, from its version word: a 32-byte header (version, id,
// preset count c, current preset, four unused words), then c presets of
// (length - 32) / c bytes each; the first min(c, 21) are read as old presets,
// within the chunk's first kOldChunkUsedBytes bytes. `currentPreset` gets the
// stored current preset, 0 when it is outside 0..20.
bool readOldChunk(const uint8_t* chunk, size_t length, bool swap, const ParameterMask& protectedFromLoad,
                  const PresetRecord& templ, PresetRecord* table, int32_t& currentPreset);
