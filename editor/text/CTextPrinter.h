// Prints captions and numbers with the editor's bitmap font (see BitmapFont.h)
// into the draw context a control is handed in its draw(). The second base of
// the header strip and the plot; not a view itself.
//
// The printer holds one reference on its font strip (none on a null strip) and
// drops it when destroyed; a copy takes a reference of its own.
#pragma once

#include "platform/gui/core/CPoint.h"

class CBitmap;
class CDrawContext;

class CTextPrinter {
 public:
  // font: the font strip (resource 154); may be null, then nothing is printed.
  explicit CTextPrinter(CBitmap* font);
  CTextPrinter(const CTextPrinter& other);
  CTextPrinter& operator=(const CTextPrinter&) = delete;
  virtual ~CTextPrinter();

  // where: x the left edge of the first glyph, y the bottom row of the glyphs,
  // in the context's coordinates. vertical stacks the characters downwards.
  // inverted prints light on the dark cell colour, else dark on the light one.
  // A string of k characters covers x - 1 .. x + 6k and y - 8 .. y + 1; to
  // end it at a right edge E, start it at E - 6k.
  void printText(CDrawContext* context, const CPoint& where, const char* text, bool vertical, bool inverted);

  CBitmap* getFont() const { return font; }

 protected:
  CBitmap* font;
};
