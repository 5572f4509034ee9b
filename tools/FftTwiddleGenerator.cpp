// Writes fft/FftQuarterCosine.inc: cos(2*pi*k/65536) for k = 0 .. 16384, the
// quarter circle from which every twiddle table of the FFT library is derived
// at compile time. The values are computed in quadruple precision and rounded
// once to double, so each is the correctly rounded cosine; the two ends are
// exact (1 and 0). The data are committed so that every build, on every
// toolchain, carries the same bits.
//
// Build and run (gcc on x86 or x86-64):
//   g++ -O2 -o /tmp/fft-twiddle-generator tools/FftTwiddleGenerator.cpp -lquadmath
//   /tmp/fft-twiddle-generator > fft/FftQuarterCosine.inc

#include <quadmath.h>

#include <cstdio>

int main() {
  constexpr int kQuarter = 16384;  // a quarter of 65536 points
  const __float128 pi = strtoflt128("3.14159265358979323846264338327950288419716939937510", nullptr);
  std::printf(
      "// cos(2*pi*k/65536) for k = 0 .. 16384, correctly rounded to double.\n"
      "// Generated: g++ -O2 -o /tmp/fft-twiddle-generator tools/FftTwiddleGenerator.cpp -lquadmath &&\n"
      "//            /tmp/fft-twiddle-generator > fft/FftQuarterCosine.inc\n");
  for (int k = 0; k <= kQuarter; ++k) {
    double value;
    if (k == 0) {
      value = 1.0;
    } else if (k == kQuarter) {
      value = 0.0;
    } else {
      // 2*pi*k/65536 = pi*k/32768; the division by a power of two is exact.
      const __float128 angle = pi * k / 32768;
      value = static_cast<double>(cosq(angle));
    }
    std::printf("%a,%s", value, (k % 4 == 3 || k == kQuarter) ? "\n" : " ");
  }
  return 0;
}
