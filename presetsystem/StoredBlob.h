// Recognising a stored blob (a preset or bank file, or a registry value): its
// byte order, its kind and the bytes its loader may read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "presetsystem/PresetBlob.h"

enum class StoredBlobSource {
  RegistryValue,  // the records are all bytes after the header
  File,           // the records are the header's recordBytes, which must be present
};

enum class StoredBlobStatus {
  Recognised,  // kind and body below are valid (the kind may be one no loader takes)
  ForeignId,   // the unique ID is the own one in neither byte order: ignored
  Refused,     // too short for its kind, or a byte total that is not present
};

struct StoredBlob {
  uint8_t kind = 0;
  bool swap = false;         // the fields must be byte-reversed before use
  PresetBlobHeader header;   // current kinds: the header in machine order
  const uint8_t* body = nullptr;  // old kinds: the data after the 5-byte head; current kinds: the records
  size_t bodyLength = 0;
};

// `reverseChoice` is the load dialog's "endian-reversed" choice (false for
// registry values): it forces a swap of a blob that carries the own ID in
// machine order and suppresses it for one that carries it reversed.
StoredBlobStatus recogniseStoredBlob(const uint8_t* data, size_t length, int32_t ownId, bool reverseChoice,
                                     StoredBlobSource source, StoredBlob& blob);

// The byte order of a word that should be the own ID: 0 machine order, 1
// reversed, -1 neither.
int storedIdOrder(int32_t storedId, int32_t ownId);

// The largest stored blob a file or registry value may hold; larger ones are
// not read. (The largest blob written is a bank of 66737 bytes; old banks may
// carry more floats per preset than are read.)
constexpr size_t kMaxStoredBlobBytes = size_t(1) << 20;
