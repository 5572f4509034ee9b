// The bitmap-font printer with a second, red font strip: the base of the peak
// meters, which print light on red above 0 dB and light on grey below. See
// CTextPrinter for the position and the cells; not a view itself.
//
// The printer holds one reference on each strip it is given (none on a null
// strip) and drops them when destroyed; a copy takes references of its own.
#pragma once

#include "platform/gui/core/CPoint.h"

class CBitmap;
class CDrawContext;

class CTextPrinter2Color {
 public:
  // font: the normal strip (resource 154); secondFont: the red strip (160).
  CTextPrinter2Color(CBitmap* font, CBitmap* secondFont);
  CTextPrinter2Color(const CTextPrinter2Color& other);
  CTextPrinter2Color& operator=(const CTextPrinter2Color&) = delete;
  virtual ~CTextPrinter2Color();

  // As CTextPrinter::printText; second prints from the red strip, and with
  // inverted on red cells instead of grey ones. A missing strip prints
  // nothing.
  void printText(CDrawContext* context, const CPoint& where, const char* text, bool vertical, bool inverted,
                 bool second);

  CBitmap* getFont() const { return font; }
  CBitmap* getSecondFont() const { return secondFont; }

 protected:
  CBitmap* font;
  CBitmap* secondFont;
};
