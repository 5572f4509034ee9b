// The effect's 94 parameters as the host and the editor see them: per index
// its name, unit label, step count, step properties and whether the host may
// automate it; how a normalised value turns into the units the equaliser
// works in; the texts of every step; and the display texts the host is shown.
//
// Everything here is the same in every edition. What an edition changes (the
// oversampled edition's "n/a" for LinPhase, the editions without Resolution,
// the band's design gain) is applied by the effect on top of this table.
//
// Precision: the unit functions come in a double form (what the effect's
// parameter decode uses) and a single-precision form (what the editor's
// read-outs, the editor's band setters and the host's value requests use).
// The single forms round every intermediate to single precision, also where
// the compiler keeps wider intermediates (x87 in the 32-bit builds), so every
// build gives the same bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "effect/model/BandType.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"

// ---------------------------------------------------------------------------
// Units of a normalised value v (0..1)
// ---------------------------------------------------------------------------

// Band frequency 20 * 10^(3v) Hz (20..20000), in double precision.
double bandFrequencyHz(float value);
// The same with the power and the product in single precision.
float bandFrequencyHzSingle(float value);

// Band Q for a band type step: 20^(2v - 1) (0.05..20) for Peaking, else
// 2^(2v - 1.5) (about 0.354..1.414). `value` is the stored Q value widened to
// double. The design takes the peaking rule for step 3 only (a switched-off
// band is not designed); the host's display text also for step 10 (Peaking
// switched off); the editor's read-outs for step 3 only.
bool bandQDesignIsPeaking(int32_t typeStep);
bool bandQDisplayIsPeaking(int32_t typeStep);
double bandQ(double value, bool peaking);
// The exponent formed in double precision, the power in single precision.
float bandQSingle(double value, bool peaking);

// A band's response gain (v - 0.5) * 48 dB, the gain that is heard, in every
// edition (how much of it one designed section carries is the edition's).
double bandResponseGainDb(float value);
float bandResponseGainDbSingle(float value);

// Output gain (v - 0.5) * 24 dB (-12..12), and its linear factor
// 10^(dB / 20), both in double precision.
double outputGainDb(float value);
float outputGainDbSingle(float value);
double outputGainFactor(float value);

// Plot half-range 6 * 2^((1 - v) * 3 - 1) dB (24 at 0, 3 at 1), in single
// precision.
float plotHalfRangeDb(float value);

// Analyser input drive 36v - 12 dB (-12..24), in single precision.
float analyzerDriveDb(float value);
// Its inverse, (dB + 12) / 36, not clamped.
float analyzerDriveValue(float driveDb);

// ---------------------------------------------------------------------------
// Typed values: a number the user typed, clamped to the parameter's range and
// turned back into a normalised value (double arithmetic, single result).
// ---------------------------------------------------------------------------

// f clamped to 20..20000 Hz; log10(f / 20) / 3.
float bandFrequencyValueOfHz(double hz);
// Peaking: q clamped to 0.05..20, (log10(q) / log10(20) + 1) / 2; any other
// type: q clamped to 0.35..1.4143, (log10(q) / log10(2) + 1.5) / 2 (may
// exceed 1 slightly: the caller bounces it into 0..1).
float bandQValueOfQ(double q, bool peaking);
// g clamped to -24..24 dB; (g + 24) / 48.
float bandGainValueOfDb(double responseDb);
// o clamped to -12..12 dB; (o + 12) / 24.
float outputValueOfDb(double db);

// ---------------------------------------------------------------------------
// Step texts. Each answers null for a step without a text.
// ---------------------------------------------------------------------------

// The host's band type texts: "LOWCUT 12dB/oct", ... "HICUT 24dB/oct";
// "BYPASS" for the switched-off steps 7..13.
const char* bandTypeName(int32_t typeStep);
// The editor's band type captions: "LowCut 12dB/oct", "LowCut 24dB/oct",
// "LowShelf", "Peaking", "HighShelf", "HiCut 12dB/oct", "HiCut 24dB/oct";
// "Bypass" for 7..13.
const char* bandTypeCaption(int32_t typeStep);
// "OFF", "ON".
const char* onOffName(int32_t step);
// "LR", "MS".
const char* midSideName(int32_t step);
// "LOW", "MED", "HIGH".
const char* resolutionName(int32_t step);
// By ChannelMode 1..3: "LEFT", "RIGHT", "LINK".
const char* channelModeName(int32_t mode);
// By ListenMode 0..2: "OFF", "L(M)", "R(S)".
const char* listenModeName(int32_t mode);
// Analyser settings by step, as the host is shown them.
const char* spanTypeName(int32_t step);      // "1/3 OCT" for 0, "n/a" for any other
const char* spanColorName(int32_t step);     // "GREY", "CYAN", "BROWN", "RAINBOW"
const char* spanSpeedName(int32_t step);     // "FAST", "MEDIUM", "SLOW", "MED/FAST", "SLOW/MED"
const char* spanModeName(int32_t step);      // "PEAK", "AVERAGE"
const char* spanHoldName(int32_t step);      // "OFF", "500ms", "1000ms", "2000ms", "5000ms", "INFINITE"
const char* spanResponseName(int32_t step);  // "FLAT", "A-WGHTD", "C-WGHTD"
const char* spanWidthName(int32_t step);     // "WIDE", "MEDIUM", "NARROW"
const char* spanFilterName(int32_t step);    // "RESP", "SELECT"
// By LatencyMode 0..2: "NEVER (OBSOLETE)", "LP-OFF (OBSOLETE)", "ALWAYS (SAFE)".
const char* latencyModeName(int32_t mode);

// ---------------------------------------------------------------------------
// Per index
// ---------------------------------------------------------------------------

// Room the host's parameter texts are written into (names, labels, displays):
// every text here is shorter, so any buffer of this size holds it.
constexpr std::size_t kParameterTextCapacity = 24;

// The parameter's name (band names formatted with the band number 1..8);
// "dummy" for any index outside 0..84, negative ones too. text: at least
// `capacity` bytes.
void parameterName(int32_t index, char* text, std::size_t capacity);
// "dB" for 5, 70 and 54..69, "Hz" for 22..37, null for every other index.
const char* parameterLabel(int32_t index);
// The step count n for valueToIndex: 2, 3, 14, 16 or 256; 0 for a continuous
// parameter (Output, frequencies, Qs, gains, PlotRange, SPANDrive, 85..93).
int32_t parameterSteps(int32_t index);
// True for 0, 5 and 6..69.
bool parameterAutomatable(int32_t index);

// The step ranges the host is told: integer steps 0..maxInteger (step and
// large step 1), or float steps.
struct ParameterStepProperties {
  bool integerSteps = false;
  int32_t maxInteger = 0;
  float stepFloat = 0.01f;
  float smallStepFloat = 0.0001f;
};
ParameterStepProperties parameterStepProperties(int32_t index);

// What a display text is made from: the effect's stored, decoded state, or a
// value alone (a host's value request, or any caller that only has a value).
struct ParameterReading {
  // The normalised value (Output, PlotRange, SPANDrive).
  float value = 0.0f;
  // The step of a switch parameter (Channel: its ChannelMode 1..3; Solo: the
  // mask). For a band's Q: the band's type step.
  int32_t step = 0;
  // A band's decoded number: frequency in Hz, the Q value (v widened to
  // double), the response gain in dB.
  double number = 0.0;
  // Made from a value alone: band gains then show one decimal ("%.1f" of the
  // single-precision response gain) instead of none.
  bool fromValue = false;
};
// The reading of a value alone, as a host's value request is decoded: steps
// by valueToIndex with the parameter's step count, band numbers in single
// precision. typeStep: the band's current type step (used for a Q).
ParameterReading readingOfValue(int32_t index, float value, int32_t typeStep);
// Writes the display text of parameter `index` (0..84) from a reading into
// text (at least `capacity` bytes). Parameter 72 and indices outside 0..84
// write nothing; a step without a text gives "undef" for 74..78 and 82..84,
// "unknown" for Channel, and nothing for the others. Answers whether it
// wrote.
bool formatParameterDisplay(int32_t index, const ParameterReading& reading, char* text, std::size_t capacity);
