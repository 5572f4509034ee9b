/*
 * Implements the default view. It paints its background bitmap over its rectangle and clears its
 * dirty flag, answers every mouse, wheel and key event as not used, and passes repaint requests to
 * the frame it is attached to. attached() sets the frame and parent pointers and removed() clears
 * them; until then invalid() and invalidRect() do nothing. The view holds one reference on its
 * background bitmap.
 */
#include "platform/gui/core/CView.h"

#include <cstring>

#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CFrame.h"

CView::CView(const CRect& size) : size(size), mouseableArea(size) {}

CView::CView(const CView& other)
    : CBaseObject(other),
      size(other.size),
      mouseableArea(other.mouseableArea),
      background(other.background),
      dirty(other.dirty),
      mouseEnabled(other.mouseEnabled),
      visible(other.visible),
      wantsFocusFlag(other.wantsFocusFlag) {
  // A copy shares the bitmap, so it takes a reference of its own. Frame and parent are not copied,
  // so the copy starts unattached.
  if (background != nullptr) background->remember();
}

CView::~CView() {
  if (background != nullptr) background->forget();
}

void CView::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) background->draw(context, size);
  // Clearing dirty here stops the frame's idle from invalidating the view again until something
  // marks it.
  setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect&) { draw(context); }

void CView::drawOverlay(CDrawContext*, const CRect&) {}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

bool CView::onWheel(const CPoint&, const float&, const CButtonState&) { return false; }

bool CView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                    const CButtonState& buttons) {
  // A horizontal wheel is not used by default.
  return axis == kMouseWheelAxisY ? onWheel(where, distance, buttons) : false;
}

int32_t CView::onKeyDown(KeyEvent&) { return -1; }
int32_t CView::onKeyUp(KeyEvent&) { return -1; }

void CView::invalid() {
  if (frame != nullptr && visible) frame->invalidRect(size);
}

void CView::invalidRect(const CRect& rect) {
  if (frame != nullptr && visible) frame->invalidRect(rect);
}

void CView::redraw() { invalid(); }

void CView::setViewSize(const CRect& rect, bool invalidate) {
  // The old rectangle is invalidated before the change and the new one after, so both the vacated
  // and the covered area repaint. The mouseable area is reset to the new rectangle, dropping one
  // set by setMouseableArea.
  if (invalidate) invalid();
  size = rect;
  mouseableArea = rect;
  if (invalidate) invalid();
}

void CView::setVisible(bool state) {
  if (visible == state) return;
  // invalid() does nothing for a hidden view, so hiding invalidates before the flag drops and
  // showing after it rises.
  if (!state) invalid();
  visible = state;
  if (state) invalid();
}

void CView::setBackground(CBitmap* bitmap) {
  if (bitmap == background) return;
  if (bitmap != nullptr) bitmap->remember();
  if (background != nullptr) background->forget();
  background = bitmap;
  setDirty(true);
}

bool CView::attached(CView* parentView) {
  if (parentView == nullptr) return false;
  parent = parentView;
  // The frame is the top of every chain of parents.
  CView* top = parentView;
  while (top->parent != nullptr) top = top->parent;
  // This is null when the top of the chain is no frame; the view then counts as unattached
  // although parent is set.
  frame = dynamic_cast<CFrame*>(top);
  return true;
}

bool CView::removed(CView*) {
  parent = nullptr;
  frame = nullptr;
  return true;
}

bool CView::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CView") == 0) || CBaseObject::isTypeOf(className);
}
