// Conversions between UTF-8 (the 8-bit text of the Linux builds and of the
// editor's buffers) and UTF-16 (the text of the settings store and of the
// Win32 wide-character calls). 16-bit text is char16_t everywhere: wchar_t is
// 32 bits wide on Linux.
#pragma once

#include <cstddef>

struct TextConversion {
  size_t length;  // code units written, without the terminator
  bool complete;  // false when the output buffer cut the text short
};

// Convert a zero-terminated text into a buffer of `capacity` units. Never
// writes past the buffer and always terminates it when capacity > 0; a text
// that does not fit is cut at a whole character (never inside a multi-unit
// sequence). Invalid input (malformed UTF-8, unpaired surrogates, code points
// beyond U+10FFFF) becomes U+FFFD, one per maximal invalid subsequence.
TextConversion utf8ToUtf16(const char* text, char16_t* out, size_t capacity);
TextConversion utf16ToUtf8(const char16_t* text, char* out, size_t capacity);

// Length of a zero-terminated UTF-16 text in code units.
size_t utf16Length(const char16_t* text);
