// The editor's top-level view: the kit's frame with a pop-up view slot (a
// temporary view laid over the whole window, drawn above everything and given
// every mouse event while it is set) and the option of taking the keyboard
// focus on every press, so the host does not keep the keyboard while the user
// types into the editor. The option starts as the stored setting that the
// preset bar's switch shows; without it the keyboard stays with the host
// (the kit lends it to the window only while a text field is open).
#pragma once

#include "platform/gui/core/CFrame.h"

class MyFrame : public CFrame {
 public:
  // keyboardFocus: take the keyboard focus on every press from the start.
  MyFrame(const CRect& size, void* parentWindow, EditorInterface* editor, bool keyboardFocus = false);

  // Sets the pop-up view (a plain pointer; the view belongs to its parent).
  // Nothing is redrawn: the caller redraws.
  void setPopupView(CView* view) { popupView = view; }
  // Clears it and redraws the whole window.
  void clearPopupView();
  CView* getPopupView() const { return popupView; }
  // Take the keyboard focus on every press; true takes it at once, false
  // gives it back to the window that had it when the frame holds it.
  void setKeyboardFocus(bool on);
  bool getKeyboardFocus() const { return keyboardFocus; }

  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  using CFrame::onWheel;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const CButtonState& buttons) override;
  void idle() override;
  using CFrame::platformOnMouseDown;
  CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons, uint32_t time) override;

 protected:
  // The system window that takes the keyboard focus: the frame's own window,
  // null without one (then nothing is focused).
  virtual void* focusWindow() const;

 private:
  void takeWindowFocus();

  CView* popupView = nullptr;
  bool keyboardFocus;
};
