// The wavefront of CascadeChain.h written once for any wide lane type (two
// doubles with SSE2, four with AVX). Included only by the units compiled for
// that lane type.
//
// A lane type needs what runBiquad needs (+, -, *, LaneConstant) and a
// specialisation of WavefrontLane in the unit that uses it.
//
// A run has three parts. While the first sections wait for their first
// sample (the first longest - 1 steps) and while the last ones finish the
// last samples (the last longest - 1 steps), some sections have nothing to do
// and keep their state: those steps choose lanes, group by group, on the
// groups' states. In between, every section of both chains takes a sample at
// every step; that steady part runs without any lane choice or branch, with
// the number of groups fixed at compile time, each group's y1 in a register
// and the rest of its state in a small ring of the last steps' inputs and
// outputs. The groups of both chains are independent within a step, so their
// dependent sums overlap.
#pragma once

#include <algorithm>
#include <utility>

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

#define ZEFRA_WAVEFRONT_INLINE inline __attribute__((always_inline))
#define ZEFRA_WAVEFRONT_LAMBDA __attribute__((always_inline))

// Calls f(std::integral_constant<int, I>()) for I = 0 .. N - 1, each index a
// compile-time constant, so that arrays indexed by it become registers.
template <class F, int... I>
ZEFRA_WAVEFRONT_INLINE void forEachIndex(F&& f, std::integer_sequence<int, I...>) {
  (f(std::integral_constant<int, I>()), ...);
}

template <int N, class F>
ZEFRA_WAVEFRONT_INLINE void forEachIndex(F&& f) {
  forEachIndex(f, std::make_integer_sequence<int, N>());
}

template <class Lane>
class CascadeWavefront {
 public:
  using Ops = WavefrontLane<Lane>;
  static constexpr int kWidth = Ops::kWidth;

  // Gathers both chains' coefficients and states into lanes.
  explicit CascadeWavefront(const CascadeChain (&chains)[kChannelSets]) : source_(chains) {
    // The steady steps run the longer chain's number of groups in both.
    const int longest = std::min(std::max({chains[0].count, chains[1].count, 0}), kCascadeMaxSections);
    const int groups = (longest + kWidth - 1) / kWidth;
    for (int s = 0; s < kChannelSets; ++s) load(chains[s], chain_[s], groups);
  }

  // Scatters the states back to the chains' state arrays.
  ~CascadeWavefront() {
    for (int s = 0; s < kChannelSets; ++s) storeState(chain_[s], source_[s]);
  }

  CascadeWavefront(const CascadeWavefront&) = delete;
  CascadeWavefront& operator=(const CascadeWavefront&) = delete;

  template <bool kTinyOffset>
  void run(double* const (&stream)[kChannelSets], int n) {
    const int longest = std::max(chain_[0].count, chain_[1].count);
    if (n <= 0 || longest == 0) return;
    const int trail = longest - 1;  // steps by which the last section trails the first
    const int steps = n + trail;
    // From step trail to step n - 1 every section of both chains has a sample
    // (section j works on sample t - j, j <= trail <= t < n).
    // That part and the end run in the steady form; a call too short for
    // it runs step by step.
    int t = 0;
    for (; t < std::min(trail, steps); ++t) edgeStep<kTinyOffset>(stream, n, t);
    if (n > trail) {
      steady<kTinyOffset, 1>(stream, trail, n);
      return;
    }
    for (; t < steps; ++t) edgeStep<kTinyOffset>(stream, n, t);
  }

 private:
  static constexpr int kMaxGroups = (kCascadeMaxSections + kWidth - 1) / kWidth;
  // The wavefront's skew is one step per section: at step t section j works
  // on sample t - j, and its input is what section j - 1 gave at step t - 1.
  // Every loop below is written for that skew. A skew of two steps would let
  // a step's longest dependent sum (the input's shift, b0 * x and the
  // additions after it) span two steps, but the start and the end of a run
  // take twice as many steps and each input comes back through memory:
  // measured with AVX on chains of 4, 9 and 16 sections, it was 10 to 20 %
  // slower, for the same bits.

  // kWidth neighbouring sections of one chain.
  struct Group {
    Lane b0, b1, b2, a1, a2;
    Lane state[4];  // x1, x2, y1, y2
    // The sections' outputs at the last step, read as inputs at the next
    // (lanes of idle sections hold values no section reads).
    Lane out;
  };

  struct Chain {
    int count = 0;
    int groups = 0;
    Group group[kMaxGroups];
  };

  // Lanes beyond the chain's sections, and the groups beyond its last up to
  // `groups`, get zero coefficients and state: they compute zeros (or NaN
  // from a NaN or an infinity) that no section reads.
  static void load(const CascadeChain& from, Chain& to, int groups) {
    to.count = std::min(std::max(from.count, 0), kCascadeMaxSections);
    to.groups = (to.count + kWidth - 1) / kWidth;
    for (int g = 0; g < groups; ++g) {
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
      group.out = LaneConstant<Lane>::of(0.0);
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

  // One step at the start or the end of a run, chain by chain.
  template <bool kTinyOffset>
  void edgeStep(double* const (&stream)[kChannelSets], int n, int t) {
    for (int s = 0; s < kChannelSets; ++s) {
      Chain& c = chain_[s];
      const int last = c.count - 1;  // the last section's index
      if (last < 0 || t >= n + last) continue;
      double* x = stream[s];
      const double in = t < n ? x[t] : 0.0;
      // Section j has a sample at step t when j <= t < n + j: those beyond t
      // have not been reached yet, those up to t - n are through all n.
      const int first = t < n ? 0 : t - n + 1;
      const int busy = std::min(t, last);
      if (first == 0 && busy == last) {
        step<kTinyOffset, false>(c, in, 0, last);
      } else {
        step<kTinyOffset, true>(c, in, first, busy);
      }
      // The last section has just finished sample t - last.
      if (t >= last) {
        alignas(32) double lanes[kWidth];
        Ops::store(lanes, c.group[last / kWidth].out);
        x[t - last] = lanes[last % kWidth];
      }
    }
  }

  // Step t: every section from first to last takes its next sample, the
  // others keep their state (kMasked; otherwise all run). Section 0's input
  // is in; section j's is what section j - 1 gave the step before. The
  // groups go from the last to the first, so each still finds its
  // predecessor's outputs of step t - 1 in the slot it overwrites.
  // An idle section's output lane is not kept: no busy section reads it
  // (section j busy at t means section j - 1 was busy at t - 1).
  template <bool kTinyOffset, bool kMasked>
  static void step(Chain& c, double in, int first, int last) {
    for (int g = c.groups - 1; g >= 0; --g) {
      Group& group = c.group[g];
      const int from = first - g * kWidth;  // in lanes of this group
      const int to = last - g * kWidth;
      if (kMasked && (to < 0 || from >= kWidth || from > to)) continue;
      Lane& out = group.out;
      const Lane previous = g == 0 ? LaneConstant<Lane>::of(in) : c.group[g - 1].out;
      const Lane x = Ops::shiftIn(previous, out);
      if (!kMasked || (from <= 0 && to >= kWidth - 1)) {
        out = runBiquad<kTinyOffset>(group.b0, group.b1, group.b2, group.a1, group.a2, group.state, x);
        continue;
      }
      const Lane kept[4] = {group.state[0], group.state[1], group.state[2], group.state[3]};
      out = runBiquad<kTinyOffset>(group.b0, group.b1, group.b2, group.a1, group.a2, group.state, x);
      for (int i = 0; i < 4; ++i) group.state[i] = Ops::chooseLanes(group.state[i], kept[i], from, to);
    }
  }

  // The steps from begin on, with the longer chain's group count as a
  // compile-time kGroups (found by counting up from 1).
  template <bool kTinyOffset, int kGroups>
  void steady(double* const (&stream)[kChannelSets], int begin, int n) {
    if constexpr (kGroups < kMaxGroups) {
      if (std::max(chain_[0].groups, chain_[1].groups) > kGroups) {
        steady<kTinyOffset, kGroups + 1>(stream, begin, n);
        return;
      }
    }
    steadyWith<kTinyOffset, kGroups>(stream, begin, n);
  }

  // From step begin on, every section of both chains runs at every step, so
  // no lane is chosen: up to step n - 1 every section has a sample; after
  // it (the last begin steps) the sections that are through all n samples
  // run on regardless, and each section's state is taken afterwards from
  // the step at which it took its last sample. A section's output of step
  // t - 1 (its y1) is its next section's input at step t: every
  // section that feeds another has run at the steps before begin. Lanes
  // beyond a chain's sections, and the shorter chain's groups beyond its
  // last, compute values no section reads.
  //
  // Only each group's y1 is carried in a register (the partner of a1). The
  // inputs and outputs of every step go through a ring in memory, written
  // once and read where they are needed (x1, x2, y2, and the final states),
  // so nothing is copied from one state slot to another; the coefficients
  // are read from memory. Kept out of line: one copy per group count,
  // entered once per run.
  template <bool kTinyOffset, int kGroups>
  __attribute__((noinline)) void steadyWith(double* const (&stream)[kChannelSets], int begin, int n) {
    constexpr int kChains = kChannelSets * kGroups;  // group i: set i / kGroups, group i % kGroups
    // Steps kept: from n - 2 (the state before the last sample of section
    // 0) to n + begin - 1 (the last step).
    constexpr int kRing = 32;
    static_assert(kRing >= kCascadeMaxSections + 1, "the ring holds every step from n - 2 on");
    const auto slot = [](int t) { return (t + kRing) & (kRing - 1); };
    // ring[step][0]: the groups' inputs, ring[step][1]: their outputs.
    alignas(32) double ring[kRing][2][kChains][kWidth];
    // y1 is only ever indexed by compile-time constants (forEachIndex), so
    // it stays a set of registers rather than an array in memory.
    Lane y1[kChains];
    for (int i = 0; i < kChains; ++i) {
      const Group& from = chain_[i / kGroups].group[i % kGroups];
      Ops::store(ring[slot(begin - 1)][0][i], from.state[0]);
      Ops::store(ring[slot(begin - 1)][1][i], from.state[2]);
      Ops::store(ring[slot(begin - 2)][0][i], from.state[1]);
      Ops::store(ring[slot(begin - 2)][1][i], from.state[3]);
    }
    forEachIndex<kChains>([&](auto i) { y1[i] = Ops::load(ring[slot(begin - 1)][1][i]); });
    // The last section of each chain: its index, its group and its lane.
    int last[kChannelSets];
    int outGroup[kChannelSets];
    int outLane[kChannelSets];
    for (int s = 0; s < kChannelSets; ++s) {
      last[s] = std::max(chain_[s].count - 1, 0);
      outGroup[s] = s * kGroups + last[s] / kWidth;
      outLane[s] = last[s] % kWidth;
    }
    double* const out[kChannelSets] = {stream[0], stream[1]};
    const auto runStep = [&](int t, double first, double second) ZEFRA_WAVEFRONT_LAMBDA {
      double(*now)[kChains][kWidth] = ring[slot(t)];
      const double(*one)[kChains][kWidth] = ring[slot(t - 1)];
      const double(*two)[kChains][kWidth] = ring[slot(t - 2)];
      Lane previous[kChannelSets] = {LaneConstant<Lane>::of(first), LaneConstant<Lane>::of(second)};
      forEachIndex<kGroups>([&](auto g) ZEFRA_WAVEFRONT_LAMBDA {
        forEachIndex<kChannelSets>([&](auto s) ZEFRA_WAVEFRONT_LAMBDA {
          constexpr int i = decltype(s)::value * kGroups + decltype(g)::value;
          const Group& c = chain_[s].group[g];
          const Lane feed = y1[i];  // the outputs of step t - 1
          const Lane x = Ops::shiftIn(previous[s], feed);
          previous[s] = feed;
          // runBiquad's sum in runBiquad's order, with its state spread over
          // the ring and y1.
          Lane state[4] = {Ops::load(one[0][i]), Ops::load(two[0][i]), y1[i], Ops::load(two[1][i])};
          const Lane y = runBiquad<kTinyOffset>(c.b0, c.b1, c.b2, c.a1, c.a2, state, x);
          Ops::store(now[0][i], x);
          Ops::store(now[1][i], y);
          y1[i] = y;
        });
      });
      // The last section has just finished sample t - last.
      for (int s = 0; s < kChannelSets; ++s) {
        const int sample = t - last[s];
        if (chain_[s].count > 0 && sample < n) out[s][sample] = now[1][outGroup[s]][outLane[s]];
      }
    };
    for (int t = begin; t < n; ++t) runStep(t, stream[0][t], stream[1][t]);
    for (int t = n; t < n + begin; ++t) runStep(t, 0.0, 0.0);
    // Section j took its last sample at step n - 1 + j.
    for (int s = 0; s < kChannelSets; ++s) {
      Chain& c = chain_[s];
      for (int g = 0; g < c.groups && g < kGroups; ++g) {
        const int i = s * kGroups + g;
        alignas(32) double v[4][kWidth];
        for (int k = 0; k < kWidth; ++k) {
          const int t = n - 1 + g * kWidth + k;
          v[0][k] = ring[slot(t)][0][i][k];
          v[1][k] = ring[slot(t - 1)][0][i][k];
          v[2][k] = ring[slot(t)][1][i][k];
          v[3][k] = ring[slot(t - 1)][1][i][k];
        }
        for (int q = 0; q < 4; ++q) c.group[g].state[q] = Ops::load(v[q]);
      }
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
