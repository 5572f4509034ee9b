/*
 * Implements the jog, a knob whose value is the plot range. It draws the face, a handle cell
 * picked from the value, two ring buttons whose strip row shows channel mode, mid/side, listening
 * and mono, and two badges. Presses are routed by zone: the ring buttons change the channel set,
 * listening, the analyser and mid/side, while the disc starts a zoom drag bracketed by
 * beginEdit/endEdit. The editor mirrors its state back through the setters. blinkTick toggles the
 * phase that makes a listened set's button blink.
 */
#include "editor/controls/CJog.h"

#include <cstring>

#include "editor/controls/CExtendedListener.h"
#include "editor/controls/WheelStep.h"
#include "effect/model/ParameterSteps.h"
#include "platform/gui/core/CBitmap.h"

namespace {

// A press with neither of these buttons is not the jog's.
constexpr int32_t kMouseButtons = kLButton | kRButton;
// A right press or an Alt press on LEFT or RIGHT listens to that set.
constexpr int32_t kListenButtons = kRButton | kAlt;

// Face and ring pieces, relative to the jog's top-left corner.
constexpr CCoord kFaceWidth = 129;
constexpr CCoord kFaceHeight = 122;
constexpr CCoord kRingButtonWidth = 38;
constexpr CCoord kRingButtonHeight = 37;
constexpr CCoord kRightButtonX = 91;
constexpr CCoord kSpanBadgeX = 2;
constexpr CCoord kBadgeY = 85;
constexpr CCoord kMatrixBadgeX = 91;
constexpr CCoord kMonoBadgeX = 41;
constexpr CCoord kMonoBadgeWidth = 48;
constexpr CCoord kMonoBadgeHeight = 21;

// Rows of the ring strips: plain, selected (+37), with the MID/SIDE caption
// (+74), listening (148, or 185 with the caption), blank (222).
constexpr int32_t kRowSelected = 37;
constexpr int32_t kRowMidSide = 74;
constexpr int32_t kRowListening = 148;
constexpr int32_t kRowListeningMidSide = 185;
// The mono state shows this blank row on both ring buttons.
constexpr int32_t kRowPlain = 222;

void rememberBitmap(CBitmap* bitmap) {
  if (bitmap != nullptr) bitmap->remember();
}

// Clears the pointer after forgetting so a later draw sees null and skips.
void forgetBitmap(CBitmap*& bitmap) {
  if (bitmap != nullptr) bitmap->forget();
  bitmap = nullptr;
}

// Offsets are relative to the jog's top-left corner. Example: a jog at (10, 20) and at(jog, 91,
// 85, 38, 37) give (101, 105, 139, 142).
CRect at(const CRect& jog, CCoord x, CCoord y, CCoord width, CCoord height) {
  return CRect(jog.left + x, jog.top + y, jog.left + x + width, jog.top + y + height);
}

}  // namespace

CJog::CJog(const CRect& size, CBitmap* face, CBitmap* leftStrip, CBitmap* rightStrip, CBitmap* spanBadge,
           CBitmap* matrixBadge, CBitmap* handleStrip, CBitmap* monoBadge, const CPoint& handleOffset,
           CExtendedListener* editor)
    : CKnob(size, editor, kTag, face, handleStrip, handleOffset),
      editor(editor),
      leftStrip(leftStrip),
      rightStrip(rightStrip),
      spanBadge(spanBadge),
      matrixBadge(matrixBadge),
      monoBadge(monoBadge) {
  // Face and handle strip go to CKnob; the five bitmaps held here are remembered here and
  // forgotten in the destructor.
  rememberBitmap(leftStrip);
  rememberBitmap(rightStrip);
  rememberBitmap(spanBadge);
  rememberBitmap(matrixBadge);
  rememberBitmap(monoBadge);
}

CJog::~CJog() {
  forgetBitmap(leftStrip);
  forgetBitmap(rightStrip);
  forgetBitmap(spanBadge);
  forgetBitmap(matrixBadge);
  forgetBitmap(monoBadge);
}

// set is the channel-mode bit: 1 for LEFT and 2 for RIGHT, and LINK (3) selects both. Example:
// LINK with mid/side and no listening gives row 74 + 37 = 111 on both buttons. A listened set
// alternates between its listening row and its normal row as blinkOn toggles.
int32_t CJog::ringRow(bool second) const {
  const int32_t set = second ? 2 : 1;
  if (mono) return kRowPlain;
  if (listenMode == set && blinkOn != 0) return midSide ? kRowListeningMidSide : kRowListening;
  return (midSide ? kRowMidSide : 0) + ((channelMode & set) != 0 ? kRowSelected : 0);
}

void CJog::draw(CDrawContext* context) {
  // Any of these missing skips the whole drawing; the mono badge is checked on its own below.
  if (context == nullptr || background == nullptr || leftStrip == nullptr || rightStrip == nullptr ||
      spanBadge == nullptr || matrixBadge == nullptr || handle == nullptr) {
    return;
  }
  background->draw(context, at(size, 0, 0, kFaceWidth, kFaceHeight));

  // The index chooses both the handle's position on the face and its cell in the vertical strip,
  // at index * kJogHandleSize.
  const int32_t index = valueToIndex(value, kJogHandlePositions);
  const CPoint cell = jogHandleOffset(index);
  handle->draw(context, at(size, cell.x, cell.y, kJogHandleSize, kJogHandleSize),
               CPoint(0, static_cast<CCoord>(index) * kJogHandleSize));

  leftStrip->draw(context, at(size, 0, 0, kRingButtonWidth, kRingButtonHeight), CPoint(0, ringRow(false)));
  rightStrip->draw(context, at(size, kRightButtonX, 0, kRingButtonWidth, kRingButtonHeight),
                   CPoint(0, ringRow(true)));
  if (analyzerOn) spanBadge->draw(context, at(size, kSpanBadgeX, kBadgeY, kRingButtonWidth, kRingButtonHeight));
  // In mono the matrix badge is hidden along with the mid/side caption rows.
  if (midSide && !mono) {
    matrixBadge->draw(context, at(size, kMatrixBadgeX, kBadgeY, kRingButtonWidth, kRingButtonHeight));
  }
  if (mono && monoBadge != nullptr) {
    monoBadge->draw(context, at(size, kMonoBadgeX, 0, kMonoBadgeWidth, kMonoBadgeHeight));
  }
  setDirty(false);
}

void CJog::setListen(int32_t mode) {
  listenMode = mode;
  if (editor != nullptr) editor->setListenMode(mode);
  invalid();
}

// Example: while listening to RIGHT, a right press on LEFT first ends that listening, then listens
// to LEFT. A plain left press on a button that is being listened to stops the listening. Outside
// LINK the press also selects that set; the jog's own channelMode waits for the editor's setter.
void CJog::pressSetButton(int32_t listenSet, int32_t otherSet, const CButtonState& buttons) {
  // Listening to the other set ends first.
  if (listenMode == otherSet) setListen(0);
  if (listenMode == listenSet) {
    setListen(0);
  } else if ((buttons & kListenButtons) != 0) {
    // Starting in the on phase shows the listening row at once.
    blinkOn = 1;
    setListen(listenSet);
  }
  if (channelMode != 3) {
    if (editor != nullptr) editor->setChannelMode(listenSet);
    invalid();
  }
}

CMouseEventResult CJog::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // A second button during a zoom drag starts nothing, on the ring either.
  if (dragging) return kMouseEventHandled;
  if ((buttons & kMouseButtons) == 0) return kMouseEventNotHandled;
  // Ctrl with either button resets the range to its default. It is reported only if the value
  // changed, and later moves and the release are not wanted.
  if ((buttons & kControl) != 0) {
    setValue(getDefaultValue());
    if (isDirty() && editor != nullptr) editor->plotRangeChanged(this);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  switch (zoneAt(where)) {
    case JogZone::Left:
      pressSetButton(1, 2, buttons);
      break;
    case JogZone::Right:
      pressSetButton(2, 1, buttons);
      break;
    case JogZone::Span:
      if ((buttons & kRButton) != 0) {
        if (editor != nullptr) editor->showPlotSettings();
      } else {
        analyzerOn = !analyzerOn;
        if (editor != nullptr) editor->toggleAnalyzer();
      }
      invalid();
      break;
    case JogZone::Matrix:
      midSide = !midSide;
      if (editor != nullptr) editor->toggleMidSide();
      invalid();
      break;
    case JogZone::Link:
      // LINK and LEFT alternate; from RIGHT it also goes to LINK.
      if (editor != nullptr) editor->setChannelMode(channelMode == 3 ? 1 : 3);
      invalid();
      break;
    case JogZone::Disc:
      // The zoom drag takes the left button; a right press on the disc is not
      // the jog's.
      if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
      drag.start(where, value, buttons, kDragSpan, kShiftDragSpan, getRange());
      dragging = true;
      beginEdit();
      // The host may have deleted the effect inside the begin.
      if (!isAttached()) return kMouseEventHandled;
      // The first move is applied at the press point.
      return onMouseMoved(where, buttons);
    case JogZone::None:
      break;
  }
  // Ring presses act once, on the press.
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CJog::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  // Hover runs on every move, drag or not. It turns on only with no buttons held, but turns off as
  // soon as the pointer leaves the span zone.
  if (analyzerOn && editor != nullptr) {
    const bool overSpan = jogZoneAt(size, where, mono) == JogZone::Span;
    if (!overSpan) {
      editor->setAnalyzerHover(false);
    } else if ((buttons & kMouseButtons) == 0) {
      editor->setAnalyzerHover(true);
    }
  }
  // Only a left drag that began on the disc changes the value.
  if ((buttons & kLButton) == 0 || !dragging) return kMouseEventNotHandled;
  float next = value;
  if (drag.move(where, buttons, &next)) {
    // Not a number (only a mirrored value can be one) counts as the minimum.
    value = next == next ? next : getMin();
    bounceValue();
    if (isDirty()) {
      invalid();
      if (editor != nullptr) editor->plotRangeChanged(this);
    }
  }
  return kMouseEventHandled;
}

CMouseEventResult CJog::onMouseUp(CPoint&, const CButtonState&) {
  // endEdit is sent only for a drag that sent beginEdit.
  if (dragging) endEdit();
  dragging = false;
  return kMouseEventHandled;
}

CMouseEventResult CJog::onMouseEntered(CPoint& where, const CButtonState&) {
  if (editor != nullptr && jogZoneAt(size, where, mono) == JogZone::Span) editor->setAnalyzerHover(true);
  return kMouseEventHandled;
}

CMouseEventResult CJog::onMouseExited(CPoint&, const CButtonState&) {
  if (editor != nullptr) editor->setAnalyzerHover(false);
  return kMouseEventHandled;
}

// Unlike the header, the wheel acts anywhere on the jog.
bool CJog::onWheel(const CPoint&, const float& distance, const CButtonState& buttons) {
  const float next = wheelStep(value, distance, buttons);
  value = next == next ? next : getMin();
  bounceValue();
  if (isDirty() && editor != nullptr) editor->plotRangeChanged(this);
  return true;
}

void CJog::setChannelMode(int32_t mode) {
  channelMode = mode;
  setDirty(true);
}

void CJog::setMidSide(bool on) {
  midSide = on;
  setDirty(true);
}

void CJog::setAnalyzerOn(bool on) {
  analyzerOn = on;
  setDirty(true);
}

void CJog::setListenMode(int32_t mode) {
  listenMode = mode;
  setDirty(true);
}

void CJog::setMono(bool on) {
  mono = on;
  setDirty(true);
}

void CJog::blinkTick(int32_t now) {
  // Unsigned difference: a tick count that wraps past its maximum still blinks.
  if (static_cast<uint32_t>(now) - static_cast<uint32_t>(lastBlink) < kBlinkInterval) return;
  // Toggles every interval whether or not a set is being listened to, and each toggle asks for a
  // redraw.
  lastBlink = now;
  blinkOn = blinkOn != 0 ? 0 : 1;
  setDirty(true);
}

bool CJog::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CJog") == 0) || CKnob::isTypeOf(className);
}
