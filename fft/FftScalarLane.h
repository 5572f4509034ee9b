// Internal to the FFT library: the scalar lane type (double) for the
// templated algorithms (see FftLane.h). Included only by the scalar units.
#pragma once

#include <cstddef>

#include "fft/FftComplex.h"
#include "fft/FftLane.h"
#include "fft/FftReal.h"
#include "fft/FftTwiddleTable.h"

namespace {

template <>
struct FftLane<double> {
  static constexpr std::size_t width = 1;

  static double load(const double* p) { return *p; }
  static void store(double* p, double v) { *p = v; }
  static double splat(double x) { return x; }

  template <unsigned N>
  static const double* twiddles() {
    return fftTwiddleTable<N>.v;
  }

  template <unsigned N>
  static void complexForward(double* a) {
    fftComplexForward<N>(a);
  }

  template <unsigned N>
  static void complexInverse(double* a) {
    fftComplexInverse<N>(a);
  }

  template <unsigned N>
  static void realForward(double* a) {
    fftRealForward<N>(a);
  }

  template <unsigned N>
  static void realInverse(double* a) {
    fftRealInverse<N>(a);
  }

  static void complexMultiplyCore(double* first, const double* second, unsigned count) {
    fftComplexMultiplyCore(first, second, count);
  }
};

}  // namespace
