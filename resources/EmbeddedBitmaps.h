// The bitmaps compiled into a Linux build of an edition: the generator writes
// one source per edition that defines embeddedBitmaps() over arrays of blobs
// (BitmapBlob.h).
#pragma once

#include <cstddef>
#include <cstdint>

struct EmbeddedBitmap {
  int32_t id;
  const char* blob;
  size_t size;
};

// The edition's bitmaps in ascending id order; count receives their number.
const EmbeddedBitmap* embeddedBitmaps(size_t& count);
