/*
 * Shows one channel set's peak: draw fetches both peaks from the editor, keeps the one for its
 * channel, turns it into text with levelText, fills the cell grey or red by its answer and prints
 * the text right-aligned; a left press resets the editor's peaks and marks the meter dirty for the
 * next draw.
 */
#include "editor/controls/CMeter.h"

#include <cmath>
#include <cstring>

#include "editor/controls/CExtendedListener.h"
#include "editor/text/BitmapFont.h"
#include "editor/text/NumberText.h"
#include "platform/gui/core/CDrawContext.h"

namespace {

constexpr std::size_t kMeterTextCapacity = 16;
constexpr float kSilenceDb = -100.0f;

}  // namespace

CMeter::CMeter(const CRect& size, CExtendedListener* editor, CBitmap* font, CBitmap* secondFont, int32_t channel,
               CBitmap* background)
    : CControl(size, nullptr, 0, background), CTextPrinter2Color(font, secondFont), editor(editor), channel(channel) {}

bool CMeter::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CMeter") == 0) || CControl::isTypeOf(className);
}

bool CMeter::levelText(float level, char* text) {
  // Also catches a NaN level: it reads as silence.
  if (!(level >= kFloorLevel)) level = kFloorLevel;
  // A level of 1 gives 0 dB (grey), 2 gives about +6.0 dB (red), and the floor 1e-6 gives -120 dB,
  // which lands in the -oo branch.
  const float db = 20.0f * std::log10(level);
  if (db <= kSilenceDb) {
    // Six bytes: the five characters and the terminating zero.
    std::memcpy(text, " -oo ", 6);
    return false;
  }
  NumberText::formatFixed(text, kMeterTextCapacity, db, 1, true);
  return db > 0.0f;
}

void CMeter::draw(CDrawContext* context) {
  float first = 0.0f;
  float second = 0.0f;
  if (editor != nullptr) editor->getPeakLevels(&first, &second);
  char text[kMeterTextCapacity];
  const bool over = levelText(channel == 1 ? second : first, text);

  if (context != nullptr) {
    // The colours are restored so that later drawing sees the context unchanged.
    const CColor keptFrame = context->getFrameColor();
    const CColor keptFill = context->getFillColor();
    const CColor& cell = over ? bitmapfont::kRedCell : bitmapfont::kDarkCell;
    context->setFillColor(cell);
    context->setFrameColor(cell);
    context->drawRect(CRect(size.left, size.top + 1, size.right, size.bottom), kDrawFilledAndStroked);
    context->setFrameColor(keptFrame);
    context->setFillColor(keptFill);

    const CCoord rightEdge = channel == 1 ? kSecondRightEdge : kFirstRightEdge;
    const CCoord length = static_cast<CCoord>(std::strlen(text));
    // Right-aligned: the text starts its length in advances left of the edge, so its last
    // character ends at the edge.
    printText(context, CPoint(rightEdge - bitmapfont::kAdvance * length, kTextBottom), text, false, true, over);
  }
  setDirty(false);
}

CMouseEventResult CMeter::onMouseDown(CPoint&, const CButtonState& buttons) {
  if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
  if (editor != nullptr) editor->resetPeakLevels();
  setDirty();
  return kMouseEventHandled;
}
