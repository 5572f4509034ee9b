// Small drawing helpers of the generator on top of the kit's CDrawContext:
// shapes in one call with their colours, and texts in the font strips' letters:
// the kit's 5 x 7 font (BuiltinFont), except that the lowercase letters with a
// descender (g, j, p, q, y) reach one row below the baseline, into the eighth
// row of the strips' cells, instead of being squeezed above it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/PixelImage.h"

class ArtCanvas {
 public:
  explicit ArtCanvas(PixelImage& image);

  CDrawContext& context() { return ctx; }
  PixelImage& image() { return ctx.getImage(); }

  void fill(const CColor& color);
  void fillRect(double l, double t, double r, double b, const CColor& color);
  void frameRect(double l, double t, double r, double b, const CColor& color, double width = 1);
  // A box with an outline one pixel wide inside [l, r) x [t, b).
  void box(double l, double t, double r, double b, const CColor& fillColor, const CColor& edge);
  // A rectangle with rounded corners of radius r, filled, with an outline of
  // one pixel in edge around it (inside [l, r) x [t, b)).
  void roundBox(double l, double t, double r, double b, double radius, const CColor& fillColor, const CColor& edge);
  void line(double x0, double y0, double x1, double y1, const CColor& color, double width = 1,
            bool smooth = true);
  // A circle of radius r around (cx, cy), filled and/or outlined.
  void disc(double cx, double cy, double r, const CColor& color);
  void circle(double cx, double cy, double r, const CColor& color, double width);
  void polyline(const CPoint* points, int32_t count, const CColor& color, double width);
  void polygon(const CPoint* points, int32_t count, const CColor& color, bool smooth = true);
  // A ring segment between radii r0 and r1 from angle a0 to a1 (radians,
  // 0 = right, counter-clockwise as seen on screen), filled.
  void ringSegment(double cx, double cy, double r0, double r1, double a0, double a1, const CColor& color);

  // Text whose first glyph's left column is x and whose baseline row is y
  // (descenders reach y + 1); characters 6 pixels apart. Vertical stacks them
  // 8 pixels apart downwards.
  void text(int32_t x, int32_t y, const std::string& s, const CColor& color, bool vertical = false);
  // Text centred on x.
  void textCentred(double x, int32_t y, const std::string& s, const CColor& color);
  static int32_t textWidth(const std::string& s) { return s.empty() ? 0 : static_cast<int32_t>(s.size()) * 6 - 1; }
  // A caption set tight, for buttons too small for the 6-pixel pitch: each
  // glyph takes only its inked columns, one blank column between glyphs (a
  // blank takes three). Centred on x, baseline y.
  void captionCentred(double x, int32_t y, const std::string& s, const CColor& color);
  static int32_t captionWidth(const std::string& s);

 private:
  CDrawContext ctx;
};

// Rows of a glyph: seven down to the baseline (row 6) and the descender row.
constexpr int32_t kGlyphRows = 8;
constexpr int32_t kGlyphBaseline = 6;

// True where the glyph of code has ink at column x (0..4) and row y (0..7,
// top down); false outside the glyph and for codes without one.
bool glyphInk(int32_t code, int32_t x, int32_t y);

// Copies a w x h block of src at (sx, sy) into dst at (dx, dy); parts outside
// either image are skipped.
void copyBlock(const PixelImage& src, int32_t sx, int32_t sy, int32_t w, int32_t h, PixelImage& dst, int32_t dx,
               int32_t dy);

// A strip of frames, each width x frameHeight, one below the other: every
// frame starts filled with ground and is drawn by drawFrame (canvas, frame).
PixelImage drawStrip(int32_t width, int32_t frameHeight, int32_t frames, const CColor& ground,
                     const std::function<void(ArtCanvas&, int32_t)>& drawFrame);
