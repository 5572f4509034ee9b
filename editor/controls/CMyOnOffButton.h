// The Power, KEX and LinPhase buttons: a two-picture strip, off above on. A
// left click flips the value between the centres of the two steps (0.25 off,
// 0.75 on) and reports it to the listener inside a begin and end of edit of
// the button's tag; the button does not redraw itself, the editor's parameter
// mirror sets the value it accepted.
#pragma once

#include "platform/gui/core/CControl.h"

class CMyOnOffButton : public CControl {
 public:
  // tag: 0 Power, 1 KEX, 3 LinPhase. strip: two frames of half its height.
  CMyOnOffButton(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* strip);

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CMyOnOffButton(*this); }
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};
