/*
 * Measures, copies and appends zero-terminated texts without reading or writing past a given
 * capacity; copy and append answer whether the whole source fit, and append runs copy on the space
 * after the existing text.
 */
#include "platform/vst/VstStrings.h"

#include <cstring>

std::size_t vstStringLength(const char* text, std::size_t maxChars) {
  if (text == nullptr) {
    return 0;
  }
  std::size_t n = 0;
  while (n < maxChars && text[n] != '\0') {
    ++n;
  }
  return n;
}

bool vstStringCopy(char* dst, const char* src, std::size_t capacity) {
  if (dst == nullptr || capacity == 0) {
    // With no room to write, success means there was nothing to copy.
    return src == nullptr || src[0] == '\0';
  }
  // One character more than fits tells whether the text was cut.
  const std::size_t length = vstStringLength(src, capacity);
  // Capacity 4: "abc" keeps 3 and answers true; "abcd" measures 4, keeps 3 and answers false.
  const std::size_t kept = length < capacity ? length : capacity - 1;
  if (kept > 0) {
    std::memmove(dst, src, kept);
  }
  dst[kept] = '\0';
  return kept == length;
}

bool vstStringAppend(char* dst, const char* src, std::size_t capacity) {
  if (dst == nullptr || capacity == 0) {
    return src == nullptr || src[0] == '\0';
  }
  std::size_t used = vstStringLength(dst, capacity);
  if (used == capacity) {
    used = capacity - 1;
    dst[used] = '\0';
  }
  // used is at most capacity - 1 here, so the copy always has at least one byte for the
  // terminator.
  return vstStringCopy(dst + used, src, capacity - used);
}
