/*
 * Keeps an eight-bit solo mask, one bit per button, and paints each soloed button's lit picture
 * over the grey strip only during the lit half of the blink. A click toggles one bit or clears the
 * mask and passes it to the editor. setValue replaces the mask from the parameter, and blinkTick
 * flips the blink phase once a period has passed.
 */
#include "editor/controls/CSoloist.h"

#include <cstring>

#include "editor/controls/CExtendedListener.h"
#include "effect/model/ParameterSteps.h"
#include "platform/gui/core/CBitmap.h"

namespace {

// Each of the 256 masks of eight bits is one step of the parameter.
constexpr int32_t kSoloSteps = 256;
// A press with the right button, any modifier or as a double click clears all.
constexpr int32_t kClearAllBits = kRButton | kShift | kControl | kAlt | kApple | kDoubleClick;

}  // namespace

CSoloist::CSoloist(const CRect& size, CExtendedListener* editor, CBitmap* strip)
    : CControl(size, nullptr, 0, strip), editor(editor) {
  for (int32_t i = 0; i < kButtons; ++i) {
    const CCoord left = size.left + kButtonX[i];
    buttons[i] = CRect(left, size.top, left + kButtonSize, size.top + kButtonSize);
  }
}

bool CSoloist::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CSoloist") == 0) || CControl::isTypeOf(className);
}

// Out-of-range indices are clamped: -1 gives button 0, and 9 gives button 7.
const CRect& CSoloist::getButtonRect(int32_t i) const { return buttons[i < 0 ? 0 : i >= kButtons ? kButtons - 1 : i]; }

void CSoloist::setValue(float v) {
  mask = valueToIndex(v, kSoloSteps);
  setDirty();
}

void CSoloist::draw(CDrawContext* context) {
  if (background == nullptr) return;
  background->draw(context, size, CPoint(0, 0), 1.0f);
  // Lit pictures come from the lower frame at the button's own x, kButtonSize pixels down. Nothing
  // is lit while the mask is empty or the blink is in its grey half.
  if (mask != 0 && blinkOn != 0) {
    for (int32_t i = 0; i < kButtons; ++i) {
      if ((mask & (1 << i)) != 0) background->draw(context, buttons[i], CPoint(kButtonX[i], kButtonSize), 1.0f);
    }
  }
  setDirty(false);
}

CMouseEventResult CSoloist::onMouseDown(CPoint& where, const CButtonState& pressed) {
  if ((pressed & (kLButton | kRButton)) == 0) return kMouseEventNotHandled;
  // The clear test comes before the hit test, so a right click clears the mask even when it lands
  // off every button.
  if ((pressed & kClearAllBits) != 0) {
    mask = 0;
    if (editor != nullptr) editor->setSoloMask(0);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  for (int32_t i = 0; i < kButtons; ++i) {
    const CRect& r = buttons[i];
    if (where.x >= r.left && where.x <= r.right && where.y >= r.top && where.y <= r.bottom) {
      // For example, mask 0b101 with a click on button 1 becomes 0b111. The editor may keep fewer
      // bits and send the result back through setValue.
      mask ^= 1 << i;
      if (editor != nullptr) editor->setSoloMask(mask);
      break;
    }
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CSoloist::blinkTick(int32_t now) {
  // The unsigned difference survives wraparound: with lastBlink -300 and now 200, it reads 500, so
  // the phase flips.
  if (static_cast<uint32_t>(now) - static_cast<uint32_t>(lastBlink) < kBlinkPeriod) return;
  lastBlink = now;
  blinkOn ^= 1;
  setDirty();
}
