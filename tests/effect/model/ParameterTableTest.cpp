// The parameter table against values worked out by hand from the parameter
// model: names, labels, step counts, step properties, the automatable set,
// the units of a normalised value, the typed-value inverses, the step texts
// and the display texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "effect/model/ParameterTable.h"

namespace {

// Fills the buffer with 'x' before the call, so the returned string depends only on what
// parameterName writes and not on whatever the stack held before.
std::string nameOf(int32_t index) {
  char text[kParameterTextCapacity];
  std::memset(text, 'x', sizeof text);
  parameterName(index, text, sizeof text);
  return text;
}

// The display text of a reading; "<none>" when nothing was written (the
// buffer is checked to be untouched then).
std::string displayOf(int32_t index, const ParameterReading& reading) {
  char text[kParameterTextCapacity];
  std::memset(text, '#', sizeof text);
  // The '#' fill is terminated in its last byte so `before` is a readable string of capacity - 1
  // '#'s; a false return must leave every one of them in place.
  text[sizeof text - 1] = '\0';
  const std::string before = text;
  const bool wrote = formatParameterDisplay(index, reading, text, sizeof text);
  if (!wrote) {
    EXPECT_EQ(std::string(text), before) << "index " << index;
    return "<none>";
  }
  return text;
}

// typeStep matters only for the Q parameters, where readingOfValue stores it as the band's type
// step and the display picks the Q rule from it; elsewhere the default 0 is passed through unused.
std::string displayOfValue(int32_t index, float value, int32_t typeStep = 0) {
  return displayOf(index, readingOfValue(index, value, typeStep));
}

// Only `step` is set; the other fields keep the defaults of ParameterReading, as a stored switch
// state would.
ParameterReading stepReading(int32_t step) {
  ParameterReading r;
  r.step = step;
  return r;
}

// Layout traced by the cases: 6..13 and 14..21 are the eight band types of each side, then
// frequencies, Qs and gains in blocks of 16 (22, 38, 54), with the right-hand set starting eight
// later (30, 46, 62). Every index past 84 and every negative one, down to the smallest int32_t,
// gives "dummy"; that minimum is written as -2147483647 - 1 because 2147483648 does not fit in an
// int.
TEST(ParameterTableTest, NamesFollowTheIndexLayout) {
  const struct {
    int32_t index;
    const char* name;
  } cases[] = {
      {0, "Power"},         {1, "KEX"},          {2, "LR<>MS"},        {3, "LinPhase"},   {4, "Resolution"},
      {5, "Output"},        {6, "FLT1 Type"},    {13, "FLT8 Type"},    {14, "FLT1 TypeR"}, {21, "FLT8 TypeR"},
      {22, "FLT1 Freq"},    {30, "FLT1 Freq R"}, {37, "FLT8 Freq R"},  {38, "FLT1 Q"},     {46, "FLT1 Q R"},
      {53, "FLT8 Q R"},     {54, "FLT1 Gain"},   {62, "FLT1 Gain R"},  {69, "FLT8 Gain R"}, {70, "PlotRange"},
      {71, "Channel"},      {72, "SPAN"},        {73, "SPANType"},     {78, "SPANResp"},   {79, "Solo"},
      {80, "AutoZoom"},     {81, "SPANDrive"},   {82, "SPANWidth"},    {83, "SPANFilter"}, {84, "Listen"},
      {85, "dummy"},        {90, "dummy"},       {93, "dummy"},        {94, "dummy"},      {-1, "dummy"},
      {-2147483647 - 1, "dummy"},
  };
  for (const auto& c : cases) EXPECT_EQ(nameOf(c.index), c.name) << "index " << c.index;
}

// A capacity of 5 leaves room for four characters and the terminator, so "FLT1 Freq" comes back as
// "FLT1".
TEST(ParameterTableTest, ANameIsCutToTheCapacityGiven) {
  char text[5];
  parameterName(22, text, sizeof text);
  EXPECT_STREQ(text, "FLT1");
}

// The loop runs three indices below 0 and well past 94, so out-of-range indices must also give a
// null label, not an empty string.
TEST(ParameterTableTest, LabelsAreDecibelsAndHertzOnlyWhereTheValueHasThatUnit) {
  for (int32_t index = -3; index < 100; ++index) {
    const char* label = parameterLabel(index);
    const bool db = index == 5 || index == 70 || (index >= 54 && index <= 69);
    const bool hz = index >= 22 && index <= 37;
    if (db) {
      EXPECT_STREQ(label, "dB") << index;
    } else if (hz) {
      EXPECT_STREQ(label, "Hz") << index;
    } else {
      EXPECT_EQ(label, nullptr) << index;
    }
  }
}

// A count of 0 appears for the continuous parameters (Output, frequencies, Qs, gains, PlotRange,
// SPANDrive) and for indices outside the table.
TEST(ParameterTableTest, StepCountsAreThoseOfEachSwitch) {
  const struct {
    int32_t index;
    int32_t steps;
  } cases[] = {
      {0, 2},  {1, 2},  {2, 2},  {3, 2},   {4, 3},  {5, 0},  {6, 14}, {21, 14}, {22, 0}, {45, 0},
      {69, 0}, {70, 0}, {71, 3}, {72, 2},  {73, 16}, {78, 16}, {79, 256}, {80, 2}, {81, 0}, {82, 16},
      {83, 16}, {84, 3}, {85, 0}, {93, 0}, {-1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parameterSteps(c.index), c.steps) << "index " << c.index;
}

// Automatable are index 0, index 5 and the whole band block 6..69; the analyser, plot and mode
// switches in 70..84 are not, nor is any index outside the table.
TEST(ParameterTableTest, OnlyPowerOutputAndTheBandParametersAreAutomatable) {
  for (int32_t index = -3; index < 100; ++index) {
    EXPECT_EQ(parameterAutomatable(index), index == 0 || index == 5 || (index >= 6 && index <= 69)) << index;
  }
}

// For integer parameters maxInteger is the step count minus one (Resolution: 3 steps, max 2; band
// types: 14 steps, max 13), yet some stepped parameters such as 73, 78, 79 and 84 still report
// float steps of 0.01 and 0.0001.
TEST(ParameterTableTest, StepPropertiesAreIntegerRangesOrFloatSteps) {
  const struct {
    int32_t index;
    int32_t maxInteger;  // -1: float steps
  } cases[] = {
      {0, 1},   {3, 1},   {4, 2},   {6, 13}, {21, 13}, {71, 2}, {72, 15}, {74, 15}, {77, 15},
      {80, 1},  {82, 15}, {83, 15}, {22, -1}, {69, -1}, {70, -1}, {73, -1}, {78, -1}, {79, -1},
      {81, -1}, {84, -1}, {90, -1}, {-5, -1},
  };
  for (const auto& c : cases) {
    const ParameterStepProperties p = parameterStepProperties(c.index);
    if (c.maxInteger >= 0) {
      EXPECT_TRUE(p.integerSteps) << c.index;
      EXPECT_EQ(p.maxInteger, c.maxInteger) << c.index;
    } else {
      EXPECT_FALSE(p.integerSteps) << c.index;
      EXPECT_EQ(p.stepFloat, 0.01f) << c.index;
      EXPECT_EQ(p.smallStepFloat, 0.0001f) << c.index;
    }
  }
  // Output spans (v - 0.5) * 24 dB, so a step of 1/24 moves it by 1 dB and the small step of 1/240
  // by 0.1 dB.
  const ParameterStepProperties output = parameterStepProperties(5);
  EXPECT_FALSE(output.integerSteps);
  EXPECT_EQ(output.stepFloat, 1.0f / 24.0f);
  EXPECT_EQ(output.smallStepFloat, 1.0f / 240.0f);
}

TEST(ParameterTableTest, UnitsOfANormalisedValue) {
  // 20 * 10^(3v): 20 * sqrt(1000) at the middle.
  EXPECT_DOUBLE_EQ(bandFrequencyHz(0.0f), 20.0);
  // v = 0.5 gives 20 * 10^1.5 = 632.4555...; the single-precision form below only has to agree to
  // about 1e-3.
  EXPECT_NEAR(bandFrequencyHz(0.5f), 632.45553203367588, 1e-10);
  EXPECT_NEAR(bandFrequencyHz(1.0f), 20000.0, 1e-9);
  EXPECT_NEAR(bandFrequencyHzSingle(0.5f), 632.4555f, 1e-3f);
  // Q: 20^(2v - 1) for Peaking, 2^(2v - 1.5) otherwise.
  EXPECT_DOUBLE_EQ(bandQ(0.5, true), 1.0);
  // Peaking at v = 0 is 20^-1 = 0.05 and at v = 1 is 20^1; the other rule gives 2^-0.5 at the
  // middle and 2^0.5 at the top.
  EXPECT_NEAR(bandQ(0.0, true), 0.05, 1e-15);
  EXPECT_NEAR(bandQ(1.0, true), 20.0, 1e-13);
  EXPECT_NEAR(bandQ(0.5, false), 0.70710678118654752, 1e-15);
  EXPECT_NEAR(bandQ(1.0, false), 1.41421356237309505, 1e-15);
  EXPECT_NEAR(bandQSingle(0.75, true), 4.472136f, 1e-5f);  // sqrt(20)
  // Which types take the peaking rule.
  EXPECT_TRUE(bandQDesignIsPeaking(3));
  EXPECT_FALSE(bandQDesignIsPeaking(10));
  EXPECT_TRUE(bandQDisplayIsPeaking(3));
  EXPECT_TRUE(bandQDisplayIsPeaking(10));
  EXPECT_FALSE(bandQDisplayIsPeaking(2));
  EXPECT_FALSE(bandQDisplayIsPeaking(17));
  // Response gain (v - 0.5) * 48, output (v - 0.5) * 24 and its factor.
  EXPECT_DOUBLE_EQ(bandResponseGainDb(0.75f), 12.0);
  EXPECT_DOUBLE_EQ(bandResponseGainDb(0.0f), -24.0);
  EXPECT_EQ(bandResponseGainDbSingle(1.0f), 24.0f);
  EXPECT_DOUBLE_EQ(outputGainDb(1.0f), 12.0);
  EXPECT_EQ(outputGainDbSingle(0.25f), -6.0f);
  // v = 0.75 gives (0.75 - 0.5) * 24 = 6 dB, and 6 dB is the factor 10^(6/20).
  EXPECT_NEAR(outputGainFactor(0.75f), 1.9952623149688795, 1e-15);  // 10^(6/20)
  EXPECT_DOUBLE_EQ(outputGainFactor(0.5f), 1.0);
  // Plot half-range 6 * 2^((1 - v) * 3 - 1): 24 dB at 0, 3 dB at 1.
  EXPECT_EQ(plotHalfRangeDb(0.0f), 24.0f);
  EXPECT_EQ(plotHalfRangeDb(1.0f), 3.0f);
  // v = 0.5 gives the exponent (1 - 0.5) * 3 - 1 = 0.5, so 6 * 2^0.5.
  EXPECT_NEAR(plotHalfRangeDb(0.5f), 8.485281f, 1e-5f);  // 6 * sqrt(2)
  // Analyser drive 36v - 12 and back.
  EXPECT_EQ(analyzerDriveDb(0.0f), -12.0f);
  EXPECT_EQ(analyzerDriveDb(1.0f), 24.0f);
  // 36 * (1/3) - 12 is 0 dB up to float rounding, hence the tolerance.
  EXPECT_NEAR(analyzerDriveDb(1.0f / 3.0f), 0.0f, 1e-6f);
  EXPECT_EQ(analyzerDriveValue(24.0f), 1.0f);
  EXPECT_EQ(analyzerDriveValue(-12.0f), 0.0f);
}

// The inverses clamp to the typed range first: 1500 Hz maps to log10(1500 / 20) / 3 = log10(75) /
// 3, 50000 Hz and 5 Hz land on the ends, and NaN gives 0. Gain 6 dB maps to 6 / 48 + 0.5 = 0.625,
// output 6 dB to 6 / 24 + 0.5 = 0.75; -30 dB and -40 dB fall below the ranges and give 0.
TEST(ParameterTableTest, TypedValuesAreClampedAndTurnedBackIntoValues) {
  EXPECT_NEAR(bandFrequencyValueOfHz(1500.0), std::log10(75.0) / 3.0, 1e-7);
  EXPECT_EQ(bandFrequencyValueOfHz(50000.0), 1.0f);
  EXPECT_EQ(bandFrequencyValueOfHz(5.0), 0.0f);
  EXPECT_EQ(bandFrequencyValueOfHz(std::numeric_limits<double>::quiet_NaN()), 0.0f);
  EXPECT_EQ(bandGainValueOfDb(-30.0), 0.0f);
  EXPECT_EQ(bandGainValueOfDb(6.0), 0.625f);
  EXPECT_EQ(bandGainValueOfDb(std::numeric_limits<double>::infinity()), 1.0f);
  // Non-peaking Q 1.414 maps back to (log2(1.414) + 1.5) / 2, just under 1.
  EXPECT_NEAR(bandQValueOfQ(1.414, false), 0.99989f, 1e-5f);
  // 2 is clamped to 1.4143, a little above the top of the range.
  EXPECT_GT(bandQValueOfQ(2.0, false), 1.0f);
  EXPECT_NEAR(bandQValueOfQ(2.0, false), 1.0000434f, 1e-6f);
  EXPECT_NEAR(bandQValueOfQ(1.0, true), 0.5f, 1e-7f);
  EXPECT_NEAR(bandQValueOfQ(0.0, true), 0.0f, 1e-7f);  // clamped to 0.05
  EXPECT_EQ(outputValueOfDb(6.0), 0.75f);
  EXPECT_EQ(outputValueOfDb(-40.0), 0.0f);
}

// Each list returns null past its last step; band type names 7..13 all read "BYPASS", and channel
// modes start at step 1, so step 0 has no name.
TEST(ParameterTableTest, StepTexts) {
  EXPECT_STREQ(bandTypeName(0), "LOWCUT 12dB/oct");
  EXPECT_STREQ(bandTypeName(3), "PEAKING");
  EXPECT_STREQ(bandTypeName(6), "HICUT 24dB/oct");
  EXPECT_STREQ(bandTypeName(7), "BYPASS");
  EXPECT_STREQ(bandTypeName(13), "BYPASS");
  EXPECT_EQ(bandTypeName(14), nullptr);
  EXPECT_EQ(bandTypeName(-1), nullptr);
  EXPECT_STREQ(bandTypeCaption(1), "LowCut 24dB/oct");
  EXPECT_STREQ(bandTypeCaption(4), "HighShelf");
  EXPECT_STREQ(bandTypeCaption(5), "HiCut 12dB/oct");
  EXPECT_STREQ(bandTypeCaption(10), "Bypass");
  EXPECT_EQ(bandTypeCaption(14), nullptr);
  EXPECT_STREQ(channelModeName(1), "LEFT");
  EXPECT_STREQ(channelModeName(3), "LINK");
  EXPECT_EQ(channelModeName(0), nullptr);
  EXPECT_EQ(channelModeName(4), nullptr);
  EXPECT_STREQ(listenModeName(2), "R(S)");
  EXPECT_STREQ(resolutionName(2), "HIGH");
  EXPECT_STREQ(midSideName(1), "MS");
  EXPECT_STREQ(spanTypeName(0), "1/3 OCT");
  EXPECT_STREQ(spanTypeName(1), "n/a");
  EXPECT_STREQ(spanColorName(3), "RAINBOW");
  EXPECT_EQ(spanColorName(4), nullptr);
  EXPECT_STREQ(spanSpeedName(4), "SLOW/MED");
  EXPECT_STREQ(spanModeName(1), "AVERAGE");
  EXPECT_STREQ(spanHoldName(5), "INFINITE");
  EXPECT_STREQ(spanResponseName(1), "A-WGHTD");
  EXPECT_STREQ(spanWidthName(2), "NARROW");
  EXPECT_STREQ(spanFilterName(0), "RESP");
  EXPECT_STREQ(latencyModeName(0), "NEVER (OBSOLETE)");
  EXPECT_STREQ(latencyModeName(2), "ALWAYS (SAFE)");
  EXPECT_EQ(latencyModeName(3), nullptr);
}

// Stepped values are cut down to a step: Type at 0.25 is 0.25 * 14 = 3.5, step 3, "PEAKING"; at
// 1.0 it is held at the last step 13. Index 74 at 0.19 is 0.19 * 16 = 3.04, step 3; at 0.5 it is
// step 8, which has no text and so shows "undef". SPAN (72), 85 and 93 write nothing.
TEST(ParameterTableTest, DisplayTextsOfAValue) {
  const struct {
    int32_t index;
    float value;
    int32_t typeStep;
    const char* text;
  } cases[] = {
      {0, 0.75f, 0, "ON"},
      {2, 0.25f, 0, "LR"},
      {4, 0.5f, 0, "MED"},
      {5, 1.0f, 0, "12.00"},            // float2string of (v - 0.5) * 24
      {5, 0.0f, 0, "-12.00"},
      {6, 0.25f, 0, "PEAKING"},         // step trunc(3.5)
      {6, 1.0f, 0, "BYPASS"},           // step 13
      {22, 0.5f, 0, "632"},             // 20 * 10^1.5 = 632.46
      {22, 1.0f, 0, "20000"},
      {38, 0.5f, 3, "1.0"},             // Peaking: 20^0
      {38, 0.5f, 10, "1.0"},            // Peaking switched off, same rule
      {38, 0.5f, 2, "0.7"},             // LowShelf: 2^-0.5
      {38, 1.0f, 3, "20.0"},
      {54, 0.75f, 0, "12.0"},           // (v - 0.5) * 48, one decimal
      {69, 0.0f, 0, "-24.0"},
      {70, 0.0f, 0, "24.00"},           // plot half-range
      {70, 1.0f, 0, "3.00"},
      {71, 0.5f, 0, "RIGHT"},
      {71, 1.0f, 0, "LINK"},
      {72, 0.75f, 0, "<none>"},
      {73, 0.0f, 0, "1/3 OCT"},
      {73, 0.5f, 0, "n/a"},
      {74, 0.19f, 0, "RAINBOW"},        // step 3
      {74, 0.5f, 0, "undef"},           // step 8 has no text
      {79, 0.3f, 0, "---"},
      {81, 1.0f / 3.0f, 0, "+0.0dB"},
      {81, 1.0f, 0, "+24.0dB"},
      {81, 0.0f, 0, "-12.0dB"},
      {84, 0.5f, 0, "L(M)"},
      {85, 0.5f, 0, "<none>"},
      {93, 0.5f, 0, "<none>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(displayOfValue(c.index, c.value, c.typeStep), c.text) << "index " << c.index << " value " << c.value;
  }
}

// A stored reading carries the typed value in `number`: dB for gains and Hz for frequencies, both
// shown without decimals (-5.6 rounds to "-6"). For Q it carries the normalised value, and `step`
// the band type choosing the rule: 0.5 with LowShelf (2) is 2^-0.5, shown as "0.7".
TEST(ParameterTableTest, DisplayTextsOfAStoredState) {
  // A band's stored gain shows its response gain without decimals.
  ParameterReading gain;
  gain.number = 12.0;
  EXPECT_EQ(displayOf(54, gain), "12");
  gain.number = -5.6;
  EXPECT_EQ(displayOf(62, gain), "-6");
  ParameterReading freq;
  freq.number = 632.4555;
  EXPECT_EQ(displayOf(30, freq), "632");
  ParameterReading q;
  q.number = 0.5;
  q.step = 2;
  EXPECT_EQ(displayOf(46, q), "0.7");
  // Steps without a text: "undef" for the analyser settings and Listen,
  // "unknown" for Channel, nothing for the others.
  EXPECT_EQ(displayOf(75, stepReading(4)), "SLOW/MED");
  EXPECT_EQ(displayOf(75, stepReading(5)), "undef");
  EXPECT_EQ(displayOf(83, stepReading(9)), "undef");
  EXPECT_EQ(displayOf(84, stepReading(3)), "undef");
  EXPECT_EQ(displayOf(71, stepReading(2)), "RIGHT");
  // Channel's step 0 is below its first mode and shows "unknown"; steps past the list end for
  // Resolution, Power and the band types write nothing at all.
  EXPECT_EQ(displayOf(71, stepReading(0)), "unknown");
  EXPECT_EQ(displayOf(4, stepReading(3)), "<none>");
  EXPECT_EQ(displayOf(0, stepReading(2)), "<none>");
  EXPECT_EQ(displayOf(14, stepReading(14)), "<none>");
  EXPECT_EQ(displayOf(-1, stepReading(0)), "<none>");
}

// 0.999 * 14 = 13.986 is cut to step 13, and fromValue marks a reading that came from a normalised
// value rather than from stored state.
TEST(ParameterTableTest, AValueIsReadAsTheHostsValueRequestIsDecoded) {
  const ParameterReading type = readingOfValue(6, 0.999f, 0);
  EXPECT_EQ(type.step, 13);
  EXPECT_TRUE(type.fromValue);
  // Channel steps are offset by one, so value 0 reads as step 1 (LEFT); index 79 at 1.0 would be
  // 256 * 1 = 256 and is held at the last step, 255.
  EXPECT_EQ(readingOfValue(71, 0.0f, 0).step, 1);  // LEFT
  EXPECT_EQ(readingOfValue(79, 1.0f, 0).step, 255);
  // For a Q index the step is the typeStep passed in (the band's type), and `number` keeps the
  // normalised value 0.25 unchanged.
  EXPECT_EQ(readingOfValue(38, 0.25f, 3).step, 3);  // the band's type
  EXPECT_EQ(readingOfValue(38, 0.25f, 3).number, 0.25);
  // A gain reading carries dB already: (0.75 - 0.5) * 48 = 12.
  EXPECT_EQ(readingOfValue(54, 0.75f, 0).number, 12.0);
  // The frequency is worked out in single precision and then widened, so it equals the float form
  // exactly rather than the double one.
  EXPECT_EQ(readingOfValue(22, 0.5f, 0).number, static_cast<double>(bandFrequencyHzSingle(0.5f)));
}

}  // namespace
