// The host's script lines that the plot's host-level tests share: numbers as
// the host reads them, parameter writes, points, and the setup that puts band
// 0's node at a known place.
#pragma once

#include <cstdio>
#include <string>

#include "effect/model/BandType.h"
#include "effect/model/ParameterIndex.h"
#include "tests/editorhost/InputValues.h"

namespace plot_setup {

// Band 0's node after the setup: frequency value 0.5 puts it 226 pixels into
// the 453-pixel graph that starts at x 70; 0 dB puts it on the centre line.
constexpr int kNodeX = 70 + 226;
constexpr int kNodeY = 99;

inline std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

inline std::string param(int index, float value) {
  return "param " + std::to_string(index) + " " + number(value) + "\n";
}

inline std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

inline int lineCount(const std::string& text) {
  int n = 0;
  for (char ch : text) n += ch == '\n';
  return n;
}

// The channel mode LEFT while band 0 becomes a peaking band at 632 Hz (value
// 0.5), 0 dB and Q value `q` in both sets (nothing is mirrored between the
// sets meanwhile), every other band off, the plot range at 24 dB and
// auto-zoom off; then the channel mode `channel` (1 LEFT, 2 RIGHT, 3 LINK),
// and the pointer outside the plot, so that it enters it with the input.
inline std::string bandZeroSetup(int channel, float q) {
  constexpr int kPeaking = 3, kOff = 7;
  std::string s = param(kParamChannel, input_values::channelValue(kChannelLeft));
  for (int b = 0; b < kBandsPerSet; ++b) {
    const float type = input_values::bandType(b == 0 ? kPeaking : kPeaking + kOff);
    s += param(kParamBandType + b, type) + param(kParamBandType + kSecondSetOffset + b, type);
  }
  for (int set = 0; set < 2; ++set) {
    const int offset = kSecondSetOffset * set;
    s += param(kParamBandFreq + offset, 0.5f) + param(kParamBandGain + offset, 0.5f) +
         param(kParamBandQ + offset, q);
  }
  s += param(kParamPlotRange, 0.0f) + param(kParamAutoZoom, input_values::indexToValue(0, 2));
  s += param(kParamChannel, input_values::channelValue(channel));
  return s + "idle 4\nmove 5 5\n";
}

}  // namespace plot_setup
