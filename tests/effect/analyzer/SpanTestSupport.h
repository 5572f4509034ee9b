// Shared helpers of the analyser tests: sine feeds, averaged read-outs and the
// expected level of a band from closed-form filter responses.
#pragma once

#include <cmath>
#include <complex>
#include <functional>

#include "effect/analyzer/AnalyzerFilterDesign.h"
#include "effect/analyzer/SPAN.h"

namespace spantest {

constexpr double kPi = 3.14159265358979323846;

inline void feed(SPAN& span, const std::function<double(long)>& signal, long& n, long count) {
  for (long end = n + count; n < end; ++n) span.process(static_cast<float>(signal(n)));
}

// Levels averaged in power over reads every `step` samples for `count`
// samples (averages out the detectors' ripple).
inline void averagedLevels(SPAN& span, const std::function<double(long)>& signal, long& n, long count, long step,
                           double* out) {
  double sum[kAnalyzerLevelCount] = {};
  int reads = 0;
  for (long done = 0; done < count; done += step) {
    feed(span, signal, n, step);
    AnalyzerLevels levels;
    span.getBandLevels(levels);
    for (int b = 0; b < kAnalyzerLevelCount; ++b) sum[b] += std::pow(10.0, levels[b] / 10.0);
    ++reads;
  }
  for (int b = 0; b < kAnalyzerLevelCount; ++b) out[b] = 10.0 * std::log10(sum[b] / reads);
}

// The octave stage a band runs in: -1 the top group, 0..4, 5 the bottom group.
inline int bandStage(int band) { return band < 8 ? -1 : band < 23 ? (band - 8) / 3 : 5; }

// Response of the decimation low-pass from its published sections, at f Hz
// for the rate it runs at.
inline double lowPassMagnitude(int order, double f, double rate) {
  const AnalyzerLowPassSection* lp = analyzerLowPass(order);
  const std::complex<double> zi = std::polar(1.0, -2.0 * kPi * f / rate);
  double m = 1.0;
  for (int s = 0; s < (order == 6 ? 3 : 1); ++s) {
    m *= lp[s].g * std::abs((double(lp[s].b0) + double(lp[s].b1) * zi + double(lp[s].b2) * zi * zi) /
                            (1.0 + double(lp[s].a1) * zi + double(lp[s].a2) * zi * zi));
  }
  return m;
}

// Expected reading in dB of `band` for a sine of amplitude 1 at f Hz: the
// Butterworth band-pass magnitude 1 / sqrt(1 + x^(2n)), x = (W^2 - W0^2) /
// (W B), on the pre-warped frequency axis of its design rate, times the
// decimation low-passes the signal passed on its way down.
inline double expectedBandDb(int band, double f, double fs, int order) {
  const int stage = bandStage(band);
  const int octaves = stage < 0 ? 0 : stage == 5 ? 5 : stage;
  const double centre = stage < 0 ? analyzerBandCentre(band)
                                  : analyzerBandCentre(8 + (stage == 5 ? band - 23 : (band - 8) % 3));
  const double e = order == 6 ? 1.0 / 6.0 : 1.0 / 11.0;
  auto warp = [&](double hz) { return 2.0 * fs * std::tan(kPi * hz / fs); };
  const double upperHz = (band == 0 && order == 6 && fs == 44100.0) ? 21500.0 : centre * std::pow(2.0, e);
  const double lo = warp(centre * std::pow(2.0, -e));
  const double hi = warp(upperHz);
  const double w = warp(f * (1 << octaves));
  const double x = (w * w - lo * hi) / (w * (hi - lo));
  double magnitude = 1.0 / std::sqrt(1.0 + std::pow(x * x, order / 2));
  for (int k = 0; k < octaves; ++k) magnitude *= lowPassMagnitude(order, f, fs / (1 << k));
  return 20.0 * std::log10(magnitude);
}

}  // namespace spantest
