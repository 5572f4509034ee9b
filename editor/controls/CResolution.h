// The three-way Resolution selector (the largest-FFT edition only): a strip of
// three pictures of 33 pixels, one per step, each showing its button lit. A
// left click on one of the three buttons (the top 18 rows of the control, each
// a third of its width, edges included) picks that step, lets the host idle
// once and reports the step's centre value to the listener; the click is
// always announced to the host as a begin and end of edit of the tag.
#pragma once

#include "platform/gui/core/CControl.h"

class CResolution : public CControl {
 public:
  // tag: 4 (Resolution). strip: three frames of a third of its height.
  CResolution(const CRect& size, CControlListener* listener, CBitmap* strip, int32_t tag);

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CResolution(*this); }
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

  // The height of the button row that takes clicks (the lit line below it
  // takes none).
  static constexpr CCoord kButtonHeight = 18;
};
