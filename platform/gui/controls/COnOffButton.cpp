/*
 * Draws a toggle from a two-picture strip, showing the lower half at or above the maximum value
 * and the upper half otherwise.
 */
#include "platform/gui/controls/COnOffButton.h"

#include <cmath>
#include <cstring>

#include "platform/gui/core/CBitmap.h"

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                           int32_t style)
    : CControl(size, listener, tag, background), style(style) {}

void COnOffButton::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) {
    // A background 41 high gives floor(20.5) = 20, so the on picture is read from y = 20.
    const CCoord top = value >= vmax ? std::floor(background->getHeight() / 2) : 0;
    background->draw(context, size, CPoint(0, top));
  }
  setDirty(false);
}

bool COnOffButton::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "COnOffButton") == 0) || CControl::isTypeOf(className);
}
