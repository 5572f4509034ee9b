/*
 * Is the top-level view: it owns a pixel image the size of its area, a platform frame and a list
 * of child views. It paints into the image on request (background, then each view, then the views'
 * overlays, then the modal view) and routes mouse, wheel and key events to its views. To do this
 * it tracks the view under the pointer, the view holding the mouse, the focus view and the modal
 * view. The platform entry points detect double clicks and record button state and pointer
 * location before dispatching. Handlers may remove views, so each call is wrapped in a Hold and
 * membership is checked again after it.
 */
#include "platform/gui/core/CFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/os/TickCount.h"

namespace {

// All mouse-button bits, used to strip the buttons from a state while keeping its modifiers.
constexpr int32_t kButtonBits = kLButton | kMButton | kRButton;

// Turns a coordinate into a pixel count. Zero, negative and NaN values all fail v > 0 and give 0;
// any other value is floored and capped at 32767, so 300.7 gives 300.
int32_t imageExtent(CCoord v) {
  if (!(v > 0)) return 0;
  return static_cast<int32_t>(std::min(std::floor(v), 32767.0));
}

// Keeps a view alive while one of its handlers runs (a handler may remove it).
class Hold {
 public:
  // Calls remember on construction and forget on destruction; a null object is skipped.
  explicit Hold(CBaseObject* object) : object(object) {
    if (object != nullptr) object->remember();
  }
  ~Hold() {
    if (object != nullptr) object->forget();
  }
  // Copying is deleted so that each remember is matched by exactly one forget.
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  CBaseObject* object;
};

}  // namespace

// The image's pixel size comes from imageExtent. The platform frame is created at that pixel size,
// with this frame as its owner.
CFrame::CFrame(const CRect& size, void* parentWindow, EditorInterface* editor)
    : CView(size),
      parentWindow(parentWindow),
      editor(editor),
      image(imageExtent(size.getWidth()), imageExtent(size.getHeight()), 0xFF000000u) {
  platformFrame = PlatformFrame::create(parentWindow, image.width, image.height, this);
}

// Views are removed with forget, and the background's reference is dropped.
CFrame::~CFrame() {
  removeAll(true);
  if (background != nullptr) {
    background->forget();
    background = nullptr;
  }
  delete platformFrame;
  platformFrame = nullptr;
}

// forget comes last because it may release the frame itself, so nothing may touch members after
// it.
void CFrame::close() {
  removeAll(true);
  delete platformFrame;
  platformFrame = nullptr;
  // Whoever keeps the frame past its close (a dialog's loop, a handler still
  // running) reaches the editor no more: it may be gone.
  editor = nullptr;
  forget();
}

// Rejects null, the frame itself and views already added. No remember happens here; removeView
// with withForget is what calls forget on the view.
bool CFrame::addView(CView* view) {
  if (view == nullptr || view == this || isChild(view)) return false;
  views.push_back(view);
  view->attached(this);
  view->invalid();
  return true;
}

// Clears every pointer the frame keeps to view. If the view had focus, it is told so and the
// keyboard is returned, since no view has focus any more.
void CFrame::forgetView(CView* view) {
  if (mouseOverView == view) mouseOverView = nullptr;
  if (mouseDownView == view) mouseDownView = nullptr;
  if (modalView == view) modalView = nullptr;
  if (focusView == view) {
    focusView = nullptr;
    view->looseFocus();
    keyboardForFocusView();
  }
}

// Invalidates before erasing, so the view's area is repainted while it is still attached. Returns
// false for a view that was never added.
bool CFrame::removeView(CView* view, bool withForget) {
  const auto it = std::find(views.begin(), views.end(), view);
  if (it == views.end()) return false;
  view->invalid();
  views.erase(it);
  forgetView(view);
  view->removed(this);
  if (withForget) view->forget();
  return true;
}

// Taking views from the back makes each erase the last element.
void CFrame::removeAll(bool withForget) {
  while (!views.empty()) removeView(views.back(), withForget);
}

// Out-of-range indices give nullptr.
CView* CFrame::getView(int32_t index) const {
  if (index < 0 || index >= getNbViews()) return nullptr;
  return views[static_cast<size_t>(index)];
}

bool CFrame::isChild(const CView* view) const { return std::find(views.begin(), views.end(), view) != views.end(); }

// Collects the visible, mouse-enabled views at where, topmost first. Overlay hits come first
// (latest added first), then hits on the mouseable area, each view listed once.
std::vector<CView*> CFrame::viewsAt(const CPoint& where) const {
  std::vector<CView*> found;
  // Areas shown above all views lie on top, the latest added first.
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    CView* v = *it;
    if (v->isVisible() && v->getMouseEnabled() && v->getOverlayArea().pointInside(where.x, where.y)) {
      found.push_back(v);
    }
  }
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    CView* v = *it;
    if (v->isVisible() && v->getMouseEnabled() && v->getMouseableArea().pointInside(where.x, where.y) &&
        std::find(found.begin(), found.end(), v) == found.end()) {
      found.push_back(v);
    }
  }
  return found;
}

// The topmost view at where, or nullptr.
CView* CFrame::getViewAt(const CPoint& where) const {
  const std::vector<CView*> found = viewsAt(where);
  return found.empty() ? nullptr : found.front();
}

void CFrame::draw(CDrawContext* context) { drawRect(context, size); }

// Saves the clip and update region and cuts the request down to the current clip. Each view is
// clipped to its own part of that area, and the overlays are drawn after every view so they lie on
// top. The dirty flag is cleared even when nothing was drawn.
void CFrame::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (context == nullptr || updateRect.isEmpty()) return;
  Hold keep(context);
  CRect saved;
  context->getClipRect(saved);
  const CRect savedRegion = context->getUpdateRegion();
  CRect area = updateRect;
  area.bound(saved);
  if (!area.isEmpty()) {
    // The area being redrawn bounds every clip set from here on, the views'
    // own clips included.
    context->setUpdateRegion(area);
    // The background is given the whole frame, but the update region set just before keeps its
    // pixels inside area.
    if (background != nullptr) background->draw(context, CRect(0, 0, size.getWidth(), size.getHeight()));
    // Iterates over a copy so that handlers adding or removing views cannot break the loop;
    // isChild skips views removed meanwhile.
    const std::vector<CView*> list = views;
    for (CView* v : list) {
      // A modal view that is also one of the views is drawn once, on top.
      if (!isChild(v) || !v->isVisible() || v == modalView) continue;
      CRect viewArea = v->getViewSize();
      viewArea.bound(area);
      if (viewArea.isEmpty()) continue;
      context->setClipRect(viewArea);
      Hold hold(v);
      v->drawRect(context, viewArea);
    }
    for (CView* v : list) {
      if (!isChild(v) || !v->isVisible()) continue;
      CRect overlay = v->getOverlayArea();
      overlay.bound(area);
      if (overlay.isEmpty()) continue;
      context->setClipRect(overlay);
      Hold hold(v);
      v->drawOverlay(context, overlay);
    }
    if (modalView != nullptr && modalView->isVisible()) {
      CRect viewArea = modalView->getViewSize();
      viewArea.bound(area);
      if (!viewArea.isEmpty()) {
        context->setClipRect(viewArea);
        Hold hold(modalView);
        modalView->drawRect(context, viewArea);
      }
    }
    // The region is restored before the clip: setClipRect cuts the clip down to the region, so the
    // saved clip comes back exactly only under the region it was saved in.
    context->setUpdateRegion(savedRegion);
  }
  context->setClipRect(saved);
  setDirty(false);
}

void CFrame::invalid() { invalidRect(size); }

// Cut down to the image. Empty areas do nothing, and so does any call after close has deleted the
// platform frame.
void CFrame::invalidRect(const CRect& rect) {
  CRect area = rect;
  area.bound(CRect(0, 0, image.width, image.height));
  if (area.isEmpty() || platformFrame == nullptr) return;
  platformFrame->invalidRect(area);
}

// Turns dirty flags into invalidations: the frame's flag invalidates the whole frame, and each
// visible dirty view, plus the modal view, invalidates its own area.
void CFrame::idle() {
  if (CView::isDirty()) {
    invalid();
    setDirty(false);
  }
  const std::vector<CView*> list = views;
  for (CView* v : list) {
    if (isChild(v) && v->isVisible() && v->isDirty()) v->invalid();
  }
  if (modalView != nullptr && modalView->isDirty()) modalView->invalid();
}

// Called by the platform to get the pixels of area. A fresh context each time starts with the clip
// and region covering the whole image.
const PixelImage& CFrame::platformDrawRect(const CRect& area) {
  CDrawContext context(image);
  drawRect(&context, area);
  return image;
}

// Sends the exit to the old view before the enter to the new one.
void CFrame::updateMouseOver(CPoint& where, const CButtonState& buttons) {
  CView* over = getViewAt(where);
  if (over == mouseOverView) return;
  CView* old = mouseOverView;
  mouseOverView = over;
  if (old != nullptr) {
    Hold hold(old);
    old->onMouseExited(where, buttons);
  }
  // The exit handler may have removed the new view.
  if (mouseOverView != nullptr && mouseOverView == over && isChild(over)) {
    Hold hold(over);
    over->onMouseEntered(where, buttons);
  }
}

// A modal view takes every press, and becomes the view holding the mouse only if it handled the
// press and is still modal afterwards.
CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
  Hold self(this);
  if (modalView != nullptr) {
    CView* modal = modalView;
    Hold hold(modal);
    const CMouseEventResult result = modal->onMouseDown(where, buttons);
    if (result == kMouseEventHandled && modalView == modal) mouseDownView = modal;
    return result;
  }
  // A press while a view holds the mouse (a second button during a drag) goes
  // to that view, wherever the pointer is: no other view starts a gesture of
  // its own, and the view's release still comes.
  const int32_t button = buttons.getButtonState() & kButtonBits;
  // heldButtons records the buttons pressed during the current gesture. Example: the left button
  // is held and the right is pressed; the bits do not overlap, so the right button is added and
  // the press forwarded. A second left press overlaps and ends the stale gesture instead.
  if (mouseDownView != nullptr) {
    if ((button & heldButtons) == 0) {
      heldButtons |= button;
      CView* held = mouseDownView;
      Hold hold(held);
      return held->onMouseDown(where, buttons);
    }
    // The same button once more: its release never came (the window lost the
    // mouse meanwhile), so the old gesture ends before the new press.
    CView* stale = mouseDownView;
    mouseDownView = nullptr;
    Hold hold(stale);
    stale->onMouseUp(where, buttons);
  }
  // A new gesture starts with only this press's buttons.
  heldButtons = button;
  // A press outside both the mouseable and overlay areas of the focus view takes its focus away.
  if (focusView != nullptr && !focusView->getMouseableArea().pointInside(where.x, where.y) &&
      !focusView->getOverlayArea().pointInside(where.x, where.y)) {
    setFocusView(nullptr);
  }
  for (CView* v : viewsAt(where)) {
    // An earlier handler may have removed this view.
    if (!isChild(v)) continue;
    Hold hold(v);
    // Focus moves before the press is handled, so the view already has focus in its handler.
    if (v->wantsFocus()) setFocusView(v);
    const CMouseEventResult result = v->onMouseDown(where, buttons);
    if (result == kMouseEventHandled) {
      if (isChild(v)) mouseDownView = v;
      return result;
    }
    // This result ends the search without making the view hold the mouse; not-handled results try
    // the next view down.
    if (result == kMouseDownEventHandledButDontNeedMovedOrUpEvents) return result;
  }
  return kMouseEventNotHandled;
}

// The hold is released before the handler runs, so a press made from inside the handler starts
// fresh. The hover is then recomputed for the point of release unless a modal view is up.
CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
  Hold self(this);
  CMouseEventResult result = kMouseEventNotHandled;
  if (mouseDownView != nullptr) {
    CView* v = mouseDownView;
    mouseDownView = nullptr;
    heldButtons = 0;
    Hold hold(v);
    result = v->onMouseUp(where, buttons);
  }
  if (modalView == nullptr) updateMouseOver(where, buttons);
  return result;
}

// A modal view takes every move. Otherwise the hover is updated first, and then the view holding
// the mouse gets the move with its buttons.
CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  Hold self(this);
  if (modalView != nullptr) {
    CView* modal = modalView;
    Hold hold(modal);
    return modal->onMouseMoved(where, buttons);
  }
  updateMouseOver(where, buttons);
  if (mouseDownView != nullptr) {
    CView* captured = mouseDownView;
    Hold hold(captured);
    return captured->onMouseMoved(where, buttons);
  }
  if (mouseOverView == nullptr) return kMouseEventNotHandled;
  // Only the view that took the press sees the buttons held: a view the
  // pointer merely crosses with a button down (pressed elsewhere, or on a
  // view that took the press alone) must not take the move for a drag of its
  // own. It gets the modifiers.
  CView* over = mouseOverView;
  Hold hold(over);
  CButtonState hovering(buttons & ~(kButtonBits | kDoubleClick));
  return over->onMouseMoved(where, hovering);
}

// Always reports the exit as handled.
CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons) {
  Hold self(this);
  if (mouseOverView != nullptr) {
    CView* old = mouseOverView;
    mouseOverView = nullptr;
    Hold hold(old);
    old->onMouseExited(where, buttons);
  }
  return kMouseEventHandled;
}

// A modal view takes every turn. Otherwise views are tried topmost first until one returns true.
bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons) {
  Hold self(this);
  if (modalView != nullptr) {
    CView* modal = modalView;
    Hold hold(modal);
    return modal->onWheel(where, axis, distance, buttons);
  }
  for (CView* v : viewsAt(where)) {
    if (!isChild(v)) continue;
    Hold hold(v);
    if (v->onWheel(where, axis, distance, buttons)) return true;
  }
  return false;
}

int32_t CFrame::onKeyDown(KeyEvent& keyCode) { return dispatchKey(keyCode, true); }

int32_t CFrame::onKeyUp(KeyEvent& keyCode) { return dispatchKey(keyCode, false); }

// A result of -1 means not handled, so the focus view is tried only after the modal view returns
// -1. When the modal view is also the focus view, its result is returned at once.
int32_t CFrame::dispatchKey(KeyEvent& keyCode, bool down) {
  Hold self(this);
  // An open pop-up first, then the focus view.
  for (CView* v : {modalView, focusView}) {
    if (v == nullptr) continue;
    Hold hold(v);
    const int32_t result = down ? v->onKeyDown(keyCode) : v->onKeyUp(keyCode);
    if (result != -1 || v == focusView) return result;
  }
  return -1;
}

// Any incoming double-click flag is dropped, and the frame works out its own. A second press of
// the same buttons within kDoubleClickTime ticks and kDoubleClickDistance on each axis is a double
// click, and it clears the pending press, so a third press starts a new pair. A time of 0 means
// the frame reads the tick count itself. The unsigned subtraction copes with wraparound: pressTime
// 4294967290 and now 10 differ by 16.
CMouseEventResult CFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons, uint32_t time) {
  CButtonState state(buttons & ~kDoubleClick);
  const uint32_t now = time != 0 ? time : getTicks();
  const int32_t pressed = state.getButtonState();
  if (pressPending && pressed == pressButtons && now - pressTime <= kDoubleClickTime &&
      std::fabs(where.x - pressPoint.x) <= kDoubleClickDistance &&
      std::fabs(where.y - pressPoint.y) <= kDoubleClickDistance) {
    state |= kDoubleClick;
    pressPending = false;
  } else {
    pressPending = true;
    pressTime = now;
    pressPoint = where;
    pressButtons = pressed;
  }
  currentButtons = state;
  mouseLocation = where;
  return onMouseDown(where, state);
}

// The recorded state keeps only the modifiers, so getCurrentMouseButtons shows no button down
// after a release; the handler still gets the buttons as given.
CMouseEventResult CFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons) {
  currentButtons = CButtonState(buttons & ~(kButtonBits | kDoubleClick));
  mouseLocation = where;
  return onMouseUp(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons) {
  currentButtons = buttons;
  mouseLocation = where;
  return onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseExited(CPoint& where, const CButtonState& buttons) {
  currentButtons = buttons;
  return onMouseExited(where, buttons);
}

// The platform wheel is always the vertical axis.
bool CFrame::platformOnMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) {
  currentButtons = buttons;
  mouseLocation = where;
  return onWheel(where, kMouseWheelAxisY, distance, buttons);
}

// Handled only when a view returned 1.
bool CFrame::platformOnKeyDown(KeyEvent& key) { return onKeyDown(key) == 1; }

// State polled from the platform is preferred; otherwise the last recorded state is used.
CButtonState CFrame::getCurrentMouseButtons() const {
  CButtonState polled;
  if (platformFrame != nullptr && platformFrame->queryButtonState(polled)) return polled;
  return currentButtons;
}

uint32_t CFrame::getTicks() const { return getTickCount(); }

void CFrame::setCursor(CCursorType type) {
  cursor = type;
  if (platformFrame != nullptr) platformFrame->setCursor(type);
}

// Accepts null, the modal view or a child view, and returns false for any other view.
bool CFrame::setFocusView(CView* view) {
  if (view == focusView) return true;
  if (view != nullptr && view != modalView && !isChild(view)) return false;
  CView* old = focusView;
  focusView = view;
  // Taken before the view opens, returned after the old one has closed.
  if (focusView != nullptr) keyboardForFocusView();
  if (old != nullptr) {
    Hold hold(old);
    old->looseFocus();
  }
  // The old view's looseFocus may have moved the focus, in which case view is not told it has it.
  if (view != nullptr && focusView == view) {
    Hold hold(view);
    view->takeFocus();
  }
  keyboardForFocusView();
  return true;
}

// focusLent mirrors whether the platform currently lends the keyboard, so the platform is called
// only when that changes.
void CFrame::keyboardForFocusView() {
  // One lend while any view has the key focus (handlers that move the
  // focus on meanwhile settle it in their own call).
  const bool wanted = focusView != nullptr;
  if (wanted == focusLent) return;
  focusLent = wanted;
  if (wanted) {
    lendKeyboard();
  } else {
    returnKeyboard();
  }
}

void CFrame::lendKeyboard() {
  if (platformFrame != nullptr) platformFrame->lendFocus();
}

void CFrame::returnKeyboard() {
  if (platformFrame != nullptr) platformFrame->returnFocus();
}

// The old modal view is invalidated so its area repaints without it, and it loses any hold on the
// mouse.
void CFrame::setModalView(CView* view) {
  if (view == modalView) return;
  if (modalView != nullptr) {
    modalView->invalid();
    if (mouseDownView == modalView) mouseDownView = nullptr;
  }
  modalView = view;
  if (view != nullptr) {
    // A modal view need not be among the views; it is only attached to the frame.
    if (view->getFrame() != this) view->attached(this);
    mouseDownView = nullptr;
    if (mouseOverView != nullptr) {
      // The views below stop seeing the pointer while the modal view is up.
      CView* old = mouseOverView;
      mouseOverView = nullptr;
      Hold hold(old);
      // The exit is sent at the last recorded pointer location and with the last recorded buttons.
      CPoint where = mouseLocation;
      old->onMouseExited(where, currentButtons);
    }
    view->invalid();
  }
}

void CFrame::beginEdit(int32_t index) {
  if (editor != nullptr) editor->beginEdit(index);
}

void CFrame::endEdit(int32_t index) {
  if (editor != nullptr) editor->endEdit(index);
}

void CFrame::doIdleStuff() {
  if (editor != nullptr) editor->doIdleStuff();
}

// Matches "CFrame" or any name the base view class matches.
bool CFrame::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CFrame") == 0) || CView::isTypeOf(className);
}
