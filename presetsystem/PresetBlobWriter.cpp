/*
 * Builds preset and bank blobs into a vector that is sized exactly and zeroed first, then filled
 * with the header followed by each preset's 168-byte name record and one 32-byte value record per
 * saved parameter. The buffer size comes from presetRecordBytes, and writePresetRecords advances
 * by exactly that amount. With all 94 parameters saved, one preset takes 168 + 32 * 94 = 3176
 * bytes, and a bank takes 41 + 21 * 3176.
 */
#include "presetsystem/PresetBlobWriter.h"

#include <cstring>

#include "presetsystem/PresetBlob.h"

namespace {

void writeRecordHead(uint8_t* p, int32_t type, int32_t size, int32_t preset) {
  storeWord(p, type);
  storeWord(p + 4, size);
  storeWord(p + 8, preset);
}

// Appends one preset's records at `out` (zeroed) and answers the end.
uint8_t* writePresetRecords(uint8_t* out, const PresetRecord& preset, int32_t presetIndex, const ParameterMask& saved) {
  writeRecordHead(out, kBlobRecordName, kBlobNamePayloadSize, presetIndex);
  // Only the 24 name bytes are copied; the other 132 payload bytes stay zero from the vector's
  // assign.
  std::memcpy(out + kBlobRecordHeadSize, preset.name, kPresetNameSize);
  out += kBlobNameRecordSize;
  for (int i = 0; i < kPresetParameterCount; ++i) {
    if (!saved.test(static_cast<size_t>(i))) continue;
    writeRecordHead(out, kBlobRecordValue, kBlobValuePayloadSize, presetIndex);
    storeWord(out + kBlobRecordHeadSize + kBlobValueIndexOffset, i);
    // The index goes at payload byte 0 and the float at byte 12; bytes 4..11 and 16..19 stay zero.
    storeFloat(out + kBlobRecordHeadSize + kBlobValueFloatOffset, preset.value[i]);
    out += kBlobValueRecordSize;
  }
  return out;
}

void writeHeader(uint8_t* out, int32_t id, uint8_t kind, size_t presets, int32_t currentPreset,
                 const ParameterMask& saved) {
  PresetBlobHeader h;
  h.id = id;
  h.kind = kind;
  h.version = kBlobVersion;
  h.parameterCount = kPresetParameterCount;
  // Each preset adds one name record plus one record per saved parameter, so with 94 saved a bank
  // counts 21 * 95 = 1995 records.
  h.recordCount = static_cast<int32_t>(presets * (1 + saved.count()));
  h.currentPreset = currentPreset;
  h.recordBytes = static_cast<int32_t>(presets * presetRecordBytes(saved));
  writeBlobHeader(h, out);
}

}  // namespace

size_t presetRecordBytes(const ParameterMask& saved) {
  return kBlobNameRecordSize + kBlobValueRecordSize * saved.count();
}

void writePresetBlob(int32_t id, const PresetRecord& preset, const ParameterMask& saved, std::vector<uint8_t>& blob) {
  blob.assign(kBlobHeaderSize + presetRecordBytes(saved), 0);
  writeHeader(blob.data(), id, kBlobKindPreset, 1, 0, saved);
  writePresetRecords(blob.data() + kBlobHeaderSize, preset, 0, saved);
}

void writeBankBlob(int32_t id, const PresetRecord* table, int32_t currentPreset, const ParameterMask& saved,
                   std::vector<uint8_t>& blob) {
  blob.assign(kBlobHeaderSize + kPresetCount * presetRecordBytes(saved), 0);
  writeHeader(blob.data(), id, kBlobKindBank, kPresetCount, currentPreset, saved);
  uint8_t* out = blob.data() + kBlobHeaderSize;
  // Each call returns its end, so the next preset's records follow directly.
  for (int p = 0; p < kPresetCount; ++p) out = writePresetRecords(out, table[p], p, saved);
}
