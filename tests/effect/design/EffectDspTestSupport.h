// Shared helpers of the design tests: band sets built by hand, the response of
// designed sections evaluated independently in long double complex arithmetic,
// and 16-byte aligned buffers.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <memory>
#include <new>

#include "effect/design/BandCoefficients.h"
#include "effect/design/BandSet.h"
#include "effect/design/BiquadSection.h"

namespace dsptest {

using Cld = std::complex<long double>;
constexpr long double kPiL = 3.141592653589793238462643383279502884L;

// Every band of both sets switched off at 20 kHz, Q value 0.5, 0 dB.
inline BandSet switchedOffBands() {
  BandSet b{};
  for (int s = 0; s < 2; ++s) {
    for (int k = 0; k < 8; ++k) {
      b.bandType[s][k] = 7;
      b.bandFreq[s][k] = 20000.0;
      b.bandQ[s][k] = 0.5;
      b.bandGain[s][k] = 0.0;
    }
  }
  return b;
}

inline void setBand(BandSet& b, int set, int band, int type, double freq, double qValue, double gainDb) {
  b.bandType[set][band] = type;
  b.bandFreq[set][band] = freq;
  b.bandQ[set][band] = qValue;
  b.bandGain[set][band] = gainDb;
}

// H(e^jw) of one section at frequency f.
inline Cld sectionResponse(const BiquadSection& s, long double f, long double fs) {
  const long double w = 2.0L * kPiL * f / fs;
  const Cld z1 = std::polar(1.0L, -w);
  const Cld z2 = z1 * z1;
  const Cld num = Cld(s.b0) + Cld(s.b1) * z1 + Cld(s.b2) * z2;
  const Cld den = Cld(1.0L) + Cld(s.a1) * z1 + Cld(s.a2) * z2;
  return num / den;
}

inline long double sectionDb(const BiquadSection& s, long double f, long double fs) {
  return 20.0L * std::log10(std::abs(sectionResponse(s, f, fs)));
}

// Response of the eight sections of one set in cascade.
inline Cld cascadeResponse(const BandCoefficients& c, int set, long double f, long double fs) {
  Cld h(1.0L);
  for (int b = 0; b < 8; ++b) h *= sectionResponse(c.section(bandSlot(b, set)), f, fs);
  return h;
}

inline bool sectionIsUnity(const BiquadSection& s) {
  return s.b0 == 1.0 && s.b1 == 0.0 && s.b2 == 0.0 && s.a1 == 0.0 && s.a2 == 0.0;
}

// Poles strictly inside the unit circle (the stability triangle).
inline bool sectionIsStable(const BiquadSection& s) {
  return std::fabs(s.a2) < 1.0 && std::fabs(s.a1) < 1.0 + s.a2;
}

inline bool sectionIsFinite(const BiquadSection& s) {
  return std::isfinite(s.b0) && std::isfinite(s.b1) && std::isfinite(s.b2) && std::isfinite(s.a1) &&
         std::isfinite(s.a2);
}

// A zeroed array of doubles that begins on a 16-byte boundary.
class AlignedBuffer {
 public:
  explicit AlignedBuffer(std::size_t doubles)
      : size_(doubles),
        data_(static_cast<double*>(::operator new[](std::max<std::size_t>(doubles, 1) * sizeof(double),
                                                    std::align_val_t{16}))) {
    std::fill(data_.get(), data_.get() + size_, 0.0);
  }
  double* data() { return data_.get(); }
  const double* data() const { return data_.get(); }
  double& operator[](std::size_t i) { return data_.get()[i]; }
  std::size_t size() const { return size_; }

 private:
  struct Release {
    void operator()(double* p) const { ::operator delete[](p, std::align_val_t{16}); }
  };
  std::size_t size_;
  std::unique_ptr<double, Release> data_;
};

}  // namespace dsptest
