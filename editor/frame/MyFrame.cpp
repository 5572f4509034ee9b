#include "editor/frame/MyFrame.h"

#include "platform/gui/core/CDrawContext.h"
#include "platform/os/KeyboardFocus.h"

namespace {

// Keeps a kit object alive while one of its handlers runs (a handler may
// remove it from the frame).
class Keep {
 public:
  explicit Keep(CBaseObject* object) : object(object) {
    if (object != nullptr) object->remember();
  }
  ~Keep() {
    if (object != nullptr) object->forget();
  }
  Keep(const Keep&) = delete;
  Keep& operator=(const Keep&) = delete;

 private:
  CBaseObject* object;
};

// Rectangles whose edges merely meet count as touching.
bool touches(const CRect& a, const CRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

MyFrame::MyFrame(const CRect& size, void* parentWindow, EditorInterface* editor, bool keyboardFocus)
    : CFrame(size, parentWindow, editor), keyboardFocus(keyboardFocus) {}

void MyFrame::clearPopupView() {
  popupView = nullptr;
  invalid();
}

void* MyFrame::focusWindow() const {
  PlatformFrame* window = getPlatformFrame();
  return window != nullptr ? window->getNativeHandle() : nullptr;
}

void MyFrame::takeWindowFocus() {
  // Without a window of its own (offscreen) there is nothing to focus; a null
  // window must never reach the system (it would take the focus from all).
  void* window = focusWindow();
  if (window != nullptr) takeKeyboardFocus(window);
}

void MyFrame::setKeyboardFocus(bool on) {
  keyboardFocus = on;
  if (on) {
    takeWindowFocus();
  } else if (PlatformFrame* window = getPlatformFrame()) {
    window->giveFocusBack();
  }
}

void MyFrame::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (context == nullptr || updateRect.isEmpty()) return;
  Keep keep(context);
  CRect saved;
  context->getClipRect(saved);
  CRect area = updateRect;
  area.bound(saved);
  context->setClipRect(area);
  CFrame::drawRect(context, updateRect);
  // The pop-up lies above everything, also above views added after it.
  CView* popup = popupView;
  if (popup != nullptr && touches(popup->getViewSize(), updateRect)) {
    Keep hold(popup);
    context->setClipRect(area);
    popup->drawRect(context, updateRect);
  }
  context->setClipRect(saved);
}

CMouseEventResult MyFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (CView* popup = popupView) {
    Keep hold(popup);
    return popup->onMouseDown(where, buttons);
  }
  return CFrame::onMouseDown(where, buttons);
}

CMouseEventResult MyFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
  if (CView* popup = popupView) {
    Keep hold(popup);
    return popup->onMouseUp(where, buttons);
  }
  return CFrame::onMouseUp(where, buttons);
}

CMouseEventResult MyFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (CView* popup = popupView) {
    Keep hold(popup);
    return popup->onMouseMoved(where, buttons);
  }
  return CFrame::onMouseMoved(where, buttons);
}

bool MyFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                      const CButtonState& buttons) {
  if (CView* popup = popupView) {
    Keep hold(popup);
    return popup->onWheel(where, axis, distance, buttons);
  }
  return CFrame::onWheel(where, axis, distance, buttons);
}

void MyFrame::idle() {
  // While a pop-up is up the whole window is repainted at every idle, so
  // that the pop-up is drawn last over whatever changed below it.
  if (popupView != nullptr) setDirty(true);
  CFrame::idle();
}

CMouseEventResult MyFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons, uint32_t time) {
  if (keyboardFocus) takeWindowFocus();
  return CFrame::platformOnMouseDown(where, buttons, time);
}
