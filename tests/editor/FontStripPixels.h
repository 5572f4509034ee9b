// What the bitmap font should put on the screen, assembled for the tests from
// the font strip's own glyph cells: a printed string of k characters is one
// band, 6k + 1 pixels wide and 9 high (x - 1 .. x + 6k - 1, y - 8 .. y), of
// the cell colour, with character i's 5 x 8 cell copied from the strip to
// (1 + 6i, 1) within the band.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gui/core/BitmapResource.h"
#include "platform/gui/core/PixelImage.h"

inline constexpr uint32_t kLightCellArgb = 0xFFDFF7FFu;  // 223, 247, 255
inline constexpr uint32_t kDarkCellArgb = 0xFF4F4F4Fu;   // 79, 79, 79
inline constexpr uint32_t kRedCellArgb = 0xFFE53505u;    // 229, 53, 5
inline constexpr int32_t kGreyFontId = 154;
inline constexpr int32_t kRedFontId = 160;

inline PixelImage loadResource(int32_t id) {
  PixelImage image;
  loadBitmapResource(id, image);
  return image;
}

// The strip cell of a character: codes 32..127 from cell 0 (0x80 and above
// by their low seven bits), 96 cells further in the inverted half; control
// codes printed normally show the blank cell 0.
inline int32_t expectedCell(unsigned char c, bool inverted) {
  const int32_t code = c & 0x7F;
  if (!inverted && code < 32) return 0;
  return code - 32 + (inverted ? 96 : 0);
}

inline PixelImage expectedTextBand(const PixelImage& strip, const std::string& text, bool inverted,
                                   uint32_t cellColour) {
  const int32_t k = static_cast<int32_t>(text.size());
  PixelImage band(6 * k + 1, 9, cellColour);
  for (int32_t i = 0; i < k; ++i) {
    const int32_t cell = expectedCell(static_cast<unsigned char>(text[static_cast<size_t>(i)]), inverted);
    for (int32_t row = 0; row < 8; ++row)
      for (int32_t col = 0; col < 5; ++col) band.at(1 + 6 * i + col, 1 + row) = strip.at(col, 8 * cell + row);
  }
  return band;
}

// The image's area at (left, top) holds expected, pixel for pixel.
inline ::testing::AssertionResult regionEquals(const PixelImage& image, int32_t left, int32_t top,
                                               const PixelImage& expected) {
  for (int32_t y = 0; y < expected.height; ++y) {
    for (int32_t x = 0; x < expected.width; ++x) {
      const int32_t ix = left + x, iy = top + y;
      if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height)
        return ::testing::AssertionFailure() << "(" << ix << ", " << iy << ") lies outside the image";
      if (image.at(ix, iy) != expected.at(x, y)) {
        char detail[128];
        std::snprintf(detail, sizeof detail, "(%d, %d) is %08X, expected %08X (glyph %d)", ix, iy, image.at(ix, iy),
                      expected.at(x, y), (x - 1) / 6);
        return ::testing::AssertionFailure() << detail;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The string printed with its glyphs' bottom row at y and its first glyph's
// left edge at x.
inline ::testing::AssertionResult textAt(const PixelImage& image, const PixelImage& strip, int32_t x, int32_t y,
                                         const std::string& text, bool inverted, uint32_t cellColour) {
  return regionEquals(image, x - 1, y - 8, expectedTextBand(strip, text, inverted, cellColour));
}

// Every pixel of the area (right and bottom exclusive) has the colour.
inline ::testing::AssertionResult areaIs(const PixelImage& image, int32_t left, int32_t top, int32_t right,
                                         int32_t bottom, uint32_t colour) {
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x)
      if (image.at(x, y) != colour) {
        char detail[96];
        std::snprintf(detail, sizeof detail, "(%d, %d) is %08X, expected %08X", x, y, image.at(x, y), colour);
        return ::testing::AssertionFailure() << detail;
      }
  return ::testing::AssertionSuccess();
}
