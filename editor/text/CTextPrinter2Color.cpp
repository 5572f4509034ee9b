/*
 * Holds one reference on each non-null font strip, taken on construction and on copy and dropped
 * on destruction, and prints through the shared bitmap-font routine with whichever strip and cell
 * colour a call picks.
 */
#include "editor/text/CTextPrinter2Color.h"

#include "editor/text/BitmapFont.h"
#include "platform/gui/core/CBitmap.h"

CTextPrinter2Color::CTextPrinter2Color(CBitmap* font, CBitmap* secondFont) : font(font), secondFont(secondFont) {
  if (font != nullptr) font->remember();
  if (secondFont != nullptr) secondFont->remember();
}

CTextPrinter2Color::CTextPrinter2Color(const CTextPrinter2Color& other)
    : font(other.font), secondFont(other.secondFont) {
  if (font != nullptr) font->remember();
  if (secondFont != nullptr) secondFont->remember();
}

CTextPrinter2Color::~CTextPrinter2Color() {
  if (font != nullptr) font->forget();
  if (secondFont != nullptr) secondFont->forget();
}

void CTextPrinter2Color::printText(CDrawContext* context, const CPoint& where, const char* text, bool vertical,
                                   bool inverted, bool second) {
  // Non-inverted text always goes on the light cell; inverted text goes on red cells with the
  // second strip and on dark ones otherwise.
  const CColor& cell = !inverted ? bitmapfont::kLightCell : second ? bitmapfont::kRedCell : bitmapfont::kDarkCell;
  bitmapfont::printBitmapText(context, second ? secondFont : font, cell, where, text, vertical, inverted);
}
