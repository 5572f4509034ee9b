// Helpers of the in-process processing tests: test signals, band settings,
// running a signal through the float or double call in host blocks, and the
// designed response of a band as an independent truth.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "cpu/VectorForm.h"
#include "effect/Plugin.h"
#include "effect/design/BandCoefficients.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// 32-bit tests run emulated here: lighter loads there.
#if defined(__i386__)
constexpr bool kLight = true;
#else
constexpr bool kLight = false;
#endif

struct Stereo {
  std::vector<double> left, right;
};

// Float-representable noise, so that float and double calls see the same.
inline Stereo noise(int n, unsigned seed, double level = 0.5) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  Stereo s{std::vector<double>(n), std::vector<double>(n)};
  for (int i = 0; i < n; ++i) {
    // Through memory, so that an x87 unit rounds too.
    volatile float l = static_cast<float>(level * u(rng));
    volatile float r = static_cast<float>(level * u(rng));
    s.left[i] = l;
    s.right[i] = r;
  }
  return s;
}

// The two-lane paths need SSE2: always there in x64 builds, asked for in x86.
inline bool twoLaneUsable() {
#if defined(__i386__)
  return vectorFormAvailable(VectorForm::kTwoLane);
#else
  return true;
#endif
}

// The form a test's lane choice stands for: the two-lane form or the one-lane one.
inline VectorForm laneForm(bool twoLane) { return twoLane ? VectorForm::kTwoLane : VectorForm::kOneLane; }

inline float switchValue(bool on) { return on ? 0.75f : 0.25f; }

// A band in both sets: type step, frequency in Hz, response gain in dB, Q
// value (normalised). In the LINK channel mode (the default) the first set's
// values are mirrored into the second, so only they are written.
inline void setBand(Plugin& p, int band, int type, double freq, double gainDb, float q = 0.5f) {
  const bool linked = valueToIndex(p.getParameter(kParamChannel), kChannelSteps) + 1 == kChannelLink;
  for (int set = 0; set < (linked ? 1 : 2); ++set) {
    p.setParameter(bandParameterIndex(BandField::Type, set, band), indexToValue(type, kBandTypeSteps));
    p.setParameter(bandParameterIndex(BandField::Freq, set, band), static_cast<float>(std::log10(freq / 20.0) / 3.0));
    p.setParameter(bandParameterIndex(BandField::Gain, set, band), static_cast<float>(gainDb / 48.0 + 0.5));
    p.setParameter(bandParameterIndex(BandField::Q, set, band), q);
  }
}

inline void setSomeBands(Plugin& p) {
  setBand(p, 0, 1, 40.0, 0.0);     // low cut
  setBand(p, 2, 3, 1000.0, 9.0);   // peaking
  setBand(p, 4, 4, 6000.0, -6.0);  // high shelf
  setBand(p, 7, 5, 15000.0, 0.0);  // high cut
}

inline void process(Plugin& p, float** in, float** out, int n) { p.processReplacing(in, out, n); }
inline void process(Plugin& p, double** in, double** out, int n) { p.processDoubleReplacing(in, out, n); }

// Runs the signal through the double or float call in blocks of `block`;
// inPlace uses the output buffers as inputs.
template <class Sample>
Stereo run(Plugin& p, const Stereo& in, int block, bool inPlace = false) {
  const int n = static_cast<int>(in.left.size());
  Stereo out{std::vector<double>(n), std::vector<double>(n)};
  std::vector<Sample> i0(block), i1(block), o0(block), o1(block);
  for (int start = 0; start < n; start += block) {
    const int len = std::min(block, n - start);
    Sample* ins[2] = {i0.data(), i1.data()};
    Sample* outs[2] = {o0.data(), o1.data()};
    if (inPlace) {
      ins[0] = outs[0];
      ins[1] = outs[1];
    }
    for (int k = 0; k < len; ++k) {
      ins[0][k] = static_cast<Sample>(in.left[start + k]);
      ins[1][k] = static_cast<Sample>(in.right[start + k]);
    }
    process(p, ins, outs, len);
    for (int k = 0; k < len; ++k) {
      out.left[start + k] = outs[0][k];
      out.right[start + k] = outs[1][k];
    }
  }
  return out;
}

#if !ZEFRA_EDITION_IS_DORRA
inline VstInt32 reportedLatency(Plugin& p) {
  VstInt32 reported = 0;
  p.getLatency(&reported, nullptr, nullptr);
  return reported;
}
#endif

// The designed section evaluated on the unit circle, squared (two sections).
inline double designedGainDb(const BiquadSection& s, double freq, double rate) {
  const std::complex<long double> z = std::polar(1.0L, static_cast<long double>(-2.0 * kPi * freq / rate));
  const std::complex<long double> h =
      (static_cast<long double>(s.b0) + static_cast<long double>(s.b1) * z + static_cast<long double>(s.b2) * z * z) /
      (1.0L + static_cast<long double>(s.a1) * z + static_cast<long double>(s.a2) * z * z);
  return static_cast<double>(40.0L * std::log10(std::abs(h)));
}

}  // namespace
