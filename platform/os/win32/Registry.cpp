// The settings store of the Windows builds: the registry under
// HKEY_CURRENT_USER. Key paths get the same check as in the Linux builds, and
// values the same size limit, so both builds refuse the same requests.
#include "platform/os/win32/Win32Api.h"

#include <vector>

#include "platform/os/Registry.h"
#include "platform/os/RegistryKeyPath.h"
#include "platform/os/UtfConversion.h"

// wide() reinterprets char16_t text as LPCWSTR, which is only valid while both units have the same
// size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "the wide-character calls take UTF-16");

namespace {

LPCWSTR wide(const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); }
HKEY handleOf(RegKey key) { return reinterpret_cast<HKEY>(key); }

// splitKeyPath does the check; its components are thrown away, since only success or failure
// counts here.
bool isAcceptedPath(const char16_t* path) {
  std::vector<std::u16string> components;
  return splitKeyPath(path, components);
}

}  // namespace

RegResult regOpenKey(const char16_t* path, uint32_t access, RegKey* key) {
  // The out handle is cleared before any other check, so a refused or failed call never leaves a
  // stale handle behind.
  if (key == nullptr) return kRegInvalidParameter;
  *key = nullptr;
  if (!isAcceptedPath(path)) return kRegBadKey;
  HKEY opened = nullptr;
  // The Win32 error code comes back unchanged, cast to RegResult.
  const LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, wide(path), 0, access, &opened);
  if (result == ERROR_SUCCESS) *key = reinterpret_cast<RegKey>(opened);
  return static_cast<RegResult>(result);
}

RegResult regCreateKey(const char16_t* path, uint32_t access, RegKey* key) {
  if (key == nullptr) return kRegInvalidParameter;
  *key = nullptr;
  if (!isAcceptedPath(path)) return kRegBadKey;
  HKEY created = nullptr;
  // Opens the key if it exists and creates it otherwise; non-volatile keys survive a restart.
  const LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, wide(path), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                      nullptr, &created, nullptr);
  if (result == ERROR_SUCCESS) *key = reinterpret_cast<RegKey>(created);
  return static_cast<RegResult>(result);
}

RegResult regQueryValue(RegKey key, const char16_t* name, uint32_t* type, void* data, uint32_t* size) {
  if (key == nullptr) return kRegInvalidHandle;
  // Data without a size is refused, because the call has no length to bound its write.
  if (data != nullptr && size == nullptr) return kRegInvalidParameter;
  DWORD storedType = 0;
  // bytes carries the caller's buffer size in and the stored size out. On ERROR_MORE_DATA it holds
  // the size that is needed, so the caller can grow its buffer and ask again.
  DWORD bytes = size != nullptr ? *size : 0;
  const LONG result = RegQueryValueExW(handleOf(key), wide(name), nullptr, &storedType, static_cast<LPBYTE>(data),
                                       size != nullptr ? &bytes : nullptr);
  if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
    if (type != nullptr) *type = storedType;
    if (size != nullptr) *size = bytes;
  }
  return static_cast<RegResult>(result);
}

RegResult regSetValue(RegKey key, const char16_t* name, uint32_t type, const void* data, uint32_t size) {
  if (key == nullptr) return kRegInvalidHandle;
  // These are the same limits as the Linux store's. Null data is accepted only with size 0, which
  // stores an empty value.
  if (utf16Length(name) > kRegMaxValueNameLength || size > kRegMaxValueSize || (data == nullptr && size > 0)) {
    return kRegInvalidParameter;
  }
  return static_cast<RegResult>(
      RegSetValueExW(handleOf(key), wide(name), 0, type, static_cast<const BYTE*>(data), size));
}

RegResult regDeleteValue(RegKey key, const char16_t* name) {
  if (key == nullptr) return kRegInvalidHandle;
  // No key path check is made here, because the handle came from an accepted path.
  return static_cast<RegResult>(RegDeleteValueW(handleOf(key), wide(name)));
}

RegResult regCloseKey(RegKey key) {
  if (key == nullptr) return kRegInvalidHandle;
  return static_cast<RegResult>(RegCloseKey(handleOf(key)));
}
