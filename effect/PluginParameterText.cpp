// What the host is shown of the parameters: names, unit labels, display texts
// (including the "1EAD" value requests), step properties and the automatable
// set. These calls only read.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "effect/MutexLock.h"
#include "effect/ParameterSteps.h"
#include "effect/Plugin.h"
#include "platform/vst/float2string.h"
#include "platform/vst/vst_strings.h"

namespace {

constexpr std::size_t kTextCapacity = 24;

void put(char* text, const char* value) { vstStringCopy(text, value, kTextCapacity); }

// Writes texts[step] when the step has a text, else `otherwise` (null: nothing).
template <std::size_t N>
void putStep(char* text, const char* const (&texts)[N], int32_t step, const char* otherwise) {
  if (step >= 0 && static_cast<std::size_t>(step) < N) {
    put(text, texts[step]);
  } else if (otherwise != nullptr) {
    put(text, otherwise);
  }
}

const char* const kOffOn[] = {"OFF", "ON"};
const char* const kLrMs[] = {"LR", "MS"};
const char* const kResolution[] = {"LOW", "MED", "HIGH"};
const char* const kBandTypes[] = {"LOWCUT 12dB/oct", "LOWCUT 24dB/oct", "LOWSHELF", "PEAKING",
                                  "HIGHSHELF",       "HICUT 12dB/oct",  "HICUT 24dB/oct"};
const char* const kChannels[] = {"LEFT", "RIGHT", "LINK"};
const char* const kSpanColors[] = {"GREY", "CYAN", "BROWN", "RAINBOW"};
const char* const kSpanSpeeds[] = {"FAST", "MEDIUM", "SLOW", "MED/FAST", "SLOW/MED"};
const char* const kSpanModes[] = {"PEAK", "AVERAGE"};
const char* const kSpanHolds[] = {"OFF", "500ms", "1000ms", "2000ms", "5000ms", "INFINITE"};
const char* const kSpanResps[] = {"FLAT", "A-WGHTD", "C-WGHTD"};
const char* const kSpanWidths[] = {"WIDE", "MEDIUM", "NARROW"};
const char* const kSpanFilters[] = {"RESP", "SELECT"};
const char* const kListens[] = {"OFF", "L(M)", "R(S)"};

const char* const kFixedNames[] = {"Power", "KEX", "LR<>MS", "LinPhase", "Resolution", "Output"};
const char* const kSettingNames[] = {"PlotRange", "Channel",   "SPAN",     "SPANType",  "SPANColor",
                                     "SPANSpeed", "SPANMode",  "SPANHold", "SPANResp",  "Solo",
                                     "AutoZoom",  "SPANDrive", "SPANWidth", "SPANFilter", "Listen"};
const char* const kBandNameFormats[4][2] = {
    {"FLT%d Type", "FLT%d TypeR"}, {"FLT%d Freq", "FLT%d Freq R"}, {"FLT%d Q", "FLT%d Q R"}, {"FLT%d Gain", "FLT%d Gain R"}};

// Single-precision results must be rounded to float even where the compiler
// keeps intermediates wider (x87 in the 32-bit builds).
float toFloat(float x) {
  volatile float v = x;
  return v;
}

// A "1EAD" request: the 4 bytes "1EAD" followed by a 32-bit float to format
// instead of the stored value. Clamped to 0..1; NaN shows the stored value.
bool valueRequest(const char* text, float* value) {
  if (std::memcmp(text, "1EAD", 4) != 0) return false;
  float v;
  std::memcpy(&v, text + 4, sizeof v);
  if (v != v) return false;
  *value = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
  return true;
}

#if ZEFRA_EDITION_IS_DORRA
constexpr double kResponseGainOfDesignGain = 1.0;
#else
constexpr double kResponseGainOfDesignGain = 2.0;
#endif

}  // namespace

void Plugin::getParameterName(VstInt32 index, char* text) {
  if (text == nullptr) return;
  BandParameter p;
  if (index >= 0 && index <= kParamOutput) {
    put(text, ZEFRA_EDITION_IS_DORRA && index == kParamLinPhase ? "n/a" : kFixedNames[index]);
  } else if (bandParameter(index, &p)) {
    char name[32];
    std::snprintf(name, sizeof name, kBandNameFormats[static_cast<int>(p.field)][p.set], p.band + 1);
    put(text, name);
  } else if (index >= kParamPlotRange && index <= kParamListen) {
    put(text, kSettingNames[index - kParamPlotRange]);
  } else {
    put(text, "dummy");
  }
}

void Plugin::getParameterLabel(VstInt32 index, char* label) {
  if (label == nullptr) return;
  if (index == kParamOutput || index == kParamPlotRange || (index >= kParamBandGain && index < kParamPlotRange)) {
    put(label, "dB");
  } else if (index >= kParamBandFreq && index < kParamBandQ) {
    put(label, "Hz");
  }
}

void Plugin::getParameterDisplay(VstInt32 index, char* text) {
  if (text == nullptr || index < 0 || index >= kOwnParameterCount) return;
  float requested = 0.0f;
  const bool request = valueRequest(text, &requested);
  // The value shown: the request's, or the stored one.
  const float v = request ? requested : parameterValue[index].load();
  auto step = [&](int32_t stored, int32_t steps) { return request ? valueToIndex(v, steps) : stored; };
  char number[32];

  BandParameter p;
  if (bandParameter(index, &p)) {
    MutexLock design(designMutex);
    switch (p.field) {
      case BandField::Type: {
        const int32_t t = step(bands.bandType[p.set][p.band], kBandTypeSteps);
        putStep(text, kBandTypes, t, t >= 7 && t < kBandTypeSteps ? "BYPASS" : nullptr);
        break;
      }
      case BandField::Freq: {
        const double hz = request ? static_cast<double>(toFloat(20.0f * std::pow(10.0f, toFloat(3.0f * v))))
                                  : bands.bandFreq[p.set][p.band];
        std::snprintf(number, sizeof number, "%.0f", hz);
        put(text, number);
        break;
      }
      case BandField::Q: {
        const int32_t type = bands.bandType[p.set][p.band];
        const bool peaking = type == kPeaking || type == kPeaking + 7;
        const double qValue = request ? static_cast<double>(v) : bands.bandQ[p.set][p.band];
        const float exponent = static_cast<float>(qValue * 2.0 - (peaking ? 1.0 : 1.5));
        const float q = toFloat(std::pow(peaking ? 20.0f : 2.0f, exponent));
        std::snprintf(number, sizeof number, "%.1f", static_cast<double>(q));
        put(text, number);
        break;
      }
      case BandField::Gain:
        if (request) {
          std::snprintf(number, sizeof number, "%.1f", static_cast<double>(toFloat((v - 0.5f) * 48.0f)));
        } else {
          std::snprintf(number, sizeof number, "%.0f", kResponseGainOfDesignGain * bands.bandGain[p.set][p.band]);
        }
        put(text, number);
        break;
    }
    return;
  }

  switch (index) {
    case kParamPower:
      putStep(text, kOffOn, step(powerStep, kSwitchSteps), nullptr);
      break;
    case kParamKex:
      putStep(text, kOffOn, step(kexStep, kSwitchSteps), nullptr);
      break;
    case kParamMidSide:
      putStep(text, kLrMs, step(midSideStep, kSwitchSteps), nullptr);
      break;
    case kParamLinPhase:
      if (ZEFRA_EDITION_IS_DORRA) {
        put(text, "n/a");
      } else {
        putStep(text, kOffOn, step(linPhaseStep, kSwitchSteps), nullptr);
      }
      break;
    case kParamResolution:
      if (edition::kHasResolution) {
        putStep(text, kResolution, step(resolutionStep, kResolutionSteps), nullptr);
      } else {
        put(text, "n/a");
      }
      break;
    case kParamOutput:
      float2string(toFloat((v - 0.5f) * 24.0f), text, 12);
      break;
    case kParamPlotRange:
      float2string(toFloat(6.0f * std::pow(2.0f, toFloat(toFloat((1.0f - v) * 3.0f) - 1.0f))), text, 12);
      break;
    case kParamChannel: {
      const int32_t mode = request ? valueToIndex(v, kChannelSteps) + 1 : channelMode.load();
      putStep(text, kChannels, mode - 1, "unknown");
      break;
    }
    case kParamSpan:  // writes nothing
      break;
    case kParamSpanType:
      put(text, step(spanTypeStep, kSpanSettingSteps) == 0 ? "1/3 OCT" : "n/a");
      break;
    case kParamSpanColor:
      putStep(text, kSpanColors, step(spanColorStep, kSpanSettingSteps), "undef");
      break;
    case kParamSpanSpeed:
      putStep(text, kSpanSpeeds, step(spanSpeedStep, kSpanSettingSteps), "undef");
      break;
    case kParamSpanMode:
      putStep(text, kSpanModes, step(spanModeStep, kSpanSettingSteps), "undef");
      break;
    case kParamSpanHold:
      putStep(text, kSpanHolds, step(spanHoldStep, kSpanSettingSteps), "undef");
      break;
    case kParamSpanResp:
      putStep(text, kSpanResps, step(spanRespStep, kSpanSettingSteps), "undef");
      break;
    case kParamSolo:
      put(text, "---");
      break;
    case kParamAutoZoom:
      putStep(text, kOffOn, step(autoZoomStep, kSwitchSteps), nullptr);
      break;
    case kParamSpanDrive:
      std::snprintf(number, sizeof number, "%+.1fdB", static_cast<double>(toFloat(36.0f * v - 12.0f)));
      put(text, number);
      break;
    case kParamSpanWidth:
      putStep(text, kSpanWidths, step(spanWidthStep, kSpanSettingSteps), "undef");
      break;
    case kParamSpanFilter:  // shows its stored state, also for a request
      putStep(text, kSpanFilters, spanFilterStep, "undef");
      break;
    case kParamListen:  // likewise
      putStep(text, kListens, listenMode, "undef");
      break;
    default:
      break;
  }
}

bool Plugin::canParameterBeAutomated(VstInt32 index) {
  return index == kParamPower || index == kParamOutput || (index >= kParamBandType && index < kParamPlotRange);
}

bool Plugin::getParameterProperties(VstInt32 index, VstParameterProperties* p) {
  if (p == nullptr) return false;
  int32_t maxStep = -1;  // -1: float steps
  if (index >= kParamPower && index <= kParamLinPhase) maxStep = 1;
  if (index == kParamResolution || index == kParamChannel) maxStep = 2;
  if (index >= kParamBandType && index < kParamBandFreq) maxStep = 13;
  if (index == kParamSpan || (index >= kParamSpanColor && index <= kParamSpanHold) || index == kParamSpanWidth ||
      index == kParamSpanFilter) {
    maxStep = 15;
  }
  if (index == kParamAutoZoom) maxStep = 1;

  if (maxStep >= 0) {
    p->flags = kVstParameterUsesIntStep;
    p->minInteger = 0;
    p->maxInteger = maxStep;
    p->stepInteger = 1;
    p->largeStepInteger = 1;
  } else if (index == kParamOutput) {
    p->flags = kVstParameterUsesFloatStep;
    p->stepFloat = 1.0f / 24.0f;
    p->smallStepFloat = 1.0f / 240.0f;
  } else {
    p->flags = kVstParameterUsesFloatStep;
    p->stepFloat = 0.01f;
    p->smallStepFloat = 0.0001f;
  }
  return true;
}
