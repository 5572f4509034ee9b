// The demonstration's own controls: the kit's bases (which do nothing by
// themselves) given just enough behaviour to be tried by hand: a knob strip
// turned by dragging or the wheel, a switch strip stepped by clicks, an on/off
// button, a line of text printed from a font strip, and a button that opens
// the file selector.
#pragma once

#include <functional>
#include <string>

#include "platform/gui/controls/CKickButton.h"
#include "platform/gui/controls/CKnob.h"
#include "platform/gui/controls/COnOffButton.h"
#include "platform/gui/controls/CTextEdit.h"

// A knob drawn from a strip of `frames` pictures of equal height.
class DemoKnob : public CKnob {
 public:
  DemoKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* strip, int32_t frames);
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;

 private:
  int32_t frames;
  bool dragging = false;
  CCoord lastY = 0;
};

// A gain knob with typed entry, the way the plug-in's knobs have it: drawn
// from a strip, dragged and wheeled like DemoKnob, and a double click opens
// the kit's text field with the gain in dB ("%.2f" of (v - 0.5) * 48), laid
// out wider than the 37-pixel knob so that "-12.50" shows whole. Return takes
// the typed number (clamped to -24..24 dB); Escape leaves the value alone.
class DemoTypedKnob : public CTextEdit {
 public:
  DemoTypedKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* strip, int32_t frames);
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
  void takeFocus() override;
  void looseFocus() override;

 private:
  int32_t frames;
  bool dragging = false;
  CCoord lastY = 0;
};

// A switch of `frames` positions drawn from a strip, from an offset within
// each frame; a click steps to the next position.
class DemoSwitch : public CControl {
 public:
  DemoSwitch(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* strip, int32_t frames,
             const CPoint& offset);
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  int32_t getPosition() const;

 private:
  int32_t frames;
  CPoint offset;
};

// An on/off button: a click toggles it.
class DemoOnOff : public COnOffButton {
 public:
  using COnOffButton::COnOffButton;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};

// A line of text from a font strip: cells of 5 x 8 pixels, codes 32..127 in
// order (then their inverted forms).
class DemoText : public CView {
 public:
  DemoText(const CRect& size, CBitmap* fontStrip, const std::string& text, bool inverted = false);
  ~DemoText() override;
  void setText(const std::string& text);
  const std::string& getText() const { return text; }
  void draw(CDrawContext* context) override;

  static constexpr CCoord kCellWidth = 5;
  static constexpr CCoord kCellHeight = 8;

 private:
  CBitmap* font;
  std::string text;
  bool inverted;
};

// A push button from a strip of 3 frames (idle, hover, pressed) that runs an
// action when clicked.
class DemoActionButton : public CKickButton {
 public:
  DemoActionButton(const CRect& size, CBitmap* strip, std::function<void()> action);
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

 private:
  std::function<void()> action;
  bool hover = false;
  bool pressed = false;
};
