// The base of knobs: a background picture and a handle picture with the
// handle's offset. It draws its background and the handle centred on it; it
// answers no mouse or wheel event and reports nothing by itself.
#pragma once

#include "platform/gui/core/CControl.h"

class CKnob : public CControl {
 public:
  CKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background, CBitmap* handle,
        const CPoint& offset = CPoint(0, 0), int32_t drawStyle = 0);
  CKnob(const CKnob& other);
  ~CKnob() override;

  void draw(CDrawContext* context) override;

  CBitmap* getHandleBitmap() const { return handle; }
  void setHandleBitmap(CBitmap* bitmap);
  const CPoint& getOffset() const { return offset; }
  int32_t getDrawStyle() const { return drawStyle; }

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CKnob(*this); }

 protected:
  CBitmap* handle = nullptr;
  CPoint offset;
  int32_t drawStyle;
};
