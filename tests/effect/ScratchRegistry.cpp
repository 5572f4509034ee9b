/*
 * Gives each test a fresh settings store. The constructor saves any XDG_CONFIG_HOME and then calls
 * remove(), which on Windows deletes the key and elsewhere points XDG_CONFIG_HOME at a new
 * temporary folder. clear() and setDword() then create the key through the platform registry
 * layer. The destructor deletes the key on Windows; elsewhere it restores or unsets the variable
 * and deletes every folder made.
 */
#include "tests/effect/ScratchRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/os/Registry.h"

#if defined(_WIN32)
#include <windows.h>
#endif

ScratchRegistry::ScratchRegistry(const char16_t* keyPath) : key(keyPath) {
#if !defined(_WIN32)
  if (const char* home = std::getenv("XDG_CONFIG_HOME")) {
    previousConfigHome = home;
    hadConfigHome = true;
  }
#endif
  remove();
}

ScratchRegistry::~ScratchRegistry() {
#if defined(_WIN32)
  RegDeleteKeyW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(key.c_str()));
#else
  if (hadConfigHome) {
    setenv("XDG_CONFIG_HOME", previousConfigHome.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  for (const std::string& folder : folders) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
#endif
}

void ScratchRegistry::remove() {
#if defined(_WIN32)
  RegDeleteKeyW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(key.c_str()));
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "zefra-registry-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so the string's own buffer is passed; with no folder the
  // test cannot go on, so it aborts.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  folders.push_back(pattern);
  setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
#endif
}

void ScratchRegistry::clear() {
  remove();
  RegKey k = nullptr;
  if (regCreateKey(key.c_str(), kRegWrite, &k) == kRegOk) regCloseKey(k);
}

void ScratchRegistry::setDword(const char16_t* name, uint32_t value) {
  RegKey k = nullptr;
  if (regCreateKey(key.c_str(), kRegWrite, &k) != kRegOk) return;
  regSetValue(k, name, kRegDword, &value, 4);
  regCloseKey(k);
}
