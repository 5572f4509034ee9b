/*
 * Designs a band's two cascaded sections for the oversampled edition. Each band gets one
 * second-order section, and a 24 dB/oct cut gets a copy of it in the second set as well.
 */
#include "effect/design/DorraBandDesign.h"

#include "effect/design/BandDesign.h"

namespace {

// Both cut slopes use the second-order formula.
int32_t sectionType(int32_t type) {
  // Both cut slopes get the Q-bearing second-order formula, so a 12 dB/oct cut is one such
  // section.
  if (type == kLowCut12) return kLowCut24;
  if (type == kHighCut12) return kHighCut24;
  return type;
}

}  // namespace

void designDorraBand(BandCoefficients (&sections)[2], const BandSet& bands, int band, uint32_t soloMask, double fs,
                     bool roundTinyValues) {
  if (band < 0 || band >= kBandsPerSet) return;
  for (int set = 0; set < kChannelSets; ++set) {
    const int32_t type = bands.bandType[set][band];
    const double freq = limitDesignFrequency(bands.bandFreq[set][band], fs);
    BiquadSection first =
        designBiquad(sectionType(type), freq, bands.bandQ[set][band], bands.bandGain[set][band], fs);
    if (roundTinyValues) first = roundTinyCoefficients(first);
    // The solo mask comes before the copy, so a masked 24 dB/oct cut becomes unity in both
    // sections.
    if (bandSoloMuted(soloMask, band)) first = kUnityBiquad;
    const bool twoSections = type == kLowCut24 || type == kHighCut24;
    sections[0].setSection(bandSlot(band, set), first);
    // Every band other than a 24 dB/oct cut gets unity in the second section, so running both
    // sections changes nothing.
    sections[1].setSection(bandSlot(band, set), twoSections ? first : kUnityBiquad);
  }
}
