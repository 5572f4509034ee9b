// What each control of an edition's editor shows after a sequence of host
// parameter changes, worked out from the editor's rules on its own: the
// values the controls take when the editor opens, the mirror of every stored
// change (which set's band values reach the band controls in each channel
// mode), the channel-mode retarget and the header's band display while the
// pointer rests on a band control. The pixel tests paint their expectations
// from this state.
#pragma once

#include <array>
#include <cmath>

class EditorStateModel {
 public:
  static constexpr int kParameters = 94;

  // Edit kinds of the band knobs, in the rows' order from the top.
  enum Row { kFreqRow = 0, kGainRow = 1, kQRow = 2 };

  struct HeaderBand {
    bool shown = false;
    int band = 0;
    float type = NAN, frequency = NAN, gain = NAN, q = NAN;
  };

  // Everything a control shows; NaN (or -1) while the test has not set the
  // parameter it comes from.
  struct Controls {
    std::array<std::array<float, 8>, 3> knobs;
    std::array<float, 8> typeSwitches;
    float output = NAN;
    float power = NAN, kex = NAN, linPhase = NAN, resolution = NAN;
    float jog = NAN;
    int jogChannelMode = -1;  // 1 LEFT, 2 RIGHT, 3 LINK
    int jogMidSide = -1, jogAnalyzer = -1, jogListen = -1;
    int soloMask = -1;
    float headerOutput = NAN;
    HeaderBand header;
  };

  explicit EditorStateModel(bool linPhaseButton);

  // The host sets a parameter: stored, and mirrored while the editor is open.
  void hostSets(int index, float value);
  void open();
  // The pointer comes to rest on a control of band 0..7, or leaves it.
  void pointerOnBand(int band);
  void pointerOffBands();

  const Controls& controls() const { return shown; }
  float parameter(int index) const { return stored[static_cast<size_t>(index)]; }

  // The editor's step rules: min(trunc(n * v), n - 1) in single precision,
  // and the middle of step i.
  static int step(float value, int steps);
  static float middleOf(int index, int steps);

 private:
  int channelMode() const { return step(parameter(71), 3) + 1; }
  int displayedOffset() const { return channelMode() == 2 ? 8 : 0; }
  void retarget();

  bool linPhaseButton;
  bool opened = false;
  std::array<float, kParameters> stored;
  Controls shown;
};
