/*
 * Formats a parameter value into a host text buffer, trying fixed-point with two, one and then no
 * decimals, then exponent form with six digits down to one, and stops at the first result that
 * fits.
 */
#include "platform/vst/Float2String.h"

#include <cmath>
#include <cstdio>

#include "platform/vst/VstStrings.h"

namespace {

// Formats into scratch and copies to text when it fits into maxLen bytes.
bool tryFormat(char* text, VstInt32 maxLen, const char* format, int precision, double value) {
  char scratch[64];
  const int n = std::snprintf(scratch, sizeof scratch, format, precision, value);
  // Fitting means n < maxLen, which leaves room for the terminator; e.g. "123.45" (6 characters)
  // fails for maxLen 6 and fits for 7.
  if (n < 0 || n >= maxLen || n >= static_cast<int>(sizeof scratch)) {
    return false;
  }
  vstStringCopy(text, scratch, static_cast<std::size_t>(maxLen));
  return true;
}

}  // namespace

void float2string(float value, char* text, VstInt32 maxLen) {
  if (text == nullptr || maxLen < 1) {
    return;
  }
  const std::size_t capacity = static_cast<std::size_t>(maxLen);
  if (std::isnan(value)) {
    vstStringCopy(text, "nan", capacity);
    return;
  }
  if (std::isinf(value)) {
    vstStringCopy(text, value > 0.0f ? "inf" : "-inf", capacity);
    return;
  }
  const double v = value;
  // A value that rounds to zero is shown without a sign ("0.00", not "-0.00").
  const double halfUnit[] = {0.5, 0.05, 0.005};
  for (int decimals = 2; decimals >= 0; --decimals) {
    // halfUnit[decimals] is the largest magnitude that rounds to zero at that precision; e.g.
    // -0.004 prints "0.00" with two decimals, and -0.04 prints "0.0" with one.
    const double shown = std::fabs(v) < halfUnit[decimals] ? 0.0 : v;
    if (tryFormat(text, maxLen, "%.*f", decimals, shown)) {
      return;
    }
  }
  for (int digits = 6; digits >= 1; --digits) {
    if (tryFormat(text, maxLen, "%.*g", digits, v)) {
      return;
    }
  }
  vstStringCopy(text, "ovfl", capacity);
}
