// The preset bar's on/off switch: a strip of three pictures (off, pointer over
// it while off, on), each a third of the bitmap's height. A left press flips
// the value between 0 and 1 and tells the listener.
#pragma once

#include "platform/gui/controls/COnOffButton.h"

class CPSOnOffButton : public COnOffButton {
 public:
  CPSOnOffButton(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                 int32_t style = 0);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

  bool isHovered() const { return hover; }

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CPSOnOffButton(*this); }

 private:
  bool hover = false;
};
