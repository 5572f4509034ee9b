// A registry state for one test: on Linux a fresh settings store in its own
// temporary folder (XDG_CONFIG_HOME points there, removed afterwards), on
// Windows the edition's key itself, deleted and made again as asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ScratchRegistry {
 public:
  // key: the edition's key path below HKEY_CURRENT_USER.
  explicit ScratchRegistry(const char16_t* key);
  ~ScratchRegistry();
  ScratchRegistry(const ScratchRegistry&) = delete;
  ScratchRegistry& operator=(const ScratchRegistry&) = delete;

  // No key at all.
  void remove();
  // The key, without values.
  void clear();
  // A REG_DWORD value in the key (the key is created when missing).
  void setDword(const char16_t* name, uint32_t value);

 private:
  std::u16string key;
  std::vector<std::string> folders;
  std::string previousConfigHome;
  bool hadConfigHome = false;
};
