// Writes a PixelImage as a PNG file: 8-bit RGBA, no interlace, the pixel rows
// compressed by a small deflate of our own (LZ77 with the fixed Huffman codes
// of the format), with the format's CRC-32 and Adler-32 checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/core/PixelImage.h"

// The bytes of the PNG file; empty for an empty image.
std::vector<uint8_t> encodePng(const PixelImage& image);

// Writes the file (replacing it); false when the image is empty or the file
// cannot be written completely.
bool writePng(const PixelImage& image, const std::string& path);

// The checks the format uses, for tests and other writers.
uint32_t pngCrc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t zlibAdler32(const uint8_t* data, size_t size);
// A zlib stream (deflate, fixed Huffman codes) of the data.
std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data);
