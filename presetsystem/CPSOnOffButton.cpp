/*
 * Draws a three-picture toggle and flips its value on left presses, reporting each flip to the
 * listener; a hover flag set on enter and exit picks the middle picture.
 */
#include "presetsystem/CPSOnOffButton.h"

#include <cmath>
#include <cstring>

#include "platform/gui/core/CBitmap.h"

CPSOnOffButton::CPSOnOffButton(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                               int32_t style)
    : COnOffButton(size, listener, tag, background, style) {}

void CPSOnOffButton::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) {
    // Each picture is a third of the bitmap, rounded down: a 90-pixel bitmap gives 30, so the on
    // picture starts at y 60.
    const CCoord frameHeight = std::floor(background->getHeight() / 3);
    // The hover picture shows only while the value is 0; a value neither 0 nor 1 draws the off
    // picture.
    const CCoord frameIndex = hover && value == 0.0f ? 1 : value == 1.0f ? 2 : 0;
    background->draw(context, size, CPoint(0, frameIndex * frameHeight), 1.0f);
  }
  setDirty(false);
}

CMouseEventResult CPSOnOffButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
  value = 1.0f - value;
  valueChanged();
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CPSOnOffButton::onMouseEntered(CPoint&, const CButtonState&) {
  hover = true;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSOnOffButton::onMouseExited(CPoint&, const CButtonState&) {
  hover = false;
  invalid();
  return kMouseEventHandled;
}

bool CPSOnOffButton::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CPSOnOffButton") == 0) ||
         COnOffButton::isTypeOf(className);
}
