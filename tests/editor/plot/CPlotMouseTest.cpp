// The plot under the mouse and the wheel, through the frame's events: hover
// and the cursor, node drags for frequency and gain with the 0 dB snap, Shift
// for Q, Alt's frequency lock, listening with the right button or Control
// and its listen gain, harmonic snapping and its release, the wheel for Q,
// listen width, drive and range, and the begin and end of every edit the
// host is told of. The expected values are worked out here from the plot's
// geometry and drag rules (graph from x 70, centre line 99, 126 pixels high,
// 453 pixels wide), each in single precision as the plot computes them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/plot/CPlot.h"
#include "tests/editor/plot/CPlotTestAccess.h"
#include "tests/editor/EditorTestFrame.h"

namespace {

using Log = std::vector<std::string>;

float single(double x) {
  volatile float v = static_cast<float>(x);
  return v;
}

constexpr int kGraphLeft = 70;
constexpr int kCentre = 99;
constexpr int kGraphHeight = 126;
constexpr int kGraphWidth = 453;
constexpr int kPeaking = 3;
constexpr int kLowShelf = 2;
constexpr int kLowCut12 = 0;

// The frequency value a node x (pixels right of the graph's left edge) sends.
float frequencyAt(double nodeX) { return single(static_cast<float>(nodeX) / static_cast<float>(kGraphWidth)); }

// The gain value a node height y sends at half-range r dB: the gain that
// puts the node there, 0 dB within 5 pixels of the centre line.
float gainAt(double y, float r) {
  if (std::fabs(y - kCentre) < 5.0) return 0.5f;
  const float above = single(kCentre - y);
  const float scaled = single(static_cast<double>(above) * r);
  const float v = single(single(static_cast<double>(scaled) / single(kGraphHeight * 24.0)) + 0.5);
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// The height of a gain node at 24 dB half-range: 99 - 63 (2g - 1).
double nodeHeight(float gain) { return kCentre - 63.0 * (static_cast<double>(gain) - 0.5) * 2.0; }

std::string line(const std::string& what, int band, float value) {
  return what + " " + std::to_string(band) + " " + RecordingListener::number(value);
}

// The editor as the plot meets it: every operation goes into the frame's
// recording editor (so that it stands in one order with the begin and end of
// edits that come through the frame), and the values come back to the plot
// as the editor sends them back: the hovered band and the band values.
class EchoingEditor : public RecordingListener {
 public:
  explicit EchoingEditor(RecordingListener& shared) : shared(shared) {}

  CPlot* plot = nullptr;
  float lastFrequency = -1.0f;
  float lastGain = -1.0f;
  float lastQ = -1.0f;
  float lastListenGain = -1.0f;

  void selectBand(int32_t band, bool track) override {
    shared.selectBand(band, track);
    if (plot != nullptr && band >= -1 && band < 8) plot->setHoverBand(band);
  }
  void setBandFrequency(CControl* s, int32_t band, float value) override {
    shared.setBandFrequency(s, band, value);
    lastFrequency = value;
    if (plot != nullptr) plot->setBandFrequency(band, value);
  }
  void setBandGain(CControl* s, int32_t band, float value) override {
    shared.setBandGain(s, band, value);
    lastGain = value;
    if (plot != nullptr) plot->setBandGain(band, value);
  }
  void setBandQ(CControl* s, int32_t band, float value) override {
    shared.setBandQ(s, band, value);
    lastQ = value;
    if (plot != nullptr) plot->setBandQ(band, value);
  }
  void setListenBand(int32_t band) override { shared.setListenBand(band); }
  void setListenGain(float value) override {
    shared.setListenGain(value);
    lastListenGain = value;
  }
  void setListenWidth(float value) override { shared.setListenWidth(value); }
  void setAnalyzerDrive(float db) override { shared.setAnalyzerDrive(db); }
  void plotRangeChanged(CControl* sender) override {
    shared.plotRangeChanged(sender);
    plotRangeSender = sender;
  }
  CControl* plotRangeSender = nullptr;

 private:
  RecordingListener& shared;
};

class CPlotMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CBitmap* font = new CBitmap(154);
    for (int set = 0; set < 2; ++set)
      for (int b = 0; b < 8; ++b) bandPointers[set][b] = bandCurves[set][b];
    plot = test.add(new CPlot(CRect(30, 20, 548, 163), &editor, nullptr, responses[0], responses[1],
                              bandPointers[0], bandPointers[1], font));
    font->forget();
    plot->setWheelInc(0.01302084f);
    editor.plot = plot;
  }

  // A band switched on, its node at frequency value f and gain value g.
  void band(int b, int type, float f, float g, float q = 0.5f) {
    plot->setBandType(b, type);
    plot->setBandEnabled(b, type < 7);
    plot->setBandFrequency(b, f);
    plot->setBandGain(b, g);
    plot->setBandQ(b, q);
  }

  // The pointer comes to (x, y) with no button held; the log starts afresh.
  void hover(double x, double y) {
    test.move(x, y, 0);
    test.editor.log.clear();
  }

  Log take() {
    Log log = test.editor.log;
    test.editor.log.clear();
    return log;
  }

  float responses[2][453] = {};
  float bandCurves[2][8][453] = {};
  float* bandPointers[2][8] = {};
  EditorTestFrame test;
  EchoingEditor editor{test.editor};
  CPlot* plot = nullptr;
};

// ---- hover and cursor ----

TEST_F(CPlotMouseTest, EnteringTheGraphShowsTheCrosshairAndSelectsTheNodeUnderThePointer) {
  band(3, kPeaking, 0.5f, 0.5f);  // node at x 226, on the centre line
  test.move(kGraphLeft + 226 + 9, kCentre - 9, 0);
  EXPECT_EQ(test.frame->getCursor(), kCursorCrosshair);
  EXPECT_EQ(inspect(plot).getHoverBand(), 3);
  EXPECT_EQ(take(), (Log{"selectBand 3 1", "selectBand 3 1"}));
  // Out of the box: no band.
  test.move(kGraphLeft + 226 + 11, kCentre, 0);
  EXPECT_EQ(take(), (Log{"selectBand -1 1"}));
  EXPECT_EQ(inspect(plot).getHoverBand(), -1);
  // Leaving the plot: default cursor, no band, no listening.
  test.move(5, 5, 0);
  EXPECT_EQ(test.frame->getCursor(), kCursorDefault);
  EXPECT_EQ(take(), (Log{"selectBand -1 0", "setListenBand -1"}));
}

TEST_F(CPlotMouseTest, WithPowerOffEnteringSelectsNoBandButMovingStillDoes) {
  band(3, kPeaking, 0.5f, 0.5f);
  plot->setPower(false);
  test.move(kGraphLeft + 226, kCentre, 0);
  EXPECT_EQ(take(), (Log{"selectBand 3 1"}));  // the move's, not the entry's
}

TEST_F(CPlotMouseTest, OnTheSettingsPageEnteringKeepsTheDefaultCursor) {
  plot->showSettings();
  test.move(100, 100, 0);
  EXPECT_EQ(test.frame->getCursor(), kCursorDefault);
}

TEST_F(CPlotMouseTest, OfTwoNodesWithin10PixelsTheLowerNumberedBandIsPicked) {
  band(5, kPeaking, 0.5f, 0.5f);  // x 226
  band(2, kPeaking, single(231.5 / 453.0), 0.5f);  // x 231
  hover(kGraphLeft + 229, kCentre);
  EXPECT_EQ(inspect(plot).getHoverBand(), 2);
  test.press(kGraphLeft + 229, kCentre);
  EXPECT_EQ(take(), (Log{"beginEdit 24", "beginEdit 56", "beginEdit 40", "beginEdit 32", "beginEdit 64",
                         "beginEdit 48"}));
  // Only band 5's box holds x 217.
  test.release(kGraphLeft + 229, kCentre);
  hover(kGraphLeft + 217, kCentre);
  EXPECT_EQ(inspect(plot).getHoverBand(), 5);
}

// ---- presses that are not node drags ----

TEST_F(CPlotMouseTest, APressWithNoHoveredBandOrWithNeitherButtonIsNotHandled) {
  band(3, kPeaking, 0.5f, 0.5f);
  hover(kGraphLeft + 100, kCentre);
  EXPECT_EQ(test.press(kGraphLeft + 100, kCentre), kMouseEventNotHandled);
  hover(kGraphLeft + 226, kCentre);
  EXPECT_EQ(test.press(kGraphLeft + 226, kCentre, kMButton), kMouseEventNotHandled);
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(inspect(plot).isDragging());
}

TEST_F(CPlotMouseTest, APressOnTheAboutPageReturnsToTheGraph) {
  plot->cyclePage();
  plot->cyclePage();
  ASSERT_TRUE(inspect(plot).isAboutPage());
  EXPECT_EQ(test.press(200, 100, kMButton), kMouseEventNotHandled);
  EXPECT_TRUE(inspect(plot).isAboutPage());
  plot->setDirty(false);
  EXPECT_EQ(test.press(200, 100, kRButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_FALSE(inspect(plot).isAboutPage());
  EXPECT_FALSE(inspect(plot).isSettingsPage());
  EXPECT_TRUE(plot->isDirty());
  EXPECT_TRUE(take().empty());
}

// ---- node drags ----

struct ChannelCase {
  int channels;
  Log begins;
  Log ends;
};

class NodeDragByChannels : public CPlotMouseTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(NodeDragByChannels, ADragSendsFrequencyAndGainInsideTheEditsOfTheEditedSets) {
  const ChannelCase& c = GetParam();
  plot->setEditChannels(c.channels);
  band(3, kPeaking, 0.5f, 0.5f);  // node (226, 99)
  hover(kGraphLeft + 226, kCentre);
  EXPECT_EQ(test.press(kGraphLeft + 226, kCentre), kMouseEventHandled);
  EXPECT_EQ(take(), c.begins);
  // 20 right, 30 up: node (246, 69).
  test.move(kGraphLeft + 246, kCentre - 30);
  EXPECT_EQ(take(), (Log{line("setBandFrequency", 3, frequencyAt(246)), line("setBandGain", 3, gainAt(69, 24.0f))}));
  EXPECT_EQ(editor.lastFrequency, frequencyAt(246));
  EXPECT_EQ(editor.lastGain, gainAt(69, 24.0f));
  // Straight down: the gain alone.
  test.move(kGraphLeft + 246, kCentre + 20);
  EXPECT_EQ(take(), (Log{line("setBandGain", 3, gainAt(119, 24.0f))}));
  // The same point again: nothing.
  test.move(kGraphLeft + 246, kCentre + 20);
  EXPECT_TRUE(take().empty());
  Log released{"setListenBand -1"};
  released.insert(released.end(), c.ends.begin(), c.ends.end());
  test.release(kGraphLeft + 246, kCentre + 20);
  EXPECT_EQ(take(), released);
  EXPECT_FALSE(inspect(plot).isDragging());
}

INSTANTIATE_TEST_SUITE_P(
    Channels, NodeDragByChannels,
    ::testing::Values(ChannelCase{1, {"beginEdit 25", "beginEdit 57", "beginEdit 41"},
                                  {"endEdit 25", "endEdit 57", "endEdit 41"}},
                      ChannelCase{2, {"beginEdit 33", "beginEdit 65", "beginEdit 49"},
                                  {"endEdit 33", "endEdit 65", "endEdit 49"}},
                      ChannelCase{3,
                                  {"beginEdit 25", "beginEdit 57", "beginEdit 41", "beginEdit 33", "beginEdit 65",
                                   "beginEdit 49"},
                                  {"endEdit 25", "endEdit 57", "endEdit 41", "endEdit 33", "endEdit 65",
                                   "endEdit 49"}}),
    [](const ::testing::TestParamInfo<ChannelCase>& info) {
      return info.param.channels == 1 ? "Left" : info.param.channels == 2 ? "Right" : "Link";
    });

// The host links the channel sets during a drag that began in LEFT: the
// second set's edits begin before the next value, which now goes to both,
// and the release ends all six.
TEST_F(CPlotMouseTest, ADragBeginsTheSetsItsValuesGoToOnceTheChannelModeChanges) {
  plot->setEditChannels(1);
  band(3, kPeaking, 0.5f, 0.5f);  // node (226, 99)
  hover(kGraphLeft + 226, kCentre);
  test.press(kGraphLeft + 226, kCentre);
  EXPECT_EQ(take(), (Log{"beginEdit 25", "beginEdit 57", "beginEdit 41"}));
  plot->setEditChannels(3);
  test.move(kGraphLeft + 246, kCentre);
  EXPECT_EQ(take(), (Log{"beginEdit 33", "beginEdit 65", "beginEdit 49", line("setBandFrequency", 3, frequencyAt(246))}));
  test.release(kGraphLeft + 246, kCentre);
  EXPECT_EQ(take(), (Log{"setListenBand -1", "endEdit 25", "endEdit 57", "endEdit 41", "endEdit 33", "endEdit 65",
                         "endEdit 49"}));
}

TEST_F(CPlotMouseTest, DraggingALowCutNodeVerticallyChangesNothing) {
  plot->setEditChannels(1);
  band(0, kLowCut12, 0.2f, 0.75f);  // a cut's node sits on the centre line: (90, 99)
  hover(kGraphLeft + 90, kCentre);
  test.press(kGraphLeft + 90, kCentre);
  test.move(kGraphLeft + 90, kCentre - 40);
  test.move(kGraphLeft + 90, kCentre + 40);
  test.release(kGraphLeft + 90, kCentre + 40);
  EXPECT_EQ(take(), (Log{"beginEdit 22", "beginEdit 54", "beginEdit 38", "setListenBand -1", "endEdit 22",
                         "endEdit 54", "endEdit 38"}));
}

TEST_F(CPlotMouseTest, APeakingNodeSnapsTo0DbWhileLessThan5PixelsFromTheCentreLine) {
  plot->setEditChannels(1);
  band(1, kPeaking, 0.5f, 0.75f);
  const double y0 = nodeHeight(0.75f);  // 67.5
  ASSERT_DOUBLE_EQ(y0, 67.5);
  hover(kGraphLeft + 226, y0);
  test.press(kGraphLeft + 226, y0);
  take();
  struct Case {
    double y;
    float gain;
  };
  // 5 pixels or more from the centre line: the gain of the height.
  const Case cases[] = {{95.5, 0.5f}, {94.0, gainAt(94.0, 24.0f)}, {103.9, 0.5f}, {104.0, gainAt(104.0, 24.0f)},
                        {99.0, 0.5f}, {36.0, 1.0f}};
  EXPECT_FLOAT_EQ(gainAt(94.0, 24.0f), 0.5f + 5.0f / 126.0f);
  for (const Case& c : cases) {
    test.move(kGraphLeft + 226, c.y);
    EXPECT_EQ(take(), (Log{line("setBandGain", 1, c.gain)})) << c.y;
    EXPECT_EQ(editor.lastGain, c.gain) << c.y;
  }
}

TEST_F(CPlotMouseTest, TheGainFollowsTheNodeAtTheDisplayedRange) {
  // At a 12 dB half-range a +6 dB node stands 63 * 6/12 px above the centre
  // line; 10 px further up is 12 * 41.5/63 dB.
  plot->setEditChannels(1);
  plot->setPlotRange(1.0f / 3.0f);
  ASSERT_FLOAT_EQ(inspect(plot).getHalfRange(), 12.0f);
  band(4, kLowShelf, 0.7f, 0.625f);
  const double yn = kCentre - (kCentre - nodeHeight(0.625f)) * 24.0 / 12.0;  // 67.5
  const int x = static_cast<int>(0.7f * 453.0f);
  hover(kGraphLeft + x, yn);
  test.press(kGraphLeft + x, yn);
  take();
  test.move(kGraphLeft + x, yn - 10);
  // Within a few ulps: the 32-bit build's x87 unit keeps the intermediate
  // steps wider than single precision.
  EXPECT_FLOAT_EQ(editor.lastGain, gainAt(yn - 10, 12.0f));
  EXPECT_NEAR(editor.lastGain, 0.5 + 12.0 * 41.5 / 63.0 / 48.0, 1e-6);
}

TEST_F(CPlotMouseTest, HoldingAltKeepsTheFrequencyAndLettingGoResumesFromThePointer) {
  plot->setEditChannels(1);
  band(3, kPeaking, 0.5f, 0.5f);
  hover(kGraphLeft + 226, kCentre);
  test.press(kGraphLeft + 226, kCentre);
  take();
  test.move(kGraphLeft + 236, kCentre);
  EXPECT_EQ(take(), (Log{line("setBandFrequency", 3, frequencyAt(236))}));
  // Alt goes down: the editor's idle reports it, the moves carry it (the
  // first, at the same point, rebases the drag and sends nothing).
  plot->setModifiers(CButtonState(kLButton | kAlt));
  EXPECT_EQ(inspect(plot).getModifierMode(), CPlot::kModeFrequencyLocked);
  test.move(kGraphLeft + 236, kCentre, kLButton | kAlt);
  test.move(kGraphLeft + 266, kCentre - 10, kLButton | kAlt);
  test.move(kGraphLeft + 296, kCentre - 20, kLButton | kAlt);
  EXPECT_EQ(take(), (Log{line("setBandGain", 3, gainAt(kCentre - 10, 24.0f)),
                         line("setBandGain", 3, gainAt(kCentre - 20, 24.0f))}));
  EXPECT_DOUBLE_EQ(inspect(plot).getDragNodeCurrent().x, 236);
  // Alt let go: from where the pointer is, the node moves on from 236.
  plot->setModifiers(CButtonState(kLButton));
  test.move(kGraphLeft + 296, kCentre - 20);
  EXPECT_TRUE(take().empty());
  test.move(kGraphLeft + 300, kCentre - 20);
  EXPECT_EQ(take(), (Log{line("setBandFrequency", 3, frequencyAt(240))}));
  EXPECT_DOUBLE_EQ(inspect(plot).getDragNodeCurrent().x, 240);
  EXPECT_DOUBLE_EQ(inspect(plot).getDragNodeCurrent().y, kCentre - 20);
}

TEST_F(CPlotMouseTest, ShiftDragsTheQAndPressingItMidDragStartsFromTheCurrentQ) {
  plot->setEditChannels(1);
  band(6, kPeaking, 0.5f, 0.5f, 0.4f);
  hover(kGraphLeft + 226, kCentre);
  test.press(kGraphLeft + 226, kCentre);
  test.move(kGraphLeft + 236, kCentre);
  take();
  // Shift on the next move: the Q starts where it is (0.4), no jump.
  test.move(kGraphLeft + 236, kCentre - 1, kLButton | kShift);
  EXPECT_EQ(take(), (Log{line("setBandQ", 6, 0.4f)}));
  // 20 up: + 20/200; then 40 right: + 40/400.
  const float up = single(single(0.4f + single(20.0f / 200.0f)) + 0.0f);
  test.move(kGraphLeft + 236, kCentre - 21, kLButton | kShift);
  EXPECT_EQ(editor.lastQ, up);
  const float right = single(single(0.4f + single(20.0f / 200.0f)) + single(40.0f / 400.0f));
  test.move(kGraphLeft + 276, kCentre - 21, kLButton | kShift);
  EXPECT_EQ(editor.lastQ, right);
  EXPECT_EQ(take(), (Log{line("setBandQ", 6, up), line("setBandQ", 6, right)}));
  // Far right: the Q stops at 1.
  test.move(kGraphLeft + 436, kCentre - 21, kLButton | kShift);
  EXPECT_EQ(take(), (Log{line("setBandQ", 6, 1.0f)}));
  // Shift let go: the node goes on from where it was (236, 99) without a jump.
  test.move(kGraphLeft + 436, kCentre - 21);
  EXPECT_TRUE(take().empty());
  test.move(kGraphLeft + 440, kCentre - 21);
  EXPECT_EQ(take(), (Log{line("setBandFrequency", 6, frequencyAt(240))}));
  test.release(kGraphLeft + 440, kCentre - 21);
  EXPECT_EQ(take(), (Log{"setListenBand -1", "endEdit 28", "endEdit 60", "endEdit 44"}));
}

// ---- listening ----

TEST_F(CPlotMouseTest, TheRightButtonListensAtOnceAndMovesTheListenGainNotTheBandGain) {
  plot->setEditChannels(1);
  band(2, kPeaking, 0.5f, 0.5f);
  plot->setListenGain(0.5f);
  hover(kGraphLeft + 226, kCentre);
  EXPECT_EQ(test.press(kGraphLeft + 226, kCentre, kRButton), kMouseEventHandled);
  EXPECT_EQ(take(), (Log{"setListenBand 2", "beginEdit 24", "beginEdit 56", "beginEdit 40"}));
  // The editor's idle reports the right button: listening.
  plot->setModifiers(CButtonState(kRButton));
  EXPECT_EQ(inspect(plot).getModifierMode(), CPlot::kModeListening);
  EXPECT_EQ(take(), (Log{"setListenBand 2"}));
  // 63 px up: listen gain 0.5 + 63/126 = 1; the frequency moves as ever.
  test.move(kGraphLeft + 226, kCentre - 63, kRButton);
  EXPECT_EQ(take(), (Log{"setListenGain 1.000000"}));
  EXPECT_FLOAT_EQ(inspect(plot).getListenGain(), 1.0f);
  test.move(kGraphLeft + 230, kCentre - 50, kRButton);
  const float gain = single(0.5f - single(single(-50.0f) / 126.0f));
  EXPECT_EQ(take(),
            (Log{line("setBandFrequency", 2, frequencyAt(230)), "setListenGain " + RecordingListener::number(gain)}));
  EXPECT_FLOAT_EQ(editor.lastListenGain, gain);  // x87: as above
  test.move(kGraphLeft + 230, kCentre + 63, kRButton);
  EXPECT_EQ(editor.lastListenGain, 0.0f);
  take();
  // The release leaves the listening to the idle, which ends it once the
  // button is reported up.
  test.release(kGraphLeft + 230, kCentre + 63, kRButton);
  EXPECT_EQ(take(), (Log{"endEdit 24", "endEdit 56", "endEdit 40"}));
  plot->setModifiers(CButtonState(0));
  EXPECT_EQ(take(), (Log{"setListenBand -1"}));
  EXPECT_EQ(inspect(plot).getModifierMode(), CPlot::kModeNormal);
}

TEST_F(CPlotMouseTest, AQuickRightClickEndsTheListeningAtTheRelease) {
  plot->setEditChannels(1);
  band(2, kPeaking, 0.5f, 0.5f);
  hover(kGraphLeft + 226, kCentre);
  test.press(kGraphLeft + 226, kCentre, kRButton);
  test.release(kGraphLeft + 226, kCentre, kRButton);
  EXPECT_EQ(take(), (Log{"setListenBand 2", "beginEdit 24", "beginEdit 56", "beginEdit 40", "setListenBand -1",
                         "endEdit 24", "endEdit 56", "endEdit 40"}));
}

TEST_F(CPlotMouseTest, LettingGoOfControlPutsTheNodeBackAtItsGainHeight) {
  plot->setEditChannels(1);
  band(2, kPeaking, 0.5f, 0.75f);  // node (226, 67.5)
  plot->setListenGain(0.25f);
  hover(kGraphLeft + 226, 67.5);
  test.press(kGraphLeft + 226, 67.5, kLButton | kControl);
  plot->setModifiers(CButtonState(kLButton | kControl));
  take();
  test.move(kGraphLeft + 226, 67.5 - 12, kLButton | kControl);
  EXPECT_EQ(take(), (Log{"setListenGain " + RecordingListener::number(single(0.25f - single(-12.0f / 126.0f)))}));
  EXPECT_EQ(editor.lastListenGain, single(0.25f - single(-12.0f / 126.0f)));
  // Control up: the idle ends the listening, the node returns to 67.5 and
  // the next move drags the gain from there.
  plot->setModifiers(CButtonState(kLButton));
  EXPECT_EQ(take(), (Log{"setListenBand -1"}));
  test.move(kGraphLeft + 226, 67.5 - 12);
  EXPECT_DOUBLE_EQ(inspect(plot).getDragNodeCurrent().y, 67.5);
  EXPECT_TRUE(take().empty());
  test.move(kGraphLeft + 226, 67.5 - 2);
  EXPECT_EQ(take(), (Log{line("setBandGain", 2, gainAt(67.5 + 10.0, 24.0f))}));
}

TEST_F(CPlotMouseTest, ShiftWhileListeningSnapsToHarmonicsAndLettingGoKeepsTheHarmonic) {
  plot->setEditChannels(1);
  band(3, kPeaking, 0.5f, 0.5f);  // x 226, f = 20 * 10^1.5 = 632.5 Hz
  plot->setListenGain(0.5f);
  hover(kGraphLeft + 226, kCentre);
  test.press(kGraphLeft + 226, kCentre, kRButton);
  plot->setModifiers(CButtonState(kRButton));
  plot->setModifiers(CButtonState(kRButton | kShift));
  ASSERT_TRUE(inspect(plot).isHarmonicSnapping());
  take();
  // The harmonics' pixels: f/2 at 181, f at 226, 2f at 271, 3f at 298 ...
  const double f = 20.0 * std::pow(10.0, 1.5);
  const int twoF = static_cast<int>(std::log10(2.0 * f / 20.0) / 3.0 * 453.0);
  ASSERT_EQ(twoF, 271);
  ASSERT_EQ(static_cast<int>(std::log10(f / 40.0) / 3.0 * 453.0), 181);
  ASSERT_EQ(static_cast<int>(std::log10(3.0 * f / 20.0) / 3.0 * 453.0), 298);
  test.move(kGraphLeft + 226, kCentre, kRButton | kShift);  // Shift's own move: a rebase
  EXPECT_TRUE(take().empty());
  // 40 right: the node would be at 266; 2f (271) is the nearest harmonic.
  test.move(kGraphLeft + 266, kCentre, kRButton | kShift);
  EXPECT_EQ(inspect(plot).getSnapIndex(), 2);
  EXPECT_NEAR(editor.lastFrequency, std::log10(2.0 * f / 20.0) / 3.0, 1e-6);
  // 10 left of f/2 (171): the first harmonic, f/2.
  test.move(kGraphLeft + 171, kCentre, kRButton | kShift);
  EXPECT_EQ(inspect(plot).getSnapIndex(), 0);
  EXPECT_NEAR(editor.lastFrequency, std::log10(f / 40.0) / 3.0, 1e-6);
  test.move(kGraphLeft + 266, kCentre, kRButton | kShift);
  EXPECT_EQ(inspect(plot).getSnapIndex(), 2);
  take();
  // Shift up: the drag's origin moves so that the node stays on 2f.
  plot->setModifiers(CButtonState(kRButton));
  EXPECT_FALSE(inspect(plot).isHarmonicSnapping());
  EXPECT_EQ(take(), (Log{"setListenBand 3"}));
  test.move(kGraphLeft + 266, kCentre, kRButton);
  EXPECT_EQ(inspect(plot).getSnapIndex(), -1);
  EXPECT_TRUE(take().empty());
  test.move(kGraphLeft + 266, kCentre + 1, kRButton);
  EXPECT_DOUBLE_EQ(inspect(plot).getDragNodeCurrent().x, twoF);
  EXPECT_EQ(take(), (Log{line("setBandFrequency", 3, frequencyAt(twoF)),
                         "setListenGain " + RecordingListener::number(single(0.5f - single(1.0f / 126.0f)))}));
  // And on from there, pixel by pixel.
  test.move(kGraphLeft + 268, kCentre + 1, kRButton);
  EXPECT_EQ(take(), (Log{line("setBandFrequency", 3, frequencyAt(twoF + 2))}));
}

TEST_F(CPlotMouseTest, ADragLeavingThePlotKeepsEditingItsBandAndEndsItsOwnEdits) {
  plot->setEditChannels(1);
  band(5, kPeaking, 0.5f, 0.5f);
  hover(kGraphLeft + 226, kCentre);
  test.press(kGraphLeft + 226, kCentre);
  take();
  // Up past the plot's top edge (20): the pointer leaves the plot.
  test.move(kGraphLeft + 226, 10);
  EXPECT_EQ(take(), (Log{"selectBand -1 0", "setListenBand -1", line("setBandGain", 5, 1.0f)}));
  test.move(kGraphLeft + 236, 10);
  EXPECT_EQ(take(), (Log{line("setBandFrequency", 5, frequencyAt(236))}));
  test.release(kGraphLeft + 236, 10);
  EXPECT_EQ(take(), (Log{"setListenBand -1", "endEdit 27", "endEdit 59", "endEdit 43"}));
}

TEST_F(CPlotMouseTest, ASecondButtonDuringANodeDragStartsNothing) {
  plot->setEditChannels(1);
  band(5, kPeaking, 0.5f, 0.5f);
  hover(kGraphLeft + 226, kCentre);
  test.press(kGraphLeft + 226, kCentre);
  test.move(kGraphLeft + 236, kCentre);
  take();
  // The right button would listen to the band and begin its edits again.
  EXPECT_EQ(test.press(kGraphLeft + 236, kCentre, kRButton), kMouseEventHandled);
  EXPECT_TRUE(take().empty());
  test.release(kGraphLeft + 236, kCentre, kRButton);
  EXPECT_EQ(take(), (Log{"setListenBand -1", "endEdit 27", "endEdit 59", "endEdit 43"}));
  test.release(kGraphLeft + 236, kCentre);
  for (const std::string& line : take()) EXPECT_EQ(line.find("Edit"), std::string::npos) << line;
}

// ---- the wheel ----

TEST_F(CPlotMouseTest, TheWheelOverNoNodeStepsThePlotRange) {
  plot->setPlotRange(0.5f);
  struct Case {
    float notches;
    int buttons;
    float expected;
  };
  // 0.01302084 per notch, a tenth of it with Shift; within 0..1.
  const float step = 0.01302084f;
  const float fine = single(step * 0.1f);
  const Case cases[] = {
      {3.0f, 0, single(0.5f + single(3.0f * step))},
      {-1.0f, kShift, 0.0f},
      {100.0f, 0, 1.0f},
      {-200.0f, 0, 0.0f},
  };
  float p = 0.5f;
  for (const Case& c : cases) {
    const float expected = c.buttons == kShift ? single(p + single(c.notches * fine)) : c.expected;
    hover(300, 60);
    EXPECT_TRUE(test.wheel(300, 60, c.notches, c.buttons));
    EXPECT_EQ(inspect(plot).getPlotRange(), expected) << c.notches;
    EXPECT_EQ(plot->getValue(), expected);
    EXPECT_EQ(take(), (Log{"plotRangeChanged"}));
    EXPECT_EQ(editor.plotRangeSender, plot);
    p = expected;
  }
  EXPECT_NEAR(0.5f + 3.0f * step, 0.53906252, 1e-6);
}

TEST_F(CPlotMouseTest, TheWheelWithControlStepsTheDriveByAboutHalfADecibel) {
  hover(300, 60);
  EXPECT_TRUE(test.wheel(300, 60, 1.0f, kControl));
  // From -12 dB (value 0): 0.01302084 * 36 = 0.46875 dB.
  EXPECT_NEAR(inspect(plot).getDrive(), -12.0 + 0.46875, 1e-5);
  EXPECT_EQ(take(), (Log{"setAnalyzerDrive " + RecordingListener::number(-12.0 + 0.46875)}));
  EXPECT_TRUE(test.wheel(300, 60, 2.0f, kControl));
  EXPECT_NEAR(inspect(plot).getDrive(), -12.0 + 3 * 0.46875, 1e-5);
  EXPECT_TRUE(test.wheel(300, 60, -10.0f, kControl));
  EXPECT_FLOAT_EQ(inspect(plot).getDrive(), -12.0f);
  EXPECT_FLOAT_EQ(inspect(plot).getPlotRange(), 0.0f);  // the range stays
}

TEST_F(CPlotMouseTest, TheWheelOverANodeStepsItsQInsideTheEditsOfItsQ) {
  band(4, kPeaking, 0.5f, 0.5f, 0.3f);
  struct Case {
    int channels;
    int buttons;
    Log begins;
    float q;
    Log ends;
  };
  const float step = 0.01302084f;
  const Case cases[] = {
      {1, 0, {"beginEdit 42"}, single(0.3f + step), {"endEdit 42"}},
      {2, 0, {"beginEdit 50"}, single(single(0.3f + step) + step), {"endEdit 50"}},
      {3, kShift, {"beginEdit 42", "beginEdit 50"}, single(single(single(0.3f + step) + step) + single(step * 0.1f)),
       {"endEdit 42", "endEdit 50"}},
  };
  for (const Case& c : cases) {
    plot->setEditChannels(c.channels);
    hover(kGraphLeft + 226, kCentre);
    EXPECT_TRUE(test.wheel(kGraphLeft + 226, kCentre, 1.0f, c.buttons));
    Log expected = c.begins;
    expected.push_back(line("setBandQ", 4, c.q));
    expected.insert(expected.end(), c.ends.begin(), c.ends.end());
    EXPECT_EQ(take(), expected) << c.channels;
    EXPECT_EQ(editor.lastQ, c.q);
  }
  EXPECT_FLOAT_EQ(inspect(plot).getPlotRange(), 0.0f);
}

TEST_F(CPlotMouseTest, TheWheelWhileListeningWidensTheListenedBand) {
  band(4, kPeaking, 0.5f, 0.5f);
  hover(kGraphLeft + 226, kCentre);
  plot->setModifiers(CButtonState(kControl));
  take();
  // 0.01302084 * 2.5 = 0.03255 per notch, whatever Shift says.
  EXPECT_TRUE(test.wheel(kGraphLeft + 226, kCentre, 1.0f, kControl));
  EXPECT_NEAR(inspect(plot).getListenWidth(), 0.5 + 0.03255, 1e-5);
  EXPECT_TRUE(test.wheel(kGraphLeft + 226, kCentre, -2.0f, kControl | kShift));
  EXPECT_NEAR(inspect(plot).getListenWidth(), 0.5 - 0.03255, 1e-5);
  EXPECT_TRUE(test.wheel(kGraphLeft + 226, kCentre, 40.0f, kControl));
  EXPECT_FLOAT_EQ(inspect(plot).getListenWidth(), 1.0f);
  const Log log = take();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "setListenWidth " + RecordingListener::number(0.5 + 0.01302084 * 2.5));
  EXPECT_EQ(log[2], "setListenWidth 1.000000");
}

TEST_F(CPlotMouseTest, TheWheelOnTheAboutPageIsNotHandled) {
  plot->cyclePage();
  plot->cyclePage();
  hover(300, 60);
  EXPECT_FALSE(test.wheel(300, 60, 1.0f));
  EXPECT_TRUE(take().empty());
  EXPECT_FLOAT_EQ(inspect(plot).getPlotRange(), 0.0f);
}

}  // namespace
