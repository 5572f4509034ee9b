// The wheel step the knobs, the header's output field and the jog share: each
// wheel event adds distance * 0.01 to the normalised value, or distance *
// 0.001 while Shift is held, in single precision; the caller then clamps the
// value into its range. The kit's own wheel increment plays no part here.
#pragma once

#include "platform/gui/core/CButtonState.h"

constexpr float kWheelStep = 0.01f;
constexpr float kFineWheelStep = 0.001f;

inline float wheelStep(float value, float distance, const CButtonState& buttons) {
  // Through memory, so that the sum is rounded to single precision also where
  // the compiler keeps wider intermediates (x87).
  volatile float step = distance * ((buttons & kShift) != 0 ? kFineWheelStep : kWheelStep);
  volatile float sum = value + step;
  return sum;
}
