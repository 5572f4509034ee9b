// The kit's in-window message box: a panel with the caption in its title bar,
// the text (wrapped into lines at spaces) and an OK button, laid over the
// whole frame as its modal view and drawn in the kit's font. While it is up
// it takes every mouse event, the wheel and the keys; the rest of the window
// shows through a shade. A click on OK (pressed and released on the button)
// closes it, and so do Return, Enter and Escape; anything else does nothing.
// The frame's window holds the keyboard while the box is up and gives it
// back when it goes (CFrame::lendKeyboard).
//
// The frame owns the box (it is one of its views): closing the frame with the
// box up releases it too.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/core/CView.h"

class CFrame;

class MessageBoxView : public CView {
 public:
  // area: the frame's rectangle (the view covers it all).
  MessageBoxView(const CRect& area, const std::string& text, const std::string& caption);

  // Lays a box over frame and answers it; the call returns at once and the
  // box stays up until the user closes it. Null, and nothing shown, without a
  // frame or while the frame already has a modal view (an open list or
  // dialog). text and caption: UTF-8; null is empty.
  static MessageBoxView* show(CFrame* frame, const char* text, const char* caption);

  // Takes the box down (from the frame's modal view and its views) and
  // releases it: the box is gone when this returns, unless one of its own
  // handlers is running (the frame keeps it until that returns).
  void close();

  const std::string& getText() const { return text; }
  const std::string& getCaption() const { return caption; }
  // The text as shown: one entry per line.
  const std::vector<std::string>& getLines() const { return lines; }
  bool isOkPressed() const { return okPressed; }

  // Layout, in frame coordinates.
  const CRect& getPanel() const { return panel; }
  CRect getTitleBar() const;
  // The rectangle of text line `line` (0 the first).
  CRect getLineRect(int32_t line) const;
  CRect getOkButton() const;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
  int32_t onKeyDown(KeyEvent& keyCode) override;
  int32_t onKeyUp(KeyEvent& keyCode) override;

  bool removed(CView* parentView) override;

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return nullptr; }

  static constexpr CCoord kMargin = 10;
  static constexpr CCoord kTitleHeight = 18;
  static constexpr CCoord kLineHeight = 12;
  static constexpr CCoord kButtonWidth = 64;
  static constexpr CCoord kButtonHeight = 18;

 private:
  std::string text;
  std::string caption;
  std::vector<std::string> lines;
  CRect panel;
  bool okPressed = false;  // the OK button is held down
  bool okArmed = false;    // the press began on OK
  bool keyboardLent = false;
};
