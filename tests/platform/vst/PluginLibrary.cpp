/*
 * Wraps the platform's loader. On Windows the UTF-8 path is widened for LoadLibraryW; elsewhere
 * dlopen loads it. A failed load leaves the handle null and the reason in message. symbol then
 * answers null, and the destructor frees only a library that was loaded.
 */
#include "tests/platform/vst/PluginLibrary.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#if defined(_WIN32)

PluginLibrary::PluginLibrary(const std::string& path) : handle(nullptr) {
  // Each UTF-8 byte yields at most one UTF-16 unit, so size+1 is enough. With length -1 the count
  // n includes the zero, so "ab" gives n=3 and keeps 2; a failure (n=0) leaves the string empty.
  std::wstring wide(path.size() + 1, L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
  wide.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);
  handle = reinterpret_cast<void*>(LoadLibraryW(wide.c_str()));
  if (handle == nullptr) {
    message = "LoadLibraryW failed with error " + std::to_string(GetLastError());
  }
}

PluginLibrary::~PluginLibrary() {
  if (handle != nullptr) {
    FreeLibrary(static_cast<HMODULE>(handle));
  }
}

void* PluginLibrary::symbol(const char* name) const {
  if (handle == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

std::string testEffectPath() {
  wchar_t module[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring dir(module, n);
  // The directory is kept up to and including the last separator. With no separator, npos+1 is 0
  // and the directory is empty.
  dir = dir.substr(0, dir.find_last_of(L"\\/") + 1);
  // Each UTF-16 unit needs at most 3 UTF-8 bytes, so 4 per unit suffices. The explicit input
  // length means the answered count holds no zero.
  std::string path(dir.size() * 4 + 1, '\0');
  const int length = WideCharToMultiByte(CP_UTF8, 0, dir.c_str(), static_cast<int>(dir.size()), &path[0],
                                         static_cast<int>(path.size()), nullptr, nullptr);
  path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return path + ZEFRA_TEST_EFFECT_FILE_NAME;
}

#else

// RTLD_NOW makes unresolved symbols fail at load rather than at first call. RTLD_LOCAL keeps the
// library's symbols out of the global namespace.
PluginLibrary::PluginLibrary(const std::string& path) : handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (handle == nullptr) {
    const char* text = dlerror();
    message = text != nullptr ? text : "dlopen failed";
  }
}

PluginLibrary::~PluginLibrary() {
  if (handle != nullptr) {
    dlclose(handle);
  }
}

void* PluginLibrary::symbol(const char* name) const { return handle != nullptr ? dlsym(handle, name) : nullptr; }

std::string testEffectPath() { return ZEFRA_TEST_EFFECT_PATH; }

#endif
