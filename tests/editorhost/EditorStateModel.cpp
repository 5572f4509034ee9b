/*
 * Keeps a copy of all host parameters and works out from it what each editor control should show.
 * hostSets stores every in-range write, but it updates the affected control only after open. open
 * copies every control from the stored values at once. Band controls read the set chosen by
 * parameter 71 through displayedOffset, and retarget reloads them whenever that parameter changes.
 */
#include "tests/editorhost/EditorStateModel.h"

#include <algorithm>

namespace {

// Channel modes as channelMode() returns them, step(p71, 3) + 1: p71 = 0.5 gives trunc(1.5) = 1,
// so 2, RIGHT.
constexpr int kLeft = 1, kRight = 2, kLink = 3;
// First-set parameter of each knob row: Freq 22, Gain 54, Q 38.
constexpr int kRowBase[3] = {22, 54, 38};

}  // namespace

EditorStateModel::EditorStateModel(bool linPhaseButton) : linPhaseButton(linPhaseButton) {
  // The std::array members start uninitialized, so each is filled with NaN, the mark of a
  // parameter the test has not set.
  stored.fill(NAN);
  for (auto& row : shown.knobs) row.fill(NAN);
  shown.typeSwitches.fill(NAN);
}

int EditorStateModel::step(float value, int steps) {
  if (std::isnan(value)) return -1;
  // Truncates in float, then clamps so that 1.0 lands on the last step: with 3 steps, 1.0 gives 3,
  // clamped to 2, and 0.5 gives 1.
  const int index = static_cast<int>(static_cast<float>(steps) * value);
  return std::min(index, steps - 1);
}

float EditorStateModel::middleOf(int index, int steps) {
  // Centre of step index: index 1 of 3 gives 1/3 + 1/6 = 0.5, which step maps back to 1.
  return static_cast<float>(index) / static_cast<float>(steps) + 0.5f / static_cast<float>(steps);
}

void EditorStateModel::open() {
  opened = true;
  const float p71 = parameter(71);
  shown.jog = parameter(70);
  shown.jogChannelMode = std::isnan(p71) ? -1 : channelMode();
  shown.jogMidSide = std::isnan(parameter(2)) ? -1 : step(parameter(2), 2) == 1;
  shown.jogAnalyzer = std::isnan(parameter(72)) ? -1 : step(parameter(72), 2) == 1;
  shown.jogListen = step(parameter(84), 3);
  retarget();
  shown.output = parameter(5);
  shown.headerOutput = parameter(5);
  shown.kex = parameter(1);
  shown.linPhase = linPhaseButton ? parameter(3) : NAN;
  shown.power = parameter(0);
  shown.resolution = parameter(4);
  shown.soloMask = step(parameter(79), 256);
  shown.header = HeaderBand();
}

// The band controls take the values of the set on display.
void EditorStateModel::retarget() {
  // Without parameter 71 the displayed set is unknown, so every band control goes NaN; RIGHT reads
  // the second set, 8 parameters on.
  const bool known = !std::isnan(parameter(71));
  const int off = displayedOffset();
  for (int b = 0; b < 8; ++b) {
    for (int row = 0; row < 3; ++row) {
      shown.knobs[static_cast<size_t>(row)][static_cast<size_t>(b)] = known ? parameter(kRowBase[row] + off + b) : NAN;
    }
    shown.typeSwitches[static_cast<size_t>(b)] = known ? parameter(6 + off + b) : NAN;
  }
}

void EditorStateModel::hostSets(int index, float value) {
  // Out-of-range indices are neither stored nor mirrored.
  if (index < 0 || index >= kParameters) return;
  stored[static_cast<size_t>(index)] = value;
  if (!opened) return;
  const bool modeKnown = !std::isnan(parameter(71));
  const int c = modeKnown ? channelMode() : 0;
  if (index == 0) {
    shown.power = value;
  } else if (index == 1) {
    shown.kex = value;
  } else if (index == 2) {
    shown.jogMidSide = step(value, 2) == 1;
  } else if (index == 3) {
    if (linPhaseButton) shown.linPhase = value;
  } else if (index == 4) {
    shown.resolution = value;
  } else if (index == 5) {
    shown.output = value;
    shown.headerOutput = value;
  } else if (index >= 6 && index <= 21) {
    // A type change reaches the switch when its set is on display, and in
    // LINK mode from either set.
    const bool second = index >= 14;
    const int b = (index - 6) % 8;
    // A set that does not reach leaves the switch as it was.
    const bool reaches = second ? c != kLeft : c != kRight;
    if (!modeKnown) {
      shown.typeSwitches[static_cast<size_t>(b)] = NAN;
    } else if (reaches) {
      shown.typeSwitches[static_cast<size_t>(b)] = value;
    }
  } else if (index >= 22 && index <= 69) {
    // Freq 22/30, Q 38/46, Gain 54/62: only the set on display moves a knob.
    const int group = (index - 22) / 16;  // 0 Freq, 1 Q, 2 Gain
    // Example: index 47 gives group 1 (Q) and offset 25; 25 % 16 = 9 makes it the second set, band
    // 1, so it moves band 1's Q knob only in RIGHT.
    const bool second = (index - 22) % 16 >= 8;
    const int b = (index - 22) % 8;
    const int row = group == 0 ? kFreqRow : group == 1 ? kQRow : kGainRow;
    const bool reaches = second ? c == kRight : c != kRight;
    if (!modeKnown) {
      shown.knobs[static_cast<size_t>(row)][static_cast<size_t>(b)] = NAN;
    } else if (reaches) {
      shown.knobs[static_cast<size_t>(row)][static_cast<size_t>(b)] = value;
    }
  } else if (index == 70) {
    // While AutoZoom is on the idle glide moves the jog, not the mirror.
    shown.jog = step(parameter(80), 2) == 0 ? value : NAN;
  } else if (index == 71) {
    // Parameter 71 is already stored, so channelMode() reads the new value and retarget reloads
    // every band control from the set now displayed.
    shown.jogChannelMode = channelMode();
    retarget();
  } else if (index == 72) {
    shown.jogAnalyzer = step(value, 2) == 1;
  } else if (index == 79) {
    shown.soloMask = step(value, 256);
  } else if (index == 84) {
    shown.jogListen = step(value, 3);
  }
}

void EditorStateModel::pointerOnBand(int band) {
  if (!opened || band < 0 || band > 7) return;
  HeaderBand& h = shown.header;
  // The header is reset first, so with the mode unknown the band shows NaN values rather than
  // those of the band hovered before.
  h = HeaderBand();
  h.shown = true;
  h.band = band;
  if (std::isnan(parameter(71))) return;  // which set is on display is unknown
  const int off = displayedOffset();
  h.type = parameter(6 + off + band);
  h.frequency = parameter(22 + off + band);
  h.gain = parameter(54 + off + band);
  h.q = parameter(38 + off + band);
}

// Only hides the header; its band values stay until the next pointerOnBand.
void EditorStateModel::pointerOffBands() { shown.header.shown = false; }
