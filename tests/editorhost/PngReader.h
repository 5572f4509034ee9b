// Reads the PNG files that the host's shots write (8-bit RGBA, no
// interlace), with a decoder of its own written from the formats (zlib,
// deflate with stored, fixed and dynamic Huffman blocks, the row filters), so
// that a shot is checked by other code than the writer's.
#pragma once

#include <string>

#include "platform/gui/core/PixelImage.h"

// Answers false (with the reason) when the file is missing, damaged or of
// another kind; the pixels come back as 0xAARRGGBB.
bool readPng(const std::string& path, PixelImage& image, std::string& error);
