// The decoded band settings of both channel sets (set 0 first: left or mid;
// set 1 second: right or side), band 0..7.
#pragma once

#include <cstdint>

#include "effect/model/BandType.h"

struct BandSet {
  int32_t bandType[kChannelSets][kBandsPerSet];  // step of BandType, 0..13
  double bandFreq[kChannelSets][kBandsPerSet];   // Hz
  double bandQ[kChannelSets][kBandsPerSet];      // normalised Q value 0..1
  double bandGain[kChannelSets][kBandsPerSet];   // design gain in dB
};
