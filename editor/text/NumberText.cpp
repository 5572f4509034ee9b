#include "editor/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// For a number that lies outside the double range: true when its magnitude is
// too large (it reads as infinity), false when too small (it reads as zero).
// [begin, end) is the number as the parser consumed it, without a sign.
bool overflows(const char* begin, const char* end) {
  // The decimal exponent of the first significant digit: digits before the
  // point count up from it, zeros after the point count down.
  long magnitude = 0;
  bool significant = false;
  bool fraction = false;
  const char* p = begin;
  for (; p < end && (isDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      fraction = true;
    } else if (!significant && *p != '0') {
      significant = true;
      if (fraction) magnitude -= 1;
    } else if (!significant && fraction) {
      magnitude -= 1;
    } else if (significant && !fraction) {
      magnitude += 1;
    }
  }
  if (!significant) return false;
  long exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p < end && isDigit(*p); ++p) {
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    }
    if (negative) exponent = -exponent;
  }
  return magnitude + exponent > 0;
}

}  // namespace

namespace NumberText {

bool parseLeading(const char* text, double& value) {
  if (text == nullptr) return false;
  const char* p = text;
  while (isSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // One sign only: "--5" and "+-5" hold no number.
  if (*p == '+' || *p == '-') return false;
  const char* end = p + std::strlen(p);
  double read = 0.0;
  const std::from_chars_result result = std::from_chars(p, end, read, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument || result.ptr == p) return false;
  if (result.ec == std::errc::result_out_of_range) {
    read = overflows(p, result.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  if (std::isnan(read)) return false;
  value = negative ? -read : read;
  return true;
}

double leadingOrZero(const char* text) {
  double value = 0.0;
  return parseLeading(text, value) ? value : 0.0;
}

size_t formatFixed(char* text, size_t capacity, double value, int decimals, bool forceSign) {
  if (text == nullptr || capacity == 0) return 0;
  if (decimals < 0) decimals = 0;
  if (decimals > 17) decimals = 17;
  // The largest double has 309 digits before the point.
  char buffer[352];
  char* out = buffer;
  if (forceSign && !std::signbit(value)) *out++ = '+';
  const std::to_chars_result result =
      std::to_chars(out, buffer + sizeof buffer - 1, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) {
    text[0] = 0;
    return 0;
  }
  size_t length = static_cast<size_t>(result.ptr - buffer);
  if (length > capacity - 1) length = capacity - 1;
  std::memcpy(text, buffer, length);
  text[length] = 0;
  return length;
}

}  // namespace NumberText
