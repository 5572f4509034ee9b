// A numeric peak readout beside the header: the peak level of one channel set
// since the last reset, in dB with one decimal (" -oo " at -100 dB and below),
// printed light on grey, or light on red above 0 dB, right-aligned at the
// meter's right edge. A left click resets both peaks. The editor's idle marks
// the meters dirty at every tick, so they redraw about every 25 ms; the levels
// themselves live in the effect.
#pragma once

#include <cstdint>

#include "editor/text/CTextPrinter2Color.h"
#include "platform/gui/core/CControl.h"

class CExtendedListener;

class CMeter : public CControl, public CTextPrinter2Color {
 public:
  // Levels below this count as this (-120 dB).
  static constexpr float kFloorLevel = 1e-6f;
  // The text row and the right edges of the first and second meter in the
  // frame.
  static constexpr CCoord kTextBottom = 173;
  static constexpr CCoord kFirstRightEdge = 82;
  static constexpr CCoord kSecondRightEdge = 542;

  // editor: asked for the levels; may be null (then " -oo "). font: strip
  // 154; secondFont: strip 160. channel: 0 the first channel set, 1 the
  // second. background: the editor's background, held but not drawn.
  CMeter(const CRect& size, CExtendedListener* editor, CBitmap* font, CBitmap* secondFont, int32_t channel,
         CBitmap* background);

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CMeter(*this); }
  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

  int32_t getChannel() const { return channel; }

  // The readout of a level (a peak magnitude): " -oo " at -100 dB and below,
  // else the dB with sign and one decimal; above 0 dB answers true (red).
  // text: at least 16 bytes.
  static bool levelText(float level, char* text);

 private:
  CExtendedListener* editor;
  int32_t channel;
};
