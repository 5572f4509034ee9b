// The message box of the user-manual button. Windows builds show MessageBoxW;
// Linux builds call the presenter that the editor kit installs (its
// in-window box over the window named), and without one show nothing and
// answer as if OK was pressed. An installed hook comes before both, in every
// build (for tests).
#pragma once

#include <cstdint>

constexpr uint32_t kMessageBoxOk = 0x0;  // MB_OK
constexpr int kMessageBoxIdOk = 1;       // IDOK

// Answers the button pressed (IDOK, ...).
using MessageBoxHook = int (*)(void* window, const char16_t* text, const char16_t* caption, uint32_t type);

// Install a hook; null restores the default.
void setMessageBoxHook(MessageBoxHook hook);
// The hook installed; null when none.
MessageBoxHook getMessageBoxHook();

// The platform's own form where the system has none (Linux builds): the
// editor kit installs it when it makes a window. Null removes it. Windows
// builds never call it.
void setMessageBoxPresenter(MessageBoxHook presenter);

// window: the owner (a HWND on Windows, the kit's X11 window on Linux), may be
// null; text and caption are zero-terminated UTF-16; type is the MB_ style.
// Answers the button pressed.
int showMessageBox(void* window, const char16_t* text, const char16_t* caption, uint32_t type);
