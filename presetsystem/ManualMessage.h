// What the user-manual button tells the user when the shell could not open
// the manual: the message box's text and caption for the shell's answer, or
// no text when the shell opened it (an answer above 32).
#pragma once

#include <cstdint>

struct ManualMessage {
  const char* text;  // null: nothing is shown
  const char* caption;
};

ManualMessage manualMessageFor(intptr_t shellAnswer);
