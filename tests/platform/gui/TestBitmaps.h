// The kit tests' bitmap resources (TestBitmaps.cpp defines loadBitmapResource).
#pragma once

#include <cstdint>

#include "platform/gui/core/PixelImage.h"

constexpr int32_t kTestPatternId = 1;  // 4 x 3, testPatternPixel
constexpr int32_t kTestStripId = 2;    // 10 x 40, four frames of 10 in greys 10, 20, 30, 40

// Opaque, every pixel distinct: red = 16 x + 1, green = 16 y + 2, blue = 3.
constexpr uint32_t testPatternPixel(int32_t x, int32_t y) {
  return 0xFF000000u | static_cast<uint32_t>(16 * x + 1) << 16 | static_cast<uint32_t>(16 * y + 2) << 8 | 3u;
}

PixelImage makeTestPattern(int32_t width, int32_t height);
