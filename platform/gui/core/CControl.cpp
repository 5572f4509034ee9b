/*
 * Holds a control's value, minimum, maximum and default, and tracks dirtiness against the value
 * last marked as drawn. Edits and idle requests go through the frame, and do nothing while the
 * control has no frame. Listener reports happen only when derived code calls valueChanged(), and
 * stop once the control is removed.
 */
#include "platform/gui/core/CControl.h"

#include <cstring>

#include "platform/gui/core/CFrame.h"

CControl::CControl(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag) {
  if (background != nullptr) setBackground(background);
  // The base-class call leaves drawnValue untouched. It already equals the initial value 0, so a
  // new control starts clean.
  CView::setDirty(false);
}

CControl::CControl(const CControl& other)
    : CView(other),
      listener(other.listener),
      tag(other.tag),
      value(other.value),
      vmin(other.vmin),
      vmax(other.vmax),
      defaultValue(other.defaultValue),
      wheelInc(other.wheelInc),
      drawnValue(other.drawnValue),
      backOffset(other.backOffset) {}

void CControl::setValue(float v) { value = v; }

// Worked example: with vmax 1, a value of 1.3 becomes 1 and the call returns true. A value already
// in range is left as it is and the call returns false.
bool CControl::bounceValue() {
  if (value > vmax) {
    value = vmax;
    return true;
  }
  if (value < vmin) {
    value = vmin;
    return true;
  }
  return false;
}

void CControl::valueChanged() {
  if (listener != nullptr) listener->valueChanged(this);
}

void CControl::beginEdit() {
  if (frame != nullptr) frame->beginEdit(tag);
}

void CControl::endEdit() {
  if (frame != nullptr) frame->endEdit(tag);
}

void CControl::doIdleStuff() {
  if (frame != nullptr) frame->doIdleStuff();
}

bool CControl::removed(CView* parentView) {
  // The listener is cleared before the base class's removal runs, so nothing reached from there
  // can report to it.
  listener = nullptr;
  return CView::removed(parentView);
}

void CControl::setDirty(bool state) {
  CView::setDirty(state);
  // Marking the control clean records the current value as drawn. isDirty() then stays false until
  // the value moves again.
  if (!state) drawnValue = value;
}

bool CControl::isDirty() const { return CView::isDirty() || value != drawnValue; }

bool CControl::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CControl") == 0) || CView::isTypeOf(className);
}
