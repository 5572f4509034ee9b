// The public routines of each form of the FFT library behind one interface, so
// that code written once for several forms names them the same way: the
// library's own templates (FftLane.h), the FIR build and the tests.
//
//   lanes                    signals per array (1 scalar, 2 two-lane and AVX)
//   complexForward<N>(a), complexInverse<N>(a)
//   complexMultiply<N>(first, second), complexScale<N>(a)   (not the AVX form)
//   realForward<N>(a), realInverse<N>(a)
//   realMultiply<N>(first, second), realScale<N>(a),
//   complexMultiplyCore(first, second, count)   (not the AVX form, see below)
//
// Each member only calls the form's routine, so this header needs no SSE2 or
// AVX to be included; it has internal linkage all the same, like the lane
// headers that build on it (no copy compiled for wider instructions may be
// shared with narrower units).
#pragma once

#include "fft/FftAvxComplex.h"
#include "fft/FftAvxReal.h"
#include "fft/FftComplex.h"
#include "fft/FftPairComplex.h"
#include "fft/FftPairReal.h"
#include "fft/FftReal.h"

namespace {

// One signal per array (FftComplex.h, FftReal.h).
struct FftScalarForm {
  static constexpr unsigned lanes = 1;

  template <unsigned N>
  static void complexForward(double* a) {
    fftComplexForward<N>(a);
  }
  template <unsigned N>
  static void complexInverse(double* a) {
    fftComplexInverse<N>(a);
  }
  template <unsigned N>
  static void complexMultiply(double* first, const double* second) {
    fftComplexMultiply<N>(first, second);
  }
  template <unsigned N>
  static void complexScale(double* a) {
    fftComplexScale<N>(a);
  }
  template <unsigned N>
  static void realForward(double* a) {
    fftRealForward<N>(a);
  }
  template <unsigned N>
  static void realInverse(double* a) {
    fftRealInverse<N>(a);
  }
  template <unsigned N>
  static void realMultiply(double* first, const double* second) {
    fftRealMultiply<N>(first, second);
  }
  template <unsigned N>
  static void realScale(double* a) {
    fftRealScale<N>(a);
  }
  static void complexMultiplyCore(double* first, const double* second, unsigned count) {
    fftComplexMultiplyCore(first, second, count);
  }
};

// Two signals in one pair array (FftPairComplex.h, FftPairReal.h).
struct FftPairForm {
  static constexpr unsigned lanes = 2;

  template <unsigned N>
  static void complexForward(double* a) {
    fftPairComplexForward<N>(a);
  }
  template <unsigned N>
  static void complexInverse(double* a) {
    fftPairComplexInverse<N>(a);
  }
  template <unsigned N>
  static void complexMultiply(double* first, const double* second) {
    fftPairComplexMultiply<N>(first, second);
  }
  template <unsigned N>
  static void complexScale(double* a) {
    fftPairComplexScale<N>(a);
  }
  template <unsigned N>
  static void realForward(double* a) {
    fftPairRealForward<N>(a);
  }
  template <unsigned N>
  static void realInverse(double* a) {
    fftPairRealInverse<N>(a);
  }
  template <unsigned N>
  static void realMultiply(double* first, const double* second) {
    fftPairRealMultiply<N>(first, second);
  }
  template <unsigned N>
  static void realScale(double* a) {
    fftPairRealScale<N>(a);
  }
  static void complexMultiplyCore(double* first, const double* second, unsigned count) {
    fftPairComplexMultiplyCore(first, second, count);
  }
};

// The same two signals in a grouped pair array (FftAvxComplex.h, FftAvxReal.h);
// its spectrum product takes the second operand as an ordinary pair array
// (fftAvxRealMultiplyByPairs), so it has no product or scaling of its own here.
struct FftAvxForm {
  static constexpr unsigned lanes = 2;

  template <unsigned N>
  static void complexForward(double* a) {
    fftAvxComplexForward<N>(a);
  }
  template <unsigned N>
  static void complexInverse(double* a) {
    fftAvxComplexInverse<N>(a);
  }
  template <unsigned N>
  static void realForward(double* a) {
    fftAvxRealForward<N>(a);
  }
  template <unsigned N>
  static void realInverse(double* a) {
    fftAvxRealInverse<N>(a);
  }
};

}  // namespace
