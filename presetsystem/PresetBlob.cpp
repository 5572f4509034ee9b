/*
 * Converts the 41-byte blob header between raw bytes and PresetBlobHeader fields, and reverses the
 * byte order of its words for a blob written in the other order.
 */
#include "presetsystem/PresetBlob.h"

void swapBlobHeader(uint8_t* header) {
  // Starts after the id and the kind byte, so the id keeps its bytes; the last word reversed is
  // bytes 37..40.
  for (size_t offset = kBlobIdKindSize; offset < kBlobHeaderSize; offset += 4) swapBytes32(header + offset);
}

PresetBlobHeader readBlobHeader(const uint8_t* header) {
  PresetBlobHeader h;
  h.id = loadWord(header);
  h.kind = header[4];
  h.version = loadWord(header + 5);
  h.parameterCount = loadWord(header + 9);
  h.recordCount = loadWord(header + 13);
  h.currentPreset = loadWord(header + 17);
  h.recordBytes = loadWord(header + 21);
  return h;
}

void writeBlobHeader(const PresetBlobHeader& h, uint8_t* header) {
  std::memset(header, 0, kBlobHeaderSize);
  storeWord(header, h.id);
  header[4] = h.kind;
  storeWord(header + 5, h.version);
  storeWord(header + 9, h.parameterCount);
  storeWord(header + 13, h.recordCount);
  storeWord(header + 17, h.currentPreset);
  storeWord(header + 21, h.recordBytes);
}
