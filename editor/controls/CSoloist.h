// The row of eight band solo buttons under the band controls. A click on a
// band's number toggles that band in the solo mask and hands the mask to the
// editor, which keeps only bands that are on and mirrors the accepted mask
// back through setValue; a right click, a click with any modifier or a double
// click clears the whole mask. Soloed numbers blink: lit for 500 ms, grey for
// 500 ms, driven by the editor's idle through blinkTick.
//
// The strip has two frames of 21 pixels: all numbers grey above, all lit below.
#pragma once

#include <cstdint>

#include "platform/gui/core/CControl.h"

class CExtendedListener;

class CSoloist : public CControl {
 public:
  static constexpr int32_t kButtons = 8;
  static constexpr CCoord kButtonSize = 21;
  // Left edge of each button from the control's left edge.
  static constexpr CCoord kButtonX[kButtons] = {8, 78, 147, 215, 285, 355, 423, 493};
  static constexpr uint32_t kBlinkPeriod = 500;

  // editor: told the new mask; may be null. strip: the two-frame solo row.
  CSoloist(const CRect& size, CExtendedListener* editor, CBitmap* strip);

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CSoloist(*this); }
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  // The Solo parameter's value: the mask is its step of 256; the value itself
  // is not kept.
  void setValue(float value) override;

  // The editor's idle, while some band is soloed; now in milliseconds.
  void blinkTick(int32_t now);

  int32_t getMask() const { return mask; }
  int32_t getBlinkOn() const { return blinkOn; }
  // Button i's rectangle in frame coordinates (right and bottom edges are part
  // of the button for clicks).
  const CRect& getButtonRect(int32_t i) const;

 private:
  CExtendedListener* editor;
  int32_t mask = 0;
  CRect buttons[kButtons];
  int32_t blinkOn = 0;
  int32_t lastBlink = 0;
};
