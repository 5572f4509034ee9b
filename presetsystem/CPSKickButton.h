// A push button of the preset bar: a strip of three pictures (idle, pointer
// over it, pressed). A left press tells the listener with value 1 and shows
// the pressed picture until the release, which sets the value back to 0
// without telling the listener.
//
// A double-click-only button swallows single clicks; its double click reports
// 1, or 0.5 with Control held (the default buttons: store, or clear).
#pragma once

#include "platform/gui/controls/CKickButton.h"

class CPSKickButton : public CKickButton {
 public:
  CPSKickButton(const CRect& size, CControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset, bool doubleClickOnly);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

  // An action that may have taken the release (a dialog, the shell) clears
  // the pressed look itself.
  void setPressed(bool state);
  bool isPressed() const { return pressed; }
  bool isHovered() const { return hover; }
  bool isDoubleClickOnly() const { return doubleClickOnly; }

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CPSKickButton(*this); }

 private:
  bool hover = false;
  bool pressed = false;
  bool doubleClickOnly;
};
