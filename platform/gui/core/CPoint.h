// A point in view coordinates (x to the right, y down, pixels).
#pragma once

#include "platform/gui/core/CRect.h"

struct CPoint {
  CCoord x = 0;
  CCoord y = 0;

  CPoint() = default;
  CPoint(CCoord px, CCoord py) : x(px), y(py) {}

  bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const CPoint& o) const { return !(*this == o); }
  CPoint& offset(CCoord dx, CCoord dy) {
    x += dx;
    y += dy;
    return *this;
  }
};
