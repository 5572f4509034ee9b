/*
 * Draws a five-picture rocker and reports -1 or +1 by which half was pressed; sideOf splits the
 * control at its horizontal centre for presses and hover alike, and the hoverSide kept by the
 * enter, move and exit handlers picks the picture while nothing is pressed.
 */
#include "presetsystem/CPSRockerSwitch.h"

#include <cstring>

#include "platform/gui/core/CBitmap.h"

CPSRockerSwitch::CPSRockerSwitch(const CRect& size, CControlListener* listener, int32_t tag,
                                 CCoord heightOfOneImage, CBitmap* background, const CPoint& offset, int32_t style)
    : CRockerSwitch(size, listener, tag, heightOfOneImage, background, offset, style) {}

int32_t CPSRockerSwitch::sideOf(const CPoint& where) const {
  // A point exactly at the centre counts as right: left 10 and right 110 give centre 60, so x 59
  // is -1 and x 60 is +1.
  return where.x < (size.left + size.right) / 2 ? -1 : 1;
}

void CPSRockerSwitch::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) {
    CCoord frameIndex = 0;
    // A pressed value of -1 or +1 wins over hover; frame 0 is the idle picture.
    if (value == -1.0f) {
      frameIndex = 3;
    } else if (value == 1.0f) {
      frameIndex = 4;
    } else if (hoverSide != 0) {
      frameIndex = hoverSide < 0 ? 1 : 2;
    }
    background->draw(context, size, CPoint(0, frameIndex * heightOfOneImage), 1.0f);
  }
  setDirty(false);
}

CMouseEventResult CPSRockerSwitch::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
  value = static_cast<float>(sideOf(where));
  invalid();
  valueChanged();
  return kMouseEventHandled;
}

CMouseEventResult CPSRockerSwitch::onMouseUp(CPoint&, const CButtonState&) {
  value = 0.0f;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSRockerSwitch::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  // Moves with the left button down leave hoverSide alone; other moves update it the way entering
  // does.
  if ((buttons & kLButton) != 0) return kMouseEventHandled;
  return onMouseEntered(where, buttons);
}

CMouseEventResult CPSRockerSwitch::onMouseEntered(CPoint& where, const CButtonState&) {
  hoverSide = sideOf(where);
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPSRockerSwitch::onMouseExited(CPoint&, const CButtonState&) {
  hoverSide = 0;
  invalid();
  return kMouseEventHandled;
}

bool CPSRockerSwitch::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CPSRockerSwitch") == 0) ||
         CRockerSwitch::isTypeOf(className);
}
