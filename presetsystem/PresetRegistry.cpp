/*
 * Wraps the platform's settings-store calls for the preset system. Each function opens the
 * edition's key through OpenKey, does one read or write, and closes the key again when it returns.
 * Texts are held in the store as UTF-16 and converted here to and from the editor's UTF-8 buffers,
 * while blobs are stored and read as raw bytes.
 */
#include "presetsystem/PresetRegistry.h"

#include "platform/os/Registry.h"
#include "platform/os/UtfConversion.h"
#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetFile.h"

const char16_t kRegDefaultPreset[] = u"DefaultPreset";
const char16_t kRegDefaultBank[] = u"DefaultBank";
const char16_t kRegMemoA[] = u"MemoA";
const char16_t kRegMemoB[] = u"MemoB";
const char16_t kRegCurrDir[] = u"CurrDir";
const char16_t kRegCurrBank[] = u"CurrBank";
const char16_t kRegCurrPreset[] = u"CurrPreset";
const char16_t kRegKeyboardFocus[] = u"KeyboardFocus";
const char16_t kRegManualPath[] = u"ManualPath";

namespace {

// A key opened for the life of the object.
class OpenKey {
 public:
  OpenKey(const std::u16string& path, uint32_t access, bool create) {
    // Writers create the key when it is missing and readers only open it; a failed call leaves
    // key_ null, which operator bool reports and the destructor skips.
    const RegResult r = create ? regCreateKey(path.c_str(), access, &key_) : regOpenKey(path.c_str(), access, &key_);
    if (r != kRegOk) key_ = nullptr;
  }
  ~OpenKey() {
    if (key_ != nullptr) regCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

  explicit operator bool() const { return key_ != nullptr; }
  RegKey get() const { return key_; }

 private:
  RegKey key_ = nullptr;
};

// A UTF-16 text value into a buffer of `capacity` units; empty, and false,
// when missing, unreadable or too long.
bool readText16(const std::u16string& key, const char16_t* name, char16_t* text, uint32_t capacity) {
  // The text is emptied first, so a missing key or value leaves it empty.
  text[0] = 0;
  OpenKey k(key, kRegQueryValue, false);
  return k && regQueryString(k.get(), name, text, capacity) == kRegOk;
}

}  // namespace

std::u16string presetRegistryKey(const char16_t* editionSubkey) {
  return std::u16string(u"SOFTWARE\\Brantel-sonics\\") + editionSubkey;
}

bool storeRegistryBlob(const std::u16string& key, const char16_t* name, const std::vector<uint8_t>& blob) {
  OpenKey k(key, kRegWrite, true);
  if (!k) return false;
  return regSetValue(k.get(), name, kRegBinary, blob.data(), static_cast<uint32_t>(blob.size())) == kRegOk;
}

void deleteRegistryValue(const std::u16string& key, const char16_t* name) {
  OpenKey k(key, kRegSetValue, false);
  if (k) regDeleteValue(k.get(), name);
}

bool readRegistryBlob(const std::u16string& key, const char16_t* name, std::vector<uint8_t>& bytes) {
  bytes.clear();
  OpenKey k(key, kRegQueryValue, false);
  if (!k) return false;
  uint32_t size = 0;
  // The first query asks only for the size; a value too short to hold a blob's kind and ID is
  // refused before anything is allocated.
  if (regQueryValue(k.get(), name, nullptr, nullptr, &size) != kRegOk || size < kBlobIdKindSize) return false;
  bytes.assign(size, 0);
  uint32_t read = size;
  // A value that changed size in between is not taken.
  if (regQueryValue(k.get(), name, nullptr, bytes.data(), &read) != kRegOk || read != size) {
    bytes.clear();
    return false;
  }
  return true;
}

bool storeRegistryTexts(const std::u16string& key, const RegistryText* texts, size_t count) {
  OpenKey k(key, kRegWrite, true);
  if (!k) return false;
  bool stored = true;
  for (size_t i = 0; i < count; ++i) {
    char16_t text[kPathBufferSize];
    // Up to 256 UTF-8 bytes never need more than 256 UTF-16 units.
    const TextConversion c = utf8ToUtf16(texts[i].text, text, kPathBufferSize);
    // A text that does not convert is stored empty rather than cut.
    if (!c.complete) text[0] = 0;
    // Every text is attempted even after one fails, and stored turns false if any of them failed.
    stored = regSetString(k.get(), texts[i].name, text) == kRegOk && stored;
  }
  return stored;
}

bool readRegistryText(const std::u16string& key, const char16_t* name, char* out, size_t capacity) {
  if (capacity == 0) return false;
  char16_t text[kPathBufferSize];
  const bool read = readText16(key, name, text, kPathBufferSize);
  // After a failed read text is empty, so out also comes back empty.
  const TextConversion c = utf16ToUtf8(text, out, capacity);
  if (!c.complete) out[0] = 0;
  return read && c.complete;
}

void writeKeyboardFocus(const std::u16string& key, bool on) {
  OpenKey k(key, kRegWrite, true);
  if (!k) return;
  const uint32_t value = on ? 1 : 0;
  regSetValue(k.get(), kRegKeyboardFocus, kRegDword, &value, sizeof value);
}

bool readKeyboardFocus(const std::u16string& key) {
  OpenKey k(key, kRegQueryValue, false);
  if (!k) return false;
  uint32_t value = 0;
  uint32_t size = sizeof value;
  if (regQueryValue(k.get(), kRegKeyboardFocus, nullptr, &value, &size) != kRegOk) return false;
  // Any nonzero stored value means on.
  return value != 0;
}

void readManualPath(const std::u16string& key, char16_t* path) {
  // The capacity leaves room for kManualPathLength characters and the terminator.
  readText16(key, kRegManualPath, path, kManualPathLength + 1);
}
