// Where each frequency sits in the output of the FFT library's transforms.
// The transforms never reorder their data; these rules define the order, and
// tables built from them (for example a display's bin maps) locate frequencies.
#pragma once

#include <cstdint>

// Split-radix order of a complex spectrum of n points (n a power of two):
// the frequency held at position p (0 <= p < n). For n = 8: 0 4 2 6 1 5 7 3.
uint32_t fftOutputIndexComplex(uint32_t position, uint32_t n);

// The inverse rule: the position that holds frequency f (taken modulo n).
uint32_t fftPositionComplex(uint32_t frequency, uint32_t n);

// Packed real spectrum of n points: the frequency whose value (or part of it)
// is stored at position p. Position 0 holds 0, position 1 holds n/2, and both
// doubles of a (real, imaginary) pair give the same frequency, which may be
// above n/2 (the pair then holds X[f], the conjugate of X[n - f]).
// For n = 8: 0 4 2 2 1 1 5 5.
uint32_t fftOutputIndexReal(uint32_t position, uint32_t n);

// Where frequency f (taken modulo n) of a real signal's spectrum is stored:
// position 0 for f = 0, 1 for f = n/2, otherwise the even position of the
// (real, imaginary) pair; when `conjugate` is set the pair holds X[n - f], so
// X[f] is (a[position], -a[position + 1]).
struct FftRealPosition {
  uint32_t position;
  bool conjugate;
};
FftRealPosition fftPositionReal(uint32_t frequency, uint32_t n);
