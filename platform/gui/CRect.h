// A rectangle in view coordinates (left, top inclusive; right, bottom
// exclusive).
#pragma once

using CCoord = double;

struct CRect {
  CCoord left = 0;
  CCoord top = 0;
  CCoord right = 0;
  CCoord bottom = 0;

  CRect() = default;
  CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}

  CCoord getWidth() const { return right - left; }
  CCoord getHeight() const { return bottom - top; }
};
