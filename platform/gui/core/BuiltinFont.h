// The kit's one font: 5 x 7 pixel glyphs for the printable ASCII codes 32 to
// 126, set in cells 6 pixels wide and 10 high (one column and three rows of
// space). Text fields and menus draw with it; the bitmap generator may draw its
// font strips from the same glyphs.
#pragma once

#include <cstdint>

namespace BuiltinFont {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kCellWidth = 6;
constexpr int kCellHeight = 10;
// The glyph's top row within its cell.
constexpr int kGlyphTop = 1;

// The seven rows of the glyph of c, top first; bit 4 is the leftmost pixel,
// bit 0 the rightmost. Codes without a glyph give the blank.
const uint8_t* glyph(unsigned char c);

// Pixel width of a text of n characters.
inline int textWidth(int n) { return n > 0 ? n * kCellWidth : 0; }

}  // namespace BuiltinFont
