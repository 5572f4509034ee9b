// The base of toggle buttons: a strip of two pictures of half its height each,
// off above on. It draws the lower one while its value is at its maximum; it
// answers no mouse event and reports nothing by itself.
#pragma once

#include "platform/gui/core/CControl.h"

class COnOffButton : public CControl {
 public:
  COnOffButton(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background, int32_t style = 0);

  void draw(CDrawContext* context) override;

  int32_t getStyle() const { return style; }

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new COnOffButton(*this); }

 protected:
  int32_t style;
};
