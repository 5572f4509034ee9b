// The base of rocker switches: value -1, 0 or +1 (minimum -1, maximum 1), a
// strip of pictures of the given height read from an offset, and a direction
// style (kHorizontal or kVertical). It draws frame 0 for -1, 1 for 0 and 2 for
// +1; it answers no mouse event and reports nothing by itself.
#pragma once

#include "platform/gui/core/CControl.h"

class CRockerSwitch : public CControl {
 public:
  CRockerSwitch(const CRect& size, CControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint(0, 0), int32_t style = kHorizontal);

  void draw(CDrawContext* context) override;

  CCoord getHeightOfOneImage() const { return heightOfOneImage; }
  const CPoint& getOffset() const { return offset; }
  int32_t getStyle() const { return style; }

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CRockerSwitch(*this); }

 protected:
  CCoord heightOfOneImage;
  CPoint offset;
  int32_t style;
};
