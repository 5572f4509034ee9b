// The look the kit's in-window dialogs share (the message box and the file
// browser): the shade over the window behind them, the panel with its edge,
// the title bar, the text and the buttons.
#pragma once

#include "platform/gui/core/CColor.h"
#include "platform/gui/core/CDrawContext.h"

namespace DialogPalette {

inline constexpr CColor kShade(0, 0, 0, 110);
inline constexpr CColor kPanelColor(236, 238, 240);
inline constexpr CColor kEdgeColor(60, 64, 70);
inline constexpr CColor kTitleColor(52, 60, 72);
inline constexpr CColor kTextColor(24, 24, 24);
inline constexpr CColor kLightText(255, 255, 255);
inline constexpr CColor kButtonColor(214, 218, 224);
inline constexpr CColor kButtonPressedColor(170, 178, 190);

// Shades the whole window, draws the panel with its one-pixel edge and the
// title bar across its top with the title in light text, `margin` in from the
// bar's left edge. Leaves the context's colours, its aliasing mode and line
// width 1 set.
inline void drawFrame(CDrawContext* context, const CRect& window, const CRect& panel, const CRect& titleBar,
                      const char* title, CCoord margin) {
  context->setDrawMode(kAliasing);
  context->setLineWidth(1);
  context->setFillColor(kShade);
  context->drawRect(window, kDrawFilled);
  context->setFillColor(kPanelColor);
  context->setFrameColor(kEdgeColor);
  context->drawRect(panel, kDrawFilledAndStroked);
  context->setFillColor(kTitleColor);
  context->drawRect(titleBar, kDrawFilled);
  context->setFontColor(kLightText);
  context->drawString(title, CRect(titleBar).inset(margin, 0), kLeftText);
}

}  // namespace DialogPalette
