// Internal to the FFT library: the scalar lane type (double) for the
// templated algorithms (see FftLane.h). Included only by the scalar units.
#pragma once

#include <cstddef>

#include "fft/FftForms.h"
#include "fft/FftLane.h"
#include "fft/FftTwiddleTable.h"

namespace {

template <>
struct FftLane<double> : FftScalarForm {
  static constexpr std::size_t width = 1;

  static double load(const double* p) { return *p; }
  static void store(double* p, double v) { *p = v; }
  static double splat(double x) { return x; }

  template <unsigned N>
  static const double* twiddles() {
    return fftTwiddleTable<N>.v;
  }
};

}  // namespace
