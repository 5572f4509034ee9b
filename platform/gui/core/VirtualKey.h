// The kit's key codes (KeyEvent's `virt` for keys without a character, and
// its `modifier` bits): what the kit's windows produce from native key events,
// so text fields see one set of codes whatever the presentation. They are the
// numbers of the VST key table that effEditKeyDown/effEditKeyUp carry, so a
// host's key reaches the views unchanged.
#pragma once

enum VirtualKey : unsigned char {
  VKEY_BACK = 1,
  VKEY_TAB = 2,
  VKEY_CLEAR = 3,
  VKEY_RETURN = 4,
  VKEY_PAUSE = 5,
  VKEY_ESCAPE = 6,
  VKEY_SPACE = 7,
  VKEY_NEXT = 8,
  VKEY_END = 9,
  VKEY_HOME = 10,
  VKEY_LEFT = 11,
  VKEY_UP = 12,
  VKEY_RIGHT = 13,
  VKEY_DOWN = 14,
  VKEY_PAGEUP = 15,
  VKEY_PAGEDOWN = 16,
  VKEY_SELECT = 17,
  VKEY_PRINT = 18,
  VKEY_ENTER = 19,
  VKEY_SNAPSHOT = 20,
  VKEY_INSERT = 21,
  VKEY_DELETE = 22,
  VKEY_HELP = 23,
  VKEY_NUMPAD0 = 24,  // ... VKEY_NUMPAD0 + 9
  VKEY_MULTIPLY = 34,
  VKEY_ADD = 35,
  VKEY_SEPARATOR = 36,
  VKEY_SUBTRACT = 37,
  VKEY_DECIMAL = 38,
  VKEY_DIVIDE = 39,
  VKEY_F1 = 40,  // ... VKEY_F1 + 11 for F12
  VKEY_NUMLOCK = 52,
  VKEY_SCROLL = 53,
  VKEY_SHIFT = 54,
  VKEY_CONTROL = 55,
  VKEY_ALT = 56,
  VKEY_EQUALS = 57,
};

// KeyEvent::modifier bits.
enum VirtualKeyModifier : unsigned char {
  MODIFIER_SHIFT = 1 << 0,
  MODIFIER_ALTERNATE = 1 << 1,
  MODIFIER_COMMAND = 1 << 2,  // the Apple command key
  MODIFIER_CONTROL = 1 << 3,
};
