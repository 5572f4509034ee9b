// The preset bar's previous/next rocker: a strip of five pictures (idle,
// pointer over the left half, over the right half, left half pressed, right
// half pressed). A left press sets the value to -1 on the left half and +1 on
// the right half and tells the listener; the release sets it back to 0
// without telling it.
#pragma once

#include "platform/gui/controls/CRockerSwitch.h"

class CPSRockerSwitch : public CRockerSwitch {
 public:
  CPSRockerSwitch(const CRect& size, CControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                  CBitmap* background, const CPoint& offset = CPoint(0, 0), int32_t style = kHorizontal);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

  // -1 pointer over the left half, +1 over the right half, 0 elsewhere.
  int32_t getHoverSide() const { return hoverSide; }

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CPSRockerSwitch(*this); }

 private:
  // -1 left of the horizontal centre, else +1.
  int32_t sideOf(const CPoint& where) const;

  int32_t hoverSide = 0;
};
