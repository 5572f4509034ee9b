/*
 * Finds the plug-in library to load. On Windows it takes the running program's folder and appends
 * the built file name; elsewhere it uses a path fixed at build time.
 */
#include "tests/platform/vst/TestEffectPath.h"

#if defined(_WIN32)
#include <windows.h>

std::string testEffectPath() {
  wchar_t module[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring dir(module, n);
  dir = dir.substr(0, dir.find_last_of(L"\\/") + 1);
  std::string path(dir.size() * 4 + 1, '\0');
  const int length = WideCharToMultiByte(CP_UTF8, 0, dir.c_str(), static_cast<int>(dir.size()), &path[0],
                                         static_cast<int>(path.size()), nullptr, nullptr);
  // If the conversion fails, the folder is empty and only the file name is returned.
  path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return path + ZEFRA_TEST_EFFECT_FILE_NAME;
}

#else

std::string testEffectPath() { return ZEFRA_TEST_EFFECT_PATH; }

#endif
