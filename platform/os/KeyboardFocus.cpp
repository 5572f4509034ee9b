/*
 * An installed hook always takes precedence, in every build; only Windows falls back to SetFocus,
 * and elsewhere nothing happens without a hook.
 */
#include "platform/os/KeyboardFocus.h"

#include <atomic>

#include "platform/os/win32/Win32Api.h"

namespace {
std::atomic<KeyboardFocusHook> installedHook{nullptr};
}  // namespace

void setKeyboardFocusHook(KeyboardFocusHook hook) { installedHook.store(hook); }

void takeKeyboardFocus(void* window) {
  const KeyboardFocusHook hook = installedHook.load();
  if (hook != nullptr) {
    hook(window);
    return;
  }
#ifdef _WIN32
  SetFocus(static_cast<HWND>(window));
#endif
}
