#include "platform/os/win32/Win32Api.h"
#include <shellapi.h>

#include "platform/os/ShellOpen.h"

// Hands a document or URL to Windows to open with its associated program; ShellExecuteW's result,
// a status number, becomes the answer.
intptr_t shellOpenDocument(void* window, const char16_t* path) {
  const HINSTANCE result = ShellExecuteW(static_cast<HWND>(window), L"open", reinterpret_cast<LPCWSTR>(path),
                                         nullptr, nullptr, SW_SHOW);
  return reinterpret_cast<intptr_t>(result);
}
