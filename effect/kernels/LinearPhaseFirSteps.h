// Internal to the FIR build: the algorithm written once for the one-lane form
// (lane type double, one channel set per array) and the two-lane form (a pair
// of doubles, both channel sets in one pair array). Lane is derived from the
// FFT form of its width (fft/FftForms.h: realForward, realInverse,
// realMultiply, realScale <N>) and provides:
//   V, width                 the lane value and its doubles in memory (1 or 2)
//   load, store, splat       aligned access and constants
//   roundTiny(y)             the one-lane form's +-1e-18 step on every band
//                            output; the two-lane form runs with denormals
//                            flushed instead and leaves values as they are
//   Section, section(s, b)   band b's coefficients for the lanes of job s
// Everything has internal linkage: the two-lane unit is compiled for SSE2 and
// no copy of this code may be shared with one-lane units. Plain loops instead
// of library templates for the same reason.
#pragma once

#include <math.h>

#include <type_traits>

#include "effect/design/BandCoefficients.h"
#include "effect/kernels/LinearPhaseFir.h"

namespace {

inline void zeroDoubles(double* a, unsigned count) {
  for (unsigned i = 0; i < count; ++i) a[i] = 0.0;
}

// The display curve of each lane of a time-domain FIR of N points from its
// 65536-point spectrum: 10 log10 of the power interpolated between the two
// bins around each plot frequency (the FIR's response is |H|^2, so this is
// 20 log10 |H|^2, the scale of the band curves). curveOfLane[L] names the
// response curve of lane L.
template <class Lane, unsigned N>
void readResponseCurves(const LinearPhaseFirContext& c, const double* fir, const int (&curveOfLane)[Lane::width]) {
  constexpr unsigned w = Lane::width;
  constexpr unsigned M = kDisplayTransformSize;
  double* s = c.responseScratch;
  zeroDoubles(s, M * w);
  for (unsigned i = 0; i < N * w; ++i) s[i] = fir[i];
  if constexpr (N < M) {
    // Time sample N/2 sits at element 1 of an N-point frame, at element N of the larger one.
    for (unsigned lane = 0; lane < w; ++lane) {
      s[N * w + lane] = s[w + lane];
      s[w + lane] = 0.0;
    }
  }
  Lane::template realForward<M>(s);

  const PlotBinMap& map = *c.binMap;
  for (unsigned lane = 0; lane < w; ++lane) {
    float* curve = (*c.responseCurve)[curveOfLane[lane]].data();
    for (int k = 0; k < kPlotPoints; ++k) {
      const double* lo = s + static_cast<unsigned>(map.low[k]) * w + lane;
      const double* hi = s + static_cast<unsigned>(map.high[k]) * w + lane;
      const double pLo = lo[0] * lo[0] + lo[w] * lo[w];
      const double pHi = hi[0] * hi[0] + hi[w] * hi[w];
      const float a = map.frac[k];
      const double p = pHi * a + pLo * (1.0f - a);
      curve[k] = 10.0f * log10f(static_cast<float>(p));
    }
  }
}

// One job: the FIR of the lanes' channel sets into `out` (N = 2H points of
// width doubles), its display curves, then its scaled spectrum.
template <class Lane, unsigned N>
void buildFirJob(const LinearPhaseFirContext& c, const BiquadSection (&sections)[kBandSlots], int job,
                 const int (&curveOfLane)[Lane::width], double* out) {
  using V = typename Lane::V;
  constexpr unsigned w = Lane::width;
  constexpr unsigned H = N / 2;
  double* work = c.firWork;
  zeroDoubles(out, N * w);
  zeroDoubles(work, N * w);

  // Impulse response of the cascade, band 0 first, samples 0..H/2: reversed
  // into work (time sample H/2 - j), forward into out (time sample j).
  typename Lane::Section band[kBandsPerSet];
  V x1[kBandsPerSet], x2[kBandsPerSet], y1[kBandsPerSet], y2[kBandsPerSet];
  for (int b = 0; b < kBandsPerSet; ++b) {
    band[b] = Lane::section(sections, b, job);
    x1[b] = x2[b] = y1[b] = y2[b] = Lane::splat(0.0);
  }
  for (unsigned j = 0; j <= H / 2; ++j) {
    V x = Lane::splat(j == 0 ? 1.0 : 0.0);
    for (int b = 0; b < kBandsPerSet; ++b) {
      const typename Lane::Section& s = band[b];
      V y = s.b0 * x + s.b1 * x1[b] + s.b2 * x2[b] - s.a1 * y1[b] - s.a2 * y2[b];
      y = Lane::roundTiny(y);
      x2[b] = x1[b];
      x1[b] = x;
      y2[b] = y1[b];
      y1[b] = y;
      x = y;
    }
    Lane::store(work + (H - 2 * j) * w, x);
    Lane::store(out + 2 * j * w, x);
  }

  // Circular convolution of h with its reversal: the autocorrelation of h
  // centred on time sample H/2, occupying samples 0..H.
  Lane::template realForward<N>(work);
  Lane::template realScale<N>(work);
  Lane::template realForward<N>(out);
  Lane::template realMultiply<N>(out, work);
  Lane::template realInverse<N>(out);

  // Window the left half (samples 0..H/2-1) and mirror it onto samples
  // H..H/2+1 (elements 1, 2H-2, 2H-4, ..., H+2); the centre stays as it is.
  long q = 1;
  for (unsigned j = 0; j < H / 2; ++j) {
    const V v = Lane::load(out + 2 * j * w) * Lane::splat(c.firWindow[j]);
    Lane::store(out + 2 * j * w, v);
    Lane::store(out + static_cast<unsigned long>(q) * w, v);
    q -= 2;
    if (q < 0) q += 2 * static_cast<long>(H) - 1;
  }

  readResponseCurves<Lane, N>(c, out, curveOfLane);

  Lane::template realForward<N>(out);
  Lane::template realScale<N>(out);
}

// Calls f(std::integral_constant<unsigned, 2H>) for a served H; false otherwise.
template <class F>
bool withTransformSize(unsigned halfSize, F&& f) {
  switch (halfSize) {
    case 4096: f(std::integral_constant<unsigned, 8192>{}); return true;
    case 8192: f(std::integral_constant<unsigned, 16384>{}); return true;
    case 16384: f(std::integral_constant<unsigned, 32768>{}); return true;
    case 32768: f(std::integral_constant<unsigned, 65536>{}); return true;
    default: return false;
  }
}

}  // namespace
