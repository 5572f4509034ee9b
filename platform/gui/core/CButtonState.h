// The mouse buttons and keyboard modifiers of an event, as bits.
#pragma once

#include <cstdint>

// Bits that combine in one int32_t. kDoubleClick lies outside both the button mask and the
// modifier mask, so only the raw value or isDoubleClick shows it.
enum CButton : int32_t {
  kLButton = 0x2,
  kMButton = 0x4,
  kRButton = 0x8,
  kShift = 0x10,
  kControl = 0x20,
  kAlt = 0x40,
  kApple = 0x80,
  kDoubleClick = 0x400,
};

class CButtonState {
 public:
  CButtonState(int32_t bits = 0) : state(bits) {}

  // Only the three mouse-button bits survive. For example, kLButton | kShift | kDoubleClick gives
  // kLButton here and kShift from getModifierState.
  int32_t getButtonState() const { return state & (kLButton | kMButton | kRButton); }
  int32_t getModifierState() const { return state & (kShift | kControl | kAlt | kApple); }
  bool isLeftButton() const { return (state & kLButton) != 0; }
  bool isRightButton() const { return (state & kRButton) != 0; }
  bool isDoubleClick() const { return (state & kDoubleClick) != 0; }

  // The implicit conversion gives every bit, double-click included, so callers can mask with any
  // CButton value.
  operator int32_t() const { return state; }
  CButtonState& operator|=(int32_t bits) {
    state |= bits;
    return *this;
  }
  int32_t operator&(int32_t bits) const { return state & bits; }

 private:
  int32_t state;
};
