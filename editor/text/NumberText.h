// Numbers as the user types and reads them in the editor, independent of the
// process locale: the host may run with a locale whose decimal separator is a
// comma, and the C library's formatting and parsing follow it. Here the
// decimal point is always ".", whatever the locale says.
#pragma once

#include <cstddef>

namespace NumberText {

// The leading number of text, read as the C library's text-to-double reads it
// in the "C" locale: leading white space, an optional sign, decimal digits
// with at most one ".", an optional exponent ("e" or "E", optional sign,
// digits); "inf" and "infinity" too. Reading stops at the first character
// that does not fit. Answers false (and leaves value alone) when text is null
// or has no leading number; "nan" counts as no number. Magnitudes beyond the
// double range read as infinity, those too small for it as zero.
bool parseLeading(const char* text, double& value);

// The leading number of text, or 0 when it has none.
double leadingOrZero(const char* text);

// value with `decimals` digits after the point (0..17), as "%.Nf" prints it in
// the "C" locale, correctly rounded; forceSign puts a "+" before values that
// print without a "-" ("%+.Nf"). Writes at most capacity - 1 characters and a
// terminating zero (nothing when capacity is 0); answers the length written.
size_t formatFixed(char* text, size_t capacity, double value, int decimals, bool forceSign = false);

}  // namespace NumberText
