// Text values of the settings store, on top of the plain value calls.
#include "platform/os/Registry.h"
#include "platform/os/UtfConversion.h"

RegResult regSetString(RegKey key, const char16_t* name, const char16_t* text) {
  if (text == nullptr) return kRegInvalidParameter;
  const size_t length = utf16Length(text);
  if (length >= kRegMaxValueSize / sizeof(char16_t)) return kRegInvalidParameter;
  return regSetValue(key, name, kRegSz, text, static_cast<uint32_t>((length + 1) * sizeof(char16_t)));
}

RegResult regQueryString(RegKey key, const char16_t* name, char16_t* text, uint32_t capacity) {
  if (text == nullptr || capacity == 0 || capacity > kRegMaxValueSize / sizeof(char16_t)) {
    return kRegInvalidParameter;
  }
  text[0] = 0;
  uint32_t size = capacity * sizeof(char16_t);
  const RegResult result = regQueryValue(key, name, nullptr, text, &size);
  if (result != kRegOk) {
    text[0] = 0;
    return result;
  }
  // The text ends at its first terminator; without one it must leave room for
  // the terminator added here.
  const uint32_t units = size / sizeof(char16_t);
  uint32_t length = 0;
  while (length < units && text[length] != 0) ++length;
  if (length == capacity) {
    text[0] = 0;
    return kRegMoreData;
  }
  text[length] = 0;
  return kRegOk;
}
