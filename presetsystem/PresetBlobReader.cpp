/*
 * Decodes preset data into PresetRecord presets, working on a local copy that is copied to the
 * output only after every record or old preset has been read. RecordWalk checks each record head
 * against the bytes left before handing out its payload, and readValue and readOldShape refuse a
 * whole load on a value that fails isNormalisedValue. The old layouts are read in fixed strides
 * computed from the length and a preset count.
 */
#include "presetsystem/PresetBlobReader.h"

#include <algorithm>
#include <cstring>

#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetChunk.h"

namespace {

struct BlobRecord {
  int32_t type;
  int32_t preset;
  const uint8_t* payload;
};

// Walks records within a byte range. next() fails when a head or a payload
// would pass the end, when a size is negative, or when a name or value record
// is too short for the bytes a reader takes from it.
class RecordWalk {
 public:
  RecordWalk(const uint8_t* records, size_t length, bool swap) : p_(records), left_(length), swap_(swap) {}

  bool next(BlobRecord& r) {
    if (p_ == nullptr || left_ < kBlobRecordHeadSize) return false;
    r.type = loadWord(p_, swap_);
    const int32_t size = loadWord(p_ + 4, swap_);
    r.preset = loadWord(p_ + 8, swap_);
    // The subtraction cannot wrap because of the check above. For example, with 40 bytes left, a
    // size of 29 passes the 28-byte limit.
    if (size < 0 || static_cast<size_t>(size) > left_ - kBlobRecordHeadSize) return false;
    if (r.type == kBlobRecordName && size < kBlobNameBytesRead) return false;
    if (r.type == kBlobRecordValue && size < kBlobValueBytesRead) return false;
    r.payload = p_ + kBlobRecordHeadSize;
    // A record of an unknown type is skipped whole by stepping over its head and its declared
    // size.
    p_ += kBlobRecordHeadSize + static_cast<size_t>(size);
    left_ -= kBlobRecordHeadSize + static_cast<size_t>(size);
    return true;
  }

  bool swap() const { return swap_; }

 private:
  const uint8_t* p_;
  size_t left_;
  bool swap_;
};

enum class ValueResult { Stored, Skipped, Refused };

// A value record's payload into `preset`.
ValueResult readValue(const uint8_t* payload, bool swap, PresetRecord& preset) {
  const int32_t index = loadWord(payload + kBlobValueIndexOffset, swap);
  // An index outside 0..93 only skips the record; it does not refuse the blob.
  if (index < 0 || index >= kPresetParameterCount) return ValueResult::Skipped;
  const float v = loadFloat(payload + kBlobValueFloatOffset, swap);
  if (!isNormalisedValue(v)) return ValueResult::Refused;
  preset.value[index] = v;
  return ValueResult::Stored;
}

// An old-shape preset: 24 name bytes and `count` floats, from the template.
bool readOldShape(const uint8_t* data, size_t count, bool swap, const ParameterMask& protectedFromLoad,
                  const PresetRecord& templ, PresetRecord& preset) {
  // Starting from the template means that indices past `count` and the protected indices get
  // template values, not the preset's earlier ones.
  preset = templ;
  std::memcpy(preset.name, data, kPresetNameSize);
  for (size_t i = 0; i < count; ++i) {
    if (protectedFromLoad.test(i)) continue;
    // Float i lies after the 24 name bytes, so float 2 is at byte 32.
    const float v = loadFloat(data + kPresetNameSize + 4 * i, swap);
    if (!isNormalisedValue(v)) return false;
    preset.value[i] = v;
  }
  return true;
}

}  // namespace

bool readPresetRecords(const uint8_t* records, size_t length, int32_t recordCount, bool swap,
                       const PresetRecord& templ, PresetRecord& preset) {
  if (recordCount < 0) return false;
  // Working on a copy keeps `preset` unchanged when a later record fails.
  PresetRecord loaded = templ;
  RecordWalk walk(records, length, swap);
  for (int32_t k = 0; k < recordCount; ++k) {
    BlobRecord r;
    if (!walk.next(r)) return false;
    if (r.type == kBlobRecordName) {
      std::memcpy(loaded.name, r.payload, kPresetNameSize);
    } else if (r.type == kBlobRecordValue) {
      if (readValue(r.payload, swap, loaded) == ValueResult::Refused) return false;
    }
  }
  preset = loaded;
  return true;
}

bool readBankRecords(const uint8_t* records, size_t length, int32_t recordCount, bool swap,
                     const PresetRecord& templ, PresetRecord* table) {
  if (recordCount < 0) return false;
  PresetRecord loaded[kPresetCount];
  std::copy(table, table + kPresetCount, loaded);
  RecordWalk walk(records, length, swap);
  for (int32_t k = 0; k < recordCount; ++k) {
    BlobRecord r;
    if (!walk.next(r)) return false;
    // A record for an out-of-range preset is still counted in recordCount.
    if (r.preset < 0 || r.preset >= kPresetCount) continue;
    PresetRecord& target = loaded[r.preset];
    if (r.type == kBlobRecordName) {
      // The reset wipes any value records for this preset that came before its name record, so
      // only values after the name survive.
      target = templ;
      std::memcpy(target.name, r.payload, kPresetNameSize);
    } else if (r.type == kBlobRecordValue) {
      if (readValue(r.payload, swap, target) == ValueResult::Refused) return false;
    }
  }
  std::copy(loaded, loaded + kPresetCount, table);
  return true;
}

bool readOldPreset(const uint8_t* data, size_t length, bool swap, const ParameterMask& protectedFromLoad,
                   const PresetRecord& templ, PresetRecord& preset) {
  if (data == nullptr || length < kPresetNameSize) return false;
  // Bytes beyond whole floats are ignored. For example, 24 + 400 + 3 bytes give 100 floats, of
  // which 94 are read.
  const size_t count = std::min<size_t>((length - kPresetNameSize) / 4, kPresetParameterCount);
  PresetRecord loaded;
  if (!readOldShape(data, count, swap, protectedFromLoad, templ, loaded)) return false;
  preset = loaded;
  return true;
}

bool readOldBank(const uint8_t* data, size_t length, bool swap, const ParameterMask& protectedFromLoad,
                 const PresetRecord& templ, PresetRecord* table) {
  // Integer division drops any remainder. For example, 8410 bytes give 400 bytes per preset, 94
  // floats and a stride of 400.
  const size_t perPreset = length / kPresetCount;
  if (data == nullptr || perPreset < kPresetNameSize) return false;
  const size_t floats = (perPreset - kPresetNameSize) / 4;
  const size_t stride = kPresetNameSize + 4 * floats;  // 21 strides fit in length
  const size_t count = std::min<size_t>(floats, kPresetParameterCount);
  // Not seeded from `table`, since every one of the 21 presets is rebuilt from the template.
  PresetRecord loaded[kPresetCount];
  for (size_t p = 0; p < kPresetCount; ++p) {
    if (!readOldShape(data + p * stride, count, swap, protectedFromLoad, templ, loaded[p])) return false;
  }
  std::copy(loaded, loaded + kPresetCount, table);
  return true;
}

bool readOldChunk(const uint8_t* chunk, size_t length, bool swap, const ParameterMask& protectedFromLoad,
                  const PresetRecord& templ, PresetRecord* table, int32_t& currentPreset) {
  if (chunk == nullptr || length < kOldChunkHeaderSize) return false;
  const int32_t stored = loadWord(chunk + 8, swap);
  // A count of zero or less is refused, which also keeps the division below from dividing by zero.
  if (stored <= 0) return false;
  const size_t presets = static_cast<size_t>(stored);
  // For example, 32 + 21 * 400 = 8432 bytes with c = 21 give 400 bytes per preset.
  const size_t presetBytes = (length - kOldChunkHeaderSize) / presets;
  if (presetBytes < kPresetNameSize) return false;
  const size_t floats = (presetBytes - kPresetNameSize) / 4;
  const size_t stride = kPresetNameSize + 4 * floats;
  const size_t count = std::min<size_t>(floats, kPresetParameterCount);
  const size_t usable = std::min(length, kOldChunkUsedBytes);
  const size_t read = std::min<size_t>(presets, kPresetCount);

  PresetRecord loaded[kPresetCount];
  // Seeded from `table`, so when the chunk holds fewer than 21 presets, the rest keep their
  // current contents.
  std::copy(table, table + kPresetCount, loaded);
  for (size_t p = 0; p < read; ++p) {
    // Each preset read must lie within the used part of the chunk; p * stride
    // stays below length since p < presets and stride <= presetBytes.
    const size_t start = kOldChunkHeaderSize + p * stride;
    // `start > usable` is tested first so that `usable - start` cannot wrap.
    if (start > usable || kPresetNameSize + 4 * count > usable - start) return false;
    if (!readOldShape(chunk + start, count, swap, protectedFromLoad, templ, loaded[p])) return false;
  }
  std::copy(loaded, loaded + kPresetCount, table);
  const int32_t current = loadWord(chunk + 12, swap);
  // `currentPreset` is written only on success, from the word at byte 12.
  currentPreset = (current >= 0 && current < kPresetCount) ? current : 0;
  return true;
}
