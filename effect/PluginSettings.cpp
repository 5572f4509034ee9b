// Latency reporting, peak meters and the settings the effect keeps in the
// registry (latency-compensation mode, auto-zoom, analyser settings).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "effect/Plugin.h"
#include "effect/design/LatencyRule.h"
#include "effect/model/ParameterSteps.h"
#include "platform/os/Registry.h"

namespace {

// The effect's stored floats: value name, parameter, and the value taken
// when the stored one is missing or unusable.
struct StoredSetting {
  const char16_t* name;
  int32_t index;
  float fallback;
};

// Every fallback lies within 0..1, so a fallback always passes the range check in loadSettings.
const StoredSetting kStoredSettings[] = {
    {u"autozoom", kParamAutoZoom, 0.25f},     {u"spantype", kParamSpanType, 1.0f / 32},
    {u"spancolor", kParamSpanColor, 5.0f / 32}, {u"spanspeed", kParamSpanSpeed, 1.0f / 32},
    {u"spanmode", kParamSpanMode, 3.0f / 32},   {u"spanhold", kParamSpanHold, 1.0f / 32},
    {u"spanweight", kParamSpanResp, 1.0f / 32}, {u"spanwidth", kParamSpanWidth, 1.0f / 32},
    {u"spanorder", kParamSpanFilter, 3.0f / 32},
};
constexpr const char16_t* kLatencyValueName = u"latencycomp";

std::u16string settingsKeyPath() { return std::u16string(edition::kRegistryBase) + edition::kRegistrySubkey; }

// Reads a value of at most 4 bytes over `word` (a shorter value replaces its
// first bytes). False when the value is missing or longer.
bool readStoredWord(RegKey key, const char16_t* name, uint32_t& word) {
  unsigned char bytes[4];
  std::memcpy(bytes, &word, 4);
  uint32_t type = 0;
  uint32_t size = sizeof bytes;
  // size goes in as the buffer capacity and comes back as the stored value's length; on any
  // failure the copy below is skipped and word keeps its preloaded content.
  if (regQueryValue(key, name, &type, bytes, &size) != kRegOk || size > 4) return false;
  std::memcpy(&word, bytes, 4);
  return true;
}

uint32_t floatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

float bitsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

}  // namespace

// Reads the latency mode and each stored parameter, replacing missing, unknown or out-of-range
// values with defaults, then re-applies every stored parameter and ends with initPresetDefaults.
void Plugin::loadSettings() {
  RegKey key = nullptr;
  if (regOpenKey(settingsKeyPath().c_str(), kRegQueryValue, &key) == kRegOk) {
    // The current value is preloaded, here and for each float below, so a stored value shorter
    // than 4 bytes replaces only its first bytes.
    uint32_t mode = static_cast<uint32_t>(latencyMode.load());
    // A mode this version does not know is taken as the default.
    latencyMode = readStoredWord(key, kLatencyValueName, mode) && mode <= 2 ? static_cast<int32_t>(mode)
                                                                            : kDefaultLatencyMode;
    for (const StoredSetting& s : kStoredSettings) {
      uint32_t bits = floatBits(parameterValue[s.index]);
      float value = readStoredWord(key, s.name, bits) ? bitsFloat(bits) : s.fallback;
      // Not finite or outside 0..1 (a damaged value): the default.
      if (!(value >= 0.0f && value <= 1.0f)) value = s.fallback;
      parameterValue[s.index] = value;
    }
    regCloseKey(key);
  } else {
    // Without the key only the mode is reset; parameter values keep what they held.
    latencyMode = kDefaultLatencyMode;
  }
  // Runs even when the key could not be opened, so every stored parameter goes through
  // setParameter either way.
  for (const StoredSetting& s : kStoredSettings) setParameter(s.index, parameterValue[s.index]);
  initPresetDefaults();
}

// Returns the key-creation error unchanged, otherwise the result of closing the key.
int32_t Plugin::saveSettings() {
  RegKey key = nullptr;
  const RegResult opened = regCreateKey(settingsKeyPath().c_str(), kRegWrite, &key);
  if (opened != kRegOk) return opened;
  const uint32_t mode = static_cast<uint32_t>(latencyMode.load());
  regSetValue(key, kLatencyValueName, kRegDword, &mode, 4);
  for (const StoredSetting& s : kStoredSettings) {
    const uint32_t bits = floatBits(parameterValue[s.index]);
    // Floats are written as their raw bits typed as DWORD, the form that readStoredWord and
    // bitsFloat read back.
    regSetValue(key, s.name, kRegDword, &bits, 4);
  }
  return regCloseKey(key);
}

#if !ZEFRA_EDITION_IS_DORRA

// Packs the engine state for computeLatency; a null output pointer is skipped.
void Plugin::getLatency(VstInt32* reported, VstInt32* actual, VstInt32* pad) {
  LatencyInputs in;
  in.hostRate = hostRate;
  in.internalBlock = internalBlock;
  in.fftHalfSize = fftHalfSize;
  in.power = powerStep != 0;
  in.kex = kexStep != 0;
  in.linPhase = linPhaseStep != 0;
  in.latencyMode = latencyMode;
  in.fixedLatency = edition::kFixedLatency;
  in.maxPad = edition::kPadLineLength - 1;
  const Latency l = computeLatency(in);
  if (reported != nullptr) *reported = l.reported;
  if (actual != nullptr) *actual = l.actual;
  if (pad != nullptr) *pad = l.pad;
}

void Plugin::updateInitialDelay() {
  // A mode outside the three cases leaves the initial delay as it was.
  switch (latencyMode) {
    case kLatencyNever:
      setInitialDelay(0);
      break;
    case kLatencyLinPhaseOff:
      // Below 50000 Hz a fixed 63-sample delay is reported, at higher rates none, whatever the
      // computed latency.
      setInitialDelay(hostRate < 50000.0 ? 63 : 0);
      break;
    case kLatencyAlways: {
      VstInt32 reported = 0;
      getLatency(&reported, nullptr, nullptr);
      setInitialDelay(reported);
      break;
    }
    default:
      break;
  }
}

void Plugin::getLatencyText(char* text) {
  if (text == nullptr) return;
  VstInt32 reported = 0;
  getLatency(&reported, nullptr, nullptr);
  const int32_t mode = latencyMode;
  // The label reads compensated in kLatencyAlways, and in kLatencyLinPhaseOff only while
  // linPhaseStep is zero.
  const bool compensated = mode == kLatencyAlways || (mode == kLatencyLinPhaseOff && linPhaseStep == 0);
  // For example, 2048 samples at 48000 Hz give 2048000 / 48000 = 42.67 ms.
  const double ms = static_cast<double>(static_cast<float>(reported) * 1000.0f) / hostRate;
  if (edition::kLatencyTextNamesCompensation) {
    // text must hold at least 64 bytes; longer output is cut there.
    std::snprintf(text, 64, "(%s) %d samples (%.2f ms)", compensated ? "compensated" : "not compensated",
                  static_cast<int>(reported), ms);
  } else {
    std::snprintf(text, 64, "%d samples (%.2f ms)", static_cast<int>(reported), ms);
  }
}

VstInt32 Plugin::getLatencyMode(VstInt32* mode) {
  const VstInt32 m = latencyMode;
  if (mode != nullptr) *mode = m;
  return m;
}

void Plugin::setLatencyMode(VstInt32 mode) {
  // Values outside kLatencyNever..kLatencyAlways are ignored.
  if (mode >= kLatencyNever && mode <= kLatencyAlways) latencyMode = mode;
}

#else

// This edition has no latency modes: the first fixed-latency entry is always reported.
void Plugin::updateInitialDelay() { setInitialDelay(edition::kFixedLatency[0]); }

#endif

void Plugin::getPeakLevels(float* first, float* second) {
  if (first != nullptr) *first = peakLevel[0];
  if (second != nullptr) *second = peakLevel[1];
}

void Plugin::resetPeakLevels() {
  peakLevel[0] = 0.0f;
  peakLevel[1] = 0.0f;
}
