/*
 * Draws a push button from a vertical strip of frames. It picks frame 1 at or above the maximum
 * value and frame 0 otherwise, reading from the stored offset.
 */
#include "platform/gui/controls/CKickButton.h"

#include <cstring>

#include "platform/gui/core/CBitmap.h"

CKickButton::CKickButton(const CRect& size, CControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                         CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), heightOfOneImage(heightOfOneImage), offset(offset) {}

void CKickButton::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) {
    // With heightOfOneImage 20 and offset (0, 5), a value at vmax reads the picture from y = 25.
    const CCoord frameIndex = value >= vmax ? 1 : 0;
    background->draw(context, size, CPoint(offset.x, offset.y + frameIndex * heightOfOneImage));
  }
  // The view is marked clean even when there was nothing to draw.
  setDirty(false);
}

bool CKickButton::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CKickButton") == 0) || CControl::isTypeOf(className);
}
