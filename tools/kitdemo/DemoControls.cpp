/*
 * Gives the kit's bare controls enough behaviour to try by hand. The knob, switch and button
 * classes keep a value in 0..1 and draw one picture of a vertical bitmap strip chosen from that
 * value. Changes go out through valueChanged, and knob drags are wrapped in beginEdit and endEdit.
 * DemoTypedKnob is also a text field: taking focus writes the value as dB text, and losing focus
 * parses it back. DemoText prints characters from a font strip, and DemoActionButton runs its
 * callback when a click is released over it.
 */
#include "tools/kitdemo/DemoControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CFrame.h"

// ---- DemoKnob ----

DemoKnob::DemoKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* strip, int32_t frames)
    : CKnob(size, listener, tag, strip, nullptr), frames(std::max<int32_t>(1, frames)) {
  // One wheel unit of distance moves the value by 0.01, so 100 units cover the whole range.
  setWheelInc(0.01f);
}

void DemoKnob::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) {
    // Each frame's height is the strip height divided by the frame count and rounded down. With
    // 101 frames, a value of 0.5 gives lround(50.0) = 50, so picture 50 is shown. The clamp keeps
    // the index inside the strip even if the value strays outside 0..1.
    const CCoord frameHeight = std::floor(background->getHeight() / frames);
    const int32_t index = std::clamp(static_cast<int32_t>(std::lround(value * (frames - 1))), int32_t{0}, frames - 1);
    background->draw(context, size, CPoint(0, index * frameHeight));
  }
  setDirty(false);
}

CMouseEventResult DemoKnob::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  // A double click resets to the default and asks for no moved or up events, so no drag starts and
  // no beginEdit is left open.
  if (buttons.isDoubleClick()) {
    value = getDefaultValue();
    valueChanged();
    invalid();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  dragging = true;
  lastY = where.y;
  // This is paired with the endEdit in onMouseUp, and the dragging flag marks that a gesture is
  // open.
  beginEdit();
  return kMouseEventHandled;
}

CMouseEventResult DemoKnob::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!dragging) return kMouseEventNotHandled;
  // 200 pixels for the whole range, 1000 with Shift.
  const float range = (buttons & kShift) ? 1000.0f : 200.0f;
  // Moving up raises the value. From lastY 100 to y 80 adds 20/200 = 0.1, or 20/1000 = 0.02 with
  // Shift.
  value = std::clamp(value + static_cast<float>(lastY - where.y) / range, 0.0f, 1.0f);
  lastY = where.y;
  valueChanged();
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult DemoKnob::onMouseUp(CPoint&, const CButtonState&) {
  // endEdit is sent only when a drag began, so releasing after a double click sends no unmatched
  // endEdit.
  if (dragging) endEdit();
  dragging = false;
  return kMouseEventHandled;
}

bool DemoKnob::onWheel(const CPoint&, const float& distance, const CButtonState&) {
  value = std::clamp(value + distance * getWheelInc(), 0.0f, 1.0f);
  valueChanged();
  invalid();
  return true;
}

// ---- DemoTypedKnob ----

DemoTypedKnob::DemoTypedKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* strip,
                             int32_t frames)
    : CTextEdit(size, listener, tag, nullptr, strip), frames(std::max<int32_t>(1, frames)) {
  setWantsFocus(false);  // a plain click drags; a double click types
  setHoriAlign(kLeftText);
  setBackColor(CColor(221, 244, 252));
  setFontColor(CColor(79, 79, 79));
  setFrameColor(CColor(79, 79, 79));
  setWheelInc(0.01f);
  // Room for "-24.00": six characters and the caret.
  setFieldRect(fitFieldRect(size, 6));
}

void DemoTypedKnob::draw(CDrawContext* context) {
  // While the field is open, it draws itself instead of the strip picture.
  if (isEditing()) {
    CTextEdit::draw(context);
    return;
  }
  if (context != nullptr && background != nullptr) {
    const CCoord frameHeight = std::floor(background->getHeight() / frames);
    const int32_t index = std::clamp(static_cast<int32_t>(std::lround(value * (frames - 1))), int32_t{0}, frames - 1);
    background->draw(context, size, CPoint(0, index * frameHeight));
  }
  setDirty(false);
}

CMouseEventResult DemoTypedKnob::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  if (buttons.isDoubleClick() && frame != nullptr && frame->getFocusView() != this) {
    frame->setFocusView(this);  // opens the field (takeFocus)
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  // A double click on a field that already has focus falls through to here and moves the caret.
  if (isEditing()) return CTextEdit::onMouseDown(where, buttons);  // the caret follows
  dragging = true;
  lastY = where.y;
  beginEdit();
  return kMouseEventHandled;
}

CMouseEventResult DemoTypedKnob::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  // The drag stops acting as soon as the left button is no longer reported held.
  if (!dragging || !buttons.isLeftButton()) return kMouseEventNotHandled;
  // This knob is slower than DemoKnob: the full range takes 500 pixels, or 1250 with Shift.
  const float range = (buttons & kShift) ? 1250.0f : 500.0f;
  value = std::clamp(value + static_cast<float>(lastY - where.y) / range, 0.0f, 1.0f);
  lastY = where.y;
  valueChanged();
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult DemoTypedKnob::onMouseUp(CPoint&, const CButtonState&) {
  if (dragging) endEdit();
  dragging = false;
  return kMouseEventHandled;
}

bool DemoTypedKnob::onWheel(const CPoint&, const float& distance, const CButtonState& buttons) {
  const float step = (buttons & kShift) ? 0.001f : getWheelInc();
  value = std::clamp(value + distance * step, 0.0f, 1.0f);
  valueChanged();
  invalid();
  return true;
}

void DemoTypedKnob::takeFocus() {
  // The guard keeps a second call from overwriting text the user is typing.
  if (isEditing()) return;
  char text[32];
  // The value maps to dB as (v - 0.5) * 48. For example, 0.25 becomes "-12.00", 0.5 becomes "0.00"
  // and 1.0 becomes "24.00".
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>((value - 0.5f) * 48.0f));
  setText(text);
  CTextEdit::takeFocus();
}

void DemoTypedKnob::looseFocus() {
  if (!isEditing()) return;
  // The base ends editing first, and only then does wasCancelled tell Escape apart from Return.
  CTextEdit::looseFocus();
  if (wasCancelled()) return;  // Escape: the value stays as it was
  // Text that is not a number makes atof return 0, which gives 0 dB and a value of 0.5. Typing
  // "99" clamps to 24, which gives 1.0, and "-12.5" gives (11.5)/48 ≈ 0.2396.
  const double gain = std::clamp(std::atof(getText()), -24.0, 24.0);
  value = static_cast<float>((gain + 24.0) / 48.0);
  // The typed change is reported as one complete begin–change–end gesture.
  beginEdit();
  valueChanged();
  endEdit();
  invalid();
}

// ---- DemoSwitch ----

DemoSwitch::DemoSwitch(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* strip, int32_t frames,
                       const CPoint& offset)
    : CControl(size, listener, tag, strip), frames(std::max<int32_t>(1, frames)), offset(offset) {}

int32_t DemoSwitch::getPosition() const {
  // The position is floor(value * frames). A value of 1.0 with 14 frames gives 14, which is capped
  // to 13.
  return std::min(static_cast<int32_t>(value * frames), frames - 1);
}

void DemoSwitch::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) {
    const CCoord frameHeight = std::floor(background->getHeight() / frames);
    background->draw(context, size, CPoint(offset.x, offset.y + getPosition() * frameHeight));
  }
  setDirty(false);
}

CMouseEventResult DemoSwitch::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  const int32_t next = (getPosition() + 1) % frames;
  // The value lands in the middle of the next position's slice so that getPosition reads it back
  // exactly. With 14 frames and next = 3, the value is 3.5/14 = 0.25, and 0.25 * 14 = 3.5 floors
  // to 3. The modulo wraps the last position back to 0.
  value = (next + 0.5f) / frames;
  valueChanged();
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

// ---- DemoOnOff ----

CMouseEventResult DemoOnOff::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  // Any value below vmax turns on, and vmax turns off.
  value = value >= vmax ? vmin : vmax;
  valueChanged();
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

// ---- DemoText ----

DemoText::DemoText(const CRect& size, CBitmap* fontStrip, const std::string& text, bool inverted)
    : CView(size), font(fontStrip), text(text), inverted(inverted) {
  // The view holds a reference to the font strip for its whole lifetime, and the destructor
  // releases it.
  if (font != nullptr) font->remember();
}

DemoText::~DemoText() {
  if (font != nullptr) font->forget();
}

void DemoText::setText(const std::string& t) {
  text = t;
  invalid();
}

void DemoText::draw(CDrawContext* context) {
  if (context != nullptr && font != nullptr) {
    CCoord x = size.left;
    for (const char ch : text) {
      // Text that does not fit is cut at the last whole cell, with no wrapping.
      if (x + kCellWidth > size.right) break;
      const unsigned char c = static_cast<unsigned char>(ch);
      // Codes outside 32..127 draw cell 0. Inverted text uses the second set of 96 cells. For
      // example, 'A' (65) is cell 33 at y 264, or cell 129 when inverted.
      const int32_t cell = (c >= 32 && c < 128 ? c - 32 : 0) + (inverted ? 96 : 0);
      font->draw(context, CRect(x, size.top, x + kCellWidth, size.top + kCellHeight), CPoint(0, cell * kCellHeight));
      x += kCellWidth;
    }
  }
  setDirty(false);
}

// ---- DemoActionButton ----

DemoActionButton::DemoActionButton(const CRect& size, CBitmap* strip, std::function<void()> action)
    : CKickButton(size, nullptr, 0, strip != nullptr ? std::floor(strip->getHeight() / 3) : 0, strip),
      action(std::move(action)) {}

void DemoActionButton::draw(CDrawContext* context) {
  if (context != nullptr && background != nullptr) {
    // Pressed takes precedence over hover.
    const int32_t frame = pressed ? 2 : hover ? 1 : 0;
    background->draw(context, size, CPoint(0, frame * heightOfOneImage));
  }
  setDirty(false);
}

CMouseEventResult DemoActionButton::onMouseDown(CPoint&, const CButtonState& buttons) {
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  pressed = true;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult DemoActionButton::onMouseUp(CPoint& where, const CButtonState&) {
  // The action runs only if the release is inside the button, so dragging off and releasing
  // cancels the click.
  const bool inside = size.pointInside(where.x, where.y);
  pressed = false;
  invalid();
  if (inside && action) action();
  return kMouseEventHandled;
}

CMouseEventResult DemoActionButton::onMouseEntered(CPoint&, const CButtonState&) {
  hover = true;
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult DemoActionButton::onMouseExited(CPoint&, const CButtonState&) {
  hover = false;
  invalid();
  return kMouseEventHandled;
}
