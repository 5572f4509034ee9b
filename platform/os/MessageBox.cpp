/*
 * Holds two separately installed callbacks in atomics and chooses per call: the test hook first,
 * then MessageBoxW on Windows or the presenter elsewhere, otherwise answering OK without showing
 * anything.
 */
#include "platform/os/MessageBox.h"

#include <atomic>

#include "platform/os/win32/Win32Api.h"

namespace {
std::atomic<MessageBoxHook> installedHook{nullptr};
std::atomic<MessageBoxHook> installedPresenter{nullptr};
}  // namespace

void setMessageBoxHook(MessageBoxHook hook) { installedHook.store(hook); }

MessageBoxHook getMessageBoxHook() { return installedHook.load(); }

void setMessageBoxPresenter(MessageBoxHook presenter) { installedPresenter.store(presenter); }

int showMessageBox(void* window, const char16_t* text, const char16_t* caption, uint32_t type) {
  const MessageBoxHook hook = installedHook.load();
  if (hook != nullptr) return hook(window, text, caption, type);
#ifdef _WIN32
  return MessageBoxW(static_cast<HWND>(window), reinterpret_cast<LPCWSTR>(text), reinterpret_cast<LPCWSTR>(caption),
                     type);
#else
  // The presenter is loaded on each call, so installing or clearing it affects the next box.
  const MessageBoxHook presenter = installedPresenter.load();
  if (presenter != nullptr) return presenter(window, text, caption, type);
  return kMessageBoxIdOk;
#endif
}
