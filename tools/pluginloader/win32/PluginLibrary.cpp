/*
 * Loads plug-in libraries on Windows. The UTF-8 path is converted to UTF-16, its slashes become
 * backslashes, and it is made absolute before LoadLibraryExW. Failures are reported with the
 * system's error text converted back to UTF-8.
 */
#include <windows.h>

#include <string>

#include "platform/os/UtfConversion.h"
#include "tools/pluginloader/PluginLibrary.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the wide-character calls take UTF-16");

namespace {

std::u16string widen(const std::string& text) {
  // A UTF-8 text never has fewer bytes than its UTF-16 form has units.
  std::u16string wide(text.size() + 1, u'\0');
  const TextConversion converted = utf8ToUtf16(text.c_str(), &wide[0], wide.size());
  // Trims the string to the units actually written, dropping the spare room and the terminator.
  wide.resize(converted.length);
  return wide;
}

std::string narrow(const char16_t* text) {
  // A UTF-16 unit becomes at most three UTF-8 bytes (a surrogate pair's two units become four), so
  // three per unit plus a terminator is always enough: 10 units get 31 bytes.
  std::string utf8(utf16Length(text) * 3 + 1, '\0');
  const TextConversion converted = utf16ToUtf8(text, &utf8[0], utf8.size());
  utf8.resize(converted.length);
  return utf8;
}

std::string lastErrorText() {
  const DWORD code = GetLastError();
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  // The numeric code is always reported; the system's text is added only when FormatMessageW found
  // one.
  std::string text = "error " + std::to_string(code);
  if (length > 0 && message) {
    std::string reason = narrow(reinterpret_cast<const char16_t*>(message));
    // System messages end in a line break, which is trimmed so the reason closes neatly inside the
    // parentheses.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) {
      reason.pop_back();
    }
    text += " (" + reason + ")";
  }
  if (message) LocalFree(message);
  return text;
}

}  // namespace

void* PluginLibrary::openLibrary(const std::string& path) {
  // No "insert disk" or "entry point not found" dialogs: failures come back
  // as errors.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  std::u16string wide = widen(path);
  for (char16_t& c : wide) {
    if (c == u'/') c = u'\\';
  }
  // LOAD_WITH_ALTERED_SEARCH_PATH needs a full path.
  wchar_t full[4096];
  const DWORD fullLength = GetFullPathNameW(reinterpret_cast<LPCWSTR>(wide.c_str()), 4096, full, nullptr);
  // A result of 4096 or more is the buffer size needed, not a path, so in that case (and on
  // failure) the path is kept as given.
  if (fullLength > 0 && fullLength < 4096) wide.assign(reinterpret_cast<const char16_t*>(full), fullLength);
  // Libraries that the plug-in itself needs are searched for beside it.
  HMODULE module = LoadLibraryExW(reinterpret_cast<LPCWSTR>(wide.c_str()), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) throw PluginLoadError("cannot load '" + path + "': " + lastErrorText());
  return module;
}

void PluginLibrary::closeLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

void* PluginLibrary::symbol(const char* name) const {
  if (!handle_ || !name) return nullptr;
  // GetProcAddress takes a narrow name and returns null when the export is missing.
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}
