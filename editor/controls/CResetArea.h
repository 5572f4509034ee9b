// An invisible area on a row label of the band controls: a left click asks the
// editor to reset that row (band types off, default frequencies, 0 dB gains or
// middle Qs) by reporting the area to the listener inside a begin and end of
// edit of its tag. What is reset is the editor's routing.
#pragma once

#include "platform/gui/core/CControl.h"

class CResetArea : public CControl {
 public:
  // tag: 95 band types, 96 frequencies, 97 gains, 98 Qs.
  CResetArea(const CRect& size, CControlListener* listener, int32_t tag);

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CResetArea(*this); }
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};
