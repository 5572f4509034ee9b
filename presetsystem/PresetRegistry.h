// The preset system's values in the per-user settings store, under
// "SOFTWARE\Brantel-sonics\" and the edition's subkey: preset and bank blobs
// (REG_BINARY), the last folder and file names (REG_SZ), the keyboard-focus
// switch (REG_DWORD) and the user manual's path (REG_SZ, only read).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Value names.
extern const char16_t kRegDefaultPreset[];
extern const char16_t kRegDefaultBank[];
extern const char16_t kRegMemoA[];
extern const char16_t kRegMemoB[];
extern const char16_t kRegCurrDir[];
extern const char16_t kRegCurrBank[];
extern const char16_t kRegCurrPreset[];
extern const char16_t kRegKeyboardFocus[];
extern const char16_t kRegManualPath[];

// The user manual's path: at most this many characters.
constexpr size_t kManualPathLength = 1024;

// The key of an edition, e.g. u"BrantelzefraVanta".
std::u16string presetRegistryKey(const char16_t* editionSubkey);

// Creates the key when needed and stores the blob as REG_BINARY of its length.
bool storeRegistryBlob(const std::u16string& key, const char16_t* name, const std::vector<uint8_t>& blob);

// Deletes the value when the key opens.
void deleteRegistryValue(const std::u16string& key, const char16_t* name);

// Reads a blob value. False, with bytes empty, when the key or value is
// missing or the value is shorter than a blob's 5-byte head.
bool readRegistryBlob(const std::u16string& key, const char16_t* name, std::vector<uint8_t>& bytes);

// Text values and the UTF-8 path buffers (kPathBufferSize bytes).
// Writing: the values in the order given, when the key can be created.
struct RegistryText {
  const char16_t* name;
  const char* text;
};
// True when every text was stored.
bool storeRegistryTexts(const std::u16string& key, const RegistryText* texts, size_t count);
// Reading: out gets the value as UTF-8, always terminated; empty, and the
// answer false, when the key or value is missing or cannot be read or the
// text does not fit (a path is never cut short).
bool readRegistryText(const std::u16string& key, const char16_t* name, char* out, size_t capacity);

// KeyboardFocus as a 32-bit 1 or 0; reading answers false when it is missing.
void writeKeyboardFocus(const std::u16string& key, bool on);
bool readKeyboardFocus(const std::u16string& key);

// ManualPath as UTF-16 into a buffer of kManualPathLength + 1 units, always
// terminated; empty when missing or longer than kManualPathLength.
void readManualPath(const std::u16string& key, char16_t* path);
