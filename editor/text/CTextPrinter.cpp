/*
 * Holds the font strip, taking a reference in each constructor and giving it back in the
 * destructor, and prints with the cell colour that suits the chosen half of the strip.
 */
#include "editor/text/CTextPrinter.h"

#include "editor/text/BitmapFont.h"
#include "platform/gui/core/CBitmap.h"

CTextPrinter::CTextPrinter(CBitmap* font) : font(font) {
  if (font != nullptr) font->remember();
}

CTextPrinter::CTextPrinter(const CTextPrinter& other) : font(other.font) {
  if (font != nullptr) font->remember();
}

CTextPrinter::~CTextPrinter() {
  if (font != nullptr) font->forget();
}

void CTextPrinter::printText(CDrawContext* context, const CPoint& where, const char* text, bool vertical,
                             bool inverted) {
  // Inverted glyphs sit on the dark grey and normal ones on the light cell.
  const CColor& cell = inverted ? bitmapfont::kDarkCell : bitmapfont::kLightCell;
  bitmapfont::printBitmapText(context, font, cell, where, text, vertical, inverted);
}
