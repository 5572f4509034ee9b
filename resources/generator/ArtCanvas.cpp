/*
 * Implements the generator's drawing helpers over one CDrawContext bound to the image: each shape
 * call sets draw mode, colour and line width before drawing, and stroked calls put the width back
 * to 1 afterwards. Text is set pixel by pixel with blendPixel wherever glyphInk reports ink;
 * glyphInk lays five descender glyphs over the kit font and extends glyphs to eight rows.
 * captionCentred packs glyphs by their inked columns, and captionWidth measures with the same rule
 * so the centring matches. drawStrip draws each frame on its own ground-filled image and stacks
 * the frames with copyBlock.
 */
#include "resources/generator/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/core/BuiltinFont.h"

ArtCanvas::ArtCanvas(PixelImage& image) : ctx(image) {}

void ArtCanvas::fill(const CColor& color) {
  // The image's width and height serve as right and bottom, so the fill covers every pixel.
  fillRect(0, 0, image().width, image().height, color);
}

void ArtCanvas::fillRect(double l, double t, double r, double b, const CColor& color) {
  // Filled rectangles are drawn without antialiasing.
  ctx.setDrawMode(kAliasing);
  ctx.setFillColor(color);
  ctx.drawRect(CRect(l, t, r, b), kDrawFilled);
}

void ArtCanvas::frameRect(double l, double t, double r, double b, const CColor& color, double width) {
  ctx.setDrawMode(kAliasing);
  ctx.setFrameColor(color);
  ctx.setLineWidth(width);
  ctx.drawRect(CRect(l, t, r, b), kDrawStroked);
  // The width goes back to 1 so a later stroke that sets none does not inherit this one.
  ctx.setLineWidth(1);
}

void ArtCanvas::box(double l, double t, double r, double b, const CColor& fillColor, const CColor& edge) {
  fillRect(l, t, r, b, fillColor);
  frameRect(l, t, r, b, edge);
}

namespace {

// The outline of a rounded rectangle, counter-clockwise from the top right.
std::vector<CPoint> roundOutline(double l, double t, double r, double b, double radius) {
  // Seven points per corner over a quarter turn, 28 in all; corner 0, i = 0 gives (r, t + radius)
  // and i = 6 gives (r - radius, t), and the straight edges join consecutive corners. The y term
  // is subtracted because screen rows grow downwards.
  constexpr double kHalfPi = 1.57079632679489661923;
  const double centres[4][2] = {
      {r - radius, t + radius}, {l + radius, t + radius}, {l + radius, b - radius}, {r - radius, b - radius}};
  std::vector<CPoint> pts;
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= 6; ++i) {
      const double a = corner * kHalfPi + i * kHalfPi / 6.0;
      pts.emplace_back(centres[corner][0] + radius * std::cos(a), centres[corner][1] - radius * std::sin(a));
    }
  }
  return pts;
}

}  // namespace

void ArtCanvas::roundBox(double l, double t, double r, double b, double radius, const CColor& fillColor,
                         const CColor& edge) {
  // The outline is a filled polygon in the edge colour, and a second polygon one pixel inside it
  // covers everything but a one-pixel ring.
  const std::vector<CPoint> outer = roundOutline(l, t, r, b, radius);
  polygon(outer.data(), static_cast<int32_t>(outer.size()), edge);
  // The inner radius is never below 0.5; for example, radius 2.5 gives an inner radius of 1.5, and
  // radius 1 still gives 0.5.
  const std::vector<CPoint> inner = roundOutline(l + 1, t + 1, r - 1, b - 1, std::max(0.5, radius - 1));
  polygon(inner.data(), static_cast<int32_t>(inner.size()), fillColor);
}

void ArtCanvas::line(double x0, double y0, double x1, double y1, const CColor& color, double width, bool smooth) {
  ctx.setDrawMode(smooth ? kAntiAliasing : kAliasing);
  ctx.setFrameColor(color);
  ctx.setLineWidth(width);
  ctx.drawLine(CPoint(x0, y0), CPoint(x1, y1));
  ctx.setLineWidth(1);
}

void ArtCanvas::disc(double cx, double cy, double r, const CColor& color) {
  ctx.setDrawMode(kAntiAliasing);
  ctx.setFillColor(color);
  ctx.drawEllipse(CRect(cx - r, cy - r, cx + r, cy + r), kDrawFilled);
}

void ArtCanvas::circle(double cx, double cy, double r, const CColor& color, double width) {
  ctx.setDrawMode(kAntiAliasing);
  ctx.setFrameColor(color);
  ctx.setLineWidth(width);
  ctx.drawEllipse(CRect(cx - r, cy - r, cx + r, cy + r), kDrawStroked);
  ctx.setLineWidth(1);
}

void ArtCanvas::polyline(const CPoint* points, int32_t count, const CColor& color, double width) {
  ctx.setDrawMode(kAntiAliasing);
  ctx.setFrameColor(color);
  ctx.setLineWidth(width);
  ctx.drawLines(points, count);
  ctx.setLineWidth(1);
}

void ArtCanvas::polygon(const CPoint* points, int32_t count, const CColor& color, bool smooth) {
  ctx.setDrawMode(smooth ? kAntiAliasing : kAliasing);
  ctx.setFillColor(color);
  ctx.drawPolygon(points, count, kDrawFilled);
}

void ArtCanvas::ringSegment(double cx, double cy, double r0, double r1, double a0, double a1, const CColor& color) {
  // About one point per two pixels of the outer arc, and at least 4: a full turn at r1 = 58 gives
  // 6.283 * 58 / 2, or 182 steps.
  const int steps = std::max(4, static_cast<int>(std::fabs(a1 - a0) * r1 / 2.0));
  std::vector<CPoint> pts;
  pts.reserve(2 * (steps + 1));
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    pts.emplace_back(cx + r1 * std::cos(a), cy - r1 * std::sin(a));
  }
  // The inner arc runs backwards so the two arcs form one closed outline of 2 * (steps + 1)
  // points.
  for (int i = steps; i >= 0; --i) {
    const double a = a0 + (a1 - a0) * i / steps;
    pts.emplace_back(cx + r0 * std::cos(a), cy - r0 * std::sin(a));
  }
  polygon(pts.data(), static_cast<int32_t>(pts.size()), color);
}

void ArtCanvas::text(int32_t x, int32_t y, const std::string& s, const CColor& color, bool vertical) {
  const uint32_t argb = color.toArgb();
  int32_t left = x;
  // The top row sits six rows above y, which puts glyph row 6 on the baseline and row 7, the
  // descender row, at y + 1.
  int32_t top = y - kGlyphBaseline;
  for (char ch : s) {
    const int32_t code = static_cast<unsigned char>(ch);
    for (int32_t gy = 0; gy < kGlyphRows; ++gy) {
      for (int32_t gx = 0; gx < BuiltinFont::kGlyphWidth; ++gx) {
        if (glyphInk(code, gx, gy)) ctx.blendPixel(left + gx, top + gy, argb);
      }
    }
    if (vertical) {
      top += 8;
    } else {
      // The 6-pixel pitch is 5 glyph columns plus one blank, which is what textWidth counts: "dB"
      // is 2 * 6 - 1 = 11.
      left += 6;
    }
  }
}

void ArtCanvas::textCentred(double x, int32_t y, const std::string& s, const CColor& color) {
  // For x = 100 and "ABC" (width 17), the left edge is lround(91.5) = 92.
  text(static_cast<int32_t>(std::lround(x - textWidth(s) / 2.0)), y, s, color);
}

namespace {

// The inked columns of a glyph, first and last; a glyph without ink (the
// blank) answers first > last.
void inkedColumns(int32_t code, int32_t& first, int32_t& last) {
  // These start values make a glyph without ink report first 5 > last -1.
  first = BuiltinFont::kGlyphWidth;
  last = -1;
  for (int32_t gx = 0; gx < BuiltinFont::kGlyphWidth; ++gx) {
    for (int32_t gy = 0; gy < kGlyphRows; ++gy) {
      if (glyphInk(code, gx, gy)) {
        first = std::min(first, gx);
        last = std::max(last, gx);
      }
    }
  }
}

constexpr int32_t kCaptionBlank = 3;

}  // namespace

int32_t ArtCanvas::captionWidth(const std::string& s) {
  int32_t width = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    int32_t first = 0, last = 0;
    inkedColumns(static_cast<unsigned char>(s[i]), first, last);
    // A glyph takes its inked span and a blank takes 3, with one gap column between glyphs but
    // none after the last: spans 0..4 and 1..3 give 5 + 1 + 3 = 9.
    width += first > last ? kCaptionBlank : last - first + 1;
    if (i + 1 < s.size()) width += 1;
  }
  return width;
}

void ArtCanvas::captionCentred(double x, int32_t y, const std::string& s, const CColor& color) {
  const uint32_t argb = color.toArgb();
  int32_t left = static_cast<int32_t>(std::lround(x - captionWidth(s) / 2.0));
  const int32_t top = y - kGlyphBaseline;
  for (char ch : s) {
    const int32_t code = static_cast<unsigned char>(ch);
    int32_t first = 0, last = 0;
    inkedColumns(code, first, last);
    if (first > last) {
      // This advance and the one below match captionWidth's rule, so the drawn text spans exactly
      // the width it was centred on.
      left += kCaptionBlank + 1;
      continue;
    }
    for (int32_t gy = 0; gy < kGlyphRows; ++gy) {
      for (int32_t gx = first; gx <= last; ++gx) {
        // Columns are shifted by first, so the glyph's leftmost inked column lands on left.
        if (glyphInk(code, gx, gy)) ctx.blendPixel(left + gx - first, top + gy, argb);
      }
    }
    left += last - first + 2;
  }
}

namespace {

// The letters that reach below the baseline, eight rows each (bit 4 the
// leftmost pixel): the bowl or arm stands on the x-height rows like the other
// lowercase letters and the tail goes down into the descender row, so g no
// longer reads as 9 nor q as a raised 9.
struct DescenderGlyph {
  char code;
  uint8_t rows[kGlyphRows];
};
constexpr DescenderGlyph kDescenders[] = {
    {'g', {0x00, 0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
    {'j', {0x02, 0x00, 0x06, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'p', {0x00, 0x00, 0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10}},
    {'q', {0x00, 0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x01}},
    {'y', {0x00, 0x00, 0x11, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
};

}  // namespace

bool glyphInk(int32_t code, int32_t x, int32_t y) {
  // Out-of-range queries answer no ink, so callers can probe neighbours such as (x - 1, y - 1)
  // without checking bounds.
  if (code < 0 || code > 255 || x < 0 || x >= BuiltinFont::kGlyphWidth || y < 0 || y >= kGlyphRows) {
    return false;
  }
  const int32_t shift = BuiltinFont::kGlyphWidth - 1 - x;
  // The descender table is checked first, so for its five letters it replaces the kit glyph in all
  // eight rows.
  for (const DescenderGlyph& d : kDescenders) {
    if (code == static_cast<unsigned char>(d.code)) return ((d.rows[y] >> shift) & 1) != 0;
  }
  // Every other glyph is blank below the kit font's rows.
  if (y >= BuiltinFont::kGlyphHeight) return false;
  const uint8_t* rows = BuiltinFont::glyph(static_cast<unsigned char>(code));
  return ((rows[y] >> shift) & 1) != 0;
}

void copyBlock(const PixelImage& src, int32_t sx, int32_t sy, int32_t w, int32_t h, PixelImage& dst, int32_t dx,
               int32_t dy) {
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const int32_t ax = sx + x, ay = sy + y, bx = dx + x, by = dy + y;
      // Each pixel is clipped against both images, so only the part of the block inside both is
      // copied.
      if (ax < 0 || ay < 0 || ax >= src.width || ay >= src.height) continue;
      if (bx < 0 || by < 0 || bx >= dst.width || by >= dst.height) continue;
      dst.at(bx, by) = src.at(ax, ay);
    }
  }
}

PixelImage drawStrip(int32_t width, int32_t frameHeight, int32_t frames, const CColor& ground,
                     const std::function<void(ArtCanvas&, int32_t)>& drawFrame) {
  PixelImage strip(width, frameHeight * frames);
  for (int32_t f = 0; f < frames; ++f) {
    // Each frame gets its own ground-filled image, so anything drawn past a frame's edge is cut
    // off there instead of spilling into the next frame.
    PixelImage frame(width, frameHeight, ground.toArgb());
    ArtCanvas canvas(frame);
    drawFrame(canvas, f);
    copyBlock(frame, 0, 0, width, frameHeight, strip, 0, f * frameHeight);
  }
  return strip;
}
