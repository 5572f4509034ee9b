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

  bool operator==(const CRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const CRect& o) const { return !(*this == o); }

  // No area: width or height zero or less.
  bool isEmpty() const { return right <= left || bottom <= top; }
  // The point lies inside: left <= x < right and top <= y < bottom.
  bool pointInside(CCoord x, CCoord y) const { return x >= left && x < right && y >= top && y < bottom; }
  // The two rectangles share some area.
  bool rectOverlap(const CRect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  CRect& offset(CCoord dx, CCoord dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
  }
  CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
  CRect& setWidth(CCoord w) {
    right = left + w;
    return *this;
  }
  CRect& setHeight(CCoord h) {
    bottom = top + h;
    return *this;
  }
  // Moves every edge inwards by dx and dy (outwards when negative).
  CRect& inset(CCoord dx, CCoord dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
  }
  // Cuts this rectangle down to its intersection with o; an empty result
  // keeps its position and has no size.
  CRect& bound(const CRect& o) {
    if (left < o.left) left = o.left;
    if (top < o.top) top = o.top;
    if (right > o.right) right = o.right;
    if (bottom > o.bottom) bottom = o.bottom;
    if (right < left) right = left;
    if (bottom < top) bottom = top;
    return *this;
  }
  // Grows this rectangle to hold o as well; an empty rectangle takes o.
  CRect& unite(const CRect& o) {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return *this = o;
    if (o.left < left) left = o.left;
    if (o.top < top) top = o.top;
    if (o.right > right) right = o.right;
    if (o.bottom > bottom) bottom = o.bottom;
    return *this;
  }
};
