// The editor's tiny bitmap font: a strip of 5 x 8 cells, the 96 characters
// of codes 32 to 127 dark on a light cell (with a pale shadow below and right
// of each stroke), then the same 96 light on the strip's dark colour. Every
// caption and number of the header, the meters and the plot is printed from
// it, glyph by glyph, each on a patch of its cell colour, so neighbouring
// characters merge into one unbroken band.
//
// printBitmapText is the one glyph loop behind both printers.
#pragma once

#include <cstdint>

#include "platform/gui/core/CColor.h"
#include "platform/gui/core/CPoint.h"

class CBitmap;
class CDrawContext;

namespace bitmapfont {

constexpr int32_t kCellWidth = 5;
constexpr int32_t kCellHeight = 8;
// Characters per half of the strip, and the cells of the whole strip.
constexpr int32_t kCharacters = 96;
constexpr int32_t kCells = 2 * kCharacters;
constexpr int32_t kFirstCode = 32;
// Characters stand 6 pixels apart across, 8 down.
constexpr int32_t kAdvance = 6;
constexpr int32_t kVerticalAdvance = 8;

// The cell colours: the light background of the normal half, the editor's
// text grey (dark colour of strip 154) and red (dark colour of strip 160).
constexpr CColor kLightCell{223, 247, 255, 255};
constexpr CColor kDarkCell{79, 79, 79, 255};
constexpr CColor kRedCell{229, 53, 5, 255};

// The strip cell of byte c: its low seven bits from code 32, in the inverted
// half when asked; a cell outside the strip (a control code, printed not
// inverted) is the blank, cell 0.
int32_t cellOf(unsigned char c, bool inverted);

// Prints text (zero-terminated, read in place) from strip: x the left edge of
// the first glyph, y the bottom row of the glyphs. Each character fills a
// 7 x 9 patch of cell colour around its 5 x 8 cell and then draws the cell at
// full opacity; the next one starts 6 pixels right (8 down when vertical).
// The context's frame and fill colours are left as they were. Nothing is drawn
// without a context, a strip or a text.
void printBitmapText(CDrawContext* context, CBitmap* strip, const CColor& cellColour, const CPoint& where,
                     const char* text, bool vertical, bool inverted);

}  // namespace bitmapfont
