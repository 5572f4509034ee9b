// The control interface: what the custom controls (knobs, jog, type
// switches, plot, meters, soloist, info area) ask of the editor on the GUI
// thread. Each operation turns a gesture into the right kind of write on the
// effect, or into a direct call of one of its editor-facing operations, and
// keeps the other controls that show the same value in step.
#include <cstring>

#include "editor/controls/CHeader.h"
#include "editor/controls/CJog.h"
#include "editor/controls/CMyEditKnob.h"
#include "editor/core/Editor.h"
#include "editor/plot/CPlot.h"
#include "effect/model/BandType.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"

void Editor::plotRangeChanged(CControl* sender) {
  if (sender == nullptr) return;
  const float value = sender->getValue();
  writePlain(kParamPlotRange, value);
  if (jog != nullptr && sender == static_cast<CControl*>(jog)) {
    if (plot != nullptr) {
      plot->setPlotRange(value);
      plot->invalid();
    }
  } else if (plot != nullptr && sender == static_cast<CControl*>(plot)) {
    if (jog != nullptr) {
      jog->setValue(value);
      jog->invalid();
    }
  }
  displayedRange = value;
}

// Which band types take a value: every active type a frequency; the shelves
// and peaking a gain; a Q every active type but the 12 dB/oct cuts (the
// oversampled edition's cuts are single sections with a Q, so there every
// active type takes one).
bool Editor::accepts(BandValue which, int32_t type) const {
  if (type < 0 || type >= kOffType) return false;
  switch (which) {
    case BandValue::Freq:
      return true;
    case BandValue::Gain:
      return bandTypeHasGain(type);
    case BandValue::Q:
      return edition.twelveDbCutsTakeQ || (type != kLowCut12 && type != kHighCut12);
  }
  return false;
}

void Editor::editBand(BandValue which, CControl* sender, int32_t band, float value) {
  // Without an effect (it is being destroyed) the value has nowhere to go.
  if (!validBand(band) || plugin == nullptr) return;
  const int32_t off = setOffset(channelMode());
  const int32_t type = step(kParamBandType + off + band, kBandTypeSteps);
  const int32_t first = which == BandValue::Freq ? kParamBandFreq : which == BandValue::Gain ? kParamBandGain : kParamBandQ;
  CMyEditKnob* knob = which == BandValue::Freq ? freqKnobs[band] : which == BandValue::Gain ? gainKnobs[band] : qKnobs[band];
  auto showOnPlot = [&](float v) {
    if (plot == nullptr) return;
    switch (which) {
      case BandValue::Freq:
        plot->setBandFrequency(band, v);
        break;
      case BandValue::Gain:
        plot->setBandGain(band, v);
        break;
      case BandValue::Q:
        plot->setBandQ(band, v);
        break;
    }
  };

  if (!accepts(which, type)) {
    // Refused: the sender snaps back to the stored value; nothing is written.
    const float stored = parameter(first + off + band);
    if (knob != nullptr && sender == static_cast<CControl*>(knob)) {
      knob->setValue(stored);
      knob->invalid();
    }
    showOnPlot(stored);
    return;
  }

  // The setters tell the host, which may delete the effect and this editor.
  const Liveness::Watch self = liveness();
  switch (which) {
    case BandValue::Freq:
      plugin->setBandFrequency(band, value);
      break;
    case BandValue::Gain:
      plugin->setBandGain(band, value);
      break;
    case BandValue::Q:
      plugin->setBandQ(band, value);
      break;
  }
  if (!self.alive()) return;
  if (knob != nullptr && sender != static_cast<CControl*>(knob)) {
    knob->setValue(value);
    knob->invalid();
  }
  showOnPlot(value);
  if (plot != nullptr) plot->invalid();
  if (header != nullptr) {
    header->setBand(band);
    switch (which) {
      case BandValue::Freq:
        header->setFrequency(value);
        break;
      case BandValue::Gain:
        header->setGain(value);
        break;
      case BandValue::Q:
        header->setQ(value);
        break;
    }
    header->invalid();
  }
}

void Editor::setBandFrequency(CControl* sender, int32_t band, float value) {
  editBand(BandValue::Freq, sender, band, value);
}

void Editor::setBandGain(CControl* sender, int32_t band, float value) { editBand(BandValue::Gain, sender, band, value); }

void Editor::setBandQ(CControl* sender, int32_t band, float value) { editBand(BandValue::Q, sender, band, value); }

void Editor::setChannelMode(int32_t mode) {
  if (mode < kChannelLeft || mode > kChannelLink) return;
  if (mode == kChannelLink) {
    // The copy runs before the new mode is written.
    if (plugin != nullptr) plugin->copyChannelSettings();
    int32_t mask = step(kParamSolo, kSoloSteps);
    if (mask != 0) {
      // A soloed band that is off in both sets leaves the solo set.
      for (int b = 0; b < kBands; ++b) {
        const bool off = step(kParamBandType + b, kBandTypeSteps) >= kOffType &&
                         step(kParamBandType + kSecondSetOffset + b, kBandTypeSteps) >= kOffType;
        if (off) mask &= ~(1 << b);
      }
      if (!writePlain(kParamSolo, indexToValue(mask, kSoloSteps))) return;
    }
  }
  // The mirror then retargets the controls.
  writePlainInBracket(kParamChannel, indexToValue(mode - 1, kChannelSteps));
}

void Editor::toggleMidSide() {
  writeAutomatedInBracket(kParamMidSide, indexToValue(1 - step(kParamMidSide, kSwitchSteps), kSwitchSteps));
}

void Editor::toggleAnalyzer() {
  const int32_t on = step(kParamSpan, kSwitchSteps);
  // Switched on from the jog's analyser sector, where the pointer rests.
  if (on == 0) analyzerHover = true;
  writeAutomatedInBracket(kParamSpan, indexToValue(1 - on, kSwitchSteps));
}

void Editor::setAnalyzerColor(int32_t s) { writePlain(kParamSpanColor, indexToValue(s, kSpanSettingSteps)); }

void Editor::setAnalyzerSpeed(int32_t s) { writePlain(kParamSpanSpeed, indexToValue(s, kSpanSettingSteps)); }

void Editor::setAnalyzerMode(int32_t s) { writePlain(kParamSpanMode, indexToValue(s, kSpanSettingSteps)); }

void Editor::setAnalyzerHold(int32_t s) { writePlain(kParamSpanHold, indexToValue(s, kSpanSettingSteps)); }

void Editor::setAnalyzerResponse(int32_t s) { writePlain(kParamSpanResp, indexToValue(s, kSpanSettingSteps)); }

void Editor::setAnalyzerDrive(float driveDb) {
  writePlain(kParamSpanDrive, (driveDb + 12.0f) / 36.0f);
  if (header != nullptr) header->showDrive(driveDb);
}

void Editor::setAnalyzerWidth(int32_t s) { writePlain(kParamSpanWidth, indexToValue(s, kSpanSettingSteps)); }

void Editor::setAnalyzerFilter(int32_t s) { writePlain(kParamSpanFilter, indexToValue(s, kSpanSettingSteps)); }

void Editor::cyclePlotPage() {
  if (plot != nullptr) plot->cyclePage();
}

void Editor::showPlotSettings() {
  if (plot != nullptr) plot->showSettings();
}

void Editor::setSoloMask(int32_t mask) {
  // Only bands that are on in either channel set can be soloed.
  int32_t kept = 0;
  for (int b = 0; b < kBands; ++b) {
    if ((mask & (1 << b)) == 0) continue;
    const bool active = step(kParamBandType + b, kBandTypeSteps) < kOffType ||
                        step(kParamBandType + kSecondSetOffset + b, kBandTypeSteps) < kOffType;
    if (active) kept |= 1 << b;
  }
  writeAutomatedInBracket(kParamSolo, indexToValue(kept, kSoloSteps));
}

void Editor::setListenBand(int32_t band) {
  // A band 0..7, or -1 to stop listening; anything else is refused.
  if (band < -1 || band >= kBands || plugin == nullptr) return;
  plugin->listenFields().band = band;
  plugin->updateListenFilter();
}

void Editor::setAnalyzerHover(bool hover) { analyzerHover = hover; }

void Editor::setAutoZoom(bool on) { writePlain(kParamAutoZoom, indexToValue(on ? 1 : 0, kSwitchSteps)); }

void Editor::saveAnalyzerDefaults() {
  if (plugin != nullptr) plugin->saveSettings();
}

void Editor::setListenGain(float value) {
  if (plugin == nullptr) return;
  plugin->listenFields().gain = static_cast<double>(value);
  plugin->updateListenFilter();
}

void Editor::setListenWidth(float value) {
  if (plugin == nullptr) return;
  plugin->listenFields().width = static_cast<double>(value);
  plugin->updateListenFilter();
}

void Editor::setListenMode(int32_t mode) { writePlain(kParamListen, indexToValue(mode, kListenSteps)); }

// Switches a band that is off back on (the same kind), in the displayed set,
// and in LINK in both. False when the editor went meanwhile (the host may
// delete the effect inside the write).
bool Editor::writeBandType(int32_t index) {
  const int32_t t = step(index, kBandTypeSteps);
  return t < kOffType || writeAutomatedInBracket(index, indexToValue(t - kOffType, kBandTypeSteps));
}

void Editor::activateBand(int32_t band) {
  if (!validBand(band)) return;
  const int32_t c = channelMode();
  if (!writeBandType(kParamBandType + setOffset(c) + band)) return;
  if (c == kChannelLink) writeBandType(kParamBandType + kSecondSetOffset + band);
}

// The oversampled edition has no latency operations (latency is null), nor
// has an effect that is being destroyed.
void Editor::getLatencyText(char* text) {
  if (text == nullptr) return;
  if (latency == nullptr) {
    std::strcpy(text, "error");
    return;
  }
  latency->getLatencyText(text);
}

int32_t Editor::getLatencyMode(int32_t* mode) {
  if (latency == nullptr || mode == nullptr) return -1;
  return latency->getLatencyMode(mode);
}

void Editor::setLatencyMode(int32_t mode) {
  if (latency != nullptr) latency->setLatencyMode(mode);
}

void Editor::getPeakLevels(float* first, float* second) {
  if (plugin == nullptr || first == nullptr || second == nullptr) return;
  plugin->getPeakLevels(first, second);
}

void Editor::resetPeakLevels() {
  if (plugin != nullptr) plugin->resetPeakLevels();
  if (plot != nullptr) plot->resetPeakHold();
}

void Editor::selectBand(int32_t band, bool track) {
  if (header == nullptr || plot == nullptr) return;
  if (band == -1) {
    trackModifiers = false;
    header->showBand(false);
    plot->setHoverBand(-1);
    return;
  }
  if (!validBand(band)) return;
  trackModifiers = track;
  plot->setHoverBand(band);
  const int32_t off = setOffset(channelMode());
  header->setType(parameter(kParamBandType + off + band));
  header->setFrequency(parameter(kParamBandFreq + off + band));
  header->setGain(parameter(kParamBandGain + off + band));
  header->setQ(parameter(kParamBandQ + off + band));
  header->setBand(band);
  header->showBand(true);
}

void Editor::getAnalyzerLevels(float* levels) {
  if (plugin != nullptr && levels != nullptr) plugin->getAnalyzerLevels(levels);
}
