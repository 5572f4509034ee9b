// The analyser's filter bank: its layout, state and the per-sample algorithm,
// written once for a lane type of one float (the scalar form) or four floats
// (the SSE form).
//
// Layout: 36 slots in groups, each group a whole number of four-slot vectors
// so that the SSE form runs four slots at once and the scalar form one:
//   slots  0..7   top group: bands 0..7 at the host rate;
//   slots  8+4j.. octave stage j (0..4): bands 8+3j, 9+3j, 10+3j and, in the
//                 fourth slot, the stage's decimation low-pass;
//   slots 28..35  bottom group: bands 23..30 at 1/32 of the host rate.
// Every slot runs the general section v = b0 x + b1 x1 + b2 x2 -
// (a1 y1 + a2 y2), output g v (band slots have b = 1, 0, -1), and feeds a
// detector; the low-pass slots' detectors are never read.
//
// The algorithm lives in an unnamed namespace: each unit that includes this
// header instantiates its own copy for its own lane type, so the SSE unit's
// code never stands in for the scalar unit's.
#pragma once

#include <cstdint>

constexpr int kAnalyzerSlots = 36;
constexpr int kAnalyzerStages = 5;
constexpr int kAnalyzerTopSlot = 0;
constexpr int kAnalyzerBottomSlot = 28;
constexpr float kAnalyzerDetectorFloor = 1e-10f;

constexpr int analyzerStageSlot(int stage) { return 8 + 4 * stage; }

// Slot of band i (0..30).
constexpr int analyzerBandSlot(int band) {
  return band < 8 ? band : band < 23 ? analyzerStageSlot((band - 8) / 3) + (band - 8) % 3 : kAnalyzerBottomSlot + band - 23;
}

// Coefficients and state, slot-contiguous so that four slots load as one
// vector. Single precision throughout.
struct alignas(16) AnalyzerBankState {
  // Coefficients per section and slot.
  float b0[3][kAnalyzerSlots];
  float b1[3][kAnalyzerSlots];
  float b2[3][kAnalyzerSlots];
  float a1[3][kAnalyzerSlots];
  float a2[3][kAnalyzerSlots];
  float g[3][kAnalyzerSlots];
  float detectorCoeff[kAnalyzerSlots];
  // Filter state per section and slot: last two inputs and unscaled outputs.
  float x1[3][kAnalyzerSlots];
  float x2[3][kAnalyzerSlots];
  float y1[3][kAnalyzerSlots];
  float y2[3][kAnalyzerSlots];
  float detector[kAnalyzerSlots];
  // Latest decimation low-pass output of each octave stage.
  float stageOutput[kAnalyzerStages];
  // Decimation counters: one per octave stage, then the bottom group's.
  int32_t counter[kAnalyzerStages + 1];
  int32_t sections;  // 1 (order 2) or 3 (order 6)
  int32_t peakMode;  // 1: peak detector, 0: mean square
};

namespace {

// Lane concept (L): typename V; kWidth; load(const float*), store(float*, V),
// set1(float), add, sub, mul, abs, max, flushTiny(V), last(V) (the value of
// the group's last slot).
template <class L>
typename L::V analyzerSection(AnalyzerBankState& st, int section, int slot, typename L::V x) {
  using V = typename L::V;
  const V x1 = L::load(&st.x1[section][slot]);
  const V x2 = L::load(&st.x2[section][slot]);
  const V y1 = L::load(&st.y1[section][slot]);
  const V y2 = L::load(&st.y2[section][slot]);
  const V forward = L::add(L::add(L::mul(L::load(&st.b0[section][slot]), x), L::mul(L::load(&st.b1[section][slot]), x1)),
                           L::mul(L::load(&st.b2[section][slot]), x2));
  const V feedback = L::add(L::mul(L::load(&st.a1[section][slot]), y1), L::mul(L::load(&st.a2[section][slot]), y2));
  const V v = L::flushTiny(L::sub(forward, feedback));
  L::store(&st.x2[section][slot], x1);
  L::store(&st.x1[section][slot], x);
  L::store(&st.y2[section][slot], y1);
  L::store(&st.y1[section][slot], v);
  return L::mul(L::load(&st.g[section][slot]), v);
}

template <class L>
void analyzerDetect(AnalyzerBankState& st, int slot, typename L::V y) {
  using V = typename L::V;
  const V c = L::load(&st.detectorCoeff[slot]);
  V e = L::load(&st.detector[slot]);
  if (st.peakMode) {
    const V u = L::abs(y);
    e = L::max(L::add(e, L::mul(c, L::sub(u, e))), u);
  } else {
    e = L::add(e, L::mul(c, L::sub(L::mul(y, y), e)));
  }
  L::store(&st.detector[slot], L::max(e, L::set1(kAnalyzerDetectorFloor)));
}

// Runs `count` slots from `first` on input x; answers the last slot's output.
template <class L>
float analyzerGroup(AnalyzerBankState& st, int first, int count, float x) {
  using V = typename L::V;
  V y = L::set1(x);
  for (int slot = first; slot < first + count; slot += L::kWidth) {
    y = L::set1(x);
    for (int s = 0; s < st.sections; ++s) y = analyzerSection<L>(st, s, slot, y);
    analyzerDetect<L>(st, slot, y);
  }
  return L::last(y);
}

// One host sample through the whole bank.
template <class L>
void analyzerSample(AnalyzerBankState& st, float x) {
  analyzerGroup<L>(st, kAnalyzerTopSlot, 8, x);
  for (int j = 0; j < kAnalyzerStages; ++j) {
    st.counter[j] = (st.counter[j] + 1) & ((1 << j) - 1);
    if (st.counter[j] != 0) continue;
    const float in = j == 0 ? x : st.stageOutput[j - 1];
    st.stageOutput[j] = analyzerGroup<L>(st, analyzerStageSlot(j), 4, in);
  }
  st.counter[kAnalyzerStages] = (st.counter[kAnalyzerStages] + 1) & 31;
  if (st.counter[kAnalyzerStages] == 0) analyzerGroup<L>(st, kAnalyzerBottomSlot, 8, st.stageOutput[kAnalyzerStages - 1]);
}

}  // namespace
