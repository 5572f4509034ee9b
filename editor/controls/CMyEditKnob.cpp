#include "editor/controls/CMyEditKnob.h"

#include <cstring>

#include "editor/controls/CExtendedListener.h"
#include "editor/controls/EditChannels.h"
#include "editor/controls/WheelStep.h"
#include "editor/text/NumberText.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterTable.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFrame.h"

namespace {

constexpr int32_t kMouseButtons = kLButton | kRButton;

bool inBandRow(int32_t tag, int32_t first) { return tag >= first && tag < first + kBandsPerSet; }

// The control's value clamped into its range; a value that is not a number
// (only a mirrored host value can be one) becomes the minimum, so that no
// gesture hands it on.
void bounceFinite(CControl& control) {
  if (control.getValue() != control.getValue()) control.setValue(control.getMin());
  control.bounceValue();
}

// Single precision also where the compiler keeps wider intermediates (x87).
float roundToSingle(float x) {
  volatile float v = x;
  return v;
}

}  // namespace

CMyEditKnob::CMyEditKnob(const CRect& size, CExtendedListener* editor, int32_t tag, int32_t frameCount,
                         int32_t frameHeight, CBitmap* strip, int32_t kind)
    : CTextEdit(size, editor, tag, nullptr, strip, 0),
      editor(editor),
      kind(kind),
      frameCount(frameCount > 0 ? frameCount : 1),
      frameHeight(frameHeight > 0 ? frameHeight : 0) {
  // An ordinary click does not take the keyboard: only a double-click opens
  // the field.
  setWantsFocus(false);
  setHoriAlign(kLeftText);
  // The field is wider than a band knob: room for the longest text it opens
  // with ("-12.50") and the caret.
  setFieldRect(CTextEdit::fitFieldRect(getViewSize(), kFieldCharacters));
}

int32_t CMyEditKnob::getBand() const {
  switch (kind) {
    case kFreq:
      return tag - kParamBandFreq;
    case kGain:
      return tag - kParamBandGain;
    case kQ:
      return tag - kParamBandQ;
    default:
      return -1;
  }
}

int32_t CMyEditKnob::frameForValue(float v) const {
  // NaN and values below 0 show the first frame, values above 1 the last.
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return frameCount - 1;
  const float position = roundToSingle(roundToSingle(v * static_cast<float>(frameCount - 1)) + 0.5f);
  const int32_t frame = static_cast<int32_t>(position);
  return frame < 0 ? 0 : frame > frameCount - 1 ? frameCount - 1 : frame;
}

void CMyEditKnob::draw(CDrawContext* context) {
  if (editing) {
    // The open field covers the knob.
    CTextEdit::draw(context);
    return;
  }
  if (context != nullptr && background != nullptr) {
    const CCoord offset = static_cast<CCoord>(frameForValue(value)) * frameHeight;
    background->draw(context, size, CPoint(0, offset));
  }
  setDirty(false);
}

void CMyEditKnob::setFilterType(int32_t type) {
  filterType = type;
  setDirty(true);
}

void CMyEditKnob::setEditChannels(int32_t bits) { editChannels = bits; }

int32_t CMyEditKnob::editedSets(int32_t channels) const { return kind == kOutput ? 1 : channels; }

void CMyEditKnob::beginEdit() {
  gestureChannels = editedSets(editChannels);
  edit_channels::begin(frame, {tag}, gestureChannels);
}

void CMyEditKnob::endEdit() { edit_channels::end(frame, {tag}, gestureChannels); }

bool CMyEditKnob::acceptsTyping() const {
  if (kind == kGain) {
    // The shelves and Peaking, on or off.
    switch (filterType) {
      case 2: case 3: case 4: case 9: case 10: case 11:
        return true;
      default:
        return false;
    }
  }
  if (kind == kQ) {
    // Not the 12 dB/oct cuts, on or off.
    switch (filterType) {
      case 0: case 5: case 7: case 12:
        return false;
      default:
        return true;
    }
  }
  return true;
}

void CMyEditKnob::report() {
  switch (kind) {
    case kFreq:
      if (editor != nullptr) editor->setBandFrequency(this, getBand(), value);
      break;
    case kGain:
      if (editor != nullptr) editor->setBandGain(this, getBand(), value);
      break;
    case kQ:
      if (editor != nullptr) editor->setBandQ(this, getBand(), value);
      break;
    case kOutput:
      valueChanged();
      break;
    default:
      break;
  }
}

CMouseEventResult CMyEditKnob::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // A second button during a drag starts nothing: the drag goes on and its
  // release ends it.
  if (dragging) return kMouseEventHandled;
  if ((buttons & kMouseButtons) == 0) return kMouseEventNotHandled;
  const int32_t band = getBand();
  if (kind != kOutput && editor != nullptr) editor->activateBand(band);
  // Switching the band on tells the host, which may delete the effect.
  if (!isAttached()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if ((buttons & kRButton) != 0 && kind == kFreq && editor != nullptr) editor->setListenBand(band);

  // Type-in: a double-click opens the field, unless the field is open already
  // (then the double-click drags).
  const bool focused = frame != nullptr && frame->getFocusView() == this;
  if (!focused && (buttons & kDoubleClick) != 0) {
    if (!acceptsTyping()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if (frame != nullptr) frame->setFocusView(this);
    takeFocus();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }

  // Control-click: back to the default value.
  if ((buttons & kControl) != 0 && (kind == kGain || tag == kParamOutput)) {
    setValue(getDefaultValue());
    // The host may delete the effect, and take the knob out of its window,
    // inside each call that reaches it: the gesture then stops.
    if (kind == kGain) {
      if (isDirty()) {
        beginEdit();
        if (!isAttached()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        if (editor != nullptr) editor->setBandGain(this, band, value);
        if (!isAttached()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        endEdit();
      }
    } else {
      beginEdit();
      if (!isAttached()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
      valueChanged();
      if (!isAttached()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
      endEdit();
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }

  drag.start(where, value, buttons, kDragSpan, kShiftDragSpan, getRange());
  dragging = true;
  // The release ends the channel sets of the press, whatever the channel
  // mode does meanwhile (the host may set it during the drag), and any set a
  // value then also went to.
  dragChannels = editedSets(editChannels);
  edit_channels::begin(frame, {tag}, dragChannels);
  if (!isAttached()) return kMouseEventHandled;
  return onMouseMoved(where, buttons);
}

CMouseEventResult CMyEditKnob::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if ((buttons & kMouseButtons) == 0 || !dragging) return kMouseEventNotHandled;
  float next = value;
  if (!drag.move(where, buttons, &next)) return kMouseEventHandled;
  value = next;
  bounceFinite(*this);
  if (!isDirty() || editor == nullptr) return kMouseEventHandled;
  invalid();
  // The sets the value now goes to (the host may have changed the channel
  // mode since the press) are begun before it.
  dragChannels = edit_channels::widen(frame, {tag}, dragChannels, editedSets(editChannels));
  if (!isAttached()) return kMouseEventHandled;
  report();
  return kMouseEventHandled;
}

CMouseEventResult CMyEditKnob::onMouseUp(CPoint&, const CButtonState&) {
  const bool ended = dragging;
  dragging = false;
  if (editor != nullptr) editor->setListenBand(-1);
  if (ended) edit_channels::end(frame, {tag}, dragChannels);
  return kMouseEventHandled;
}

CMouseEventResult CMyEditKnob::onMouseEntered(CPoint&, const CButtonState&) {
  if (editor == nullptr) return kMouseEventNotHandled;
  if (kind == kFreq) {
    editor->selectBand(getBand(), true);
  } else if (kind == kGain || kind == kQ) {
    editor->selectBand(getBand(), false);
  }
  return kMouseEventHandled;
}

CMouseEventResult CMyEditKnob::onMouseExited(CPoint&, const CButtonState&) {
  if (editor == nullptr) return kMouseEventNotHandled;
  editor->selectBand(-1, true);
  editor->setListenBand(-1);
  return kMouseEventHandled;
}

bool CMyEditKnob::onWheel(const CPoint&, const float& distance, const CButtonState& buttons) {
  if (editor == nullptr) return false;
  value = wheelStep(value, distance, buttons);
  bounceFinite(*this);
  // Every event reports, changed or not, inside an edit of the parameters
  // it writes.
  beginEdit();
  if (!isAttached()) return true;
  report();
  if (!isAttached()) return true;
  endEdit();
  return true;
}

void CMyEditKnob::formatValue(char* text, size_t capacity) const {
  switch (kind) {
    case kFreq:
      NumberText::formatFixed(text, capacity, bandFrequencyHzSingle(value), 0);
      break;
    case kGain:
      NumberText::formatFixed(text, capacity, bandResponseGainDbSingle(value), 2);
      break;
    case kQ:
      NumberText::formatFixed(text, capacity, bandQSingle(static_cast<double>(value), filterType == kPeaking), 2);
      break;
    case kOutput:
      NumberText::formatFixed(text, capacity, outputGainDbSingle(value), 1, true);
      break;
    default:
      if (capacity > 0) text[0] = 0;
      break;
  }
}

void CMyEditKnob::takeFocus() {
  if (editing) return;
  char text[64];
  formatValue(text, sizeof text);
  setText(text);
  CTextEdit::takeFocus();
}

void CMyEditKnob::applyTypedText(const char* typed) {
  char text[kMaxLength + 1];
  std::strncpy(text, typed != nullptr ? typed : "", kMaxLength);
  text[kMaxLength] = 0;
  // A decimal comma reads as a point.
  if (char* comma = std::strchr(text, ',')) *comma = '.';

  if (inBandRow(tag, kParamBandFreq)) {
    // "k" (or "K") stands for the point and thousands: 1k5 is 1500 Hz.
    char* k = std::strchr(text, 'k');
    if (k == nullptr) k = std::strchr(text, 'K');
    if (k != nullptr) *k = '.';
    double hz = NumberText::leadingOrZero(text);
    if (k != nullptr) hz *= 1000.0;
    value = bandFrequencyValueOfHz(hz);
    if (editor != nullptr) editor->setBandFrequency(this, tag - kParamBandFreq, value);
  } else if (inBandRow(tag, kParamBandQ)) {
    value = bandQValueOfQ(NumberText::leadingOrZero(text), filterType == kPeaking);
    bounceValue();
    if (editor != nullptr) editor->setBandQ(this, tag - kParamBandQ, value);
  } else if (inBandRow(tag, kParamBandGain)) {
    value = bandGainValueOfDb(NumberText::leadingOrZero(text));
    bounceValue();
    if (editor != nullptr) editor->setBandGain(this, tag - kParamBandGain, value);
  } else if (tag == kParamOutput) {
    value = outputValueOfDb(NumberText::leadingOrZero(text));
    valueChanged();
  }
}

void CMyEditKnob::looseFocus() {
  if (!editing) return;
  CTextEdit::looseFocus();
  // Escape: the field closed with its old text and the parameter stays.
  if (!wasCancelled()) {
    beginEdit();
    if (!isAttached()) return;
    applyTypedText(getText());
    if (!isAttached()) return;
    endEdit();
  }
  if (frame != nullptr) frame->invalid();
}

bool CMyEditKnob::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CMyEditKnob") == 0) || CTextEdit::isTypeOf(className);
}
