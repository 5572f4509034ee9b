/*
 * Draws the top half of its strip for step 0 and the lower half otherwise, and flips the step on a
 * left press, reporting it to any listener between beginEdit and endEdit.
 */
#include "editor/controls/CMyOnOffButton.h"

#include <cmath>
#include <cstring>

#include "effect/model/ParameterSteps.h"
#include "platform/gui/core/CBitmap.h"

namespace {
constexpr int32_t kOnOffSteps = 2;
}

CMyOnOffButton::CMyOnOffButton(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* strip)
    : CControl(size, listener, tag, strip) {}

bool CMyOnOffButton::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CMyOnOffButton") == 0) || CControl::isTypeOf(className);
}

void CMyOnOffButton::draw(CDrawContext* context) {
  if (background != nullptr) {
    // The lower frame's top is half the strip height, truncated: a 40-pixel strip shows rows 20
    // onward when on.
    const CCoord top = valueToIndex(value, kOnOffSteps) == 0 ? 0 : std::trunc(0.5 * background->getHeight());
    background->draw(context, size, CPoint(0, top), 1.0f);
  }
  setDirty(false);
}

CMouseEventResult CMyOnOffButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
  value = indexToValue(1 - valueToIndex(value, kOnOffSteps), kOnOffSteps);
  if (listener != nullptr) {
    beginEdit();
    listener->valueChanged(this);
    endEdit();
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
