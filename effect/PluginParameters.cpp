// Parameter application: what each parameter's change does, the channel sets
// (LINK mirroring, the editor's band setters, the copy of one set onto the
// other), the analyser weights and the preset system's hooks.
#include "effect/Plugin.h"
#include "effect/kernels/InternalBlock.h"
#include "effect/model/ParameterTable.h"
#include "platform/os/MutexLock.h"
#include "presetsystem/HostValue.h"
#include "presetsystem/PresetLock.h"

namespace {

bool isGlobalSetting(VstInt32 index) {
  return (index >= kParamSpan && index <= kParamSpanResp) || (index >= kParamAutoZoom && index <= kParamSpanFilter);
}

}  // namespace

void Plugin::setParameter(VstInt32 index, float value) {
  if (index < 0 || index >= kParamCount) return;
  // NaN changes nothing; values outside 0..1 are clamped so that no step can
  // leave its range and every stored preset stays loadable.
  if (value != value) return;
  const float v = acceptHostValue(value, 0.0f);
  // The effect's fields and the current preset change as one, under the
  // preset lock; the editor's mirror follows once the lock is free.
  PresetLock lock(this);
  if (index < kOwnParameterCount) {
    parameterValue[index] = v;
    applyParameter(index, v);
  }
  if (!applyingPreset) storeIntoCurrentPreset(index, v);
  noticeMirror(index);
}

void Plugin::deliverNotices(const PresetNotices& notices) {
  EditorLink* link = pluginEditor();
  if (link != nullptr) {
    // The values the effect holds now: a change made on another thread since
    // is not overwritten in the controls by an older one.
    for (VstInt32 k = 0; k < kParamCount; ++k) {
      if (notices.mirror.test(static_cast<size_t>(k))) link->setParameter(k, getParameter(k));
    }
  }
  // The host may delete the effect from inside what it is told.
  const Liveness::Watch self = liveness();
  CPresetSystemEffect::deliverNotices(notices);
  if (self.alive() && link != nullptr && notices.presetApplied) link->refreshPlotRange();
}

float Plugin::getParameter(VstInt32 index) {
  if (index >= 0 && index < kOwnParameterCount) return parameterValue[index];
  return CPresetSystemEffect::getParameter(index);
}

void Plugin::applyParameter(VstInt32 index, float v) {
  if (index >= kParamBandType && index < kParamPlotRange) {
    applyBandParameter(index, v);
    return;
  }
  if (isGlobalSetting(index)) writeIntoAllPresets(index, v);
  switch (index) {
    case kParamPower:
      powerStep = valueToIndex(v, kSwitchSteps);
      break;
    case kParamKex: {
      kexStep = valueToIndex(v, kSwitchSteps);
      selectPlotTables(static_cast<float>(internalRate()));
      if constexpr (edition::kLinearPhaseEngine) {
        // At every change, also when the step stays.
        changeFftSize();
      } else {
        // Only the design rate changes; the filter states carry over.
        designAllBands();
      }
      break;
    }
    case kParamMidSide:
      midSideStep = valueToIndex(v, kSwitchSteps);
      setAnalyzerChannel(channelMode);
      break;
    case kParamLinPhase: {
      const int32_t step = valueToIndex(v, kSwitchSteps);
      if constexpr (edition::kLinearPhaseEngine) {
        MutexLock design(designMutex);
        MutexLock fir(firMutex);
        MutexLock processing(processingMutex);
        linPhaseStep = step;
        selectPlotTables(static_cast<float>(internalRate()));
        designAllBands();
      } else {
        linPhaseStep = step;  // kept, read by nothing
      }
      break;
    }
    case kParamResolution: {
      const int32_t step = valueToIndex(v, kResolutionSteps);
      if constexpr (edition::kLinearPhaseEngine) {
        if (step == resolutionStep) break;
        resolutionStep = step;
        changeFftSize();
      } else {
        resolutionStep = step;  // kept, read by nothing
      }
      break;
    }
    case kParamOutput:
      outputGainTarget = outputGainFactor(v);
      break;
    case kParamChannel:
      channelMode = valueToIndex(v, kChannelSteps) + 1;
      setAnalyzerChannel(channelMode);
      break;
    case kParamSpan:
      spanStep = valueToIndex(v, kSwitchSteps);
      if (spanStep != 0) analyzerReset();
      break;
    case kParamSpanType:
      spanTypeStep = valueToIndex(v, kSpanSettingSteps);
      break;
    case kParamSpanColor:
      spanColorStep = valueToIndex(v, kSpanSettingSteps);
      break;
    case kParamSpanSpeed:
      spanSpeedStep = valueToIndex(v, kSpanSettingSteps);
      analyzerSetting(index, spanSpeedStep);
      break;
    case kParamSpanMode:
      spanModeStep = valueToIndex(v, kSpanSettingSteps);
      analyzerSetting(index, spanModeStep);
      break;
    case kParamSpanHold:
      spanHoldStep = valueToIndex(v, kSpanSettingSteps);
      break;
    case kParamSpanResp:
      spanRespStep = valueToIndex(v, kSpanSettingSteps);
      analyzerSetting(index, spanRespStep);
      break;
    case kParamSolo:
      soloMask = static_cast<uint32_t>(valueToIndex(v, kSoloSteps));
      designAllBands();
      break;
    case kParamAutoZoom:
      autoZoomStep = valueToIndex(v, kSwitchSteps);
      break;
    case kParamSpanWidth:
      spanWidthStep = valueToIndex(v, kSpanSettingSteps);
      break;
    case kParamSpanFilter:
      spanFilterStep = valueToIndex(v, kSpanSettingSteps);
      analyzerSetting(index, spanFilterStep);
      break;
    case kParamListen:
      listenMode = valueToIndex(v, kListenSteps);
      break;
    default:  // Output's peers without effect: PlotRange, SPANDrive
      break;
  }
}

void Plugin::changeFftSize() {
  MutexLock design(designMutex);
  MutexLock fir(firMutex);
  MutexLock processing(processingMutex);
  const int32_t h = edition::fftHalfSize(kexStep, resolutionStep);
  fftHalfSize = h;
  fftSize = 2 * h;
  internalBlock = internalBlockForSizeChange(hostRateInt, blockSize, kexStep != 0, 2 * h);
  resizeFft();
}

void Plugin::decodeBandValue(BandField field, int set, int band, float v) {
  switch (field) {
    case BandField::Type:
      bands.bandType[set][band] = valueToIndex(v, kBandTypeSteps);
      break;
    case BandField::Freq:
      bands.bandFreq[set][band] = bandFrequencyHz(v);
      break;
    case BandField::Q:
      bands.bandQ[set][band] = static_cast<double>(v);
      break;
    case BandField::Gain:
      bands.bandGain[set][band] = designGainOfResponseGain(bandResponseGainDb(v));
      break;
  }
}

void Plugin::applyBandParameter(VstInt32 index, float v) {
  BandParameter p;
  if (!bandParameter(index, &p)) return;
  MutexLock design(designMutex);
  const bool linked = channelMode == kChannelLink && !applyingPreset;
  if (p.set == 0) {
    decodeBandValue(p.field, 0, p.band, v);
    if (linked) {
      // The second set follows (its own stored value does not), and the
      // current preset holds the value at both indices.
      decodeBandValue(p.field, 1, p.band, v);
      CPresetSystemEffect::setParameter(index + kSecondSetOffset, v);
    }
  } else {
    // In LINK the second set follows the first; its own value waits.
    if (linked) return;
    decodeBandValue(p.field, 1, p.band, v);
  }
  designBandFor(p.band, pairProcessing);
}

void Plugin::setAnalyzerChannel(int32_t mode) {
  const bool ms = midSideStep != 0;
  double first;
  double second;
  switch (mode) {
    case kChannelLeft:
      first = ms ? 2.0 : 1.0;
      second = 0.0;
      break;
    case kChannelRight:
      first = 0.0;
      second = ms ? 2.0 : 1.0;
      break;
    case kChannelLink:
      first = ms ? 2.0 : 0.5;
      second = ms ? 0.0 : 0.5;
      break;
    default:
      return;
  }
  analyzerChannelMode = mode;
  analyzerWeight[0] = first;
  analyzerWeight[1] = second;
}

// The preset table is written under the preset lock, which every parameter
// write already holds.
void Plugin::storeIntoCurrentPreset(VstInt32 index, float value) {
  PresetLock lock(this);
  CPresetSystemEffect::setParameter(index, value);
}

void Plugin::writeIntoAllPresets(VstInt32 index, float value) {
  if (presetTable == nullptr) return;
  PresetLock lock(this);
  for (int p = 0; p < kPresetCount; ++p) presetTable[p].value[index] = value;
}

// The preset's values, then the display curves and the FIR once, as one
// change under the preset lock; the editor's plot range follows (with the
// mirror of the 94 values) once the lock is free. The stored defaults that
// the constructor loads are shown by the constructor, once, at its end.
void Plugin::selectPreset(VstInt32 index) {
  PresetLock lock(this);
  CPresetSystemEffect::selectPreset(index);
  if (complete) finishPresetApplied();
}

void Plugin::finishPresetApplied() {
  {
    MutexLock design(designMutex);
    computeBandCurves(0);  // all sixteen curves
    if constexpr (edition::kLinearPhaseEngine) {
      buildLinearPhaseFirFor(pairProcessing);
    } else {
      // No FIR: the summed curves are the sums of the band curves.
      sumResponseCurves();
    }
  }
  if (autoZoomStep != 0) autoZoom();
}

bool Plugin::isExcludedFromSave(VstInt32 index) { return static_cast<uint32_t>(index) > kParamListen; }

bool Plugin::isProtectedFromLoad(VstInt32 index) { return static_cast<uint32_t>(index) > kParamChannel; }

bool Plugin::isMonoIO() const { return numInputChannels == 1 && numOutputChannels == 1; }

bool Plugin::setSpeakerArrangement(VstSpeakerArrangement* pluginInput, VstSpeakerArrangement* pluginOutput) {
  if (pluginInput == nullptr || pluginOutput == nullptr) return false;
  numInputChannels = pluginInput->numChannels;
  numOutputChannels = pluginOutput->numChannels;
  if (EditorLink* link = pluginEditor()) link->setMono(isMonoIO() ? 1 : 0);
  return false;
}

void Plugin::setBandFrequency(int band, float value) { setBandValueFromEditor(BandField::Freq, band, value); }

void Plugin::setBandGain(int band, float value) { setBandValueFromEditor(BandField::Gain, band, value); }

void Plugin::setBandQ(int band, float value) { setBandValueFromEditor(BandField::Q, band, value); }

void Plugin::setBandValueFromEditor(BandField field, int band, float value) {
  if (band < 0 || band >= kBandsPerSet || value != value) return;
  const float v = acceptHostValue(value, 0.0f);
  // The host hears of each edited set's index (first set first) once the
  // preset lock is free.
  PresetLock lock(this);
  const bool mono = numInputChannels == 1;
  const int32_t mode = channelMode;
  const bool edits[kChannelSets] = {(mode & 1) != 0 || mono, (mode == kChannelRight || mode == kChannelLink) && !mono};
  {
    MutexLock design(designMutex);
    for (int s = 0; s < kChannelSets; ++s) {
      if (!edits[s]) continue;
      const int32_t index = bandParameterIndex(field, s, band);
      parameterValue[index] = v;
      // The editor's decode is in single precision.
      switch (field) {
        case BandField::Freq:
          bands.bandFreq[s][band] = static_cast<double>(bandFrequencyHzSingle(v));
          break;
        case BandField::Gain:
          bands.bandGain[s][band] = designGainOfResponseGain(static_cast<double>(bandResponseGainDbSingle(v)));
          break;
        default:
          bands.bandQ[s][band] = static_cast<double>(v);
          break;
      }
      CPresetSystemEffect::setParameter(index, v);
    }
    if (field == BandField::Freq && band == listenBand) updateListenFilter();
    designBandFor(band, pairProcessing);
  }
  for (int s = 0; s < kChannelSets; ++s) {
    if (edits[s]) noticeAutomate(bandParameterIndex(field, s, band));
  }
}

void Plugin::copyChannelSettings() {
  PresetLock lock(this);
  const int from = channelMode == kChannelLeft ? 0 : 1;
  const int to = 1 - from;
  {
    MutexLock design(designMutex);
    MutexLock fir(firMutex);
    MutexLock processing(processingMutex);
    constexpr BandField kFields[] = {BandField::Type, BandField::Freq, BandField::Q, BandField::Gain};
    for (int b = 0; b < kBandsPerSet; ++b) {
      for (BandField field : kFields) {
        parameterValue[bandParameterIndex(field, to, b)] = parameterValue[bandParameterIndex(field, from, b)].load();
      }
      bands.bandType[to][b] = bands.bandType[from][b];
      bands.bandFreq[to][b] = bands.bandFreq[from][b];
      bands.bandQ[to][b] = bands.bandQ[from][b];
      bands.bandGain[to][b] = bands.bandGain[from][b];
      bandTypeStep[to][b] = bands.bandType[to][b];
      for (BandCoefficients& section : bandCoefficients) {
        section.setSection(bandSlot(b, to), section.section(bandSlot(b, from)));
      }
    }
    if constexpr (edition::kLinearPhaseEngine) {
      const std::size_t n = 2 * static_cast<std::size_t>(fftHalfSize);
      if (pairProcessing) {
        // Lane 1 carries the first set, lane 0 the second.
        double* pair = firSpectrumPair;
        if (pair != nullptr) {
          const int laneFrom = from == 0 ? 1 : 0;
          const int laneTo = 1 - laneFrom;
          for (std::size_t m = 0; m < n; ++m) pair[2 * m + laneTo] = pair[2 * m + laneFrom];
        }
      } else {
        const double* src = firSpectrum[from];
        double* dst = firSpectrum[to];
        if (src != nullptr && dst != nullptr) {
          for (std::size_t i = 0; i < n; ++i) dst[i] = src[i];
        }
      }
    }
    if (bandCurve != nullptr && responseCurve != nullptr) {
      for (int b = 0; b < kBandsPerSet; ++b) (*bandCurve)[to][b] = (*bandCurve)[from][b];
      (*responseCurve)[to] = (*responseCurve)[from];
    }
  }
  for (VstInt32 i = kParamBandType; i < kParamPlotRange; ++i) storeIntoCurrentPreset(i, parameterValue[i]);
}
