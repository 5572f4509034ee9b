// The designed sections of all bands of both channel sets: five arrays of 16
// doubles, element band + 8 * set. The audio thread reads them while a
// parameter thread redesigns a band, so every value is a relaxed atomic
// (same size and layout as a double; no lock, no ordering cost on x86).
#pragma once

#include <atomic>

#include "effect/design/BiquadSection.h"
#include "effect/model/BandType.h"

static_assert(std::atomic<double>::is_always_lock_free, "band coefficients need lock-free doubles");

constexpr int kBandSlots = kBandsPerSet * kChannelSets;

struct BandCoefficients {
  std::atomic<double> b0[kBandSlots];
  std::atomic<double> b1[kBandSlots];
  std::atomic<double> b2[kBandSlots];
  std::atomic<double> a1[kBandSlots];
  std::atomic<double> a2[kBandSlots];

  // Every section starts as unity.
  BandCoefficients() {
    for (int i = 0; i < kBandSlots; ++i) setSection(i, kUnityBiquad);
  }
  BandCoefficients(const BandCoefficients&) = delete;
  BandCoefficients& operator=(const BandCoefficients&) = delete;

  // slot = band + 8 * set, 0..15.
  BiquadSection section(int slot) const {
    constexpr auto r = std::memory_order_relaxed;
    return {b0[slot].load(r), b1[slot].load(r), b2[slot].load(r), a1[slot].load(r), a2[slot].load(r)};
  }
  void setSection(int slot, const BiquadSection& s) {
    constexpr auto r = std::memory_order_relaxed;
    b0[slot].store(s.b0, r);
    b1[slot].store(s.b1, r);
    b2[slot].store(s.b2, r);
    a1[slot].store(s.a1, r);
    a2[slot].store(s.a2, r);
  }
};

constexpr int bandSlot(int band, int set) { return band + kBandsPerSet * set; }

// A snapshot of all sixteen sections, slot = band + 8 * set. Out of line (and
// compiled without SSE2) so that units compiled for SSE2 read the atomics
// through it and never carry an SSE2 copy of the atomic accessors.
void loadBandSections(const BandCoefficients& coefficients, BiquadSection (&sections)[kBandSlots]);
