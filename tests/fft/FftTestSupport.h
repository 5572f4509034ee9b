// Shared helpers of the FFT tests: 16-byte aligned buffers, the scalar and the
// two-lane form behind the library's one interface for its forms
// (fft/FftForms.h, so each behaviour is tested once for both), a size loop,
// random signals and a direct DFT in long double as the independent truth.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fft/FftForms.h"

namespace ffttest {

using Cld = std::complex<long double>;

// A zeroed array of doubles that begins on a 16-byte boundary.
class AlignedBuffer {
 public:
  explicit AlignedBuffer(std::size_t doubles) : size_(doubles), data_(allocate(doubles)) {
    std::fill(data_.get(), data_.get() + size_, 0.0);
  }
  AlignedBuffer(const AlignedBuffer& other) : size_(other.size_), data_(allocate(other.size_)) {
    std::copy(other.data_.get(), other.data_.get() + size_, data_.get());
  }
  AlignedBuffer& operator=(const AlignedBuffer&) = delete;

  double* data() { return data_.get(); }
  const double* data() const { return data_.get(); }
  double& operator[](std::size_t i) { return data_[i]; }
  double operator[](std::size_t i) const { return data_[i]; }

 private:
  struct Release {
    void operator()(double* p) const { ::operator delete[](p, std::align_val_t{16}); }
  };
  static std::unique_ptr<double[], Release> allocate(std::size_t doubles) {
    void* p = ::operator new[](std::max<std::size_t>(doubles, 1) * sizeof(double), std::align_val_t{16});
    return std::unique_ptr<double[], Release>(static_cast<double*>(p));
  }
  std::size_t size_;
  std::unique_ptr<double[], Release> data_;
};

// Calls f(std::integral_constant<unsigned, N>{}) for N = First, 2*First, ..., Last.
template <unsigned First, unsigned Last, class F>
void forEachSize(F&& f) {
  f(std::integral_constant<unsigned, First>{});
  if constexpr (First < Last) {
    forEachSize<2 * First, Last>(f);
  }
}

// The forms have internal linkage (fft/FftForms.h), so the tests' names for
// them have it too.
namespace {

// The scalar form: one lane, arrays as they are.
struct ScalarForm : FftScalarForm {
  static constexpr unsigned complexMax = 32768;
  static constexpr const char* name = "scalar";
};

// The two-lane form: two signals interleaved double by double.
struct PairForm : FftPairForm {
  static constexpr unsigned complexMax = 16384;
  static constexpr const char* name = "pair";
};

}  // namespace

// One array per lane, all of the same length.
using Lanes = std::vector<std::vector<double>>;

// The array a routine of the form works on, built from one array per lane.
template <class Form>
AlignedBuffer interleave(const Lanes& lanes) {
  const std::size_t n = lanes[0].size();
  AlignedBuffer out(n * Form::lanes);
  for (std::size_t m = 0; m < n; ++m) {
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      out[m * Form::lanes + lane] = lanes[lane][m];
    }
  }
  return out;
}

template <class Form>
Lanes deinterleave(const AlignedBuffer& buffer, std::size_t n) {
  Lanes lanes(Form::lanes, std::vector<double>(n));
  for (std::size_t m = 0; m < n; ++m) {
    for (unsigned lane = 0; lane < Form::lanes; ++lane) {
      lanes[lane][m] = buffer[m * Form::lanes + lane];
    }
  }
  return lanes;
}

// Runs `routine` on the form's array made of the lanes and returns the lanes
// it leaves.
template <class Form, class Routine>
Lanes applyToLanes(const Lanes& lanes, Routine routine) {
  AlignedBuffer a = interleave<Form>(lanes);
  routine(a.data());
  return deinterleave<Form>(a, lanes[0].size());
}

// A pair array in the AVX form's grouped layout and back (fft/FftAvxComplex.h):
// the second and the third pair of every four exchanged; `pairs` a multiple
// of 4.
inline void exchangeMiddlePairs(double* a, std::size_t pairs) {
  for (std::size_t g = 0; g < pairs; g += 4) {
    double* second = a + 2 * (g + 1);
    double* third = a + 2 * (g + 2);
    std::swap(second[0], third[0]);
    std::swap(second[1], third[1]);
  }
}

inline std::vector<double> randomSignal(std::size_t n, uint32_t seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> distribution(-1.0, 1.0);
  std::vector<double> x(n);
  for (double& v : x) {
    v = distribution(generator);
  }
  return x;
}

// A different random signal in every lane.
inline Lanes randomLanes(unsigned laneCount, std::size_t n, uint32_t seed) {
  Lanes lanes;
  for (unsigned lane = 0; lane < laneCount; ++lane) {
    lanes.push_back(randomSignal(n, seed * 7919u + lane));
  }
  return lanes;
}

// exp(+2*pi*i*m/n) for m = 0 .. n-1 (n a power of two up to 65536) in long
// double, from the library's math functions rather than from any FFT table.
// All sizes share one circle of 65536 points, computed once.
class UnitCircle {
 public:
  static constexpr uint32_t kLargest = 65536;

  explicit UnitCircle(uint32_t n) : n_(n), stride_(kLargest / n) {}

  // exp(sign*2*pi*i*j*k/n).
  Cld at(uint64_t j, uint64_t k, int sign) const {
    const Cld w = circle()[(j * k) % n_ * stride_];
    return sign > 0 ? w : std::conj(w);
  }
  uint32_t size() const { return n_; }

 private:
  static const std::vector<Cld>& circle() {
    static const std::vector<Cld> points = [] {
      const long double pi = 3.141592653589793238462643383279502884L;
      std::vector<Cld> w(kLargest);
      for (uint32_t m = 0; m < kLargest; ++m) {
        const long double angle = 2 * pi * m / kLargest;
        w[m] = Cld(std::cos(angle), std::sin(angle));
      }
      return w;
    }();
    return points;
  }

  uint32_t n_;
  uint32_t stride_;
};

// Bin k of the direct DFT sum_j x[j]*exp(sign*2*pi*i*jk/n), with the complex
// arithmetic written out (the library's complex product handles infinities at
// a cost these sums do not need).
inline Cld directDft(const std::vector<Cld>& x, uint64_t k, int sign, const UnitCircle& circle) {
  long double re = 0, im = 0;
  for (uint64_t j = 0; j < x.size(); ++j) {
    const Cld w = circle.at(j, k, sign);
    re += x[j].real() * w.real() - x[j].imag() * w.imag();
    im += x[j].real() * w.imag() + x[j].imag() * w.real();
  }
  return Cld(re, im);
}

// The bins a test checks by direct DFT: all of them for small sizes, for large
// sizes a handful of fixed and pseudo-random ones (an O(n^2) DFT of 65536
// points would dominate the suite).
inline std::vector<uint32_t> binsToCheck(uint32_t n, uint32_t seed) {
  std::vector<uint32_t> bins;
  if (n <= 256) {
    for (uint32_t k = 0; k < n; ++k) {
      bins.push_back(k);
    }
    return bins;
  }
  for (uint32_t k : {0u, 1u, 2u, 3u, n / 8, n / 4 - 1, n / 4, n / 2 - 1, n / 2, n / 2 + 1, n - 1}) {
    bins.push_back(k);
  }
  std::mt19937 generator(seed);
  for (int i = 0; i < 13; ++i) {
    bins.push_back(generator() % n);
  }
  return bins;
}

// Error bound of a transform of n points whose input values are at most 1 in
// magnitude: a few units of rounding per level, growing like sqrt(n) with the
// size of the output values.
inline double transformTolerance(uint32_t n) {
  const double levels = std::log2(static_cast<double>(n)) + 1;
  return 4e-16 * levels * std::sqrt(static_cast<double>(n));
}

// The complex values of an array of (real, imaginary) doubles.
inline std::vector<Cld> toComplex(const std::vector<double>& a) {
  std::vector<Cld> x(a.size() / 2);
  for (std::size_t j = 0; j < x.size(); ++j) {
    x[j] = Cld(a[2 * j], a[2 * j + 1]);
  }
  return x;
}

inline long double distance(Cld a, Cld b) { return std::abs(a - b); }

// The largest distance of the complex values a[i] (i in `indices`) of an array
// of (real, imaginary) doubles from truth(i).
template <class Truth>
long double worstComplexError(const std::vector<double>& a, const std::vector<uint32_t>& indices, Truth truth) {
  long double worst = 0;
  for (uint32_t i : indices) {
    worst = std::max(worst, distance(Cld(a[2 * i], a[2 * i + 1]), truth(i)));
  }
  return worst;
}

// Lane names for typed-test output.
struct FormNames {
  template <class Form>
  static std::string GetName(int) {
    return Form::name;
  }
};

// Bitwise equality of doubles (so that -0.0 and 0.0 differ and NaN equals NaN).
inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace ffttest
