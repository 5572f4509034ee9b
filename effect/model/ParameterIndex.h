// The effect's 94 parameters: index layout, step counts and the decoded
// enumerations (channel mode, listen mode, latency-compensation mode).
#pragma once

#include <cstdint>

enum ParameterIndex : int32_t {
  kParamPower = 0,
  kParamKex = 1,
  kParamMidSide = 2,
  kParamLinPhase = 3,
  kParamResolution = 4,
  kParamOutput = 5,
  kParamBandType = 6,       // 6..13 first set, 14..21 second set
  kParamBandFreq = 22,      // 22..29, 30..37
  kParamBandQ = 38,         // 38..45, 46..53
  kParamBandGain = 54,      // 54..61, 62..69
  kParamPlotRange = 70,
  kParamChannel = 71,
  kParamSpan = 72,
  kParamSpanType = 73,
  kParamSpanColor = 74,
  kParamSpanSpeed = 75,
  kParamSpanMode = 76,
  kParamSpanHold = 77,
  kParamSpanResp = 78,
  kParamSolo = 79,
  kParamAutoZoom = 80,
  kParamSpanDrive = 81,
  kParamSpanWidth = 82,
  kParamSpanFilter = 83,
  kParamListen = 84,
  kParamCount = 94,          // 85..93 are placeholders ("dummy")
};

// Parameters 0..84 have a field of their own in the effect.
constexpr int32_t kOwnParameterCount = 85;
// A band group's second-set indices are the first set's plus this.
constexpr int32_t kSecondSetOffset = 8;

// Step counts.
constexpr int32_t kSwitchSteps = 2;
constexpr int32_t kResolutionSteps = 3;
constexpr int32_t kChannelSteps = 3;
constexpr int32_t kSpanSettingSteps = 16;
constexpr int32_t kSoloSteps = 256;
constexpr int32_t kListenSteps = 3;

enum ChannelMode : int32_t { kChannelLeft = 1, kChannelRight = 2, kChannelLink = 3 };
enum ListenMode : int32_t { kListenOff = 0, kListenFirst = 1, kListenSecond = 2 };

// 0 "NEVER (OBSOLETE)", 1 "LP-OFF (OBSOLETE)", 2 "ALWAYS (SAFE)".
enum LatencyMode : int32_t { kLatencyNever = 0, kLatencyLinPhaseOff = 1, kLatencyAlways = 2 };
constexpr int32_t kDefaultLatencyMode = kLatencyAlways;

// Band parameter groups: which group an index belongs to, its set and band.
enum class BandField { Type, Freq, Q, Gain };
struct BandParameter {
  BandField field;
  int set;   // 0 first, 1 second
  int band;  // 0..7
};
// True (and *out filled) for indices 6..69.
bool bandParameter(int32_t index, BandParameter* out);
constexpr int32_t bandParameterIndex(BandField field, int set, int band) {
  const int32_t base = field == BandField::Type   ? kParamBandType
                       : field == BandField::Freq ? kParamBandFreq
                       : field == BandField::Q    ? kParamBandQ
                                                  : kParamBandGain;
  return base + kSecondSetOffset * set + band;
}
