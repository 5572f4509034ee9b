/*
 * Reports a left click to the listener between a begin and end of edit of the tag. Drawing only
 * clears the dirty flag, so the area shows nothing of its own.
 */
#include "editor/controls/CResetArea.h"

#include <cstring>

CResetArea::CResetArea(const CRect& size, CControlListener* listener, int32_t tag) : CControl(size, listener, tag) {}

bool CResetArea::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CResetArea") == 0) || CControl::isTypeOf(className);
}

void CResetArea::draw(CDrawContext*) { setDirty(false); }

CMouseEventResult CResetArea::onMouseDown(CPoint&, const CButtonState& buttons) {
  if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
  // Without a listener the click is still taken, but nothing is announced.
  if (listener != nullptr) {
    beginEdit();
    listener->valueChanged(this);
    endEdit();
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
