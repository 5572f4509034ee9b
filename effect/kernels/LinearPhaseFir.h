// The linear-phase FIR build: the eight bands of each channel set become one
// symmetric FIR of H + 1 taps (time samples 0..H, centred on H/2) whose
// magnitude response is the squared magnitude of the band cascade, the
// autocorrelation of the cascade's impulse response with its outer half on
// each side tapered by the Hamming half-window. The result is the FIR's
// scaled packed spectrum of 2H points, ready for the convolution kernels to
// multiply by, plus the summed display curves read from the FIR's own
// 65536-point spectrum.
//
// Everything works on caller-owned arrays allocated once at the largest size;
// a build allocates nothing and takes no lock. The caller holds its FIR lock,
// hands in the inactive spectrum buffers and makes them current afterwards
// under its processing lock.
//
// Two-lane forms: pair arrays (double 2m + L belongs to lane L), 16-byte
// aligned, lane 0 the second channel set and lane 1 the first; they run SSE2
// instructions and switch on flush-to-zero and denormals-are-zero for the call
// (x86 callers use them only where SSE2 is usable).
#pragma once

#include "effect/design/BandCoefficients.h"
#include "effect/design/PlotBinMaps.h"
#include "effect/design/PlotCurve.h"

// The FIR half sizes served: 4096, 8192, 16384 and 32768 (transforms of 2H).
bool firHalfSizeServed(unsigned halfSize);

struct LinearPhaseFirContext {
  unsigned halfSize;          // H
  bool linearPhase;           // LinPhase on: build the FIRs; off: zero targets, sum band curves
  const BandCoefficients* coefficients;
  const double* firWindow;    // H/2 doubles (HammingHalfWindow.h)
  double* firWork;            // 2H doubles, 16-byte aligned (two-lane: 2H pairs)
  double* responseScratch;    // 65536 doubles, 16-byte aligned (two-lane: 65536 pairs)
  const PlotBinMap* binMap;   // selectPlotBinMap for the internal rate
  const BandCurves* bandCurve;
  ResponseCurves* responseCurve;
  // The two-lane build flushes denormals (flush-to-zero, denormals-are-zero)
  // instead of the one-lane build's +-1e-18 step; true: it takes that step and
  // flushes nothing, and so gives the one-lane build's bits (x64 builds).
  bool pairMatchesOneLane = false;
};

// Builds both channel sets into target0 and target1 (2H doubles each, 16-byte
// aligned). With linearPhase off the targets are zeroed and the response
// curves are the band sums. Answers false and touches nothing when H is not
// served or a target is missing.
bool buildLinearPhaseFir(const LinearPhaseFirContext& context, double* target0, double* target1);

// The same for both sets at once into one pair array of 2H pairs.
bool buildLinearPhaseFirPair(const LinearPhaseFirContext& context, double* targetPair);

// The summed display curves. linearPhase off: the band sums (the FIRs are not
// read). On: each given time-domain FIR (2H doubles, not yet transformed)
// gives its set's curve from its 65536-point spectrum; a null FIR leaves that
// curve unchanged.
void computeResponseCurve(const LinearPhaseFirContext& context, const double* first, const double* second);

// The same for a pair FIR (lane 1 -> responseCurve[0], lane 0 -> [1]).
void computeResponseCurvePair(const LinearPhaseFirContext& context, const double* firPair);
