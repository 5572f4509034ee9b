// Per-user settings store with the calls and answers of the Win32 registry.
//
// Windows builds use the registry itself under HKEY_CURRENT_USER. Linux builds
// keep every key as a folder inside $XDG_CONFIG_HOME/brantel-zefra/registry
// (see RegistryKeyPath.h) and its values in one file in that folder (see
// posix/RegistryStoreFile.h). Both answer Win32 error codes and keep the three
// value types the settings use, with their byte sizes exactly as stored.
//
// Key paths are relative to HKEY_CURRENT_USER and use backslashes, for example
// u"SOFTWARE\\Brantel-sonics\\BrantelzefraVanta". A path with an empty, "."
// or ".." component, a leading or trailing backslash or a '/' is refused with
// kRegBadKey on both platforms, so no key path can reach outside the store.
// Key and value names compare without regard to ASCII case, as in Win32.
//
// Values that exist but cannot be read answer kRegAccessDenied, so they read
// as absent: on Windows a key we may not query, on Linux a store file without
// permission, with an I/O error or not a regular file. On Linux every write
// to such a key is refused too, since a write replaces the whole file; on
// Windows a write touches only its own value.
#pragma once

#include <cstdint>

using RegResult = int32_t;

constexpr RegResult kRegOk = 0;                  // ERROR_SUCCESS
constexpr RegResult kRegNotFound = 2;            // ERROR_FILE_NOT_FOUND: no such key or value
constexpr RegResult kRegPathNotFound = 3;        // ERROR_PATH_NOT_FOUND: no place for the store
constexpr RegResult kRegAccessDenied = 5;        // ERROR_ACCESS_DENIED: key not opened for that, or
                                                 // its values may not be read (see above)
constexpr RegResult kRegInvalidHandle = 6;       // ERROR_INVALID_HANDLE
constexpr RegResult kRegOutOfMemory = 14;        // ERROR_OUTOFMEMORY
constexpr RegResult kRegInvalidParameter = 87;   // ERROR_INVALID_PARAMETER
constexpr RegResult kRegMoreData = 234;          // ERROR_MORE_DATA: the buffer is too small
constexpr RegResult kRegBadKey = 1010;           // ERROR_BADKEY: refused key path
constexpr RegResult kRegCantWrite = 1013;        // ERROR_CANTWRITE

// Value types (the Win32 numbers).
constexpr uint32_t kRegSz = 1;      // UTF-16 text, its terminator counted in the size
constexpr uint32_t kRegBinary = 3;  // bytes
constexpr uint32_t kRegDword = 4;   // 32-bit word, 4 bytes, little-endian

// Access rights (the Win32 numbers).
constexpr uint32_t kRegQueryValue = 0x0001;  // KEY_QUERY_VALUE
constexpr uint32_t kRegSetValue = 0x0002;    // KEY_SET_VALUE
constexpr uint32_t kRegRead = 0x20019;       // KEY_READ
constexpr uint32_t kRegWrite = 0x20006;      // KEY_WRITE

// Limits of the store, the Win32 ones where Win32 has them.
constexpr uint32_t kRegMaxKeyNameLength = 255;      // code units per key path component
constexpr uint32_t kRegMaxValueNameLength = 16383;  // code units
constexpr uint32_t kRegMaxValueSize = 1u << 20;     // bytes per value

struct RegKeyObject;
using RegKey = RegKeyObject*;

// Open an existing key (RegOpenKeyExW). *key is null unless kRegOk.
RegResult regOpenKey(const char16_t* path, uint32_t access, RegKey* key);

// Open a key, creating it and any missing parent as a non-volatile key
// (RegCreateKeyExW). *key is null unless kRegOk.
RegResult regCreateKey(const char16_t* path, uint32_t access, RegKey* key);

// Read a value (RegQueryValueExW). A null or empty name is the key's default
// value. On entry *size is the capacity of data in bytes; on return it is the
// value's size. With data null only type and size are answered. When the
// value is larger than the buffer the answer is kRegMoreData with the needed
// size and the buffer's contents are unspecified. data without size is
// kRegInvalidParameter.
RegResult regQueryValue(RegKey key, const char16_t* name, uint32_t* type, void* data, uint32_t* size);

// Create or replace a value (RegSetValueExW). The bytes are stored as given:
// a kRegSz value's size should count its terminator.
RegResult regSetValue(RegKey key, const char16_t* name, uint32_t type, const void* data, uint32_t size);

// Remove a value (RegDeleteValueW); kRegNotFound when it is not there.
RegResult regDeleteValue(RegKey key, const char16_t* name);

// Close a key (RegCloseKey). A null key is kRegInvalidHandle.
RegResult regCloseKey(RegKey key);

// Store a zero-terminated text as kRegSz of 2 * (length + 1) bytes.
RegResult regSetString(RegKey key, const char16_t* name, const char16_t* text);

// Read a text into a buffer of `capacity` units, always zero-terminated. A
// value that does not fit together with a terminator is refused with
// kRegMoreData and leaves the buffer empty; so does a missing value (with its
// own code). The value's type is not examined, as the settings readers do.
RegResult regQueryString(RegKey key, const char16_t* name, char16_t* text, uint32_t capacity);
