// Giving a window the keyboard focus. Windows builds call SetFocus on the
// window handle; Linux builds call a hook that the editor kit installs, and
// without one do nothing. A hook installed in a Windows build is called
// instead of SetFocus (for tests).
#pragma once

using KeyboardFocusHook = void (*)(void* window);

// Install a hook; null restores the default.
void setKeyboardFocusHook(KeyboardFocusHook hook);

// window: a HWND on Windows, the kit's own window on Linux; may be null.
void takeKeyboardFocus(void* window);
