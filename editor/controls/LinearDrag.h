// The linear drag the editor's knobs, the header's output field and the jog
// share: the value follows the pointer's distance from the press point, up and
// right both increasing it, at a span of pixels for the full range (a longer
// span while Shift is held). When the buttons or modifiers change during the
// drag, the drag rebases: the value does not jump, and the new span applies
// from the event that carries the change.
//
// Arithmetic: the pixel distance in double precision, factor, entry value and
// result in single precision.
#pragma once

#include "platform/gui/core/CButtonState.h"
#include "platform/gui/core/CPoint.h"

class LinearDrag {
 public:
  // Starts at the press: normalSpan and shiftSpan are the pixels for the full
  // range (maximum - minimum) without and with Shift.
  void start(const CPoint& where, float value, const CButtonState& buttons, float normalSpan, float shiftSpan,
             float range = 1.0f);
  // A move: false (and nothing changes) when the point equals the last one;
  // else the new value, not yet clamped into the control's range.
  bool move(const CPoint& where, const CButtonState& buttons, float* value);

  float getFactor() const { return factor; }
  float getEntry() const { return entry; }

 private:
  float spanFor(const CButtonState& buttons) const;

  CPoint first;
  CPoint last;
  float entry = 0.0f;
  float span = 1.0f;
  float factor = 1.0f;
  float range = 1.0f;
  float normalSpan = 1.0f;
  float shiftSpan = 1.0f;
  int32_t buttons = 0;
};
