/*
 * Turns each byte into a cell of the font strip and prints a string one glyph at a time, filling a
 * patch of cell colour behind each glyph before drawing its cell, then puts back the context's
 * frame and fill colours.
 */
#include "editor/text/BitmapFont.h"

#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CRect.h"

namespace bitmapfont {

int32_t cellOf(unsigned char c, bool inverted) {
  // The eighth bit is dropped, so 'A' (65) and byte 193 both give 65 - 32 = 33, or 129 inverted; a
  // control code such as 10 gives -22 and becomes the blank unless inverted, where it lands at 74.
  int32_t cell = static_cast<int32_t>(c & 0x7F) - kFirstCode;
  if (inverted) cell += kCharacters;
  if (cell < 0 || cell >= kCells) cell = 0;
  return cell;
}

void printBitmapText(CDrawContext* context, CBitmap* strip, const CColor& cellColour, const CPoint& where,
                     const char* text, bool vertical, bool inverted) {
  if (context == nullptr || strip == nullptr || text == nullptr) return;
  const CColor keptFrame = context->getFrameColor();
  const CColor keptFill = context->getFillColor();
  context->setFrameColor(cellColour);
  context->setFillColor(cellColour);

  CRect glyph(where.x, where.y - (kCellHeight - 1), where.x + kCellWidth, where.y + 1);
  for (const char* p = text; *p != 0; ++p) {
    const int32_t cell = cellOf(static_cast<unsigned char>(*p), inverted);
    context->drawRect(CRect(glyph.left - 1, glyph.top - 1, glyph.right + 1, glyph.bottom), kDrawFilled);
    // The strip's cells stand in one column, so cell 129 starts at row 8 * 129 = 1032.
    strip->draw(context, glyph, CPoint(0, static_cast<CCoord>(kCellHeight * cell)), 1.0f);
    if (vertical) {
      glyph.offset(0, kVerticalAdvance);
    } else {
      glyph.offset(kAdvance, 0);
    }
  }

  context->setFrameColor(keptFrame);
  context->setFillColor(keptFill);
}

}  // namespace bitmapfont
