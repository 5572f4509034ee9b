// The plot's state as the editor feeds it: geometry, the setters (which of
// them mark the plot for redrawing), node positions and hit tests, pages,
// the modifier mode, the analyser bars' fade, and its background.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/plot/CPlot.h"
#include "tests/editor/plot/CPlotTestAccess.h"
#include "tests/editor/EditorTestFrame.h"

namespace {

// A picture for the plot's own background, unlike the frame's.
uint32_t plotPicturePixel(int32_t x, int32_t y) {
  // Puts y and x into separate colour channels, so a pixel taken from the wrong place, or from the
  // frame's own backgroundPixel, does not match; the alpha byte is always fully opaque.
  return 0xFF000000u | (static_cast<uint32_t>(y * 3 & 0xFF) << 16) | (static_cast<uint32_t>(x * 11 & 0xFF) << 8) | 99u;
}

// Builds one plot in a fresh EditorTestFrame for each test. The plot sits at (30, 20)-(548, 163)
// and has the editor as its listener.
class CPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The picture covers the whole editor, so the plot's background can be checked pixel by pixel
    // against plotPicturePixel at frame coordinates.
    PixelImage picture(kEditorWidth, kEditorHeight);
    for (int32_t y = 0; y < kEditorHeight; ++y)
      for (int32_t x = 0; x < kEditorWidth; ++x) picture.at(x, y) = plotPicturePixel(x, y);
    CBitmap* background = new CBitmap(std::move(picture));
    CBitmap* font = new CBitmap(154);
    // The plot takes, for each of two channels, an array of eight band-curve pointers. Each
    // pointer is set to the matching 453-point row of bandCurves before the plot is built.
    for (int set = 0; set < 2; ++set)
      for (int b = 0; b < 8; ++b) bandPointers[set][b] = bandCurves[set][b];
    plot = test.add(new CPlot(CRect(30, 20, 548, 163), &test.editor, background, responses[0], responses[1],
                              bandPointers[0], bandPointers[1], font));
    // Drops the references the test got from new once the plot has been handed both bitmaps; the
    // test itself uses them no further.
    background->forget();
    font->forget();
  }

  // 453 points per curve, one for each pixel of the 453-pixel graph width. All values are zero, so
  // the tests feed no response in.
  float responses[2][453] = {};
  float bandCurves[2][8][453] = {};
  float* bandPointers[2][8] = {};
  EditorTestFrame test;
  CPlot* plot = nullptr;
};

// The graph starts at x 70, y 36. The width is 523 - 70 = 453, and the centre line at 99 lies 63
// pixels below the top and 63 above the bottom at 162.
TEST_F(CPlotTest, ItsGraphSitsInsideItsRectangleOnePixelPerCurvePoint) {
  EXPECT_EQ(inspect(plot).graphLeft(), 70);
  EXPECT_EQ(inspect(plot).graphTop(), 36);
  EXPECT_EQ(inspect(plot).graphRight(), 523);
  EXPECT_EQ(inspect(plot).graphBottom(), 162);
  EXPECT_EQ(inspect(plot).graphWidth(), 453);
  EXPECT_EQ(inspect(plot).centreLine(), 99);
  EXPECT_EQ(inspect(plot).halfHeight(), 63);
  EXPECT_EQ(inspect(plot).getFirstCurve(), responses[0]);
  EXPECT_EQ(inspect(plot).getSecondCurve(), responses[1]);
  EXPECT_EQ(inspect(plot).getFirstBandCurves()[3], bandCurves[0][3]);
  EXPECT_EQ(inspect(plot).getSecondBandCurves()[7], bandCurves[1][7]);
  EXPECT_EQ(plot->getTag(), 0);
  EXPECT_EQ(plot->getListener(), &test.editor);
}

// A new plot starts dirty and on the graph page, with no hovered band. Every band is of type 7 and
// switched off, and all 31 analyser levels and hold levels sit at the -100 floor.
TEST_F(CPlotTest, ItStartsOnTheGraphPageWithItsDefaults) {
  EXPECT_FALSE(inspect(plot).isSettingsPage());
  EXPECT_FALSE(inspect(plot).isAboutPage());
  EXPECT_EQ(inspect(plot).getHoverBand(), -1);
  EXPECT_EQ(inspect(plot).getEditChannels(), 3);
  EXPECT_EQ(inspect(plot).getColorIndex(), 2);
  EXPECT_FLOAT_EQ(inspect(plot).getDrive(), -12.0f);
  EXPECT_FLOAT_EQ(inspect(plot).getHalfRange(), 24.0f);
  EXPECT_FLOAT_EQ(inspect(plot).getListenWidth(), 0.5f);
  EXPECT_TRUE(inspect(plot).getPower());
  for (int b = 0; b < 8; ++b) {
    EXPECT_EQ(inspect(plot).getBandType(b), 7);
    EXPECT_FALSE(inspect(plot).isBandEnabled(b));
  }
  for (int i = 0; i < 31; ++i) {
    EXPECT_FLOAT_EQ(inspect(plot).getLevel(i), -100.0f);
    EXPECT_FLOAT_EQ(inspect(plot).getHoldLevel(i), -100.0f);
  }
  EXPECT_TRUE(plot->isDirty());
}

struct RangeCase {
  float p;
  float halfRangeDb;
};

class PlotRange : public CPlotTest, public ::testing::WithParamInterface<RangeCase> {};

// The plot range is also the control's value, so getValue reads back p unchanged.
TEST_P(PlotRange, TheHalfRangeFollowsThePlotRangeValue) {
  plot->setPlotRange(GetParam().p);
  EXPECT_NEAR(inspect(plot).getHalfRange(), GetParam().halfRangeDb, 1e-4);
  EXPECT_FLOAT_EQ(inspect(plot).getPlotRange(), GetParam().p);
  EXPECT_FLOAT_EQ(plot->getValue(), GetParam().p);
}

// 6 * 2^(3 (1 - p) - 1) dB.
INSTANTIATE_TEST_SUITE_P(Values, PlotRange,
                         ::testing::Values(RangeCase{0.0f, 24.0f}, RangeCase{1.0f, 3.0f}, RangeCase{0.5f, 8.485281f},
                                           RangeCase{2.0f / 3.0f, 6.0f}, RangeCase{1.0f / 3.0f, 12.0f}));

TEST_F(CPlotTest, NodesStandAtTheFrequencyAndGainPositions) {
  struct Case {
    float freq;
    float gain;
    float x;
    float y;
  };
  // x = int(v * 453); y = 99 - 63 (2g - 1).
  const Case cases[] = {{0.0f, 0.5f, 0, 99}, {1.0f, 1.0f, 453, 36}, {0.5f, 0.75f, 226, 67.5f}, {0.25f, 0.0f, 113, 162}};
  // Worked: frequency 0.5 gives int(226.5) = 226, and gain 0.75 gives 99 - 63 * 0.5 = 67.5.
  // Frequency 1 reaches x 453, and gain 1 reaches the graph top at 36.
  for (const Case& c : cases) {
    plot->setBandFrequency(2, c.freq);
    plot->setBandGain(2, c.gain);
    EXPECT_FLOAT_EQ(inspect(plot).getNodeX(2), c.x);
    EXPECT_FLOAT_EQ(inspect(plot).getNodeY(2), c.y);
    EXPECT_FLOAT_EQ(inspect(plot).getBandFrequency(2), c.freq);
  }
}

TEST_F(CPlotTest, TheLowerNumberedOfTwoNearbyNodesIsHit) {
  for (int b : {1, 4}) {
    plot->setBandType(b, 3);
    plot->setBandEnabled(b, true);
    plot->setBandGain(b, 0.5f);
  }
  // Nodes 1 and 4 stand 5 pixels apart on the centre line, so a click between them lies within
  // reach of both.
  plot->setBandFrequency(1, 0.5f);  // x 226
  plot->setBandFrequency(4, 0.51f);  // x 231
  // At x 231 the click is right on node 4 and 5 pixels from node 1. Node 1 wins because it is the
  // lower-numbered band within reach.
  EXPECT_EQ(plot->hitTestNode(CPoint(70 + 231, 99)), 1);
  // x 240 is 9 pixels from node 4 and 14 from node 1, so it hits node 4. x 242 is 11 pixels from
  // node 4 and misses.
  EXPECT_EQ(plot->hitTestNode(CPoint(70 + 240, 99)), 4);
  EXPECT_EQ(plot->hitTestNode(CPoint(70 + 242, 99)), -1);
  // Vertically, 10 pixels off the node still hits and 10.5 misses.
  EXPECT_EQ(plot->hitTestNode(CPoint(70 + 226, 109)), 1);
  EXPECT_EQ(plot->hitTestNode(CPoint(70 + 226, 109.5)), -1);
  // A disabled band is never hit, so node 4 now answers at x 231.
  plot->setBandEnabled(1, false);
  EXPECT_EQ(plot->hitTestNode(CPoint(70 + 231, 99)), 4);
}

// A type 0 node stays on the centre line whatever its gain, while a type 2 node is placed at its
// gain's height.
TEST_F(CPlotTest, CutNodesSitOnTheCentreLineAndGainNodesScaleWithTheRange) {
  plot->setBandEnabled(0, true);
  plot->setBandFrequency(0, 0.2f);  // x 90
  plot->setBandGain(0, 0.75f);      // y 67.5 at 24 dB
  plot->setBandType(0, 0);
  EXPECT_EQ(plot->hitTestNode(CPoint(70 + 90, 99)), 0);
  EXPECT_EQ(plot->hitTestNode(CPoint(70 + 90, 67.5)), -1);
  plot->setBandType(0, 2);
  EXPECT_EQ(plot->hitTestNode(CPoint(70 + 90, 67.5)), 0);
  // At a 12 dB half-range the node stands twice as far from the centre.
  plot->setPlotRange(1.0f / 3.0f);
  // At 24 dB, gain 0.75 stands 31.5 pixels above the centre; at 12 dB that doubles to 63, giving
  // 99 - 63 = 36, the graph top.
  EXPECT_EQ(plot->hitTestNode(CPoint(70 + 90, 36)), 0);
}

TEST_F(CPlotTest, HoveringIsIgnoredWhileListeningAndMinusOneEndsTheFrequencyLock) {
  // Setting a new hover band marks the plot dirty; setting the same band again does not.
  plot->setDirty(false);
  plot->setHoverBand(3);
  EXPECT_EQ(inspect(plot).getHoverBand(), 3);
  EXPECT_TRUE(plot->isDirty());
  plot->setDirty(false);
  plot->setHoverBand(3);
  EXPECT_FALSE(plot->isDirty());

  // Alt locks the frequency, and hovering -1 returns the mode to normal.
  plot->setModifiers(CButtonState(kAlt));
  EXPECT_EQ(inspect(plot).getModifierMode(), CPlot::kModeFrequencyLocked);
  plot->setHoverBand(-1);
  EXPECT_EQ(inspect(plot).getModifierMode(), CPlot::kModeNormal);
  EXPECT_EQ(inspect(plot).getHoverBand(), -1);

  plot->setHoverBand(5);
  // The right button enters listening mode. While listening, both setHoverBand(2) and
  // setHoverBand(-1) are ignored, so 5 stays hovered.
  plot->setModifiers(CButtonState(kRButton));
  EXPECT_EQ(inspect(plot).getModifierMode(), CPlot::kModeListening);
  plot->setHoverBand(2);
  plot->setHoverBand(-1);
  EXPECT_EQ(inspect(plot).getHoverBand(), 5);
}

TEST_F(CPlotTest, TheModifiersListenToTheHoveredBandWhileRightOrControlIsHeld) {
  plot->setHoverBand(6);
  // With Control held, each setModifiers call passes the hovered band 6 to the editor's
  // setListenBand, one log entry per call.
  test.editor.log.clear();
  plot->setModifiers(CButtonState(kControl));
  plot->setModifiers(CButtonState(kControl | kShift));
  EXPECT_TRUE(inspect(plot).isHarmonicSnapping());
  // Alt outranks the right button: the mode becomes frequency-locked, snapping stops, and
  // listening ends with -1.
  plot->setModifiers(CButtonState(kAlt | kRButton));
  EXPECT_EQ(inspect(plot).getModifierMode(), CPlot::kModeFrequencyLocked);
  EXPECT_FALSE(inspect(plot).isHarmonicSnapping());
  EXPECT_EQ(test.editor.log,
            (std::vector<std::string>{"setListenBand 6", "setListenBand 6", "setListenBand -1"}));
}

TEST_F(CPlotTest, HarmonicSnapsLieAtHalfTheFrequencyAndItsMultiples) {
  // Position 0.5 is 20 * 10^1.5 Hz on the scale these expectations use, where position = log10(hz
  // / 20) / 3.
  plot->setBandFrequency(1, 0.5f);
  plot->setHoverBand(1);
  plot->buildHarmonicSnaps();
  // Snap 1 is the hovered band's own frequency and snap 0 is half of it. Snaps 2 to 10 are its
  // multiples, each converted back into a position.
  EXPECT_EQ(inspect(plot).getSnapIndex(), 1);
  const double f = 20.0 * std::pow(10.0, 1.5);
  EXPECT_NEAR(inspect(plot).getSnapPosition(0), std::log10(f / 40.0) / 3.0, 1e-6);
  EXPECT_FLOAT_EQ(inspect(plot).getSnapPosition(1), 0.5f);
  for (int i = 2; i <= 10; ++i) EXPECT_NEAR(inspect(plot).getSnapPosition(i), std::log10(i * f / 20.0) / 3.0, 1e-6);
  // Offsets are positions times 453, truncated: 0.5 gives 226.
  EXPECT_EQ(inspect(plot).getSnapOffset(1), 226);
  EXPECT_EQ(inspect(plot).getSnapOffset(2), static_cast<int>(inspect(plot).getSnapPosition(2) * 453.0f));
}

// cyclePage steps graph, settings, about and back to graph. showSettings jumps straight to
// settings, even from the about page.
TEST_F(CPlotTest, ThePagesCycleFromTheGraphThroughSettingsAndAbout) {
  plot->cyclePage();
  EXPECT_TRUE(inspect(plot).isSettingsPage());
  EXPECT_FALSE(inspect(plot).isAboutPage());
  plot->cyclePage();
  EXPECT_FALSE(inspect(plot).isSettingsPage());
  EXPECT_TRUE(inspect(plot).isAboutPage());
  plot->showSettings();
  EXPECT_TRUE(inspect(plot).isSettingsPage());
  EXPECT_FALSE(inspect(plot).isAboutPage());
  plot->cyclePage();
  plot->cyclePage();
  EXPECT_FALSE(inspect(plot).isSettingsPage());
  EXPECT_FALSE(inspect(plot).isAboutPage());
}

// These analyser setters store their values without marking the plot dirty.
TEST_F(CPlotTest, TheAnalyserSettingsAreKeptWithoutRedrawing) {
  plot->setDirty(false);
  struct Case {
    int step;
    int colour;
    int holdTime;
  };
  // The colour follows the step up to 3 and stays at 3 above it. The hold index is stored as
  // given. The hold time maps steps 0 to 4 to 0, 500, 1000, 2000 and 5000 ms, and falls back to 0
  // for 5 and 15.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 500}, Case{2, 2, 1000}, Case{3, 3, 2000}, Case{4, 3, 5000},
                        Case{5, 3, 0}, Case{15, 3, 0}}) {
    plot->setAnalyzerColor(c.step);
    plot->setAnalyzerHold(c.step);
    EXPECT_EQ(inspect(plot).getColorIndex(), c.colour);
    EXPECT_EQ(inspect(plot).getHoldIndex(), c.step);
    EXPECT_EQ(inspect(plot).getHoldTime(), c.holdTime);
  }
  plot->setAnalyzerSpeed(4);
  plot->setAnalyzerMode(1);
  // A drive setting of 0.5 reads back as 6 dB.
  plot->setAnalyzerDrive(0.5f);
  plot->setAnalyzerWidth(2);
  plot->setAnalyzerFilter(1);
  // resetPeakHold sets all 31 hold timers to zero.
  plot->resetPeakHold();
  EXPECT_FALSE(plot->isDirty());
  EXPECT_EQ(inspect(plot).getSpeed(), 4);
  EXPECT_EQ(inspect(plot).getMode(), 1);
  EXPECT_FLOAT_EQ(inspect(plot).getDrive(), 6.0f);
  EXPECT_EQ(inspect(plot).getBarWidth(), 2);
  EXPECT_EQ(inspect(plot).getFilter(), 1);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(inspect(plot).getHoldTimer(i), 0);
}

TEST_F(CPlotTest, TheOtherSettersMarkThePlotForRedrawing) {
  struct Setter {
    const char* name;
    void (*apply)(CPlot*);
  };
  const Setter setters[] = {
      {"PlotRange", [](CPlot* p) { p->setPlotRange(0.3f); }},
      {"EditChannels", [](CPlot* p) { p->setEditChannels(2); }},
      {"AnalyzerOn", [](CPlot* p) { p->setAnalyzerOn(false); }},
      {"BandEnabled", [](CPlot* p) { p->setBandEnabled(1, true); }},
      {"BandFrequency", [](CPlot* p) { p->setBandFrequency(1, 0.3f); }},
      {"BandGain", [](CPlot* p) { p->setBandGain(1, 0.3f); }},
      {"BandQ", [](CPlot* p) { p->setBandQ(1, 0.3f); }},
      {"BandType", [](CPlot* p) { p->setBandType(1, 3); }},
      {"Power", [](CPlot* p) { p->setPower(false); }},
      {"AnalyzerResponse", [](CPlot* p) { p->setAnalyzerResponse(1); }},
      {"SoloMask", [](CPlot* p) { p->setSoloMask(3); }},
      {"Fade", [](CPlot* p) { p->setFade(100); }},
      {"AutoZoom", [](CPlot* p) { p->setAutoZoom(true); }},
      {"ListenWidth", [](CPlot* p) { p->setListenWidth(0.2f); }},
      {"ListenGain", [](CPlot* p) { p->setListenGain(0.2f); }},
  };
  // The flag is cleared before each setter, so one setter's mark cannot hide another setter's
  // failure to mark.
  for (const Setter& s : setters) {
    plot->setDirty(false);
    s.apply(plot);
    EXPECT_TRUE(plot->isDirty()) << s.name;
  }
  EXPECT_EQ(inspect(plot).getFade(), 100);
  EXPECT_EQ(inspect(plot).getSoloMask(), 3);
  EXPECT_FALSE(inspect(plot).getPower());
  EXPECT_TRUE(inspect(plot).getAutoZoom());
}

TEST_F(CPlotTest, TheSameFadeAgainLeavesThePlotClean) {
  // setFade compares against the stored fade: repeating 200 leaves the plot clean, while 201
  // redraws.
  plot->setFade(200);
  plot->setDirty(false);
  plot->setFade(200);
  EXPECT_FALSE(plot->isDirty());
  EXPECT_EQ(inspect(plot).getFade(), 200);
  plot->setFade(201);
  EXPECT_TRUE(plot->isDirty());
}

TEST_F(CPlotTest, TheBarsFadeInOver500msAndOutOver1000ms) {
  test.editor.analyzerLevels[0] = -12.0f;
  // The fade runs on the frame clock; each paint sets the bar alpha from the time passed since the
  // analyser was switched.
  plot->setAnalyzerOn(true);
  EXPECT_TRUE(plot->isAnalyzerFadedOut());
  test.frame->now += 250;
  test.paint();
  // 250 of the 500 ms fade-in gives 255 * 250 / 500 = 127.5, kept as 127.
  EXPECT_EQ(inspect(plot).getBarAlpha(), 127);
  EXPECT_FALSE(plot->isAnalyzerFadedOut());
  // The drive, -12 dB by default, lifts the level read.
  EXPECT_FLOAT_EQ(inspect(plot).getLevel(0), -24.0f);
  test.frame->now += 300;
  test.paint();
  // At 550 ms the fade-in is complete, so the alpha stays at full 255.
  EXPECT_EQ(inspect(plot).getBarAlpha(), 255);

  plot->setAnalyzerOn(false);
  // The fade-out takes 1000 ms. After 500 ms the alpha is 127; at 999 ms the remaining 0.255
  // truncates to 0, which counts as faded out.
  test.frame->now += 500;
  test.paint();
  EXPECT_EQ(inspect(plot).getBarAlpha(), 127);
  test.frame->now += 499;
  test.paint();
  EXPECT_EQ(inspect(plot).getBarAlpha(), 0);
  EXPECT_TRUE(plot->isAnalyzerFadedOut());
}

TEST_F(CPlotTest, SwitchingTheAnalyserOnClearsTheLevels) {
  test.editor.analyzerLevels[3] = -5.0f;
  plot->setAnalyzerOn(true);
  test.frame->now += 50;
  test.paint();
  EXPECT_FLOAT_EQ(inspect(plot).getLevel(3), -5.0f - 12.0f);  // with the default drive
  // Switching the analyser on again, even while it is already on, resets the levels to the -100
  // floor.
  plot->setAnalyzerOn(true);
  EXPECT_FLOAT_EQ(inspect(plot).getLevel(3), -100.0f);
}

TEST_F(CPlotTest, ItPaintsThePartOfItsBackgroundUnderItAndNothingElse) {
  const PixelImage& image = test.paint();
  // Samples every third pixel. Inside the plot's rectangle it expects the plot's own picture at
  // frame coordinates; outside, the frame's background.
  for (int32_t y = 0; y < kEditorHeight; y += 3) {
    for (int32_t x = 0; x < kEditorWidth; x += 3) {
      const bool inside = x >= 30 && x < 548 && y >= 20 && y < 163;
      // The graph page draws its grid, labels, bars and curves within
      // (50, 37)-(543, 162); around that the plot shows its picture alone.
      const bool graph = x >= 50 && x < 543 && y >= 37 && y < 162;
      if (graph) continue;
      const uint32_t expected = inside ? plotPicturePixel(x, y) : backgroundPixel(x, y);
      ASSERT_EQ(image.at(x, y), expected) << x << "," << y;
    }
  }
  // Painting clears the dirty flag.
  EXPECT_FALSE(plot->isDirty());
}

}  // namespace
