// The band filter types: the 14 steps of a band's type parameter. Steps 7..13
// are the same seven kinds switched off.
#pragma once

#include <cstdint>

enum BandType : int32_t {
  kLowCut12 = 0,   // first order, applied twice: 12 dB/oct
  kLowCut24 = 1,   // second order, applied twice: 24 dB/oct
  kLowShelf = 2,
  kPeaking = 3,
  kHighShelf = 4,
  kHighCut12 = 5,
  kHighCut24 = 6,
};

constexpr int32_t kBandTypeSteps = 14;
constexpr int kBandsPerSet = 8;
constexpr int kChannelSets = 2;

// Shelves and peaking: the types whose gain acts.
constexpr bool bandTypeHasGain(int32_t type) {
  return type == kLowShelf || type == kPeaking || type == kHighShelf;
}
