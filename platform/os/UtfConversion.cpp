/*
 * Converts between zero-terminated UTF-8 and UTF-16 by decoding one code point at a time into a
 * char32_t and re-encoding it, in one shared loop that both public calls instantiate. The decoders
 * map anything invalid to U+FFFD, so the encoders only see code points up to U+10FFFF outside the
 * surrogate range.
 */
#include "platform/os/UtfConversion.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One character from zero-terminated UTF-8; answers the bytes consumed (at
// least 1). A sequence that breaks off yields U+FFFD for the bytes before the
// break, and decoding resumes at the offending byte, so a terminator inside a
// sequence is never skipped.
size_t decodeUtf8(const unsigned char* s, char32_t& codePoint) {
  const unsigned char lead = s[0];
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  size_t trail;
  char32_t value;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF start no valid sequence and fall to the last branch,
  // each becoming one U+FFFD.
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no encoded surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    codePoint = kReplacement;
    return 1;
  }
  // Only the first trail byte has the narrowed range; after it the limits reset to 0x80 to 0xBF.
  // Example: E0 80 gives U+FFFD consuming one byte, then 80 alone gives another.
  for (size_t i = 1; i <= trail; ++i) {
    const unsigned char b = s[i];
    if (b < low || b > high) {
      codePoint = kReplacement;
      // Returning i leaves the offending byte, a terminator included, for the next call.
      return i;
    }
    value = (value << 6) | (b & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  codePoint = value;
  return trail + 1;
}

size_t decodeUtf16(const char16_t* s, char32_t& codePoint) {
  const char32_t unit = s[0];
  if (unit < 0xD800 || unit > 0xDFFF) {
    codePoint = unit;
    return 1;
  }
  const char32_t next = s[1];
  // A high surrogate at the end reads the terminator as next, which fails this test, so no read
  // goes past it.
  if (unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
    codePoint = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
    return 2;
  }
  codePoint = kReplacement;
  return 1;
}

size_t encodeUtf16(char32_t codePoint, char16_t* units) {
  if (codePoint < 0x10000) {
    units[0] = static_cast<char16_t>(codePoint);
    return 1;
  }
  codePoint -= 0x10000;
  // Example: U+1F600 minus 0x10000 is 0xF600, giving units 0xD83D and 0xDE00.
  units[0] = static_cast<char16_t>(0xD800 + (codePoint >> 10));
  units[1] = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
  return 2;
}

size_t encodeUtf8(char32_t codePoint, char* bytes) {
  if (codePoint < 0x80) {
    bytes[0] = static_cast<char>(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (codePoint >> 6));
    bytes[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 2;
  }
  if (codePoint < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    bytes[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 3;
  }
  bytes[0] = static_cast<char>(0xF0 | (codePoint >> 18));
  bytes[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
  bytes[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  bytes[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
  return 4;
}

// The shared loop: decode from In, encode into Out, stop before the character
// that would leave no room for the terminator.
template <typename In, typename Out, typename Decode, typename Encode>
TextConversion convert(const In* text, Out* out, size_t capacity, Decode decode, Encode encode) {
  // Capacity 0 writes nothing, not even a terminator; the result counts as complete only for a
  // null or empty text.
  if (capacity == 0) return {0, text == nullptr || text[0] == 0};
  size_t length = 0;
  bool complete = true;
  // A null text converts as empty.
  if (text != nullptr) {
    while (*text != 0) {
      char32_t codePoint;
      const size_t consumed = decode(text, codePoint);
      Out encoded[4];
      const size_t units = encode(codePoint, encoded);
      // Requiring units < capacity - length keeps one slot for the terminator: with capacity 4 and
      // length 2, a two-unit character stops the loop.
      if (units >= capacity - length) {
        complete = false;
        break;
      }
      for (size_t i = 0; i < units; ++i) out[length + i] = encoded[i];
      length += units;
      text += consumed;
    }
  }
  out[length] = 0;
  return {length, complete};
}

}  // namespace

TextConversion utf8ToUtf16(const char* text, char16_t* out, size_t capacity) {
  return convert(
      reinterpret_cast<const unsigned char*>(text), out, capacity, decodeUtf8, encodeUtf16);
}

TextConversion utf16ToUtf8(const char16_t* text, char* out, size_t capacity) {
  return convert(text, out, capacity, decodeUtf16, encodeUtf8);
}

size_t utf16Length(const char16_t* text) {
  size_t length = 0;
  if (text != nullptr) {
    while (text[length] != 0) ++length;
  }
  return length;
}
