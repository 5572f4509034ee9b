// Band design against the physics of the designed sections, each evaluated
// independently at exp(jw) in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effect/design/BandDesign.h"
#include "effect/design/DorraBandDesign.h"
#include "effect/design/InternalSampleRate.h"
#include "tests/effect/design/EffectDspTestSupport.h"

using namespace dsptest;

namespace {

// Designs only band 0 of one set, with every other band switched off and no solo mask, and returns
// that band's section from the slot bandSlot maps it to; `set` chooses which set is written and
// read back.
BiquadSection designOne(int type, double freq, double qValue, double gainDb, double fs, int set = 0) {
  BandSet bands = switchedOffBands();
  setBand(bands, set, 0, type, freq, qValue, gainDb);
  BandCoefficients c;
  designBand(c, bands, 0, 0, fs);
  return c.section(bandSlot(0, set));
}

// Response of a band as the linear-phase editions apply it: the section twice.
long double responseDb(const BiquadSection& s, long double f, long double fs) { return 2.0L * sectionDb(s, f, fs); }

// Design rates swept by the per-rate loops below.
const double kRates[] = {44100.0, 48000.0, 96000.0};

}  // namespace

// Sweeps rates, centres, Q values and gains. Because responseDb applies the section twice, a
// design gain g must read 2g at the centre: -6 reads -12 dB, to within 1e-9 dB.
TEST(BandDesign, PeakingReachesTheRequestedGainAtItsCentre) {
  for (double fs : kRates) {
    for (double f : {100.0, 1000.0, 10000.0}) {
      for (double qValue : {0.0, 0.5, 1.0}) {
        for (double g : {6.0, -6.0, 12.0, -12.0, 1.5}) {
          const BiquadSection s = designOne(kPeaking, f, qValue, g, fs);
          EXPECT_NEAR(responseDb(s, f, fs), 2.0 * g, 1e-9) << fs << " " << f << " " << qValue << " " << g;
          // The centre is the extreme of the curve.
          EXPECT_LT(std::fabs(responseDb(s, f * 1.2, fs)), std::fabs(2.0 * g));
          // Probing 1.2 times above and below the centre shows that the boost or cut is largest at
          // the design frequency, not beside it.
          EXPECT_LT(std::fabs(responseDb(s, f / 1.2, fs)), std::fabs(2.0 * g));
        }
      }
    }
  }
  // Design +6 dB (gain value 0.75) acts as +12 dB.
  EXPECT_NEAR(responseDb(designOne(kPeaking, 1000.0, 0.5, (0.75 - 0.5) * 24.0, 44100.0), 1000.0, 44100.0), 12.0,
              1e-9);
}

// With the section applied twice, the low shelf reaches 2g at DC and 0 dB at Nyquist, and the high
// shelf does the reverse. Both read exactly g at their corner, so each section sits at half its
// plateau in dB there. For g = -9 the low shelf reads -18 dB at DC and -9 dB at 500 Hz.
TEST(BandDesign, ShelvesReachTheirPlateauAndHalfGainAtTheirFrequency) {
  for (double fs : kRates) {
    for (double g : {6.0, -9.0, 12.0}) {
      for (double qValue : {0.0, 0.5, 1.0}) {
        const BiquadSection low = designOne(kLowShelf, 500.0, qValue, g, fs);
        EXPECT_NEAR(responseDb(low, 0.0, fs), 2.0 * g, 1e-9);
        EXPECT_NEAR(responseDb(low, fs / 2.0, fs), 0.0, 1e-9);
        EXPECT_NEAR(responseDb(low, 500.0, fs), g, 1e-9);
        // Two decades below the 500 Hz corner the low shelf is already within 0.01 dB of its
        // plateau, for every Q value tried.
        EXPECT_NEAR(responseDb(low, 5.0, fs), 2.0 * g, 0.01);

        const BiquadSection high = designOne(kHighShelf, 5000.0, qValue, g, fs);
        EXPECT_NEAR(responseDb(high, 0.0, fs), 0.0, 1e-9);
        EXPECT_NEAR(responseDb(high, fs / 2.0, fs), 2.0 * g, 1e-9);
        EXPECT_NEAR(responseDb(high, 5000.0, fs), g, 1e-9);
      }
    }
  }
}

TEST(BandDesign, CutsAreDownAtTheirFrequencyAndFallAtTheirSlope) {
  const double fs = 96000.0;
  const double f0 = 1000.0;
  // Second order at Q 0.707 (value 0.5): -3 dB per section, -6 dB as applied.
  for (int type : {kLowCut24, kHighCut24}) {
    const BiquadSection s = designOne(type, f0, 0.5, 0.0, fs);
    // One section at Q 0.707 reads 20·log10(1/√2) = -3.0103 dB at its corner.
    EXPECT_NEAR(sectionDb(s, f0, fs), -3.0103, 1e-4);
    EXPECT_NEAR(responseDb(s, f0, fs), -6.0206, 2e-4);
  }
  // First order: -3 dB per section whatever the Q, two sections -6 dB.
  for (int type : {kLowCut12, kHighCut12}) {
    // Q values 0 and 1 give the same corner level, so the Q value leaves first-order cuts
    // unchanged there.
    for (double qValue : {0.0, 1.0}) {
      const BiquadSection s = designOne(type, f0, qValue, 0.0, fs);
      EXPECT_NEAR(responseDb(s, f0, fs), -6.0206, 2e-4);
    }
  }
  // Slopes far from the corner: 12 dB/oct for two first-order sections, 24 for
  // two second-order sections.
  const struct {
    int type;
    double slope;
  } slopes[] = {{kLowCut12, 12.0}, {kLowCut24, 24.0}, {kHighCut12, -12.0}, {kHighCut24, -24.0}};
  // (High cuts measured well below Nyquist, where the bilinear warping is small.)
  for (const auto& c : slopes) {
    // The sign of the slope selects the case. Low cuts are measured five octaves below a 2 kHz
    // corner (62.5 to 125 Hz) and rise. High cuts are measured four octaves above a 125 Hz corner
    // (2 to 4 kHz) and fall.
    const bool low = c.slope > 0;
    const double corner = low ? 2000.0 : 125.0;
    const double fa = low ? corner / 32.0 : corner * 16.0;
    const BiquadSection s = designOne(c.type, corner, 0.5, 0.0, 192000.0);
    // The dB difference across one stop-band octave is the slope. The 192 kHz rate keeps 4 kHz far
    // below its 96 kHz Nyquist.
    const long double octave = responseDb(s, fa * 2.0, 192000.0) - responseDb(s, fa, 192000.0);
    EXPECT_NEAR(static_cast<double>(octave), c.slope, 0.15) << c.type;
  }
}

// First-order low cuts leave b2 and a2 exactly zero. All four cut types give bit-identical
// coefficients at gain 0 and gain 11, so gain plays no part in a cut.
TEST(BandDesign, FirstOrderCutsHaveNoSecondTapAndCutsIgnoreGain) {
  const BiquadSection lowCut = designOne(kLowCut12, 100.0, 0.5, 0.0, 44100.0);
  EXPECT_EQ(lowCut.b2, 0.0);
  EXPECT_EQ(lowCut.a2, 0.0);
  for (int type : {kLowCut12, kLowCut24, kHighCut12, kHighCut24}) {
    const BiquadSection a = designOne(type, 300.0, 0.7, 0.0, 48000.0);
    const BiquadSection b = designOne(type, 300.0, 0.7, 11.0, 48000.0);
    EXPECT_EQ(a.b0, b.b0);
    EXPECT_EQ(a.b1, b.b1);
    EXPECT_EQ(a.b2, b.b2);
    EXPECT_EQ(a.a1, b.a1);
    EXPECT_EQ(a.a2, b.a2);
  }
}

// Types 7 to 13 are switched off in both sets: even with 12 dB of gain each yields the identity
// section, b0 = 1 and all other coefficients 0.
TEST(BandDesign, SwitchedOffTypesAreUnity) {
  for (int type = 7; type < 14; ++type) {
    EXPECT_TRUE(sectionIsUnity(designOne(type, 1000.0, 0.5, 12.0, 44100.0))) << type;
    EXPECT_TRUE(sectionIsUnity(designOne(type, 1000.0, 0.5, 12.0, 44100.0, 1))) << type;
  }
}

TEST(BandDesign, SoloMaskLeavesOnlyItsBandsDesigned) {
  // Both sets hold eight +6 dB peaks at 200, 400 … 1600 Hz.
  BandSet bands = switchedOffBands();
  for (int s = 0; s < 2; ++s)
    for (int b = 0; b < 8; ++b) setBand(bands, s, b, kPeaking, 200.0 * (b + 1), 0.5, 6.0);

  // Mask bit b solos band b, and mask 0 solos nothing. Mask 0 designs every band, 0x04 only band
  // 2, and 0x81 bands 0 and 7. A designed band reads +12 dB at its centre in both sets; every
  // other slot must be the identity section.
  for (uint32_t mask : {0u, 0x04u, 0x81u}) {
    BandCoefficients c;
    for (int b = 0; b < 8; ++b) designBand(c, bands, b, mask, 44100.0);
    for (int s = 0; s < 2; ++s) {
      for (int b = 0; b < 8; ++b) {
        const bool designed = mask == 0 || ((mask >> b) & 1u) != 0;
        const BiquadSection sec = c.section(bandSlot(b, s));
        if (designed) {
          EXPECT_NEAR(responseDb(sec, 200.0 * (b + 1), 44100.0), 12.0, 1e-9);
        } else {
          EXPECT_TRUE(sectionIsUnity(sec)) << mask << " " << s << " " << b;
        }
      }
    }
  }
}

// One call designs band 5 of both sets. Set 0 lands in slot 5 and set 1 in slot 13, and the
// neighbouring slots of either set are expected to stay identity.
TEST(BandDesign, DesignsTheSetsIndependentlyIntoTheirSlots) {
  BandSet bands = switchedOffBands();
  setBand(bands, 0, 5, kPeaking, 1000.0, 0.5, 6.0);
  setBand(bands, 1, 5, kHighShelf, 3000.0, 0.5, -6.0);
  BandCoefficients c;
  designBand(c, bands, 5, 0, 48000.0);
  EXPECT_NEAR(responseDb(c.section(5), 1000.0, 48000.0), 12.0, 1e-9);
  // 24 kHz is Nyquist at 48 kHz, where the -6 dB high shelf applied twice sits on its -12 dB
  // plateau.
  EXPECT_NEAR(responseDb(c.section(13), 24000.0, 48000.0), -12.0, 1e-9);
  for (int slot : {0, 4, 6, 8, 12, 14}) EXPECT_TRUE(sectionIsUnity(c.section(slot)));
  designBand(c, bands, 8, 0, 48000.0);  // no such band: nothing happens
  designBand(c, bands, -1, 0, 48000.0);
}

// Above Nyquist the formulas describe an aliased filter with poles outside the
// unit circle: the fault the frequency limit removes.
TEST(BandDesign, UnlimitedFormulasAreUnstableAboveNyquist) {
  // 20 kHz lies above the 16 kHz Nyquist of a 32 kHz rate. Here designBiquad is called without the
  // frequency limit, and its section falls outside the stability triangle.
  const BiquadSection raw = designBiquad(kPeaking, 20000.0, 1.0, 6.0, 32000.0);
  EXPECT_FALSE(sectionIsStable(raw));
}

TEST(BandDesign, BandsAtTwentyKilohertzStayStableAtEveryHostRate) {
  std::vector<double> hostRates;
  // Host rates every 1 kHz from 5 to 200 kHz, plus common low rates and rates one below round
  // values.
  for (double r = 5000.0; r <= 200000.0; r += 1000.0) hostRates.push_back(r);
  for (double r : {8000.0, 11025.0, 22050.0, 32000.0, 39999.0, 40000.0, 44099.0, 79999.0, 169999.0})
    hostRates.push_back(r);
  for (double host : hostRates) {
    for (int kex = 0; kex < 2; ++kex) {
      for (int lin = 0; lin < 2; ++lin) {
        // Each combination of the kex and linear-phase flags maps the host rate to the internal
        // rate that the bands are designed at.
        const double fs = internalSampleRate(host, kex, lin);
        for (int type = 0; type < 7; ++type) {
          for (double qValue : {0.0, 1.0}) {
            for (double g : {-12.0, 12.0}) {
              const BiquadSection s = designOne(type, 20000.0, qValue, g, fs);
              // ASSERT stops at the first failing case, so a bad rate does not repeat across the
              // remaining thousands of combinations.
              ASSERT_TRUE(sectionIsFinite(s)) << host << " " << type;
              ASSERT_TRUE(sectionIsStable(s)) << host << " " << kex << lin << " " << type << " " << qValue;
            }
          }
        }
      }
    }
  }
}

// Where Nyquist is above 20 kHz the limit leaves 20 kHz unchanged. The designed band then equals
// designBiquad followed by roundTinyCoefficients, bit for bit.
TEST(BandDesign, StandardRatesDesignTwentyKilohertzUnchanged) {
  for (double fs : {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0}) {
    EXPECT_EQ(limitDesignFrequency(20000.0, fs), 20000.0);
    for (int type = 0; type < 7; ++type) {
      const BiquadSection limited = designOne(type, 20000.0, 0.3, 5.0, fs);
      const BiquadSection raw = roundTinyCoefficients(designBiquad(type, 20000.0, 0.3, 5.0, fs));
      EXPECT_EQ(limited.b0, raw.b0);
      EXPECT_EQ(limited.b1, raw.b1);
      EXPECT_EQ(limited.b2, raw.b2);
      EXPECT_EQ(limited.a1, raw.a1);
      EXPECT_EQ(limited.a2, raw.a2);
    }
  }
  // At 32 kHz the limit clamps 20 kHz to 0.49 × 32000 = 15680 Hz, just under the 16 kHz Nyquist.
  EXPECT_EQ(limitDesignFrequency(20000.0, 32000.0), 0.49 * 32000.0);
}

TEST(BandDesign, TinyCoefficientsRoundToZero) {
  // The fields are in the order b0, b1, b2, a1, a2. The magnitudes 1e-40 and 1e-36 become zero,
  // while 1.0 and 0.5 are kept exactly.
  const BiquadSection s = roundTinyCoefficients({1.0, 1e-40, -1e-36, 0.5, 0.0});
  EXPECT_EQ(s.b0, 1.0);
  EXPECT_EQ(s.b1, 0.0);
  EXPECT_EQ(s.b2, 0.0);
  EXPECT_EQ(s.a1, 0.5);
}

// ---- the oversampled edition: full gain once, cuts as sections with Q ----

namespace {

// Writes the same band 0 into both sets, then designs the oversampled edition into two coefficient
// lanes, c[0] and c[1], with the given rounding flag and solo mask.
void designDorraOne(BandCoefficients (&c)[2], int type, double freq, double qValue, double gainDb, double fs,
                    bool round = true, uint32_t solo = 0) {
  BandSet bands = switchedOffBands();
  setBand(bands, 0, 0, type, freq, qValue, gainDb);
  setBand(bands, 1, 0, type, freq, qValue, gainDb);
  designDorraBand(c, bands, 0, solo, fs, round);
}

// The two lanes run in cascade, so the dB responses of their sections at the same slot add.
long double dorraResponseDb(const BandCoefficients (&c)[2], int slot, long double f, long double fs) {
  return sectionDb(c[0].section(slot), f, fs) + sectionDb(c[1].section(slot), f, fs);
}

}  // namespace

// Unlike designBand, this puts the full gain in lane 0: a peak of g reads g, not 2g, and lane 1
// stays identity. Slot 8 is set 1's band 0, whose low shelf reads g at DC.
TEST(DorraBandDesign, GainIsDesignedInFullAndAppliedOnce) {
  BandCoefficients c[2];
  for (double g : {12.0, -24.0, 24.0}) {
    designDorraOne(c, kPeaking, 1000.0, 0.5, g, 88200.0);
    EXPECT_NEAR(dorraResponseDb(c, 0, 1000.0, 88200.0), g, 1e-9);
    EXPECT_TRUE(sectionIsUnity(c[1].section(0)));
    designDorraOne(c, kLowShelf, 300.0, 0.5, g, 44100.0);
    EXPECT_NEAR(dorraResponseDb(c, 8, 0.0, 44100.0), g, 1e-9);
  }
}

TEST(DorraBandDesign, CutsAreSecondOrderWithQOnceOrTwice) {
  BandCoefficients c[2];
  const double fs = 96000.0;
  // 12 dB/oct: one second-order section, -3 dB at Q 0.707, Q shapes the corner.
  designDorraOne(c, kLowCut12, 1000.0, 0.5, 0.0, fs);
  // A 12 dB/oct cut is one second-order section in lane 0 with lane 1 left as identity, so the
  // corner reads -3.01 dB rather than -6.
  EXPECT_NEAR(dorraResponseDb(c, 0, 1000.0, fs), -3.0103, 1e-4);
  EXPECT_TRUE(sectionIsUnity(c[1].section(0)));
  EXPECT_NEAR(dorraResponseDb(c, 0, 1000.0 / 16.0, fs) - dorraResponseDb(c, 0, 1000.0 / 32.0, fs), 12.0, 0.1);
  designDorraOne(c, kLowCut12, 1000.0, 1.0, 0.0, fs);  // Q 1.41: a resonant corner
  // For a second-order cut the corner magnitude equals Q, so Q 1.41 reads 20·log10(√2) ≈ +3.01 dB.
  EXPECT_NEAR(dorraResponseDb(c, 0, 1000.0, fs), 20.0 * std::log10(std::pow(2.0, 0.5)), 1e-4);
  // 24 dB/oct: the same section twice.
  designDorraOne(c, kHighCut24, 1000.0, 0.5, 0.0, fs);
  // The 24 dB/oct cut puts the same section in both lanes. This doubles the corner to -6.02 dB and
  // the slope to -24 dB per octave between 2 and 4 kHz.
  EXPECT_NEAR(dorraResponseDb(c, 0, 1000.0, fs), -6.0206, 2e-4);
  designDorraOne(c, kHighCut24, 125.0, 0.5, 0.0, 192000.0);
  EXPECT_NEAR(dorraResponseDb(c, 0, 4000.0, 192000.0) - dorraResponseDb(c, 0, 2000.0, 192000.0), -24.0, 0.15);
  const BiquadSection a = c[0].section(0), b = c[1].section(0);
  EXPECT_EQ(a.b0, b.b0);
  EXPECT_EQ(a.a2, b.a2);
}

TEST(DorraBandDesign, TwoLaneDesignSkipsRoundingAndSoloMasksBothSections) {
  BandCoefficients rounded[2], plain[2];
  designDorraOne(rounded, kPeaking, 2000.0, 0.5, 6.0, 44100.0, true);
  designDorraOne(plain, kPeaking, 2000.0, 0.5, 6.0, 44100.0, false);
  const BiquadSection raw = designBiquad(kPeaking, 2000.0, 0.5, 6.0, 44100.0);
  // With rounding off, lane 0 holds designBiquad's coefficients exactly; with rounding on, it
  // holds the rounded ones.
  EXPECT_EQ(plain[0].section(0).b0, raw.b0);
  EXPECT_EQ(plain[0].section(0).a1, raw.a1);
  EXPECT_EQ(rounded[0].section(0).b0, roundTinyCoefficients(raw).b0);

  BandCoefficients masked[2];
  // Mask 0x02 solos band 1 only. Band 0's slots in both sets (0 and 8) must therefore be identity
  // in both lanes, even though band 0 holds a 24 dB/oct cut.
  designDorraOne(masked, kLowCut24, 100.0, 0.5, 0.0, 44100.0, true, 0x02);
  for (int slot : {0, 8}) {
    EXPECT_TRUE(sectionIsUnity(masked[0].section(slot)));
    EXPECT_TRUE(sectionIsUnity(masked[1].section(slot)));
  }
}

TEST(DorraBandDesign, StaysStableAtEveryHostRate) {
  // Host rates from 5 to 200 kHz in 2.5 kHz steps pass through the oversampled rate mapping. Each
  // type is designed at 20 kHz with Q value 1 and 24 dB, and only lane 0's section of band 0 is
  // checked.
  for (double host = 5000.0; host <= 200000.0; host += 2500.0) {
    for (int kex = 0; kex < 2; ++kex) {
      const double fs = dorraInternalSampleRate(host, kex);
      for (int type = 0; type < 7; ++type) {
        BandCoefficients c[2];
        designDorraOne(c, type, 20000.0, 1.0, 24.0, fs);
        ASSERT_TRUE(sectionIsStable(c[0].section(0))) << host << " " << type;
        ASSERT_TRUE(sectionIsFinite(c[0].section(0)));
      }
    }
  }
}
