// The whole pixels a window repaints for an area: its edges rounded outwards
// and cut to the window's width x height (empty when nothing remains).
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/gui/core/CRect.h"

inline CRect pixelArea(const CRect& area, int32_t width, int32_t height) {
  CRect pixels(std::floor(area.left), std::floor(area.top), std::ceil(area.right), std::ceil(area.bottom));
  pixels.bound(CRect(0, 0, width, height));
  return pixels;
}
