// The colours of the plug-in's art. Those the editor's code also draws with
// (text grey, red, the light cell of the font, the bands' colours) are taken
// over exactly so drawn and printed parts merge.
#pragma once

#include "platform/gui/core/CColor.h"

namespace palette {

// Fixed by the editor's code.
constexpr CColor kTextGrey{79, 79, 79};
constexpr CColor kRed{229, 53, 5};
constexpr CColor kLightCell{223, 247, 255};
constexpr CColor kGlyphShadow{209, 232, 240};
constexpr CColor kNameField{209, 227, 238};
constexpr CColor kNameText{36, 36, 32};
constexpr CColor kPopupGround{34, 33, 33};
constexpr CColor kBandColours[8] = {{54, 120, 179}, {206, 83, 4},  {191, 0, 0},    {49, 163, 157},
                                    {229, 188, 5},  {78, 173, 91}, {106, 110, 186}, {156, 81, 79}};

// Our own.
constexpr CColor kGround{196, 213, 223};        // the window
constexpr CColor kPanel{210, 226, 235};         // the band and side panels
constexpr CColor kPanelEdge{160, 180, 192};
constexpr CColor kPlotInside{236, 251, 255};    // inside the graph frame
constexpr CColor kPlotEdge{140, 162, 176};
constexpr CColor kGridLine{196, 222, 232};
constexpr CColor kZeroLine{150, 174, 188};
constexpr CColor kBar{172, 191, 203};           // the preset bar
constexpr CColor kBarEdge{140, 160, 172};
constexpr CColor kLabel{79, 79, 79};
constexpr CColor kDark{52, 56, 60};
constexpr CColor kKnobBody{70, 76, 82};
constexpr CColor kKnobRim{40, 44, 48};
constexpr CColor kKnobPointer{240, 250, 255};
constexpr CColor kScale{110, 124, 134};
constexpr CColor kButtonOff{226, 238, 244};
constexpr CColor kButtonEdge{96, 108, 116};
constexpr CColor kLit{54, 120, 179};            // a switched-on button
constexpr CColor kLitText{240, 250, 255};
constexpr CColor kOffSwitch{150, 156, 160};     // a switched-off band type
constexpr CColor kHover{244, 251, 255};
constexpr CColor kPressed{120, 140, 152};

}  // namespace palette
