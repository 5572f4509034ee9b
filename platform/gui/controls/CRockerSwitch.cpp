/*
 * Draws the rocker switch from its strip of pictures and answers its type name; the constructor
 * fixes the range at -1 to 1 over the base control's defaults.
 */
#include "platform/gui/controls/CRockerSwitch.h"

#include <cstring>

#include "platform/gui/core/CBitmap.h"

CRockerSwitch::CRockerSwitch(const CRect& size, CControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                             CBitmap* background, const CPoint& offset, int32_t style)
    : CControl(size, listener, tag, background), heightOfOneImage(heightOfOneImage), offset(offset), style(style) {
  vmin = -1.0f;
  vmax = 1.0f;
}

void CRockerSwitch::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) {
    // Only the sign counts: any negative value picks frame 0, any positive one frame 2, exactly
    // zero frame 1. For example, -0.3 with 20-pixel frames reads from offset.y + 0, and 0.7 reads
    // from offset.y + 40.
    const CCoord frameIndex = value < 0 ? 0 : value > 0 ? 2 : 1;
    background->draw(context, size, CPoint(offset.x, offset.y + frameIndex * heightOfOneImage));
  }
  setDirty(false);
}

bool CRockerSwitch::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CRockerSwitch") == 0) || CControl::isTypeOf(className);
}
