// What the host is shown of the parameters: names, unit labels, display texts
// (including the "1EAD" value requests), step properties and the automatable
// set, all from the parameter table; what the edition changes on top of it
// ("n/a" for the settings it does not have, the band's design gain) is
// applied here. These calls only read.
#include <cstring>

#include "effect/Plugin.h"
#include "effect/model/ParameterTable.h"
#include "platform/os/MutexLock.h"
#include "platform/vst/VstStrings.h"

namespace {

void put(char* text, const char* value) { vstStringCopy(text, value, kParameterTextCapacity); }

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

// Parameters that show their stored state even when a value is requested.
bool ignoresValueRequest(VstInt32 index) {
  return index == kParamSolo || index == kParamSpanFilter || index == kParamListen;
}

}  // namespace

void Plugin::getParameterName(VstInt32 index, char* text) {
  if (text == nullptr) return;
  if (!edition::kLinearPhaseEngine && index == kParamLinPhase) {
    put(text, "n/a");
    return;
  }
  parameterName(index, text, kParameterTextCapacity);
}

void Plugin::getParameterLabel(VstInt32 index, char* label) {
  if (label == nullptr) return;
  if (const char* unit = parameterLabel(index)) put(label, unit);
}

void Plugin::getParameterDisplay(VstInt32 index, char* text) {
  if (text == nullptr || index < 0 || index >= kOwnParameterCount) return;
  if ((!edition::kLinearPhaseEngine && index == kParamLinPhase) || (!edition::kHasResolution && index == kParamResolution)) {
    put(text, "n/a");
    return;
  }
  float requested = 0.0f;
  const bool request = valueRequest(text, &requested) && !ignoresValueRequest(index);

  BandParameter p;
  if (bandParameter(index, &p)) {
    MutexLock design(designMutex);
    const int32_t type = bands.bandType[p.set][p.band];
    ParameterReading r;
    if (request) {
      r = readingOfValue(index, requested, type);
    } else {
      switch (p.field) {
        case BandField::Type:
          r.step = type;
          break;
        case BandField::Freq:
          r.number = bands.bandFreq[p.set][p.band];
          break;
        case BandField::Q:
          r.step = type;
          r.number = bands.bandQ[p.set][p.band];
          break;
        case BandField::Gain:
          r.number = responseGainOfDesignGain(bands.bandGain[p.set][p.band]);
          break;
      }
    }
    formatParameterDisplay(index, r, text, kParameterTextCapacity);
    return;
  }
  formatParameterDisplay(index, request ? readingOfValue(index, requested, 0) : storedReading(index), text,
                         kParameterTextCapacity);
}

ParameterReading Plugin::storedReading(VstInt32 index) const {
  ParameterReading r;
  r.value = parameterValue[index];
  switch (index) {
    case kParamPower:
      r.step = powerStep;
      break;
    case kParamKex:
      r.step = kexStep;
      break;
    case kParamMidSide:
      r.step = midSideStep;
      break;
    case kParamLinPhase:
      r.step = linPhaseStep;
      break;
    case kParamResolution:
      r.step = resolutionStep;
      break;
    case kParamChannel:
      r.step = channelMode;
      break;
    case kParamSpan:
      r.step = spanStep;
      break;
    case kParamSpanType:
      r.step = spanTypeStep;
      break;
    case kParamSpanColor:
      r.step = spanColorStep;
      break;
    case kParamSpanSpeed:
      r.step = spanSpeedStep;
      break;
    case kParamSpanMode:
      r.step = spanModeStep;
      break;
    case kParamSpanHold:
      r.step = spanHoldStep;
      break;
    case kParamSpanResp:
      r.step = spanRespStep;
      break;
    case kParamSolo:
      r.step = static_cast<int32_t>(soloMask.load());
      break;
    case kParamAutoZoom:
      r.step = autoZoomStep;
      break;
    case kParamSpanWidth:
      r.step = spanWidthStep;
      break;
    case kParamSpanFilter:
      r.step = spanFilterStep;
      break;
    case kParamListen:
      r.step = listenMode;
      break;
    default:  // Output, PlotRange, SPANDrive: the value itself
      break;
  }
  return r;
}

bool Plugin::canParameterBeAutomated(VstInt32 index) { return parameterAutomatable(index); }

bool Plugin::getParameterProperties(VstInt32 index, VstParameterProperties* p) {
  if (p == nullptr) return false;
  const ParameterStepProperties steps = parameterStepProperties(index);
  if (steps.integerSteps) {
    p->flags = kVstParameterUsesIntStep;
    p->minInteger = 0;
    p->maxInteger = steps.maxInteger;
    p->stepInteger = 1;
    p->largeStepInteger = 1;
  } else {
    p->flags = kVstParameterUsesFloatStep;
    p->stepFloat = steps.stepFloat;
    p->smallStepFloat = steps.smallStepFloat;
  }
  return true;
}
