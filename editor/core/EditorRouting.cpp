// The editor's switchboard in both directions: changes reported by the plain
// controls become parameter writes on the effect (valueChanged), and every
// value the effect stores is brought back into the controls (the mirror).
// Controls are always set without notifying their listeners, so the mirror
// never loops back into the effect.
#include "editor/controls/CHeader.h"
#include "editor/controls/CJog.h"
#include "editor/controls/CMyEditKnob.h"
#include "editor/controls/CMyOnOffButton.h"
#include "editor/controls/CMySwitch.h"
#include "editor/controls/CResolution.h"
#include "editor/controls/CSoloist.h"
#include "editor/core/Editor.h"
#include "editor/plot/CPlot.h"
#include "effect/model/BandType.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"
#include "platform/os/MutexLock.h"

namespace {

// The frequency row's reset: 50, 100, 250, 500, 1000, 2000, 10000, 15000 Hz.
constexpr float kResetFrequencies[Editor::kBands] = {0.132647f, 0.23299f,  0.365637f, 0.46598f,
                                                     0.566323f, 0.666667f, 0.899657f, 0.958354f};
// 0 dB, and the centre of the Q range.
constexpr float kResetCentre[Editor::kBands] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};

}  // namespace

// ---- controls to effect ----

void Editor::valueChanged(CControl* control) {
  if (control == nullptr) return;
  // The header carries the Output value whatever its own tag.
  int32_t tag = control->getTag();
  if (header != nullptr && control == static_cast<CControl*>(header)) tag = kParamOutput;
  // The preset bar's tags (1000..1020) act there; all others fall through.
  // Its dialogs give the host idle turns, and its loads tell the host: the
  // host may delete the effect, and this editor with it, meanwhile.
  const Liveness::Watch self = liveness();
  CPresetSystemEditor::valueChanged(control);
  if (!self.alive()) return;
  const float v = control->getValue();
  const int32_t c = channelMode();
  const int32_t off = setOffset(c);

  switch (tag) {
    case kParamPower:
    case kParamKex:
    case kParamLinPhase:
    case kParamResolution:
      writeAutomated(tag, v);
      return;
    case kParamOutput:
      if (writeAutomated(kParamOutput, v) && header != nullptr) header->setOutput(v);
      return;
    case kResetTypesTag:
      resetTypes(c);
      return;
    case kResetFrequenciesTag:
      // All of one set, then all of the other.
      if (c != kChannelRight) {
        for (int b = 0; b < kBands; ++b) {
          if (!writeAutomatedInBracket(kParamBandFreq + b, kResetFrequencies[b])) return;
        }
      }
      if (c != kChannelLeft) {
        for (int b = 0; b < kBands; ++b) {
          if (!writeAutomatedInBracket(kParamBandFreq + kSecondSetOffset + b, kResetFrequencies[b])) return;
        }
      }
      return;
    case kResetGainsTag:
      resetRow(kParamBandGain, kResetCentre, c);
      return;
    case kResetQsTag:
      resetRow(kParamBandQ, kResetCentre, c);
      return;
    default:
      break;
  }
  if (tag >= kParamBandType && tag < kParamBandType + kBands) {
    const int32_t band = tag - kParamBandType;
    if (header != nullptr) {
      header->setBand(band);
      header->setType(v);
    }
    // Each write tells the host, which may delete the effect and this editor.
    if (!writeAutomated(tag + off, v)) return;
    if (c == kChannelLink && !writeAutomated(tag + kSecondSetOffset, v)) return;
    updateSoloAfterTypeSwitch(tag, v, c);
  }
  // Any other tag (mid/side included: the jog toggles it) changes nothing.
}

// While any band is soloed, a band switched on joins the solo set, and a band
// leaves it only when it is off in both channel sets.
void Editor::updateSoloAfterTypeSwitch(int32_t tag, float value, int32_t c) {
  int32_t mask = step(kParamSolo, kSoloSteps);
  if (mask == 0) return;
  const int32_t bit = 1 << (tag - kParamBandType);
  if (valueToIndex(value, kBandTypeSteps) < kOffType) {
    mask |= bit;
  } else {
    const int32_t other = c == kChannelRight ? tag : tag + kSecondSetOffset;
    if (step(other, kBandTypeSteps) >= kOffType) mask &= ~bit;
  }
  // Written back also when it did not change.
  writePlain(kParamSolo, indexToValue(mask, kSoloSteps));
}

// Switches every band of the edited set(s) off; bands already off are
// written again as they are. The row resets write each value inside an edit
// of its own index: the reset area's tag is no parameter the host knows.
void Editor::resetTypes(int32_t c) {
  if (!writePlain(kParamSolo, 0.0f)) return;
  for (int b = 0; b < kBands; ++b) {
    for (int set = 0; set < 2; ++set) {
      if ((set == 0 && c == kChannelRight) || (set == 1 && c == kChannelLeft)) continue;
      const int32_t index = kParamBandType + set * kSecondSetOffset + b;
      const int32_t t = step(index, kBandTypeSteps);
      if (!writeAutomatedInBracket(index, indexToValue(t < kOffType ? t + kOffType : t, kBandTypeSteps))) return;
    }
  }
}

// Band by band, the first set's value then the second set's.
void Editor::resetRow(int32_t firstIndex, const float* values, int32_t c) {
  for (int b = 0; b < kBands; ++b) {
    if (c != kChannelRight && !writeAutomatedInBracket(firstIndex + b, values[b])) return;
    if (c != kChannelLeft && !writeAutomatedInBracket(firstIndex + kSecondSetOffset + b, values[b])) return;
  }
}

// ---- effect to controls ----

// The mirror runs on whatever thread changed the parameter. It reads stored
// values from the effect (lock-free reads) and touches the controls only
// under the control lock, while the window is live; the one effect operation
// it starts, auto-zoom, runs before it takes that lock.
void Editor::setParameter(int32_t index, float value) {
  if (!opened) return;
  if (index == kParamAutoZoom && valueToIndex(value, kSwitchSteps) != 0) {
    if (plugin != nullptr) plugin->autoZoom();
    zoomTimer = 0;
  }
  MutexLock controls(controlsMutex, kLockWithoutLimit);
  if (!controlsLive) return;
  mirror(index, value);
}

void Editor::showBandType(int32_t band, float value) {
  const int32_t type = valueToIndex(value, kBandTypeSteps);
  if (typeSwitches[band] != nullptr) typeSwitches[band]->setValue(value);
  for (CMyEditKnob* knob : {freqKnobs[band], gainKnobs[band], qKnobs[band]}) {
    if (knob != nullptr) knob->setFilterType(type);
  }
  if (plot != nullptr) {
    plot->setBandType(band, type);
    plot->setBandEnabled(band, type < kOffType);
    plot->setDirty(true);
  }
}

void Editor::mirror(int32_t index, float value) {
  const int32_t c = channelMode();
  const bool on = valueToIndex(value, kSwitchSteps) == 1;
  switch (index) {
    case kParamPower:
      if (powerButton != nullptr) powerButton->setValue(value);
      if (plot != nullptr) plot->setPower(on);
      return;
    case kParamKex:
      if (plot != nullptr) plot->setDirty(true);
      if (kexButton != nullptr) kexButton->setValue(value);
      return;
    case kParamMidSide:
      if (jog != nullptr) jog->setMidSide(on);
      if (plot != nullptr) plot->setDirty(true);
      if (header != nullptr) header->setMidSide(valueToIndex(value, kSwitchSteps) != 0);
      return;
    case kParamLinPhase:
      // The oversampled edition's mirror does nothing for LinPhase.
      if (edition.linearPhaseEngine) {
        if (plot != nullptr) plot->setDirty(true);
        if (linPhaseButton != nullptr) linPhaseButton->setValue(value);
      }
      return;
    case kParamResolution:
      if (plot != nullptr) plot->setDirty(true);
      if (resolutionSelector != nullptr) resolutionSelector->setValue(value);
      return;
    case kParamOutput:
      if (outputKnob != nullptr) outputKnob->setValue(value);
      if (header != nullptr) header->setOutput(value);
      return;
    case kParamPlotRange:
      // While AutoZoom is on, idle's glide moves the jog and the plot.
      if (step(kParamAutoZoom, kSwitchSteps) != 0) return;
      if (jog != nullptr) jog->setValue(value);
      if (plot != nullptr) plot->setPlotRange(value);
      return;
    case kParamChannel:
      applyChannelMode(valueToIndex(value, kChannelSteps) + 1);
      return;
    case kParamSpan:
      if (jog != nullptr) jog->setAnalyzerOn(on);
      if (plot != nullptr) plot->setAnalyzerOn(on);
      return;
    case kParamSpanColor:
      if (plot != nullptr) plot->setAnalyzerColor(valueToIndex(value, kSpanSettingSteps));
      return;
    case kParamSpanSpeed:
      if (plot != nullptr) plot->setAnalyzerSpeed(valueToIndex(value, kSpanSettingSteps));
      return;
    case kParamSpanMode:
      if (plot != nullptr) plot->setAnalyzerMode(valueToIndex(value, kSpanSettingSteps));
      return;
    case kParamSpanHold:
      if (plot != nullptr) plot->setAnalyzerHold(valueToIndex(value, kSpanSettingSteps));
      return;
    case kParamSpanResp:
      if (plot != nullptr) plot->setAnalyzerResponse(valueToIndex(value, kSpanSettingSteps));
      return;
    case kParamSolo:
      if (soloist != nullptr) soloist->setValue(value);
      if (plot != nullptr) plot->setSoloMask(valueToIndex(value, kSoloSteps));
      return;
    case kParamAutoZoom:
      if (plot != nullptr) plot->setAutoZoom(valueToIndex(value, kSwitchSteps) != 0);
      return;
    case kParamSpanDrive:
      if (plot != nullptr) plot->setAnalyzerDrive(value);
      return;
    case kParamSpanWidth:
      if (plot != nullptr) plot->setAnalyzerWidth(valueToIndex(value, kSpanSettingSteps));
      return;
    case kParamSpanFilter:
      if (plot != nullptr) plot->setAnalyzerFilter(valueToIndex(value, kSpanSettingSteps));
      return;
    case kParamListen:
      if (jog != nullptr) jog->setListenMode(valueToIndex(value, kListenSteps));
      return;
    default:
      break;
  }

  BandParameter p;
  if (!bandParameter(index, &p)) return;  // SPANType, the placeholders
  const int32_t b = p.band;
  if (p.field == BandField::Type) {
    // A type change of the other set shows only in LINK (where the first set
    // is displayed, the second follows it).
    const bool shown = p.set == 0 ? c != kChannelRight : c != kChannelLeft;
    if (shown) showBandType(b, value);
    return;
  }
  // Values show only for the displayed set; the plot redraws either way.
  const bool shown = p.set == 0 ? c != kChannelRight : c == kChannelRight;
  if (shown) {
    switch (p.field) {
      case BandField::Freq:
        if (plot != nullptr) plot->setBandFrequency(b, value);
        if (freqKnobs[b] != nullptr) freqKnobs[b]->setValue(value);
        break;
      case BandField::Q:
        if (plot != nullptr) plot->setBandQ(b, value);
        if (qKnobs[b] != nullptr) qKnobs[b]->setValue(value);
        break;
      case BandField::Gain:
        if (plot != nullptr) plot->setBandGain(b, value);
        if (gainKnobs[b] != nullptr) gainKnobs[b]->setValue(value);
        break;
      case BandField::Type:
        break;
    }
  }
  if (plot != nullptr) plot->setDirty(true);
}

void Editor::applyChannelMode(int32_t c) {
  if (jog != nullptr) jog->setChannelMode(c);
  if (header != nullptr) header->setChannelMode(c);
  if (plot != nullptr) plot->setEditChannels(c);
  const int32_t off = setOffset(c);
  for (int b = 0; b < kBands; ++b) {
    const int32_t type = step(kParamBandType + off + b, kBandTypeSteps);
    const float freq = parameter(kParamBandFreq + off + b);
    const float gain = parameter(kParamBandGain + off + b);
    const float q = parameter(kParamBandQ + off + b);
    struct KnobValue {
      CMyEditKnob* knob;
      float value;
    };
    for (const KnobValue& k : {KnobValue{freqKnobs[b], freq}, KnobValue{gainKnobs[b], gain}, KnobValue{qKnobs[b], q}}) {
      if (k.knob == nullptr) continue;
      k.knob->setEditChannels(c);
      k.knob->setFilterType(type);
      k.knob->setValue(k.value);
    }
    if (typeSwitches[b] != nullptr) {
      typeSwitches[b]->setEditChannels(c);
      typeSwitches[b]->setValue(parameter(kParamBandType + off + b));
    }
    if (plot != nullptr) {
      plot->setBandFrequency(b, freq);
      plot->setBandGain(b, gain);
      plot->setBandQ(b, q);
      plot->setBandType(b, type);
      plot->setBandEnabled(b, type < kOffType);
    }
  }
}

void Editor::refreshPlotRange() {
  const float range = parameter(kParamPlotRange);
  displayedRange = range;
  MutexLock controls(controlsMutex, kLockWithoutLimit);
  if (!controlsLive) return;
  if (plot != nullptr) plot->setPlotRange(range);
  if (jog != nullptr) jog->setValue(range);
}

void Editor::setMono(int32_t value) {
  mono = value != 0;
  MutexLock controls(controlsMutex, kLockWithoutLimit);
  if (!controlsLive) return;
  if (jog != nullptr) jog->setMono(value != 0);
}
