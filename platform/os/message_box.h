// The message box of the user-manual button. Windows builds show MessageBoxW;
// Linux builds call a hook that the editor kit installs, and without one show
// nothing and answer as if OK was pressed. A hook installed in a Windows build
// is called instead of MessageBoxW (for tests).
#pragma once

#include <cstdint>

constexpr uint32_t kMessageBoxOk = 0x0;  // MB_OK
constexpr int kMessageBoxIdOk = 1;       // IDOK

// Answers the button pressed (IDOK, ...).
using MessageBoxHook = int (*)(void* window, const char16_t* text, const char16_t* caption, uint32_t type);

// Install a hook; null restores the default.
void setMessageBoxHook(MessageBoxHook hook);

// window: the owner (a HWND on Windows), may be null; text and caption are
// zero-terminated UTF-16; type is the MB_ style. Answers the button pressed.
int showMessageBox(void* window, const char16_t* text, const char16_t* caption, uint32_t type);
