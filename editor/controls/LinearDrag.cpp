/*
 * Tracks a drag from its press point: the value is entry plus the pixel delta times factor (range
 * / span). A change of buttons rebases entry so the value at the current delta stays the same
 * under the new factor.
 */
#include "editor/controls/LinearDrag.h"

namespace {

// Rounds to single precision also where the compiler keeps wider
// intermediates (x87 in the 32-bit builds), so every build drags alike.
float toFloat(float x) {
  volatile float v = x;
  return v;
}

}  // namespace

float LinearDrag::spanFor(const CButtonState& state) const { return (state & kShift) != 0 ? shiftSpan : normalSpan; }

void LinearDrag::start(const CPoint& where, float value, const CButtonState& state, float normal, float shift,
                       float fullRange) {
  first = where;
  last = where;
  entry = value;
  // Non-positive spans fall back, normal to 1 and Shift to normal, so range / span never divides
  // by zero or flips sign.
  normalSpan = normal > 0.0f ? normal : 1.0f;
  shiftSpan = shift > 0.0f ? shift : normalSpan;
  range = fullRange;
  span = spanFor(state);
  factor = toFloat(range / span);
  buttons = state;
}

bool LinearDrag::move(const CPoint& where, const CButtonState& state, float* value) {
  if (where == last) return false;
  last = where;
  // Moving 10 up and 5 right gives delta 15; moving up and left by the same amount cancels out.
  const double delta = (first.y - where.y) + (where.x - first.x);
  const float d = toFloat(static_cast<float>(delta));
  // The whole button state is compared, so any button or modifier change rebases the drag, even
  // though only Shift changes the span.
  if (static_cast<int32_t>(state) != buttons) {
    span = spanFor(state);
    const float newFactor = toFloat(range / span);
    // For example, at d = 50 with entry 0.2, a factor going from 0.01 to 0.001 makes entry 0.2 +
    // 0.009 * 50 = 0.65. The value stays 0.65 + 50 * 0.001 = 0.7, the same as 0.2 + 50 * 0.01.
    entry = toFloat(entry + toFloat(toFloat(factor - newFactor) * d));
    factor = newFactor;
    buttons = state;
  }
  if (value != nullptr) *value = toFloat(toFloat(d * factor) + entry);
  return true;
}
