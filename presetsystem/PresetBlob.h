// The preset blob: the one byte format of preset files, bank files, registry
// memories and the host chunk. A 41-byte header, then tagged records, every
// field a 32-bit word in the writer's byte order, nothing aligned.
//
//   header  0 id (four-character code, first character most significant)
//           4 kind (one byte, below)   5 version   9 parameterCount
//          13 recordCount   17 currentPreset   21 recordBytes   25 16 zero bytes
//   record  0 type (0 name, 1 value)   4 size (payload bytes after the 12-byte
//           head)   8 preset (bank: 0..20)
//           name payload: 24 name bytes, 132 zero bytes        (record 168 bytes)
//           value payload: index, 0, 0, float value, 0          (record 32 bytes)
//
// The two old kinds have only the id and the kind byte before their data:
//   old preset: a 24-byte name and n floats
//   old bank:   21 times a 24-byte name and n floats
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "presetsystem/SwapBytes32.h"

constexpr uint8_t kBlobKindOldPreset = 0x21;  // '!'
constexpr uint8_t kBlobKindPreset = 0x22;     // '"'
constexpr uint8_t kBlobKindOldBank = 0x37;    // '7'
constexpr uint8_t kBlobKindBank = 0x38;       // '8'

constexpr int32_t kBlobVersion = 0x02000000;
constexpr size_t kBlobIdKindSize = 5;
constexpr size_t kBlobHeaderSize = 41;
constexpr size_t kBlobRecordHeadSize = 12;
constexpr int32_t kBlobRecordName = 0;
constexpr int32_t kBlobRecordValue = 1;
constexpr int32_t kBlobNamePayloadSize = 156;
constexpr int32_t kBlobValuePayloadSize = 20;
constexpr size_t kBlobNameRecordSize = kBlobRecordHeadSize + kBlobNamePayloadSize;    // 168
constexpr size_t kBlobValueRecordSize = kBlobRecordHeadSize + kBlobValuePayloadSize;  // 32

// Payload bytes a reader needs: the name, or the index and the value.
constexpr int32_t kBlobNameBytesRead = 24;
constexpr int32_t kBlobValueBytesRead = 16;
constexpr size_t kBlobValueIndexOffset = 0;   // within the payload
constexpr size_t kBlobValueFloatOffset = 12;  // within the payload

// Header fields; the integers in machine order once read.
struct PresetBlobHeader {
  int32_t id = 0;
  uint8_t kind = 0;
  int32_t version = 0;
  int32_t parameterCount = 0;
  int32_t recordCount = 0;
  int32_t currentPreset = 0;
  int32_t recordBytes = 0;
};

// Raw 32-bit access at any address, in machine order.
inline int32_t loadWord(const uint8_t* p) {
  int32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
inline void storeWord(uint8_t* p, int32_t w) { std::memcpy(p, &w, 4); }
inline int32_t loadWord(const uint8_t* p, bool swap) { return swap ? swapBytes32(loadWord(p)) : loadWord(p); }
inline float loadFloat(const uint8_t* p, bool swap) {
  const int32_t w = loadWord(p, swap);
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}
inline void storeFloat(uint8_t* p, float f) { std::memcpy(p, &f, 4); }

// Reverses the nine words at offsets 5, 9, ..., 37 of a 41-byte header in
// place (the reserved bytes included), as for a blob of the other byte order.
void swapBlobHeader(uint8_t* header);

// The fields of a 41-byte header, read in machine order.
PresetBlobHeader readBlobHeader(const uint8_t* header);

// Writes a 41-byte header with its reserved bytes zero.
void writeBlobHeader(const PresetBlobHeader& fields, uint8_t* header);
