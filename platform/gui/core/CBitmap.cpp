#include "platform/gui/core/CBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>


namespace {

// The first pixel whose centre lies at or right of v.
int64_t firstPixel(CCoord v) {
  if (!(v == v)) return 0;
  v = std::min(std::max(v, -1.0e6), 1.0e6);
  return static_cast<int64_t>(std::ceil(v - 0.5));
}

int64_t wholeOffset(CCoord v) {
  if (!(v == v)) return 0;
  v = std::min(std::max(v, -1.0e6), 1.0e6);
  return static_cast<int64_t>(std::llround(v));
}

}  // namespace

CBitmap::CBitmap(const PixelImage& image) : resourceId(-1), image(image) {}

CBitmap::CBitmap(PixelImage&& image) : resourceId(-1), image(std::move(image)) {}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha) {
  if (context == nullptr || image.empty()) return;
  if (!(alpha > 0.0f)) return;
  const int32_t opacity = alpha >= 1.0f ? 255 : static_cast<int32_t>(std::lround(static_cast<double>(alpha) * 255.0));
  const int32_t total = (opacity * static_cast<int32_t>(std::lround(context->getGlobalAlpha() * 255.0)) + 127) / 255;
  if (total <= 0) return;
  int32_t cx0, cy0, cx1, cy1;
  context->getClipPixels(cx0, cy0, cx1, cy1);
  const int64_t dx0 = firstPixel(rect.left), dy0 = firstPixel(rect.top);
  const int64_t dx1 = firstPixel(rect.right), dy1 = firstPixel(rect.bottom);
  const int64_t ox = wholeOffset(offset.x), oy = wholeOffset(offset.y);
  // Destination pixels whose source lies inside the picture and that lie
  // inside both the rectangle and the clip.
  const int64_t x0 = std::max({dx0, int64_t{cx0}, dx0 - ox});
  const int64_t x1 = std::min({dx1, int64_t{cx1}, dx0 - ox + image.width});
  const int64_t y0 = std::max({dy0, int64_t{cy0}, dy0 - oy});
  const int64_t y1 = std::min({dy1, int64_t{cy1}, dy0 - oy + image.height});
  if (x0 >= x1) return;
  PixelImage& target = context->getImage();
  const int32_t sx0 = static_cast<int32_t>(x0 - dx0 + ox);
  for (int64_t y = y0; y < y1; ++y) {
    const int32_t sy = static_cast<int32_t>(y - dy0 + oy);
    const uint32_t* src = &image.at(sx0, sy);
    uint32_t* dst = &target.at(static_cast<int32_t>(x0), static_cast<int32_t>(y));
    for (int64_t n = x1 - x0; n > 0; --n, ++src, ++dst) {
      // Most pixels are opaque or transparent: at full opacity the blend
      // makes an opaque one replace the destination and leaves it alone for
      // a transparent one, so those are done here without it.
      const uint32_t s = *src;
      const uint32_t a = s >> 24;
      if (a == 0xFFu && total == 255) {
        *dst = s;
      } else if (a != 0) {
        *dst = blendSourceOver(*dst, s, total);
      }
    }
  }
}

bool CBitmap::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CBitmap") == 0) || CBaseObject::isTypeOf(className);
}
