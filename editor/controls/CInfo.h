// An invisible area beside the jog: a left click steps the plot through its
// pages (response, settings, about).
#pragma once

#include "platform/gui/core/CControl.h"

class CExtendedListener;

class CInfo : public CControl {
 public:
  // editor: also the control's listener; may be null.
  CInfo(const CRect& size, CExtendedListener* editor);

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CInfo(*this); }
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

 private:
  CExtendedListener* editor;
};
