// A key as the kit's views see it: the character (0 for a key without one),
// the kit's code for a key without a character (VirtualKey, 0 for none) and
// the modifier bits (VirtualKeyModifier). The kit's windows make one from
// their native key events; the editor binding (AEffGUIEditor) makes one from
// the key a host hands over, whose codes are the same numbers.
#pragma once

#include <cstdint>

#include "platform/gui/core/VirtualKey.h"

struct KeyEvent {
  int32_t character;
  unsigned char virt;
  unsigned char modifier;
};
