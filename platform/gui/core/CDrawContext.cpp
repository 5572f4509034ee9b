/*
 * Software rasteriser that draws into a PixelImage. Coordinates become fixed point at 1/256 pixel,
 * clamped to a million pixels each way. Each shape yields half-open spans per sample row, and
 * fillArea either tests pixel centres (aliasing) or counts a 16 × 16 sample grid per pixel
 * (anti-aliasing). Every pixel is composited with straight-alpha source-over. The update region
 * bounds the clip, and the clip is turned into the whole pixels whose centres lie inside it.
 */
#include "platform/gui/core/CDrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/core/BuiltinFont.h"

namespace {

// Fixed point: 256 units per pixel.
constexpr int64_t kOne = 256;
// Pixel p spans p*kOne up to (p+1)*kOne, so its centre sits at p*kOne + kHalf.
constexpr int64_t kHalf = kOne / 2;
// Sample rows and columns per pixel when anti-aliasing.
constexpr int64_t kAaSamples = 16;
// Coordinates are kept within this many pixels of the origin.
constexpr double kCoordLimit = 1.0e6;

// Rounds toward negative infinity for positive b, where C++ division truncates: floorDiv(-1, 256)
// is -1, while -1 / 256 is 0.
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// Worked example: ceilDiv(257, 256) = -floorDiv(-257, 256) = 2.
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }
// Halves round up: roundDiv(12, 8) is 2 and roundDiv(-12, 8) is -1.
int64_t roundDiv(int64_t a, int64_t b) { return floorDiv(2 * a + b, 2 * b); }

int64_t toFixed(double v) {
  // NaN is the only value unequal to itself, and it becomes 0. Clamping first keeps the products
  // of two coordinate differences formed below inside int64.
  if (!(v == v)) return 0;
  if (v > kCoordLimit) v = kCoordLimit;
  if (v < -kCoordLimit) v = -kCoordLimit;
  return static_cast<int64_t>(std::llround(v * static_cast<double>(kOne)));
}

// Floor of the square root, found bit by bit: isqrt(10) is 3 and isqrt(16) is 4.
uint64_t isqrt(uint64_t v) {
  uint64_t result = 0;
  uint64_t bit = uint64_t{1} << 62;
  while (bit > v) bit >>= 2;
  while (bit != 0) {
    if (v >= result + bit) {
      v -= result + bit;
      result = (result >> 1) + bit;
    } else {
      result >>= 1;
    }
    bit >>= 2;
  }
  return result;
}

// Blends rgb at opacity a (0..255) over dst, both straight alpha.
uint32_t blendOver(uint32_t dst, uint32_t rgb, uint32_t a) {
  // A source of zero opacity leaves the destination untouched. A fully opaque one replaces it,
  // with the top byte of rgb ignored.
  if (a == 0) return dst;
  if (a >= 255) return 0xFF000000u | (rgb & 0xFFFFFFu);
  const uint32_t da = dst >> 24;
  const uint32_t rest = da * (255 - a);
  // Output alpha is a + da*(255-a)/255. Each channel is the source and destination weighted by
  // a*255 and da*(255-a), rounded. Worked example: over a transparent pixel rest is 0, so the
  // result is rgb at alpha a.
  const uint32_t total = a * 255 + rest;  // output alpha times 255
  const uint32_t outA = (total + 127) / 255;
  uint32_t out = outA << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t sc = (rgb >> shift) & 0xFFu;
    const uint32_t dc = (dst >> shift) & 0xFFu;
    const uint32_t c = (sc * a * 255 + dc * rest + total / 2) / total;
    out |= c << shift;
  }
  return out;
}

uint32_t colourOpacity(const CColor& c, int32_t global255) {
  // Colour alpha scaled by the 0..255 global alpha, rounded: alpha 255 at global 128 gives
  // (32640+127)/255 = 128.
  return (uint32_t{c.alpha} * static_cast<uint32_t>(global255) + 127) / 255;
}

struct Span {
  // Fixed-point start, inclusive.
  int64_t a;
  // Fixed-point end, exclusive.
  int64_t b;
};

// The clip in whole pixels and the image drawn to.
struct Target {
  PixelImage* image;
  int32_t x0, y0, x1, y1;
};

// Covers the pixels of an area given row by row as spans (fixed point,
// half-open, a row's spans in increasing order of their starts) at sample
// heights, in colour rgb at opacity (0..255). source(y, spans) is called with
// increasing y. The area lies within leftF..rightF and topF..bottomF.
template <class Source>
void fillArea(const Target& clip, int64_t leftF, int64_t rightF, int64_t topF, int64_t bottomF, bool antiAlias,
              uint32_t rgb, uint32_t opacity, Source&& source) {
  // Only the columns the area can reach are worked on.
  Target t = clip;
  t.x0 = static_cast<int32_t>(std::max<int64_t>(clip.x0, floorDiv(leftF, kOne)));
  t.x1 = static_cast<int32_t>(std::min<int64_t>(clip.x1, ceilDiv(rightF, kOne) + 1));
  // The cover array below is sized from t.x0..t.x1, so an empty column range must return before it
  // is made.
  if (opacity == 0 || t.x0 >= t.x1) return;
  const int64_t rowFirst = std::max<int64_t>(t.y0, floorDiv(topF, kOne));
  const int64_t rowEnd = std::min<int64_t>(t.y1, ceilDiv(bottomF, kOne));
  if (rowFirst >= rowEnd) return;
  std::vector<Span> spans;
  if (!antiAlias) {
    // One sample per pixel, at its centre: a pixel is covered or not, and a
    // covered one is blended once at the full opacity, however many spans
    // hold it. The pixels of each span are blended straight away.
    for (int64_t py = rowFirst; py < rowEnd; ++py) {
      spans.clear();
      source(py * kOne + kHalf, spans);
      uint32_t* row = &t.image->at(0, static_cast<int32_t>(py));
      int64_t done = t.x0;  // pixels left of this are blended
      for (const Span& s : spans) {
        // Pixel px is covered when its centre px*kOne+kHalf lies in [a, b). Worked example: a =
        // 256 (x = 1.0) gives ceilDiv(128, 256) = 1. Starting no earlier than done keeps
        // overlapping spans from blending a pixel twice.
        const int64_t pA = std::max(done, ceilDiv(s.a - kHalf, kOne));
        const int64_t pB = std::min<int64_t>(t.x1, ceilDiv(s.b - kHalf, kOne));
        for (int64_t px = pA; px < pB; ++px) row[px] = blendOver(row[px], rgb, opacity);
        done = std::max(done, pB);
      }
    }
    return;
  }
  const int64_t samples = kAaSamples;
  // With 16 samples per pixel the step is 16 units, and each sample sits at its cell's middle, 8
  // units in.
  const int64_t step = kOne / samples;
  const int64_t half = step / 2;
  // Sample columns are numbered pixel*16 + sample, limited to the narrowed clip.
  const int64_t gMin = int64_t{t.x0} * samples;
  const int64_t gMax = int64_t{t.x1} * samples;
  const int64_t full = samples * samples;
  // Per pixel column, the number of covered samples summed over the current row's 16 sample rows.
  // Each entry is reset to 0 once its pixel is blended.
  std::vector<int32_t> cover(static_cast<size_t>(t.x1 - t.x0), 0);
  for (int64_t py = rowFirst; py < rowEnd; ++py) {
    // Only pixels between lo and hi were touched in this row, so only those are visited below.
    int64_t lo = t.x1, hi = t.x0 - 1;
    for (int64_t j = 0; j < samples; ++j) {
      spans.clear();
      source(py * kOne + j * step + half, spans);
      for (const Span& s : spans) {
        // Sample column g is covered when its centre g*step+half lies in [a, b), the same centre
        // test as the aliased path, one level finer.
        const int64_t gA = std::max(gMin, ceilDiv(s.a - half, step));
        const int64_t gB = std::min(gMax, ceilDiv(s.b - half, step));
        if (gA >= gB) continue;
        const int64_t pA = floorDiv(gA, samples);
        const int64_t pB = floorDiv(gB - 1, samples);
        if (pA == pB) {
          // The span's samples are shared out over the pixels they fall in. Worked example: gA 10
          // and gB 40 give 6 to pixel 0, 16 to pixel 1 and 8 to pixel 2, 30 in all.
          cover[static_cast<size_t>(pA - t.x0)] += static_cast<int32_t>(gB - gA);
        } else {
          cover[static_cast<size_t>(pA - t.x0)] += static_cast<int32_t>((pA + 1) * samples - gA);
          for (int64_t p = pA + 1; p < pB; ++p) cover[static_cast<size_t>(p - t.x0)] += static_cast<int32_t>(samples);
          cover[static_cast<size_t>(pB - t.x0)] += static_cast<int32_t>(gB - pB * samples);
        }
        lo = std::min(lo, pA);
        hi = std::max(hi, pB);
      }
    }
    for (int64_t px = lo; px <= hi; ++px) {
      int32_t& c = cover[static_cast<size_t>(px - t.x0)];
      if (c == 0) continue;
      // Coverage is capped at the full 256 samples, so spans that overlap within a row never push
      // the opacity past the colour's own.
      const int64_t covered = std::min<int64_t>(c, full);
      // Worked example: opacity 255 with 128 of 256 samples covered gives (32640+128)/256 = 128.
      const uint32_t a = static_cast<uint32_t>((opacity * covered + full / 2) / full);
      uint32_t& dst = t.image->at(static_cast<int32_t>(px), static_cast<int32_t>(py));
      dst = blendOver(dst, rgb, a);
      c = 0;
    }
  }
}

// Areas bounded by closed contours, filled by the non-zero winding rule, so
// that contours of one orientation unite.
class PathArea {
 public:
  // Each point joins the next and the last joins the first, so contours need not repeat their
  // start. Fewer than two points add nothing.
  void addContour(const std::vector<int64_t>& xy) {
    const size_t n = xy.size() / 2;
    if (n < 2) return;
    for (size_t i = 0; i < n; ++i) {
      const size_t k = (i + 1) % n;
      addEdge(xy[2 * i], xy[2 * i + 1], xy[2 * k], xy[2 * k + 1]);
    }
  }
  void addEdge(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    // A horizontal edge crosses no sample row and is dropped. The others are stored top to bottom,
    // with dir +1 for edges drawn downward and -1 for those drawn upward.
    if (y0 == y1) return;
    if (y0 < y1) {
      edges.push_back({x0, y0, x1, y1, 1});
    } else {
      edges.push_back({x1, y1, x0, y0, -1});
    }
    top = std::min(top, std::min(y0, y1));
    bottom = std::max(bottom, std::max(y0, y1));
    left = std::min(left, std::min(x0, x1));
    right = std::max(right, std::max(x0, x1));
  }
  bool empty() const { return edges.empty(); }
  int64_t getTop() const { return top; }
  int64_t getBottom() const { return bottom; }
  int64_t getLeft() const { return left; }
  int64_t getRight() const { return right; }
  // Must run after the last contour is added and before the first span query. The queries then
  // have to come with increasing y, because used edges are never revisited.
  void prepare() {
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    next = 0;
    active.clear();
  }
  void operator()(int64_t y, std::vector<Span>& out) {
    while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->y1 <= y; }),
                 active.end());
    crossings.clear();
    for (const Edge* e : active) {
      // The crossing x is interpolated along the edge and rounded down.
      const int64_t x = e->x0 + floorDiv((e->x1 - e->x0) * (y - e->y0), e->y1 - e->y0);
      crossings.push_back({x, e->dir});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
      // At equal x, -1 crossings sort before +1 ones.
      return a.x != b.x ? a.x < b.x : a.dir < b.dir;
    });
    int winding = 0;
    int64_t start = 0;
    for (const Crossing& c : crossings) {
      const int before = winding;
      winding += c.dir;
      // A span opens where the winding number leaves zero and closes where it returns to zero.
      // Zero-width spans are skipped, so regions of any non-zero winding are filled.
      if (before == 0 && winding != 0) {
        start = c.x;
      } else if (before != 0 && winding == 0 && c.x > start) {
        out.push_back({start, c.x});
      }
    }
  }

 private:
  struct Edge {
    int64_t x0, y0, x1, y1;
    int dir;
  };
  struct Crossing {
    int64_t x;
    int dir;
  };
  std::vector<Edge> edges;
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  size_t next = 0;
  int64_t top = INT64_MAX;
  int64_t bottom = INT64_MIN;
  int64_t left = INT64_MAX;
  int64_t right = INT64_MIN;
};

// The thick outline of a polyline: a rectangle per segment (flat ends) and an
// octagon at every joint, all of one orientation.
void addStroke(PathArea& area, const std::vector<int64_t>& xy, int64_t halfWidth, bool closed) {
  const size_t n = xy.size() / 2;
  const size_t segments = closed ? n : (n > 0 ? n - 1 : 0);
  std::vector<int64_t> quad(8);
  for (size_t i = 0; i < segments; ++i) {
    const size_t k = (i + 1) % n;
    const int64_t ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * k], by = xy[2 * k + 1];
    const int64_t dx = bx - ax, dy = by - ay;
    // The normal (nx, ny) is perpendicular to the segment with length halfWidth. Worked example:
    // (0,0) to (2560,0) with halfWidth 128 gives nx 0 and ny 128, a band from y -128 to 128.
    const int64_t len = static_cast<int64_t>(isqrt(static_cast<uint64_t>(dx * dx + dy * dy)));
    if (len == 0) continue;
    const int64_t nx = roundDiv(-dy * halfWidth, len);
    const int64_t ny = roundDiv(dx * halfWidth, len);
    quad = {ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, ax - nx, ay - ny};
    area.addContour(quad);
  }
  // A line at most one pixel wide gets only its segment rectangles.
  if (halfWidth * 2 <= kOne) return;  // thin lines need no joints
  // 46341/65536 is about 0.7071, so the diagonal corners of the octagon lie at distance halfWidth
  // from the joint.
  const int64_t c = roundDiv(halfWidth * 46341, 65536);  // halfWidth / sqrt(2)
  const int64_t h = halfWidth;
  // An open polyline gets octagons only at its interior points, so its two ends stay flat. A
  // closed one gets one at every point.
  const size_t firstJoint = closed ? 0 : 1;
  const size_t endJoint = closed ? n : (n > 0 ? n - 1 : 0);
  for (size_t i = firstJoint; i < endJoint; ++i) {
    const int64_t x = xy[2 * i], y = xy[2 * i + 1];
    const std::vector<int64_t> octagon = {x + h, y,     x + c, y - c, x,     y - h, x - c, y - c,
                                          x - h, y,     x - c, y + c, x,     y + h, x + c, y + c};
    area.addContour(octagon);
  }
}

// Spans of an ellipse filling rect (fixed point) at height y.
struct EllipseShape {
  // Fixed point divided by 8 gives 1/32-pixel units, which keeps the squared terms in span()
  // inside 64 bits.
  int64_t l, t, r, b;  // 1/32 pixel

  EllipseShape(int64_t lF, int64_t tF, int64_t rF, int64_t bF)
      : l(roundDiv(lF, 8)), t(roundDiv(tF, 8)), r(roundDiv(rF, 8)), b(roundDiv(bF, 8)) {}
  bool empty() const { return r <= l || b <= t; }
  // Half-open span at sample height yF; false when the row misses it.
  bool span(int64_t yF, int64_t& a, int64_t& e) const {
    if (empty()) return false;
    const int64_t y = floorDiv(yF, 8);
    // Everything here is doubled: rx2 and ry2 are the full width and height, and dy2 is twice the
    // row's distance from the centre. The doubled half-width is then rx2*sqrt(ry2² - dy2²)/ry2.
    const int64_t rx2 = r - l, ry2 = b - t;
    const int64_t dy2 = 2 * y - (t + b);
    if (dy2 <= -ry2 || dy2 >= ry2) return false;
    int64_t hw2;
    const uint64_t rest = static_cast<uint64_t>(ry2 * ry2 - dy2 * dy2);
    // Up to 60000 the product rx2² * rest stays below about 1.3e19 and fits in uint64.
    if (rx2 <= 60000 && ry2 <= 60000) {
      hw2 = static_cast<int64_t>(isqrt(static_cast<uint64_t>(rx2 * rx2) * rest) / static_cast<uint64_t>(ry2));
    } else {  // beyond any window: precision no longer matters
      hw2 = static_cast<int64_t>(static_cast<double>(rx2) * std::sqrt(static_cast<double>(rest)) /
                                 static_cast<double>(ry2));
    }
    const int64_t cx2 = l + r;
    // cx2 - hw2 is twice the left edge in 1/32 units, and times 4 it is in 1/256 units. Worked
    // example: a 10-pixel circle at its middle row gives hw2 = 320, cx2 = 320, so a = 0 and e =
    // 2560.
    a = (cx2 - hw2) * 4;
    e = (cx2 + hw2) * 4;
    return e > a;
  }
};

struct RectShape {
  int64_t l, t, r, b;
  // Rows are half-open, t <= y < b, and the span is l up to r.
  bool span(int64_t y, int64_t& a, int64_t& e) const {
    if (y < t || y >= b || r <= l) return false;
    a = l;
    e = r;
    return true;
  }
};

// The spans of outer minus inner, for convex shapes with inner inside outer.
template <class Shape>
void ringSpans(const Shape& outer, const Shape& inner, bool hasInner, int64_t y, std::vector<Span>& out) {
  int64_t a, b;
  // The inner span is first clipped into the outer one. What is left of the outer span on either
  // side becomes up to two spans; where the inner shape misses the row, the whole outer span is
  // kept.
  if (!outer.span(y, a, b)) return;
  int64_t c, d;
  if (!hasInner || !inner.span(y, c, d)) {
    out.push_back({a, b});
    return;
  }
  c = std::max(c, a);
  d = std::min(d, b);
  if (c > a) out.push_back({a, c});
  if (b > d) out.push_back({d, b});
}

}  // namespace

uint32_t blendSourceOver(uint32_t dst, uint32_t src, int32_t opacity) {
  // Opacity is clamped into 0..255 and scales the source's own alpha. Worked example: source alpha
  // 255 at opacity 128 blends at 128.
  if (opacity <= 0) return dst;
  if (opacity > 255) opacity = 255;
  return blendOver(dst, src & 0xFFFFFFu, ((src >> 24) * static_cast<uint32_t>(opacity) + 127) / 255);
}

// Starts with the whole image as the update region, which also sets the clip to it.
CDrawContext::CDrawContext(PixelImage& image) : image(image) { setUpdateRegion(CRect(0, 0, image.width, image.height)); }

void CDrawContext::setGlobalAlpha(float alpha) {
  // NaN and negative values fail the test and become 0. The 0..255 copy is what pixel blending
  // uses.
  if (!(alpha >= 0.0f)) alpha = 0.0f;
  if (alpha > 1.0f) alpha = 1.0f;
  globalAlpha = alpha;
  globalAlpha255 = static_cast<int32_t>(std::lround(static_cast<double>(alpha) * 255.0));
}

void CDrawContext::setUpdateRegion(const CRect& region) {
  updateRegion = region;
  // The region is bounded to the image, and the clip is reset to it, so any earlier clip is
  // dropped.
  updateRegion.bound(CRect(0, 0, image.width, image.height));
  setClipRect(updateRegion);
}

void CDrawContext::setClipRect(const CRect& clip) {
  clipRect = clip;
  clipRect.bound(updateRegion);
  // A pixel is inside the clip when its centre is. Worked example: left 0.4 gives pixel 0, and
  // right 10.4 gives an end of 10, so pixels 0..9 are inside, since pixel 10's centre is at 10.5.
  const int64_t x0 = ceilDiv(toFixed(clipRect.left) - kHalf, kOne);
  const int64_t y0 = ceilDiv(toFixed(clipRect.top) - kHalf, kOne);
  const int64_t x1 = ceilDiv(toFixed(clipRect.right) - kHalf, kOne);
  const int64_t y1 = ceilDiv(toFixed(clipRect.bottom) - kHalf, kOne);
  clipX0 = static_cast<int32_t>(std::max<int64_t>(0, x0));
  clipY0 = static_cast<int32_t>(std::max<int64_t>(0, y0));
  clipX1 = static_cast<int32_t>(std::min<int64_t>(image.width, x1));
  clipY1 = static_cast<int32_t>(std::min<int64_t>(image.height, y1));
  // A clip that comes out empty collapses to zero width or height instead of going negative.
  if (clipX1 < clipX0) clipX1 = clipX0;
  if (clipY1 < clipY0) clipY1 = clipY0;
}

void CDrawContext::resetClipRect() { setClipRect(updateRegion); }

void CDrawContext::getClipPixels(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const {
  x0 = clipX0;
  y0 = clipY0;
  x1 = clipX1;
  y1 = clipY1;
}

void CDrawContext::blendPixel(int32_t x, int32_t y, uint32_t argb) {
  // Pixels outside the clip are ignored. The pixel is blended at the global alpha only.
  if (x < clipX0 || x >= clipX1 || y < clipY0 || y >= clipY1) return;
  uint32_t& dst = image.at(x, y);
  dst = blendSourceOver(dst, argb, globalAlpha255);
}

void CDrawContext::moveTo(const CPoint& point) {
  pen = point;
  penContinues = false;
}

void CDrawContext::lineTo(const CPoint& point) {
  // When the pen continues a previous segment, that segment already blended the shared start
  // pixel, so it is skipped here to avoid blending it twice.
  const bool continues = penContinues;
  const CPoint from = pen;
  pen = point;
  penContinues = true;
  // Only aliased lines narrower than 1.5 pixels take the one-pixel path. Any other width, or
  // anti-aliasing, strokes a filled band.
  const bool thin = drawMode == kAliasing && lineWidth < 1.5;
  if (thin) {
    if (lineWidth <= 0) return;
    // Bresenham over the pixels of the two ends.
    int64_t x0 = floorDiv(toFixed(from.x), kOne), y0 = floorDiv(toFixed(from.y), kOne);
    const int64_t x1 = floorDiv(toFixed(point.x), kOne), y1 = floorDiv(toFixed(point.y), kOne);
    const int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    // dy is held as minus the distance: the all-directions form of the line algorithm.
    const int64_t dy = y1 > y0 ? y0 - y1 : y1 - y0;
    const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy;
    const uint32_t argb = frameColor.toArgb();
    bool first = true;
    for (;;) {
      if (!(first && continues) && x0 >= clipX0 && x0 < clipX1 && y0 >= clipY0 && y0 < clipY1) {
        blendPixel(static_cast<int32_t>(x0), static_cast<int32_t>(y0), argb);
      }
      first = false;
      if (x0 == x1 && y0 == y1) break;
      const int64_t e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
    return;
  }
  const CPoint segment[2] = {from, point};
  // As a single two-point open stroke it gets no joint with the previous segment.
  strokePath(segment, 2, false);
}

void CDrawContext::drawLine(const CPoint& start, const CPoint& end) {
  moveTo(start);
  lineTo(end);
}

void CDrawContext::drawLines(const CPoint* points, int32_t count) {
  if (points == nullptr || count < 2) return;
  // Thin aliased polylines go through lineTo so shared vertices are blended once. Wider ones are
  // stroked in one pass with joints, so their overlaps blend once as well.
  if (drawMode == kAliasing && lineWidth < 1.5) {
    moveTo(points[0]);
    for (int32_t i = 1; i < count; ++i) lineTo(points[i]);
    return;
  }
  strokePath(points, count, false);
  pen = points[count - 1];
  penContinues = true;
}

void CDrawContext::strokePath(const CPoint* points, int32_t count, bool closed) {
  if (lineWidth <= 0 || count < 2) return;
  std::vector<int64_t> xy(static_cast<size_t>(count) * 2);
  for (int32_t i = 0; i < count; ++i) {
    xy[2 * static_cast<size_t>(i)] = toFixed(points[i].x);
    xy[2 * static_cast<size_t>(i) + 1] = toFixed(points[i].y);
  }
  PathArea area;
  // The width is capped at 1000 pixels, and half of it becomes the stroke's half-width in fixed
  // point.
  addStroke(area, xy, toFixed(std::min<CCoord>(lineWidth, 1000.0) * 0.5), closed);
  if (area.empty()) return;
  area.prepare();
  const Target t{&image, clipX0, clipY0, clipX1, clipY1};
  fillArea(t, area.getLeft(), area.getRight(), area.getTop(), area.getBottom(), drawMode == kAntiAliasing,
           frameColor.toArgb(),
           colourOpacity(frameColor, globalAlpha255), area);
}

// Callers pass at least three points. Contours that cross themselves are filled by the non-zero
// winding rule.
void CDrawContext::fillPolygonArea(const CPoint* points, int32_t count) {
  std::vector<int64_t> xy(static_cast<size_t>(count) * 2);
  for (int32_t i = 0; i < count; ++i) {
    xy[2 * static_cast<size_t>(i)] = toFixed(points[i].x);
    xy[2 * static_cast<size_t>(i) + 1] = toFixed(points[i].y);
  }
  PathArea area;
  area.addContour(xy);
  if (area.empty()) return;
  area.prepare();
  const Target t{&image, clipX0, clipY0, clipX1, clipY1};
  fillArea(t, area.getLeft(), area.getRight(), area.getTop(), area.getBottom(), drawMode == kAntiAliasing,
           fillColor.toArgb(),
           colourOpacity(fillColor, globalAlpha255), area);
}

void CDrawContext::drawPolygon(const CPoint* points, int32_t count, CDrawStyle style) {
  if (points == nullptr || count < 2) return;
  // The fill comes first and the outline is drawn over it. Two points give only an outline.
  if (style != kDrawStroked && count >= 3) fillPolygonArea(points, count);
  if (style == kDrawFilled) return;
  if (drawMode == kAliasing && lineWidth < 1.5) {
    moveTo(points[0]);
    for (int32_t i = 1; i < count; ++i) lineTo(points[i]);
    lineTo(points[0]);
    return;
  }
  strokePath(points, count, true);
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
  const RectShape outer{toFixed(rect.left), toFixed(rect.top), toFixed(rect.right), toFixed(rect.bottom)};
  if (outer.r <= outer.l || outer.b <= outer.t) return;
  const Target t{&image, clipX0, clipY0, clipX1, clipY1};
  const bool aa = drawMode == kAntiAliasing;
  // The frame is drawn inside the rectangle, w wide. When stroked, the fill covers only the inner
  // rectangle, so fill and frame never overlap. Worked example: a rect 0..10 with width 1 fills
  // 1..9.
  const int64_t w = toFixed(std::min<CCoord>(lineWidth, 1000.0));
  const bool stroke = style != kDrawFilled && w > 0;
  const RectShape inner{outer.l + w, outer.t + w, outer.r - w, outer.b - w};
  // When the frame is wider than the rectangle allows, no inner part is left: the fill is skipped
  // and ringSpans gives the frame the whole rectangle.
  const bool hasInner = !stroke || (inner.r > inner.l && inner.b > inner.t);
  if (style != kDrawStroked && hasInner) {
    const RectShape& area = stroke ? inner : outer;
    fillArea(t, area.l, area.r, area.t, area.b, aa, fillColor.toArgb(), colourOpacity(fillColor, globalAlpha255),
             [&area](int64_t y, std::vector<Span>& out) {
               int64_t a, b;
               if (area.span(y, a, b)) out.push_back({a, b});
             });
  }
  if (!stroke) return;
  fillArea(t, outer.l, outer.r, outer.t, outer.b, aa, frameColor.toArgb(), colourOpacity(frameColor, globalAlpha255),
           [&](int64_t y, std::vector<Span>& out) { ringSpans(outer, inner, hasInner, y, out); });
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style) {
  const int64_t l = toFixed(rect.left), tp = toFixed(rect.top), r = toFixed(rect.right), b = toFixed(rect.bottom);
  const EllipseShape outer(l, tp, r, b);
  if (outer.empty()) return;
  const Target t{&image, clipX0, clipY0, clipX1, clipY1};
  const bool aa = drawMode == kAntiAliasing;
  const int64_t w = toFixed(std::min<CCoord>(lineWidth, 1000.0));
  const bool stroke = style != kDrawFilled && w > 0;
  // As with rectangles, the frame is the ring between the ellipse and one inset by the line width
  // on each side, and a stroked fill covers only the inner ellipse.
  const EllipseShape inner(l + w, tp + w, r - w, b - w);
  const bool hasInner = !stroke || !inner.empty();
  if (style != kDrawStroked && hasInner) {
    const EllipseShape& area = stroke ? inner : outer;
    fillArea(t, l, r, tp, b, aa, fillColor.toArgb(), colourOpacity(fillColor, globalAlpha255),
             [&area](int64_t y, std::vector<Span>& out) {
               int64_t a, e;
               if (area.span(y, a, e)) out.push_back({a, e});
             });
  }
  if (!stroke) return;
  fillArea(t, l, r, tp, b, aa, frameColor.toArgb(), colourOpacity(frameColor, globalAlpha255),
           [&](int64_t y, std::vector<Span>& out) { ringSpans(outer, inner, hasInner, y, out); });
}

// Every character takes one 6-pixel cell: "abc" is 18 wide. A null text is 0.
CCoord CDrawContext::getStringWidth(const char* text) const {
  if (text == nullptr) return 0;
  int n = 0;
  while (text[n] != 0) ++n;
  return BuiltinFont::textWidth(n);
}

namespace {

void drawGlyphs(CDrawContext& context, const char* text, int64_t x, int64_t y, int32_t cx0, int32_t cy0,
                int32_t cx1, int32_t cy1, uint32_t argb) {
  // Glyph bit 4 is the leftmost column, so the mask moves right as col grows. Only set bits are
  // blended, and each is clipped separately.
  for (const char* p = text; *p != 0; ++p, x += BuiltinFont::kCellWidth) {
    const uint8_t* rows = BuiltinFont::glyph(static_cast<unsigned char>(*p));
    for (int row = 0; row < BuiltinFont::kGlyphHeight; ++row) {
      const int64_t py = y + BuiltinFont::kGlyphTop + row;
      if (py < cy0 || py >= cy1) continue;
      for (int col = 0; col < BuiltinFont::kGlyphWidth; ++col) {
        if ((rows[row] & (0x10 >> col)) == 0) continue;
        const int64_t px = x + col;
        if (px < cx0 || px >= cx1) continue;
        context.blendPixel(static_cast<int32_t>(px), static_cast<int32_t>(py), argb);
      }
    }
  }
}

}  // namespace

void CDrawContext::drawString(const char* text, const CRect& rect, CHoriTxtAlign align) {
  if (text == nullptr) return;
  // The rectangle becomes whole pixels by the same centre rule as the clip.
  const int64_t l = ceilDiv(toFixed(rect.left) - kHalf, kOne), r = ceilDiv(toFixed(rect.right) - kHalf, kOne);
  const int64_t t = ceilDiv(toFixed(rect.top) - kHalf, kOne), b = ceilDiv(toFixed(rect.bottom) - kHalf, kOne);
  if (r <= l || b <= t) return;
  const int64_t width = static_cast<int64_t>(getStringWidth(text));
  int64_t x = l;
  // Worked example: a rect 0..20 and text 18 wide give x = floorDiv(3, 2) = 1. The text is centred
  // vertically the same way, using the 10-pixel cell height.
  if (align == kCenterText) x = l + floorDiv(r - l - width + 1, 2);
  // Text wider than the rect starts left of it, and the part outside is clipped away.
  if (align == kRightText) x = r - width;
  const int64_t y = t + floorDiv(b - t - BuiltinFont::kCellHeight + 1, 2);
  // Glyphs are clipped to both the rectangle and the context's clip.
  const int32_t cx0 = static_cast<int32_t>(std::max<int64_t>(l, clipX0));
  const int32_t cx1 = static_cast<int32_t>(std::min<int64_t>(r, clipX1));
  const int32_t cy0 = static_cast<int32_t>(std::max<int64_t>(t, clipY0));
  const int32_t cy1 = static_cast<int32_t>(std::min<int64_t>(b, clipY1));
  drawGlyphs(*this, text, x, y, cx0, cy0, cx1, cy1, fontColor.toArgb());
}

void CDrawContext::drawString(const char* text, const CPoint& where) {
  if (text == nullptr) return;
  // The cell's top-left corner is the pixel that contains where. Only the context's clip limits
  // what is drawn.
  drawGlyphs(*this, text, floorDiv(toFixed(where.x), kOne), floorDiv(toFixed(where.y), kOne), clipX0, clipY0, clipX1,
             clipY1, fontColor.toArgb());
}
