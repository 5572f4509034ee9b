/*
 * Draws the strip frame for the current of three steps, and turns a left click on one of three
 * equal button zones into that step's value, reported inside a begin and end of edit.
 */
#include "editor/controls/CResolution.h"

#include <cmath>
#include <cstring>

#include "effect/model/ParameterSteps.h"
#include "platform/gui/core/CBitmap.h"

namespace {
constexpr int32_t kResolutionSteps = 3;
}

CResolution::CResolution(const CRect& size, CControlListener* listener, CBitmap* strip, int32_t tag)
    : CControl(size, listener, tag, strip) {}

bool CResolution::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CResolution") == 0) || CControl::isTypeOf(className);
}

void CResolution::draw(CDrawContext* context) {
  if (background != nullptr) {
    const int32_t index = valueToIndex(value, kResolutionSteps);
    // The frame's top is a truncated third of the strip per step: a 99-pixel strip at step 2 draws
    // from trunc(99 * 2 / 3) = 66, the third frame.
    const CCoord top = std::trunc(background->getHeight() * index / kResolutionSteps);
    background->draw(context, size, CPoint(0, top), 1.0f);
  }
  setDirty(false);
}

CMouseEventResult CResolution::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
  // The zone width is truncated: with width 100, w = 33, so zones start at left, left + 33 and
  // left + 66. Edges are shared, and the loop takes the first match, so a point at left + 33 falls
  // in zone 0.
  const CCoord w = std::trunc(size.getWidth() / kResolutionSteps);
  // The begin comes before the hit test, so a click outside the buttons still sends a begin and
  // end with no value change.
  beginEdit();
  if (where.y >= size.top && where.y <= size.top + kButtonHeight) {
    for (int32_t zone = 0; zone < kResolutionSteps; ++zone) {
      const CCoord left = size.left + zone * w;
      if (where.x >= left && where.x <= left + w) {
        value = indexToValue(zone, kResolutionSteps);
        doIdleStuff();
        if (listener != nullptr) listener->valueChanged(this);
        invalid();
        break;
      }
    }
  }
  endEdit();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
