// The kit's software rasteriser: draws lines, rectangles, ellipses, polygons
// and text into a PixelImage, with a frame (line) colour, a fill colour, a line
// width, aliased or anti-aliased edges, a clip rectangle and source-over alpha
// blending.
//
// Every drawing gives the same pixels on every platform: coordinates are
// turned into fixed-point integers (1/256 pixel) on entry and all coverage is
// computed in integer arithmetic.
//
// Pixel rules:
// - Pixel (x, y) is the square [x, x+1) x [y, y+1); areas cover a pixel when
//   they cover its centre (aliased), or in proportion to the part of a 16 x 16
//   grid of sample points they cover (anti-aliased).
// - Rectangles and ellipses cover [left, right) x [top, bottom); a stroked
//   outline lies inside that area, line width thick.
// - Aliased lines of width below 1.5 are one pixel wide and visit the pixels
//   (floor(x), floor(y)) from the start point to the end point, both included;
//   a continued polyline does not repeat its shared points. Wider or
//   anti-aliased lines are the area within half the line width of the segment
//   (flat ends), joints of a polyline filled round, drawn as one area so no
//   pixel is blended twice.
#pragma once

#include <cstdint>

#include "platform/gui/core/CBaseObject.h"
#include "platform/gui/core/CColor.h"
#include "platform/gui/core/CPoint.h"
#include "platform/gui/core/CRect.h"
#include "platform/gui/core/PixelImage.h"

enum CDrawStyle {
  kDrawStroked = 0,
  kDrawFilled,
  kDrawFilledAndStroked,
};

enum CDrawMode {
  kAliasing = 0,
  kAntiAliasing,
};

// Lines are drawn solid whatever the style; the style is kept for callers
// that set and read it.
enum CLineStyle {
  kLineSolid = 0,
  kLineOnOffDash,
};

enum CHoriTxtAlign {
  kLeftText = 0,
  kCenterText,
  kRightText,
};

class CDrawContext : public CBaseObject {
 public:
  // Keeps the frame, fill and font colours, the line width and the draw mode
  // of a context and puts them back when it goes out of scope.
  class SavedState {
   public:
    explicit SavedState(CDrawContext& context)
        : context(context),
          frame(context.frameColor),
          fill(context.fillColor),
          font(context.fontColor),
          width(context.lineWidth),
          mode(context.drawMode) {}
    ~SavedState() {
      context.frameColor = frame;
      context.fillColor = fill;
      context.fontColor = font;
      context.lineWidth = width;
      context.drawMode = mode;
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

   private:
    CDrawContext& context;
    CColor frame, fill, font;
    CCoord width;
    CDrawMode mode;
  };

  // Draws into image, which must outlive the context. The clip starts as the
  // whole image.
  explicit CDrawContext(PixelImage& image);

  PixelImage& getImage() { return image; }

  void setFrameColor(const CColor& color) { frameColor = color; }
  const CColor& getFrameColor() const { return frameColor; }
  void setFillColor(const CColor& color) { fillColor = color; }
  const CColor& getFillColor() const { return fillColor; }
  void setFontColor(const CColor& color) { fontColor = color; }
  const CColor& getFontColor() const { return fontColor; }
  // Widths below 0 are taken as 0 (then lines draw nothing).
  void setLineWidth(CCoord width) { lineWidth = width > 0 ? width : 0; }
  CCoord getLineWidth() const { return lineWidth; }
  void setLineStyle(CLineStyle style) { lineStyle = style; }
  CLineStyle getLineStyle() const { return lineStyle; }
  void setDrawMode(CDrawMode mode) { drawMode = mode; }
  CDrawMode getDrawMode() const { return drawMode; }
  // An opacity applied to everything drawn, 0..1 (clamped).
  void setGlobalAlpha(float alpha);
  float getGlobalAlpha() const { return globalAlpha; }

  // The region being redrawn: whoever paints (the frame) sets it for the
  // duration of a paint, and every clip is cut down to it, so that nothing a
  // view draws lands outside what is being redrawn, whatever clip the view
  // sets. Kept within the image; the whole image to start with. Setting it
  // also makes it the clip.
  void setUpdateRegion(const CRect& region);
  const CRect& getUpdateRegion() const { return updateRegion; }

  // The clip rectangle: the given one cut down to the region being redrawn
  // (and so to the image). A clip saved with getClipRect and set again later
  // within the same region is restored exactly.
  void setClipRect(const CRect& clip);
  CRect& getClipRect(CRect& clip) const {
    clip = clipRect;
    return clip;
  }
  // The clip becomes the whole region being redrawn.
  void resetClipRect();

  // The pen: moveTo sets its position, lineTo draws a line from it and moves it.
  void moveTo(const CPoint& point);
  void lineTo(const CPoint& point);
  const CPoint& getPenPosition() const { return pen; }
  void drawLine(const CPoint& start, const CPoint& end);
  // An open polyline through count points.
  void drawLines(const CPoint* points, int32_t count);
  // A closed polygon: stroked, filled (non-zero winding) or both.
  void drawPolygon(const CPoint* points, int32_t count, CDrawStyle style = kDrawStroked);
  void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
  void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);

  // Text in the kit's built-in font and the font colour, on one line,
  // vertically centred in rect and aligned horizontally; clipped to rect.
  void drawString(const char* text, const CRect& rect, CHoriTxtAlign align = kCenterText);
  // Text whose first glyph cell has its top-left corner at where.
  void drawString(const char* text, const CPoint& where);
  CCoord getStringWidth(const char* text) const;

  // Blends a straight-alpha colour 0xAARRGGBB over pixel (x, y) with the
  // global alpha, when the pixel lies inside the clip. For bitmaps.
  void blendPixel(int32_t x, int32_t y, uint32_t argb);
  // The clip in whole pixels: x0 <= x < x1, y0 <= y < y1.
  void getClipPixels(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const;

 private:
  void strokePath(const CPoint* points, int32_t count, bool closed);
  void fillPolygonArea(const CPoint* points, int32_t count);

  PixelImage& image;
  CColor frameColor{0, 0, 0, 255};
  CColor fillColor{255, 255, 255, 255};
  CColor fontColor{0, 0, 0, 255};
  CCoord lineWidth = 1;
  CDrawMode drawMode = kAliasing;
  CLineStyle lineStyle = kLineSolid;
  float globalAlpha = 1.0f;
  int32_t globalAlpha255 = 255;
  CRect updateRegion;
  CRect clipRect;
  int32_t clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  CPoint pen;
  bool penContinues = false;
};

// Blends src (0xAARRGGBB, straight alpha) over dst with its alpha scaled by
// opacity/255: source over, straight alpha, rounded to nearest.
uint32_t blendSourceOver(uint32_t dst, uint32_t src, int32_t opacity);
