/*
 * Draws a three-picture load/save button and turns a left or right press into one immediate
 * listener call: value 0.5 for a bare right click, 1.0 otherwise, then back to 0 before returning.
 * Entering and leaving set the hover flag, which draw uses to pick a picture.
 */
#include "presetsystem/CSaveLoadButton.h"

#include <cstring>

#include "platform/gui/core/CBitmap.h"

CSaveLoadButton::CSaveLoadButton(const CRect& size, CControlListener* listener, int32_t tag,
                                 CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CKickButton(size, listener, tag, heightOfOneImage, background, offset) {}

void CSaveLoadButton::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) {
    // Frame 1 while hovered and idle, frame 2 whenever the value is nonzero, else frame 0; frame 2
    // is drawn from offset.y + 2 * heightOfOneImage.
    const CCoord frameIndex = hover && value == 0.0f ? 1 : value != 0.0f ? 2 : 0;
    background->draw(context, size, CPoint(offset.x, offset.y + frameIndex * heightOfOneImage), 1.0f);
  }
  setDirty(false);
}

CMouseEventResult CSaveLoadButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  // A press with neither the left nor the right button is left to others.
  if ((buttons & (kLButton | kRButton)) == 0) return kMouseEventNotHandled;
  if (listener == nullptr) return kMouseEventNotHandled;
  // A plain right click: the right button alone, no modifier, no double click.
  value = static_cast<int32_t>(buttons) == kRButton ? 0.5f : 1.0f;
  // The listener may run a modal dialog; the button stays alive meanwhile.
  remember();
  valueChanged();
  // Because the value is reset only after valueChanged() returns, the pressed picture lasts just
  // as long as the listener's call.
  value = 0.0f;
  invalid();
  forget();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CSaveLoadButton::onMouseEntered(CPoint&, const CButtonState&) {
  hover = true;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CSaveLoadButton::onMouseExited(CPoint&, const CButtonState&) {
  hover = false;
  invalid();
  return kMouseEventHandled;
}

int32_t CSaveLoadButton::onKeyDown(KeyEvent&) { return -1; }

int32_t CSaveLoadButton::onKeyUp(KeyEvent&) { return -1; }

bool CSaveLoadButton::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CSaveLoadButton") == 0) ||
         CKickButton::isTypeOf(className);
}
