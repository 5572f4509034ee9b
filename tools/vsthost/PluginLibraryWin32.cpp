/*
 * Loads a plug-in library on Windows and finds its entry point. Each failure becomes
 * HostError(kExitLoadFailure) with the system's message, and the destructor frees the module.
 */
#include <windows.h>

#include "FileIo.h"
#include "HostError.h"
#include "PluginLibrary.h"

namespace {

// GetLastError is read before anything else can change it. The text is "error N", plus the system
// message with trailing newlines and spaces trimmed when one is found.
std::string lastErrorText() {
  DWORD code = GetLastError();
  wchar_t* message = nullptr;
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text = "error " + std::to_string(code);
  if (length > 0 && message) {
    std::string reason = narrowToUtf8(message);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) {
      reason.pop_back();
    }
    text += " (" + reason + ")";
  }
  // FormatMessageW allocated the buffer, so LocalFree releases it.
  if (message) LocalFree(message);
  return text;
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) {
  // No "insert disk" or "entry point not found" dialogs: failures come back
  // as errors.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  std::wstring wide = widenUtf8(path);
  // Converts forward slashes to backslashes so that paths written with forward slashes still work.
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  // LOAD_WITH_ALTERED_SEARCH_PATH needs a full path.
  wchar_t full[4096];
  DWORD fullLength = GetFullPathNameW(wide.c_str(), 4096, full, nullptr);
  // When the full path fails or needs 4096 characters or more, the path is used as given.
  if (fullLength > 0 && fullLength < 4096) wide = full;
  // Libraries that the plug-in itself needs are searched for beside it.
  HMODULE module = LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) throw HostError(kExitLoadFailure, "cannot load '" + path + "': " + lastErrorText());
  handle_ = module;
  // VSTPluginMain is preferred; main is tried only when VSTPluginMain is missing.
  for (const char* name : {"VSTPluginMain", "main"}) {
    FARPROC symbol = GetProcAddress(module, name);
    if (symbol) {
      entry_ = reinterpret_cast<VstPluginMainProc>(reinterpret_cast<void*>(symbol));
      entryName_ = name;
      return;
    }
  }
  FreeLibrary(module);
  handle_ = nullptr;
  throw HostError(kExitLoadFailure, "'" + path + "' exports neither VSTPluginMain nor main");
}

PluginLibrary::~PluginLibrary() {
  if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}
