// Finds a NaN or an infinity among a recursive filter's state values in one
// pass, for any lane type (a double, or a pair of doubles): x * 0 is zero for
// every finite x and NaN for a NaN or an infinity, so the sum of the products
// is zero (in each lane) exactly when every value is finite.
#pragma once

template <class Lane>
inline Lane nonFiniteProbe(const Lane* values, int count) {
  Lane sum(0.0);
  for (int i = 0; i < count; ++i) sum = sum + values[i] * Lane(0.0);
  return sum;
}

inline bool allFinite(const double* values, int count) {
  const double probe = nonFiniteProbe(values, count);
  return probe == probe;
}
