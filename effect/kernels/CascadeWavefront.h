// The wavefront of CascadeChain.h written once for any wide lane type (two
// doubles with SSE2, four with AVX). Included only by the units compiled for
// that lane type.
//
// A lane type needs what runBiquad needs (a constructor from double, +, -,
// *) and a specialisation of WavefrontLane in the unit that uses it.
#pragma once

#include <algorithm>

#include "effect/kernels/BiquadRun.h"
#include "effect/kernels/CascadeChain.h"

// What the wavefront needs beyond arithmetic:
//   kWidth                              doubles to a lane
//   Lane load(const double* p)          p[0..kWidth) into lanes 0..kWidth-1
//   void store(double* p, Lane v)       the reverse
//   Lane shiftIn(Lane previous, Lane current)
//                                       lane 0 the last lane of previous,
//                                       lane k lane k - 1 of current
//   Lane chooseLanes(Lane fresh, Lane old, int first, int last)
//                                       fresh in the lanes first..last, old
//                                       in the others (a bit selection)
template <class Lane>
struct WavefrontLane;

template <class Lane>
class CascadeWavefront {
 public:
  using Ops = WavefrontLane<Lane>;
  static constexpr int kWidth = Ops::kWidth;

  // Gathers both chains' coefficients and states into lanes.
  explicit CascadeWavefront(const CascadeChain (&chains)[kChannelSets]) : source_(chains) {
    for (int s = 0; s < kChannelSets; ++s) load(chains[s], chain_[s]);
  }

  // Scatters the states back to the chains' state arrays.
  ~CascadeWavefront() {
    for (int s = 0; s < kChannelSets; ++s) storeState(chain_[s], source_[s]);
  }

  CascadeWavefront(const CascadeWavefront&) = delete;
  CascadeWavefront& operator=(const CascadeWavefront&) = delete;

  template <bool kTinyOffset>
  void run(double* const (&stream)[kChannelSets], int n) {
    if (n <= 0) return;
    const int longest = std::max(chain_[0].count, chain_[1].count);
    const int steps = n + longest - 1;
    for (int t = 0; t < steps; ++t) {
      for (int s = 0; s < kChannelSets; ++s) {
        Chain& c = chain_[s];
        const int last = c.count - 1;  // the last section's index
        if (last < 0 || t >= n + last) continue;
        double* x = stream[s];
        const double in = t < n ? x[t] : 0.0;
        if (t >= last && t < n) {
          step<kTinyOffset, false>(c, in, 0, last);
        } else {
          // Sections without a sample at this step: those beyond t (not
          // reached yet) and those up to t - n (already through all n).
          step<kTinyOffset, true>(c, in, std::max(0, t - n + 1), std::min(t, last));
        }
        // The last section has just finished sample t - last.
        if (t >= last) {
          alignas(32) double lanes[kWidth];
          Ops::store(lanes, c.group[last / kWidth].out);
          x[t - last] = lanes[last % kWidth];
        }
      }
    }
  }

 private:
  static constexpr int kMaxGroups = (kCascadeMaxSections + kWidth - 1) / kWidth;

  // kWidth neighbouring sections of one chain.
  struct Group {
    Lane b0, b1, b2, a1, a2;
    Lane state[4];  // x1, x2, y1, y2
    Lane out;       // the sections' outputs at the last step
  };

  struct Chain {
    int count = 0;
    int groups = 0;
    Group group[kMaxGroups];
  };

  // Lanes beyond the chain's sections get zero coefficients and state: they
  // compute zeros that no section reads.
  static void load(const CascadeChain& from, Chain& to) {
    to.count = std::min(std::max(from.count, 0), kCascadeMaxSections);
    to.groups = (to.count + kWidth - 1) / kWidth;
    for (int g = 0; g < to.groups; ++g) {
      alignas(32) double v[9][kWidth];
      for (int k = 0; k < kWidth; ++k) {
        const int j = g * kWidth + k;
        const bool used = j < to.count;
        const BiquadSection s = used ? from.section[j] : BiquadSection{0.0, 0.0, 0.0, 0.0, 0.0};
        v[0][k] = s.b0;
        v[1][k] = s.b1;
        v[2][k] = s.b2;
        v[3][k] = s.a1;
        v[4][k] = s.a2;
        for (int i = 0; i < 4; ++i) v[5 + i][k] = used ? from.state[j][i] : 0.0;
      }
      Group& group = to.group[g];
      group.b0 = Ops::load(v[0]);
      group.b1 = Ops::load(v[1]);
      group.b2 = Ops::load(v[2]);
      group.a1 = Ops::load(v[3]);
      group.a2 = Ops::load(v[4]);
      for (int i = 0; i < 4; ++i) group.state[i] = Ops::load(v[5 + i]);
      group.out = Lane(0.0);
    }
  }

  static void storeState(const Chain& from, const CascadeChain& to) {
    for (int g = 0; g < from.groups; ++g) {
      alignas(32) double v[4][kWidth];
      for (int i = 0; i < 4; ++i) Ops::store(v[i], from.group[g].state[i]);
      for (int k = 0; k < kWidth; ++k) {
        const int j = g * kWidth + k;
        if (j >= from.count) break;
        for (int i = 0; i < 4; ++i) to.state[j][i] = v[i][k];
      }
    }
  }

  // One step: every section from first to last takes its next sample, the
  // others keep their state (kMasked; otherwise all run). Section 0's input
  // is in; section j's is what section j - 1 gave at the step before. The
  // groups go from the last to the first, so each still finds its
  // predecessor's outputs of the step before.
  template <bool kTinyOffset, bool kMasked>
  static void step(Chain& c, double in, int first, int last) {
    for (int g = c.groups - 1; g >= 0; --g) {
      Group& group = c.group[g];
      const int from = first - g * kWidth;  // in lanes of this group
      const int to = last - g * kWidth;
      if (kMasked && (to < 0 || from >= kWidth)) continue;
      const Lane previous = g == 0 ? Lane(in) : c.group[g - 1].out;
      const Lane x = Ops::shiftIn(previous, group.out);
      if (!kMasked || (from <= 0 && to >= kWidth - 1)) {
        group.out = runBiquad<kTinyOffset>(group.b0, group.b1, group.b2, group.a1, group.a2, group.state, x);
        continue;
      }
      const Lane kept[4] = {group.state[0], group.state[1], group.state[2], group.state[3]};
      const Lane y = runBiquad<kTinyOffset>(group.b0, group.b1, group.b2, group.a1, group.a2, group.state, x);
      for (int i = 0; i < 4; ++i) group.state[i] = Ops::chooseLanes(group.state[i], kept[i], from, to);
      group.out = Ops::chooseLanes(y, group.out, from, to);
    }
  }

  const CascadeChain (&source_)[kChannelSets];
  Chain chain_[kChannelSets];
};

// The whole run for one lane type.
template <class Lane>
inline void runCascadeWavefrontOn(const CascadeChain (&chains)[kChannelSets], bool tinyOffset,
                                  double* const (&stream)[kChannelSets], int n) {
  CascadeWavefront<Lane> wavefront(chains);
  if (tinyOffset) {
    wavefront.template run<true>(stream, n);
  } else {
    wavefront.template run<false>(stream, n);
  }
}
