// A load or save button of the preset bar: a strip of three pictures (idle,
// pointer over it, pressed). A left or right press tells the listener at once,
// with value 0.5 for a plain right click (the load buttons' byte-reversed
// dialog) and 1 otherwise, and sets the value back to 0 when the listener
// returns; the pressed picture shows only while the action runs (a dialog).
// It takes no keys.
#pragma once

#include "platform/gui/controls/CKickButton.h"

class CSaveLoadButton : public CKickButton {
 public:
  CSaveLoadButton(const CRect& size, CControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                  CBitmap* background, const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
  int32_t onKeyDown(KeyEvent& keyCode) override;
  int32_t onKeyUp(KeyEvent& keyCode) override;

  bool isHovered() const { return hover; }

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CSaveLoadButton(*this); }

 private:
  bool hover = false;
};
