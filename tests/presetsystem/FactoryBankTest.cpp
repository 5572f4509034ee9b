// The factory bank against the values of its table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "presetsystem/FactoryBank.h"

namespace {

// Gives the stored bit pattern, so values can be compared bit for bit instead of by float
// equality.
uint32_t bitsOf(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

// The table is filled with 0x5A before the factory bank is written. Any byte the writer skips then
// shows up in the name and value checks.
class FactoryBank : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(table_, 0x5A, sizeof table_);
    writeFactoryBank(table_);
  }
  PresetRecord table_[kPresetCount];
};

}  // namespace

TEST_F(FactoryBank, NamesInOrderTerminatedAndZeroFilled) {
  const char* names[kPresetCount] = {"Flat", "Mid Boost", "Soft Contour", "More Air", "Bottom End", "In Between",
                                     "Low Kick", "Car Audio", "Female", "Plexi", "Headset", "Comb",
                                     "Baxandall High", "Nasal", "Presence", "Boxy", "50Hz Odd & Even",
                                     "50Hz & Harmonics", "60Hz Odd & Even", "60Hz & Harmonics", "Spectrum Analyzer"};
  for (int p = 0; p < kPresetCount; ++p) {
    EXPECT_EQ(std::string(table_[p].name), names[p]);
    // Every byte after the name, up to the end of the 24-byte field, must be zero rather than the
    // fill.
    for (size_t i = std::strlen(names[p]); i < 24; ++i) EXPECT_EQ(table_[p].name[i], 0);
  }
}

TEST_F(FactoryBank, FlatDecodesToItsFrequenciesAndSwitchedOffTypes) {
  const double hz[8] = {50, 100, 250, 500, 1000, 2000, 10000, 15000};
  const int steps[8] = {8, 9, 10, 10, 10, 10, 11, 13};
  for (int b = 0; b < 8; ++b) {
    // Values 22..29 map to a frequency as 20 * 10^(3v), so 0 gives 20 Hz and 1 gives 20 kHz. For
    // example, 1000 Hz needs v = log10(50) / 3, about 0.566. The tolerance is 2e-5 of the expected
    // frequency.
    const double f = 20.0 * std::pow(10.0, 3.0 * table_[0].value[22 + b]);
    EXPECT_NEAR(f, hz[b], hz[b] * 2e-5) << b;
    // Values 6..13 pick a step by v * 14. A value of 1.0 would give 14, so it is clamped to step
    // 13.
    const int step = std::min(static_cast<int>(table_[0].value[6 + b] * 14.0f), 13);
    EXPECT_EQ(step, steps[b]) << b;
  }
  EXPECT_EQ(table_[0].value[0], 1.0f);
  EXPECT_EQ(table_[0].value[70], 0.5f);
  EXPECT_EQ(table_[0].value[72], 0.75f);
}

TEST_F(FactoryBank, SecondSetEqualsFirstEverywhere) {
  for (int p = 0; p < kPresetCount; ++p) {
    // The four groups start at 6, 22, 38 and 54. In each, eight values are followed by eight more
    // that must equal them exactly.
    for (int group : {6, 22, 38, 54}) {
      for (int b = 0; b < 8; ++b) EXPECT_EQ(table_[p].value[group + 8 + b], table_[p].value[group + b]) << p;
    }
  }
}

TEST_F(FactoryBank, GlobalValuesAndTheirExactFloats) {
  for (int p = 0; p < kPresetCount; ++p) {
    // Compared bit for bit, so the stored floats must match exactly, not just be close.
    EXPECT_EQ(bitsOf(table_[p].value[81]), 0x3F2AAAB0u);
    EXPECT_EQ(bitsOf(table_[p].value[71]), 0x3F555550u);
    const float tail[] = {0, 0.15625f, 0.03125f, 0.09375f, 0.03125f, 0.03125f, 0, 0};
    for (int i = 73; i <= 80; ++i) EXPECT_EQ(table_[p].value[i], tail[i - 73]) << p << " " << i;
    EXPECT_EQ(table_[p].value[82], 0.0f);
    EXPECT_EQ(table_[p].value[83], 0.09375f);
    EXPECT_EQ(table_[p].value[84], 0.0f);
    for (int i = 85; i < 94; ++i) EXPECT_EQ(table_[p].value[i], 0.0f);
    // Value 72 is 0.75 only in presets 0 and 20 and 0 in every other preset.
    EXPECT_EQ(table_[p].value[72], (p == 0 || p == 20) ? 0.75f : 0.0f);
  }
}

TEST_F(FactoryBank, SpotValuesFromEveryPreset) {
  // (preset, index, value): a changed value of every preset, the second-set
  // copy of one, and an unchanged common value.
  const struct {
    int preset, index;
    float value;
  } cases[] = {
      {0, 29, 0.958354f},  {1, 40, 0.299052f},  {2, 5, 0.422f},       {3, 60, 0.579365f},  {4, 38, 0.878f},
      {5, 57, 0.468486f},  {6, 54, 0.384803f},  {7, 42, 0.715f},      {8, 58, 0.584063f},  {9, 61, 0.468254f},
      {10, 45, 0.806f},    {11, 42, 0.7563f},   {12, 27, 0.997792f},  {13, 55, 0.48281f},  {14, 25, 0.8234f},
      {15, 22, 0.0f},      {16, 42, 0.982415f}, {17, 59, 0.2f},       {18, 41, 0.944f},    {19, 2, 0.25f},
      {20, 0, 0.25f},      {11, 58 + 8, 0.594f}, {3, 13, 0.964286f},  {20, 70, 0.0f},      {16, 70, 0.0f},
  };
  // Exact equality: each stored value must be the float nearest to the literal listed here.
  for (const auto& c : cases) EXPECT_EQ(table_[c.preset].value[c.index], c.value) << c.preset << " " << c.index;
}
