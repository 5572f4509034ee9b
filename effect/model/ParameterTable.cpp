/*
 * Maps each parameter index to a table row that supplies its name, label, step count, automation
 * flag, step properties and display kind, and converts normalised values into Hz, Q and dB and
 * back. entryOf routes indices 0..5, the band groups (through bandParameter) and 70..84 to three
 * tables, and gives every other index one dummy row. A display text takes two steps:
 * readingOfValue, or the effect's own decoded state, fills a ParameterReading, then
 * formatParameterDisplay picks a formatter by the row's Display kind and writes through put,
 * putNumber or putFloat. Step texts come from fixed arrays through a bounds-checked lookup.
 */
#include "effect/model/ParameterTable.h"

#include <cmath>
#include <cstdio>

#include "effect/model/RoundToSingle.h"
#include "platform/vst/Float2String.h"
#include "platform/vst/VstStrings.h"

namespace {

// A NaN typed value counts as 0, like text without a number.
double clampTyped(double x, double low, double high) {
  // x != x holds only for NaN. The NaN becomes 0 before clamping, so a NaN frequency, for example,
  // clamps up to 20 Hz.
  if (x != x) x = 0.0;
  return x < low ? low : x > high ? high : x;
}

// N is deduced from the array, so a negative step or one past the last text gives null instead of
// a read outside the array. Callers then fall back to the row's `otherwise` text.
template <std::size_t N>
const char* stepText(const char* const (&texts)[N], int32_t step) {
  return step >= 0 && static_cast<std::size_t>(step) < N ? texts[step] : nullptr;
}

// Indexed by type step 0..6 only: bandTypeName and bandTypeCaption answer the bypass text for
// steps 7..13 before they reach these arrays.
const char* const kBandTypeNames[] = {"LOWCUT 12dB/oct", "LOWCUT 24dB/oct", "LOWSHELF", "PEAKING",
                                      "HIGHSHELF",       "HICUT 12dB/oct",  "HICUT 24dB/oct"};
const char* const kBandTypeCaptions[] = {"LowCut 12dB/oct", "LowCut 24dB/oct", "LowShelf",      "Peaking",
                                         "HighShelf",       "HiCut 12dB/oct",  "HiCut 24dB/oct"};
const char* const kOffOn[] = {"OFF", "ON"};
const char* const kLrMs[] = {"LR", "MS"};
const char* const kResolutions[] = {"LOW", "MED", "HIGH"};
const char* const kChannels[] = {"LEFT", "RIGHT", "LINK"};
const char* const kListens[] = {"OFF", "L(M)", "R(S)"};
const char* const kSpanColors[] = {"GREY", "CYAN", "BROWN", "RAINBOW"};
const char* const kSpanSpeeds[] = {"FAST", "MEDIUM", "SLOW", "MED/FAST", "SLOW/MED"};
const char* const kSpanModes[] = {"PEAK", "AVERAGE"};
const char* const kSpanHolds[] = {"OFF", "500ms", "1000ms", "2000ms", "5000ms", "INFINITE"};
const char* const kSpanResponses[] = {"FLAT", "A-WGHTD", "C-WGHTD"};
const char* const kSpanWidths[] = {"WIDE", "MEDIUM", "NARROW"};
const char* const kSpanFilters[] = {"RESP", "SELECT"};
const char* const kLatencyModes[] = {"NEVER (OBSOLETE)", "LP-OFF (OBSOLETE)", "ALWAYS (SAFE)"};

// How a parameter's display text is made.
enum class Display {
  Steps,       // the step's text (stepName), else `otherwise`
  BandFreq,    // "%.0f" Hz
  BandQ,       // "%.1f" of the Q by the band's type
  BandGain,    // "%.0f" (from a value alone "%.1f") of the response gain
  Output,      // float2string of the output gain in dB
  PlotRange,   // float2string of the plot half-range in dB
  SpanDrive,   // "%+.1fdB"
  Solo,        // "---"
  None,        // nothing
};

// Marks a row as having no integer steps. It cannot clash with a real maximum, since every integer
// row here has a maximum of at least 1.
constexpr int32_t kFloatSteps = -1;

// One row per parameter. A band row is shared by the eight bands of its group and set, which is
// why its name is a printf format.
struct Entry {
  const char* name;  // band groups: the format, band number 1..8
  const char* label;
  int32_t steps;       // for valueToIndex; 0 continuous
  bool automatable;
  int32_t maxInteger;  // integer step properties 0..maxInteger, or kFloatSteps
  Display display;
  // Set on every Display::Steps row and null on all others, so formatParameterDisplay can call it
  // without a check.
  const char* (*stepName)(int32_t step);
  const char* otherwise;  // text for a step without one (null: nothing)
};

// Indices 0..5.
const Entry kFixedEntries[] = {
    {"Power", nullptr, kSwitchSteps, true, 1, Display::Steps, onOffName, nullptr},
    {"KEX", nullptr, kSwitchSteps, false, 1, Display::Steps, onOffName, nullptr},
    {"LR<>MS", nullptr, kSwitchSteps, false, 1, Display::Steps, midSideName, nullptr},
    {"LinPhase", nullptr, kSwitchSteps, false, 1, Display::Steps, onOffName, nullptr},
    {"Resolution", nullptr, kResolutionSteps, false, 2, Display::Steps, resolutionName, nullptr},
    {"Output", "dB", 0, true, kFloatSteps, Display::Output, nullptr, nullptr},
};

// Band groups (types, frequencies, Qs, gains), first and second set.
const Entry kBandEntries[4][2] = {
    {{"FLT%d Type", nullptr, kBandTypeSteps, true, kBandTypeSteps - 1, Display::Steps, bandTypeName, nullptr},
     {"FLT%d TypeR", nullptr, kBandTypeSteps, true, kBandTypeSteps - 1, Display::Steps, bandTypeName, nullptr}},
    {{"FLT%d Freq", "Hz", 0, true, kFloatSteps, Display::BandFreq, nullptr, nullptr},
     {"FLT%d Freq R", "Hz", 0, true, kFloatSteps, Display::BandFreq, nullptr, nullptr}},
    {{"FLT%d Q", nullptr, 0, true, kFloatSteps, Display::BandQ, nullptr, nullptr},
     {"FLT%d Q R", nullptr, 0, true, kFloatSteps, Display::BandQ, nullptr, nullptr}},
    {{"FLT%d Gain", "dB", 0, true, kFloatSteps, Display::BandGain, nullptr, nullptr},
     {"FLT%d Gain R", "dB", 0, true, kFloatSteps, Display::BandGain, nullptr, nullptr}},
};

// Indices 70..84.
const Entry kSettingEntries[] = {
    {"PlotRange", "dB", 0, false, kFloatSteps, Display::PlotRange, nullptr, nullptr},
    {"Channel", nullptr, kChannelSteps, false, 2, Display::Steps, channelModeName, "unknown"},
    {"SPAN", nullptr, kSwitchSteps, false, 15, Display::None, nullptr, nullptr},
    {"SPANType", nullptr, kSpanSettingSteps, false, kFloatSteps, Display::Steps, spanTypeName, nullptr},
    {"SPANColor", nullptr, kSpanSettingSteps, false, 15, Display::Steps, spanColorName, "undef"},
    {"SPANSpeed", nullptr, kSpanSettingSteps, false, 15, Display::Steps, spanSpeedName, "undef"},
    {"SPANMode", nullptr, kSpanSettingSteps, false, 15, Display::Steps, spanModeName, "undef"},
    {"SPANHold", nullptr, kSpanSettingSteps, false, 15, Display::Steps, spanHoldName, "undef"},
    {"SPANResp", nullptr, kSpanSettingSteps, false, kFloatSteps, Display::Steps, spanResponseName, "undef"},
    {"Solo", nullptr, kSoloSteps, false, kFloatSteps, Display::Solo, nullptr, nullptr},
    {"AutoZoom", nullptr, kSwitchSteps, false, 1, Display::Steps, onOffName, nullptr},
    {"SPANDrive", nullptr, 0, false, kFloatSteps, Display::SpanDrive, nullptr, nullptr},
    {"SPANWidth", nullptr, kSpanSettingSteps, false, 15, Display::Steps, spanWidthName, "undef"},
    {"SPANFilter", nullptr, kSpanSettingSteps, false, 15, Display::Steps, spanFilterName, "undef"},
    {"Listen", nullptr, kListenSteps, false, kFloatSteps, Display::Steps, listenModeName, "undef"},
};

// 85..93 and every index outside the table.
const Entry kDummyEntry = {"dummy", nullptr, 0, false, kFloatSteps, Display::None, nullptr, nullptr};

// These asserts tie the table lengths to the enum layout: a parameter added without a row, or a
// row without a parameter, stops the build instead of shifting every later index.
static_assert(sizeof kFixedEntries / sizeof kFixedEntries[0] == kParamBandType, "one entry per index 0..5");
static_assert(sizeof kSettingEntries / sizeof kSettingEntries[0] == kParamListen - kParamPlotRange + 1,
              "one entry per index 70..84");

// Index 33, for example, decodes to Freq, set 1, band 3 and gets the "FLT%d Freq R" row. Negatives
// and 85..93 get the dummy row, so no caller indexes past a table.
const Entry& entryOf(int32_t index) {
  BandParameter p;
  if (index >= 0 && index < kParamBandType) return kFixedEntries[index];
  if (bandParameter(index, &p)) return kBandEntries[static_cast<int>(p.field)][p.set];
  if (index >= kParamPlotRange && index <= kParamListen) return kSettingEntries[index - kParamPlotRange];
  return kDummyEntry;
}

// A null value means no text. Nothing is written, and false tells the caller so.
bool put(char* text, std::size_t capacity, const char* value) {
  if (value == nullptr) return false;
  vstStringCopy(text, value, capacity);
  return true;
}

// Formats into a 32-byte scratch buffer first, so snprintf is bounded by that buffer and not by
// the caller's capacity; put then copies the result with capacity as the limit.
bool putNumber(char* text, std::size_t capacity, const char* format, double value) {
  char number[32];
  std::snprintf(number, sizeof number, format, value);
  return put(text, capacity, number);
}

// float2string writes at most 12 bytes of text here.
bool putFloat(char* text, std::size_t capacity, float value) {
  // Passes the smaller of capacity and 12 as the limit. With capacity 0 nothing is written and the
  // answer is false.
  const std::size_t room = capacity < 12 ? capacity : 12;
  if (room == 0) return false;
  float2string(value, text, static_cast<VstInt32>(room));
  return true;
}

}  // namespace

// ---- units ----

double bandFrequencyHz(float value) { return 20.0 * std::pow(10.0, 3.0 * static_cast<double>(value)); }

// Example: v = 0.5 gives 3v = 1.5, 10^1.5 ≈ 31.62, and times 20 ≈ 632.46 Hz. Every step is rounded
// to single precision, so editor and host read-outs agree in every build.
float bandFrequencyHzSingle(float value) {
  return roundToSingle(20.0f * roundToSingle(std::pow(10.0f, roundToSingle(3.0f * value))));
}

bool bandQDesignIsPeaking(int32_t typeStep) { return typeStep == kPeaking; }

// Step 10 is Peaking switched off (3 + 7), so the host text keeps the peaking Q range for a
// bypassed peaking band.
bool bandQDisplayIsPeaking(int32_t typeStep) { return typeStep == kPeaking || typeStep == kPeaking + 7; }

// Example: v = 0.5 gives 20^0 = 1 for peaking and 2^-0.5 ≈ 0.707 otherwise; v = 1 gives 20 and
// about 1.414.
double bandQ(double value, bool peaking) {
  return peaking ? std::pow(20.0, 2.0 * value - 1.0) : std::pow(2.0, 2.0 * value - 1.5);
}

// The exponent is narrowed to float once, after the double arithmetic; then the float pow runs and
// its result is rounded once.
float bandQSingle(double value, bool peaking) {
  const float exponent = static_cast<float>(value * 2.0 - (peaking ? 1.0 : 1.5));
  return roundToSingle(std::pow(peaking ? 20.0f : 2.0f, exponent));
}

// Example: v = 0.75 gives 0.25 * 48 = 12 dB; v = 0 gives -24 dB and v = 1 gives +24 dB.
double bandResponseGainDb(float value) { return (static_cast<double>(value) - 0.5) * 48.0; }

float bandResponseGainDbSingle(float value) { return roundToSingle(roundToSingle(value - 0.5f) * 48.0f); }

double outputGainDb(float value) { return (static_cast<double>(value) - 0.5) * 24.0; }

float outputGainDbSingle(float value) { return roundToSingle(roundToSingle(value - 0.5f) * 24.0f); }

// Example: v = 1 gives 12 dB and a factor of 10^(12/20) ≈ 3.98; v = 0.5 gives 0 dB and a factor of
// exactly 1.
double outputGainFactor(float value) { return std::pow(10.0, outputGainDb(value) / 20.0); }

float plotHalfRangeDb(float value) {
  const float exponent = roundToSingle(roundToSingle((1.0f - value) * 3.0f) - 1.0f);
  return roundToSingle(6.0f * roundToSingle(std::pow(2.0f, exponent)));
}

float analyzerDriveDb(float value) { return roundToSingle(roundToSingle(36.0f * value) - 12.0f); }

// Example: 0 dB gives 12 / 36 ≈ 0.333, and analyzerDriveDb of that returns 0 dB up to
// single-precision rounding.
float analyzerDriveValue(float driveDb) { return roundToSingle(roundToSingle(driveDb + 12.0f) / 36.0f); }

// ---- typed values ----

float bandFrequencyValueOfHz(double hz) {
  // Example: 1000 Hz gives log10(50) / 3 ≈ 0.566. Typed values below 20 Hz, and NaN, map to 0;
  // values above 20000 Hz map to 1.
  return static_cast<float>(std::log10(clampTyped(hz, 20.0, 20000.0) / 20.0) / 3.0);
}

float bandQValueOfQ(double q, bool peaking) {
  // Peaking example: q = 1 gives (0 + 1) * 0.5 = 0.5, q = 20 gives 1 and q = 0.05 gives 0. For any
  // other type, q = 1 gives 1.5 * 0.5 = 0.75.
  if (peaking) return static_cast<float>((std::log10(clampTyped(q, 0.05, 20.0)) / 1.3010299956639813 + 1.0) * 0.5);
  return static_cast<float>((std::log10(clampTyped(q, 0.35, 1.4143)) / 0.3010299956639812 + 1.5) * 0.5);
}

// Example: +6 dB gives 30 / 48 = 0.625.
float bandGainValueOfDb(double responseDb) { return static_cast<float>((clampTyped(responseDb, -24.0, 24.0) + 24.0) / 48.0); }

// Example: -3 dB gives 9 / 24 = 0.375.
float outputValueOfDb(double db) { return static_cast<float>((clampTyped(db, -12.0, 12.0) + 12.0) / 24.0); }

// ---- step texts ----

const char* bandTypeName(int32_t typeStep) {
  // The bypass test runs first, so stepText sees only steps 0..6 or out-of-range steps; the
  // out-of-range ones answer null.
  if (typeStep >= kBandTypeSteps / 2 && typeStep < kBandTypeSteps) return "BYPASS";
  return stepText(kBandTypeNames, typeStep);
}

const char* bandTypeCaption(int32_t typeStep) {
  if (typeStep >= kBandTypeSteps / 2 && typeStep < kBandTypeSteps) return "Bypass";
  return stepText(kBandTypeCaptions, typeStep);
}

const char* onOffName(int32_t step) { return stepText(kOffOn, step); }
const char* midSideName(int32_t step) { return stepText(kLrMs, step); }
const char* resolutionName(int32_t step) { return stepText(kResolutions, step); }
// Channel modes start at 1, so the mode is shifted down before the lookup. Mode 3 reads "LINK",
// and mode 0 or a negative mode gives null.
const char* channelModeName(int32_t mode) { return stepText(kChannels, mode - kChannelLeft); }
const char* listenModeName(int32_t mode) { return stepText(kListens, mode); }
// Answers a text for every step and never null.
const char* spanTypeName(int32_t step) { return step == 0 ? "1/3 OCT" : "n/a"; }
const char* spanColorName(int32_t step) { return stepText(kSpanColors, step); }
const char* spanSpeedName(int32_t step) { return stepText(kSpanSpeeds, step); }
const char* spanModeName(int32_t step) { return stepText(kSpanModes, step); }
const char* spanHoldName(int32_t step) { return stepText(kSpanHolds, step); }
const char* spanResponseName(int32_t step) { return stepText(kSpanResponses, step); }
const char* spanWidthName(int32_t step) { return stepText(kSpanWidths, step); }
const char* spanFilterName(int32_t step) { return stepText(kSpanFilters, step); }
const char* latencyModeName(int32_t mode) { return stepText(kLatencyModes, mode); }

// ---- per index ----

void parameterName(int32_t index, char* text, std::size_t capacity) {
  // A null or zero-sized buffer is left untouched.
  if (text == nullptr || capacity == 0) return;
  BandParameter p;
  // A band row holds a format, so the band number is printed 1-based into a 32-byte buffer before
  // the copy. For example, index 14 (set 1, band 0) becomes "FLT1 TypeR".
  if (bandParameter(index, &p)) {
    char name[32];
    std::snprintf(name, sizeof name, entryOf(index).name, p.band + 1);
    put(text, capacity, name);
  } else {
    put(text, capacity, entryOf(index).name);
  }
}

const char* parameterLabel(int32_t index) { return entryOf(index).label; }

int32_t parameterSteps(int32_t index) { return entryOf(index).steps; }

bool parameterAutomatable(int32_t index) { return entryOf(index).automatable; }

// Rows with a maxInteger get integer steps. Of the float rows, only Output gets its own step
// sizes; every other float row keeps the struct defaults.
ParameterStepProperties parameterStepProperties(int32_t index) {
  const Entry& e = entryOf(index);
  ParameterStepProperties p;
  if (e.maxInteger != kFloatSteps) {
    p.integerSteps = true;
    p.maxInteger = e.maxInteger;
  } else if (index == kParamOutput) {
    // One dB per step, a tenth of a dB per small step.
    p.stepFloat = 1.0f / 24.0f;
    p.smallStepFloat = 1.0f / 240.0f;
  }
  return p;
}

// A reading made here always has fromValue set, which switches band gains to one decimal.
ParameterReading readingOfValue(int32_t index, float value, int32_t typeStep) {
  ParameterReading r;
  r.value = value;
  r.fromValue = true;
  const Entry& e = entryOf(index);
  // Only stepped parameters get a step. For example, Listen at 0.7 with 3 steps gives trunc(2.1) =
  // 2.
  if (e.steps > 0) r.step = valueToIndex(value, e.steps);
  // Turns Channel's steps 0..2 into ChannelMode 1..3, the form channelModeName expects.
  if (index == kParamChannel) r.step += kChannelLeft;
  switch (e.display) {
    case Display::BandFreq:
      r.number = static_cast<double>(bandFrequencyHzSingle(value));
      break;
    case Display::BandQ:
      // A Q value is continuous, so the step field carries the caller's type step instead, which
      // selects the Q rule when the text is made. The number keeps the raw value, which is
      // converted only for display.
      r.step = typeStep;
      r.number = static_cast<double>(value);
      break;
    case Display::BandGain:
      r.number = static_cast<double>(bandResponseGainDbSingle(value));
      break;
    default:
      break;
  }
  return r;
}

bool formatParameterDisplay(int32_t index, const ParameterReading& r, char* text, std::size_t capacity) {
  // An index outside 0..84 writes nothing, whatever its row says.
  if (text == nullptr || capacity == 0 || index < 0 || index >= kOwnParameterCount) return false;
  const Entry& e = entryOf(index);
  switch (e.display) {
    case Display::Steps: {
      // When stepName answers null, the row's otherwise text is tried instead; if that is null
      // too, put answers false.
      const char* name = e.stepName(r.step);
      return put(text, capacity, name != nullptr ? name : e.otherwise);
    }
    case Display::BandFreq:
      return putNumber(text, capacity, "%.0f", r.number);
    case Display::BandQ:
      // The Q rule is chosen from the type step in r.step, so a bypassed peaking band (step 10)
      // still shows the 0.05..20 range.
      return putNumber(text, capacity, "%.1f", static_cast<double>(bandQSingle(r.number, bandQDisplayIsPeaking(r.step))));
    case Display::BandGain:
      // Example: a value alone of 0.6 gives 0.1 * 48 and shows "4.8"; the same gain read from the
      // effect's state shows "5".
      return putNumber(text, capacity, r.fromValue ? "%.1f" : "%.0f", r.number);
    case Display::Output:
      // Output, PlotRange and SPANDrive convert the raw value here, because readingOfValue leaves
      // their number unset.
      return putFloat(text, capacity, outputGainDbSingle(r.value));
    case Display::PlotRange:
      return putFloat(text, capacity, plotHalfRangeDb(r.value));
    case Display::SpanDrive:
      return putNumber(text, capacity, "%+.1fdB", static_cast<double>(analyzerDriveDb(r.value)));
    case Display::Solo:
      return put(text, capacity, "---");
    // SPAN (72) ends here and answers false.
    case Display::None:
      break;
  }
  return false;
}
