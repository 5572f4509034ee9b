#include "presetsystem/StoredBlob.h"

#include <cstring>

int storedIdOrder(int32_t storedId, int32_t ownId) {
  // The own order is tested first, so an ID that reads the same both ways is
  // never taken for a swapped one.
  if (storedId == ownId) return 0;
  if (storedId == swapBytes32(ownId)) return 1;
  return -1;
}

StoredBlobStatus recogniseStoredBlob(const uint8_t* data, size_t length, int32_t ownId, bool reverseChoice,
                                     StoredBlobSource source, StoredBlob& blob) {
  if (data == nullptr || length < kBlobIdKindSize) return StoredBlobStatus::Refused;
  const int order = storedIdOrder(loadWord(data), ownId);
  if (order < 0) return StoredBlobStatus::ForeignId;
  blob = StoredBlob();
  blob.kind = data[4];
  blob.swap = (order == 1) != reverseChoice;
  if (blob.kind != kBlobKindPreset && blob.kind != kBlobKindBank) {
    blob.body = data + kBlobIdKindSize;
    blob.bodyLength = length - kBlobIdKindSize;
    return StoredBlobStatus::Recognised;
  }
  if (length < kBlobHeaderSize) return StoredBlobStatus::Refused;
  uint8_t header[kBlobHeaderSize];
  std::memcpy(header, data, kBlobHeaderSize);
  if (blob.swap) swapBlobHeader(header);
  blob.header = readBlobHeader(header);
  blob.body = data + kBlobHeaderSize;
  blob.bodyLength = length - kBlobHeaderSize;
  if (source == StoredBlobSource::File) {
    // A file's loader reads the header's byte total; one that is negative or
    // larger than the file (as a header read in the wrong byte order gives)
    // is refused, never trusted.
    const int32_t total = blob.header.recordBytes;
    if (total < 0 || static_cast<size_t>(total) > blob.bodyLength) return StoredBlobStatus::Refused;
    blob.bodyLength = static_cast<size_t>(total);
  }
  return StoredBlobStatus::Recognised;
}
