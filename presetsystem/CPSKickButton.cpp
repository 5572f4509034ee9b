/*
 * Draws a three-picture push button and turns left presses into listener reports, with an optional
 * double-click-only mode; the hover and pressed flags set by the mouse handlers pick the picture
 * in draw, and setPressed lets outside code clear the pressed look.
 */
#include "presetsystem/CPSKickButton.h"

#include <cstring>

#include "platform/gui/core/CBitmap.h"

CPSKickButton::CPSKickButton(const CRect& size, CControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                             CBitmap* background, const CPoint& offset, bool doubleClickOnly)
    : CKickButton(size, listener, tag, heightOfOneImage, background, offset), doubleClickOnly(doubleClickOnly) {}

void CPSKickButton::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) {
    // Pressed wins over hover: with heightOfOneImage 20, a pressed button reads its picture from
    // offset.y + 40.
    const CCoord frameIndex = pressed ? 2 : hover ? 1 : 0;
    background->draw(context, size, CPoint(offset.x, offset.y + frameIndex * heightOfOneImage), 1.0f);
  }
  setDirty(false);
}

CMouseEventResult CPSKickButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  // Ignored presses ask for no release, so onMouseUp does not run for them.
  if ((buttons & kLButton) == 0) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (doubleClickOnly && (buttons & kDoubleClick) == 0) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  pressed = true;
  value = doubleClickOnly && (buttons & kControl) != 0 ? 0.5f : 1.0f;
  valueChanged();
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSKickButton::onMouseUp(CPoint&, const CButtonState&) {
  // The release clears the value without valueChanged, so the listener hears only the press.
  value = 0.0f;
  pressed = false;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSKickButton::onMouseEntered(CPoint&, const CButtonState&) {
  hover = true;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSKickButton::onMouseExited(CPoint&, const CButtonState&) {
  hover = false;
  invalid();
  return kMouseEventHandled;
}

void CPSKickButton::setPressed(bool state) {
  pressed = state;
  invalid();
}

bool CPSKickButton::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CPSKickButton") == 0) || CKickButton::isTypeOf(className);
}
