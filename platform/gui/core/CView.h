// A rectangular view of a frame: draws itself, answers mouse, wheel and key
// events, and tracks whether it needs redrawing (dirty). Views live in a
// frame's view list; the frame holds one reference on each.
//
// Event points are in frame coordinates. The mouse handlers answer
// kMouseEventNotImplemented, the wheel and key handlers "not used", unless a
// derived view overrides them.
#pragma once

#include <cstdint>

#include "platform/gui/core/CBaseObject.h"
#include "platform/gui/core/CButtonState.h"
#include "platform/gui/core/CCursorType.h"
#include "platform/gui/core/CMouseEventResult.h"
#include "platform/gui/core/CPoint.h"
#include "platform/gui/core/CRect.h"
#include "platform/gui/core/KeyEvent.h"

class CBitmap;
class CDrawContext;
class CFrame;

enum CMouseWheelAxis {
  kMouseWheelAxisX = 0,
  kMouseWheelAxisY,
};

class CView : public CBaseObject {
 public:
  explicit CView(const CRect& size);
  CView(const CView& other);
  ~CView() override;

  // Drawing: draw() paints the whole view; drawRect() is what the frame calls
  // for an update area (the context is clipped to it) and by default draws.
  virtual void draw(CDrawContext* context);
  virtual void drawRect(CDrawContext* context, const CRect& updateRect);
  // An area the view shows above all the frame's views for a while (a text
  // field opened wider than the control that owns it), in frame coordinates;
  // empty (the default) for none. The frame draws it with drawOverlay after
  // the views, clipped to that area, and gives this view the mouse events
  // inside it. A view that has one includes it in what invalid() repaints.
  virtual CRect getOverlayArea() const { return CRect(); }
  virtual void drawOverlay(CDrawContext* context, const CRect& updateRect);

  virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
  virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
  // distance: wheel steps, positive away from the user. True when used.
  virtual bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons);
  // The form with an axis; the vertical axis goes to the form above.
  virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                       const CButtonState& buttons);
  // 1 when the key was used, -1 when not.
  virtual int32_t onKeyDown(KeyEvent& keyCode);
  virtual int32_t onKeyUp(KeyEvent& keyCode);

  // Keyboard focus: the frame calls takeFocus() when the view becomes its
  // focus view and looseFocus() when it stops being it.
  virtual void takeFocus() {}
  virtual void looseFocus() {}
  void setWantsFocus(bool state) { wantsFocusFlag = state; }
  bool wantsFocus() const { return wantsFocusFlag; }

  // Dirty tracking: a dirty view is redrawn at the frame's next idle.
  virtual void setDirty(bool state = true) { dirty = state; }
  virtual bool isDirty() const { return dirty; }
  // Asks the frame to repaint the view (or an area) now, whatever its state.
  virtual void invalid();
  void invalidRect(const CRect& rect);
  // The same as invalid(): the frame repaints the view at its next paint.
  void redraw();

  const CRect& getViewSize() const { return size; }
  CRect& getViewSize(CRect& rect) const {
    rect = size;
    return rect;
  }
  virtual void setViewSize(const CRect& rect, bool invalidate = true);
  CCoord getWidth() const { return size.getWidth(); }
  CCoord getHeight() const { return size.getHeight(); }
  // The area that takes the mouse; the view's rectangle unless set.
  const CRect& getMouseableArea() const { return mouseableArea; }
  void setMouseableArea(const CRect& rect) { mouseableArea = rect; }

  void setMouseEnabled(bool state) { mouseEnabled = state; }
  bool getMouseEnabled() const { return mouseEnabled; }
  virtual void setVisible(bool state);
  bool isVisible() const { return visible; }

  // The picture behind the view (the view remembers it); may be null.
  virtual void setBackground(CBitmap* bitmap);
  CBitmap* getBackground() const { return background; }

  // The frame and parent the view is attached to; null before it is added.
  CFrame* getFrame() const { return frame; }
  CView* getParentView() const { return parent; }
  bool isAttached() const { return frame != nullptr; }
  // Called by the frame when the view is added and removed.
  virtual bool attached(CView* parentView);
  virtual bool removed(CView* parentView);

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CView(*this); }

 protected:
  CRect size;
  CRect mouseableArea;
  CBitmap* background = nullptr;
  CFrame* frame = nullptr;
  CView* parent = nullptr;
  bool dirty = false;
  bool mouseEnabled = true;
  bool visible = true;
  bool wantsFocusFlag = false;
};
