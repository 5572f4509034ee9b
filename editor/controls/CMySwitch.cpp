#include "editor/controls/CMySwitch.h"

#include <cstring>

#include "editor/controls/CExtendedListener.h"
#include "editor/controls/EditChannels.h"
#include "editor/frame/MyFrame.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CDrawContext.h"

namespace {

// The open column, relative to the switch's top-left corner and shifted up by
// 16 pixels per place of the open kind in its group: its ground, and the
// kinds' pictures without their one-pixel edge (20 x 14 of each 22 x 16).
constexpr CCoord kColumnLeft = 10;
constexpr CCoord kColumnTop = 1;
constexpr CCoord kColumnRight = 35;
constexpr CCoord kColumnBottom = 116;
constexpr CCoord kRowPictureLeft = 12;
constexpr CCoord kRowPictureTop = 4;
constexpr CCoord kRowPictureWidth = 20;
constexpr CCoord kRowPictureHeight = 14;
const CColor kColumnColor{34, 33, 33, 255};
// The off half of the strip starts 7 frames of 16 down.
constexpr CCoord kOffGroupOffset = 112;

// The window: 11, 3 from the corner, 22 x 16; the lamp is left of x = 13.
constexpr CCoord kWindowX = 11;
constexpr CCoord kWindowY = 3;
constexpr CCoord kLampRight = 13;

// The column's row areas include both their ends.
bool holds(const CRect& area, const CPoint& where) {
  return where.x >= area.left && where.x <= area.right && where.y >= area.top && where.y <= area.bottom;
}

}  // namespace

CMySwitch::CMySwitch(const CRect& size, CExtendedListener* editor, int32_t tag, int32_t, int32_t frameHeight,
                     CBitmap* strip, const CPoint& stripOffset)
    : CControl(size, editor, tag, strip), editor(editor), stripOffset(stripOffset), frameHeight(frameHeight) {}

int32_t CMySwitch::getKind() const { return valueToIndex(value, kTypeSteps); }

int32_t CMySwitch::openPlace() const {
  const int32_t place = openIndex < kKinds ? openIndex : openIndex - kKinds;
  return place < 0 ? 0 : place > kKinds - 1 ? kKinds - 1 : place;
}

CRect CMySwitch::popupRowArea(int32_t row) const {
  const CCoord top = size.top + kWindowY + kRowHeight * (row - openPlace());
  return CRect(size.left + kWindowX, top, size.left + kWindowX + kWindowWidth, top + kRowHeight);
}

int32_t CMySwitch::popupRowAt(const CPoint& where) const {
  if (!popupOpen) return -1;
  int32_t found = -1;
  for (int32_t row = 0; row < kKinds; ++row) {
    if (holds(popupRowArea(row), where)) found = row;
  }
  return found;
}

void CMySwitch::draw(CDrawContext* context) {
  if (background == nullptr) return;
  if (context != nullptr) {
    const int32_t kind = getKind();
    if (!popupOpen) {
      const CRect window(size.left + stripOffset.x, size.top + stripOffset.y,
                         size.left + stripOffset.x + kWindowWidth, size.top + stripOffset.y + frameHeight);
      background->draw(context, window, CPoint(0, static_cast<CCoord>(kind) * frameHeight));
    } else {
      drawPopup(context, kind);
    }
  }
  setDirty(false);
}

void CMySwitch::drawPopup(CDrawContext* context, int32_t kind) {
  const CCoord group = kind < kKinds ? 0 : kOffGroupOffset;
  const CCoord shift = -kRowHeight * openPlace();
  const CCoord left = size.left;
  const CCoord top = size.top + shift;
  {
    const CDrawContext::SavedState saved(*context);
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    context->setFillColor(kColumnColor);
    context->setFrameColor(kColumnColor);
    context->drawRect(CRect(left + kColumnLeft, top + kColumnTop, left + kColumnRight, top + kColumnBottom),
                      kDrawFilledAndStroked);
  }
  for (int32_t row = 0; row < kKinds; ++row) {
    const CCoord y = top + kRowPictureTop + kRowHeight * row;
    background->draw(context,
                     CRect(left + kRowPictureLeft, y, left + kRowPictureLeft + kRowPictureWidth, y + kRowPictureHeight),
                     CPoint(1, group + 1 + kRowHeight * row));
  }
}

void CMySwitch::setEditChannels(int32_t bits) { editChannels = bits; }

void CMySwitch::beginEdit() {
  gestureChannels = editChannels;
  edit_channels::begin(frame, {tag}, gestureChannels);
}

void CMySwitch::endEdit() { edit_channels::end(frame, {tag}, gestureChannels); }

void CMySwitch::report() {
  if (listener == nullptr) return;
  // The host may delete the effect, and take the switch out of its window,
  // inside each call that reaches it: the report then stops.
  beginEdit();
  if (!isAttached()) return;
  valueChanged();
  if (!isAttached()) return;
  endEdit();
}

void CMySwitch::closePopup() {
  popupOpen = false;
  MyFrame* myFrame = dynamic_cast<MyFrame*>(frame);
  if (myFrame != nullptr && myFrame->getPopupView() == this) {
    myFrame->clearPopupView();
  } else if (frame != nullptr) {
    frame->invalid();
  }
}

CMouseEventResult CMySwitch::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
  const int32_t kind = getKind();
  if (popupOpen) {
    popupOpen = false;
    // A press on the line between two rows picks both in turn; the lower
    // row is the result.
    for (int32_t row = 0; row < kKinds; ++row) {
      if (holds(popupRowArea(row), where)) {
        setValue(indexToValue(kind < kKinds ? row : row + kKinds, kTypeSteps));
        report();
      }
    }
    closePopup();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  if (where.x < size.left + kLampRight) {
    // The lamp: the same kind switched off or on.
    setValue(indexToValue(kind < kKinds ? kind + kKinds : kind - kKinds, kTypeSteps));
    invalid();
    report();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  // The window: the column opens over the knobs. It needs the editor's
  // frame, whose pop-up view sends it the next press wherever it lands.
  MyFrame* myFrame = dynamic_cast<MyFrame*>(frame);
  if (myFrame != nullptr) {
    popupOpen = true;
    openIndex = kind;
    myFrame->setPopupView(this);
    myFrame->invalid();
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CMySwitch::onMouseEntered(CPoint&, const CButtonState&) {
  if (editor == nullptr) return kMouseEventNotHandled;
  editor->selectBand(tag - kParamBandType, false);
  return kMouseEventHandled;
}

CMouseEventResult CMySwitch::onMouseExited(CPoint&, const CButtonState&) {
  if (editor != nullptr) editor->selectBand(-1, false);
  return kMouseEventHandled;
}

bool CMySwitch::onWheel(const CPoint&, const float& distance, const CButtonState&) {
  if (popupOpen) return false;
  const int32_t before = getKind();
  {
    // The sum in single precision also where intermediates are wider (x87).
    volatile float sum = value + wheelInc * distance;
    value = sum;
  }
  bounceValue();
  int32_t kind = valueToIndex(value, kTypeSteps);
  // The wheel never crosses between on and off.
  if (before >= kKinds) {
    if (kind < kKinds) kind = kKinds;
  } else if (kind > kKinds - 1) {
    kind = kKinds - 1;
  }
  value = indexToValue(kind, kTypeSteps);
  if (isDirty()) report();
  return true;
}

bool CMySwitch::removed(CView* parentView) {
  if (popupOpen) {
    popupOpen = false;
    MyFrame* myFrame = dynamic_cast<MyFrame*>(frame);
    if (myFrame != nullptr && myFrame->getPopupView() == this) myFrame->setPopupView(nullptr);
  }
  return CControl::removed(parentView);
}

bool CMySwitch::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CMySwitch") == 0) || CControl::isTypeOf(className);
}
