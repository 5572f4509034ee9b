// The compact form in which each bitmap is embedded into the plug-in
// (generated arrays on Linux, RCDATA resources on Windows): a small header and
// the pixels run-length coded. The art is flat, so runs make the embedded data
// a fraction of the raw pixels, and decoding costs little at load.
//
// Layout (all numbers little-endian):
//   bytes 0-3   "ZBM1"
//   bytes 4-7   width in pixels
//   bytes 8-11  height in pixels
//   byte  12    flags: bit 0 set = every pixel is opaque; pixels are then
//               stored as 3 bytes (blue, green, red), else 4 (blue, green,
//               red, alpha). Bit 1 set = rows are stored as differences:
//   bytes 13-16 (only with bit 1) the distance d in rows, 1 to height - 1;
//               a stored pixel of row y >= d is the pixel XOR the colour
//               (not the alpha) of the pixel d rows above it. Frames of a
//               strip differ little from each other, so with d the frame
//               height most of a frame becomes a run of zeros.
//   then runs until width x height pixels are produced:
//     control byte c < 128:  c + 1 pixels follow, stored one after another
//     control byte c >= 128: one pixel follows, repeated (c - 128) + 2 times
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gui/core/PixelImage.h"

constexpr size_t kBitmapBlobHeaderSize = 13;

// The blob of image; with rowDistance above 0 (a strip's frame height) also
// tries differences to the rows that far above and keeps the smaller form.
std::vector<uint8_t> encodeBitmapBlob(const PixelImage& image, int32_t rowDistance = 0);

// Decodes a blob into image. On any fault (bad magic, a size that is zero or
// too large, runs that end early or run past the last pixel, trailing bytes)
// answers false and leaves image untouched.
bool decodeBitmapBlob(const uint8_t* data, size_t size, PixelImage& image);
