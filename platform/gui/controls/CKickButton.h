// The base of push buttons: a strip of pictures, one frame of the given height
// per state, read from an offset. It draws frame 1 while its value is at its
// maximum and frame 0 otherwise; it answers no mouse event and reports
// nothing by itself.
#pragma once

#include "platform/gui/core/CControl.h"

class CKickButton : public CControl {
 public:
  CKickButton(const CRect& size, CControlListener* listener, int32_t tag, CCoord heightOfOneImage,
              CBitmap* background, const CPoint& offset = CPoint(0, 0));

  void draw(CDrawContext* context) override;

  CCoord getHeightOfOneImage() const { return heightOfOneImage; }
  const CPoint& getOffset() const { return offset; }

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CKickButton(*this); }

 protected:
  CCoord heightOfOneImage;
  CPoint offset;
};
