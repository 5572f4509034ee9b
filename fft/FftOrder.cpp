/*
 * Maps split-radix output positions to frequencies and back by recursion: in a complex spectrum
 * the first half holds the even frequencies in the order of n/2 points, the third quarter holds 4m
 * + 1 and the last quarter holds 4m - 1 (m in the order of n/4); the real order reuses the complex
 * one for its second half.
 */
#include "fft/FftOrder.h"

uint32_t fftOutputIndexComplex(uint32_t p, uint32_t n) {
  if (n <= 2) {
    return p;
  }
  if (p < n / 2) {
    return 2 * fftOutputIndexComplex(p, n / 2);
  }
  if (p < 3 * (n / 4)) {
    return 4 * fftOutputIndexComplex(p - n / 2, n / 4) + 1;
  }
  // Unsigned arithmetic: 4*0 - 1 wraps to n - 1 under the mask.
  return (4 * fftOutputIndexComplex(p - 3 * (n / 4), n / 4) - 1) & (n - 1);
}

uint32_t fftPositionComplex(uint32_t f, uint32_t n) {
  f &= n - 1;
  if (n <= 2) {
    return f;
  }
  if (f % 2 == 0) {
    return fftPositionComplex(f / 2, n / 2);
  }
  if (f % 4 == 1) {
    return n / 2 + fftPositionComplex((f - 1) / 4, n / 4);
  }
  // For n = 8, f = 7: (7 + 1)/4 = 2 wraps to 0 modulo 2, so the result is position 6.
  return 3 * (n / 4) + fftPositionComplex(((f + 1) / 4) % (n / 4), n / 4);
}

uint32_t fftOutputIndexReal(uint32_t p, uint32_t n) {
  if (n <= 2) {
    return p;
  }
  if (p < n / 2) {
    return 2 * fftOutputIndexReal(p, n / 2);
  }
  return 4 * fftOutputIndexComplex((p - n / 2) >> 1, n / 4) + 1;
}

FftRealPosition fftPositionReal(uint32_t f, uint32_t n) {
  f &= n - 1;
  if (n <= 2 || f == 0) {
    return {f, false};
  }
  if (f == n / 2) {
    return {1, false};
  }
  if (f % 2 == 0) {
    return fftPositionReal(f / 2, n / 2);  // the first half is the packed spectrum of n/2 points
  }
  if (f % 4 == 1) {
    return {n / 2 + 2 * fftPositionComplex((f - 1) / 4, n / 4), false};
  }
  // Here n - f is 1 modulo 4, so the recursion returns after one more level; for n = 8, f = 3 the
  // partner 5 sits at position 6.
  FftRealPosition partner = fftPositionReal(n - f, n);
  return {partner.position, true};
}
