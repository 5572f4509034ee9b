// The editor's window and idle: open builds the edition's controls from the
// current parameters, close takes them down, idle paces its work, glides the
// displayed plot range and fades the curves while the analyser is hovered.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "presetsystem/CPSOnOffButton.h"
#include "presetsystem/PresetRegistry.h"
#include "tests/editor/core/EditorHarness.h"
#include "tests/editor/core/EditorTestAccess.h"
#include "tests/editor/plot/CPlotTestAccess.h"

namespace {

class EditorLifecycle : public EditorHarness {};

// The window's size, 750 by 509, and its background, resource 128, are checked both on the frame
// and in the rectangle that getRect reports to the host.
TEST_F(EditorLifecycle, OpenBuildsAWindowOfTheBackgroundsSizeAndTellsTheEffect) {
  EXPECT_FALSE(editor->isOpen());
  EXPECT_FALSE(plugin->isEditorOpen());
  openEditor();
  EXPECT_TRUE(editor->isOpen());
  EXPECT_TRUE(plugin->isEditorOpen());
  MyFrame* frame = editor->getMyFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 750, 509));
  ASSERT_NE(frame->getBackground(), nullptr);
  EXPECT_EQ(frame->getBackground()->getResourceId(), 128);
  ERect* rect = nullptr;
  ASSERT_TRUE(editor->getRect(&rect));
  EXPECT_EQ(rect->right, 750);
  EXPECT_EQ(rect->bottom, 509);

  editor->close();
  EXPECT_FALSE(editor->isOpen());
  EXPECT_FALSE(plugin->isEditorOpen());
  EXPECT_EQ(editor->getFrame(), nullptr);
  // After close, the editor must hold no pointers to the destroyed controls.
  EXPECT_EQ(inspect(editor).getPlot(), nullptr);
  EXPECT_EQ(inspect(editor).getJog(), nullptr);
  for (int b = 0; b < 8; ++b) {
    EXPECT_EQ(inspect(editor).getFreqKnob(b), nullptr);
    EXPECT_EQ(inspect(editor).getTypeSwitch(b), nullptr);
  }
}

// A parent in which no window can be made (here an id that no window has;
// the same without a display): open answers false and the editor is left as
// if it had never opened, also when a window was open before.
TEST_F(EditorLifecycle, AParentWithoutAWindowAnswersFalseAndLeavesTheEditorClosed) {
  void* const noWindow = reinterpret_cast<void*>(uintptr_t{0x1ffffff0});
  // The second pass opens a window first, so the failed open must also take down a window that
  // already exists.
  for (bool openBefore : {false, true}) {
    SCOPED_TRACE(openBefore ? "a window open before" : "closed before");
    if (openBefore) openEditor();
    EXPECT_FALSE(editor->open(noWindow));
    EXPECT_FALSE(editor->isOpen());
    EXPECT_FALSE(plugin->isEditorOpen());  // the analyser feed stays off
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_EQ(editor->getParentWindow(), nullptr);
    EXPECT_EQ(inspect(editor).getPlot(), nullptr);
    EXPECT_EQ(inspect(editor).getJog(), nullptr);
    EXPECT_EQ(inspect(editor).getOutputKnob(), nullptr);
    // The host's mirror and idle find nothing to touch.
    hostSets(kParamOutput, 0.25f);
    // A 100 ms step is past the 25 ms pacing, so idle would do work if any controls were left.
    idleAfter(100);
    EXPECT_FALSE(editor->isOpen());
  }
  // A later open works as ever.
  openEditor();
  EXPECT_TRUE(editor->isOpen());
  EXPECT_TRUE(plugin->isEditorOpen());
  // The value written while no window stood is read at open, so the knob shows 0.25.
  EXPECT_FLOAT_EQ(inspect(editor).getOutputKnob()->getValue(), 0.25f);
}

TEST_F(EditorLifecycle, OpeningAgainWithoutClosingMakesOneFreshWindow) {
  openEditor();
  hostSets(kParamOutput, 0.25f);
  openEditor();
  EXPECT_TRUE(editor->isOpen());
  EXPECT_TRUE(plugin->isEditorOpen());
  const EditorLayout& layout = editorLayout(currentEditorEdition());
  // View 0 being the editor's current jog shows that the frame was rebuilt by the second open. The
  // first layout row is the jog.
  EXPECT_EQ(editor->getMyFrame()->getView(0), static_cast<CView*>(inspect(editor).getJog()));
  EXPECT_GT(editor->getMyFrame()->getNbViews(), static_cast<int32_t>(layout.count));
  EXPECT_FLOAT_EQ(inspect(editor).getOutputKnob()->getValue(), 0.25f);
  // The host's mirror reaches the knob of the new window.
  hostSets(kParamOutput, 0.75f);
  EXPECT_FLOAT_EQ(inspect(editor).getOutputKnob()->getValue(), 0.75f);
}

TEST_F(EditorLifecycle, ThePaintedWindowShowsTheBackgroundWhereThePlotStands) {
  openEditor();
  // platformDrawRect paints the whole window and returns the resulting pixels.
  const PixelImage& image = editor->getMyFrame()->platformDrawRect(CRect(0, 0, 750, 509));
  CBitmap background(128);
  ASSERT_TRUE(background.isLoaded());
  int wrong = 0;
  // These loops cover the plot's rectangle, (30, 20)-(548, 163), and compare each pixel with
  // bitmap 128 at the same window coordinates. The plot therefore draws the background picture in
  // place.
  for (int32_t y = 20; y < 163; ++y) {
    for (int32_t x = 30; x < 548; ++x) {
      // The graph page draws its grid, labels, bars and curves within
      // (50, 37)-(543, 162); around that the plot shows the picture alone.
      if (x >= 50 && x < 543 && y >= 37 && y < 162) continue;
      // Counting the mismatches, rather than stopping at the first, reports how much of the area
      // differs.
      wrong += image.at(x, y) != background.getImage().at(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(EditorLifecycle, OpenAddsTheControlsInTheLayoutsOrderBeforeThePresetBar) {
  openEditor();
  const EditorLayout& layout = editorLayout(currentEditorEdition());
  MyFrame* frame = editor->getMyFrame();
  ASSERT_GE(frame->getNbViews(), static_cast<int32_t>(layout.count));
  for (size_t i = 0; i < layout.count; ++i) {
    // The view at position i has the rectangle of layout row i, so open adds the controls in the
    // layout's order with nothing between them.
    EXPECT_EQ(frame->getView(static_cast<int32_t>(i))->getViewSize(), layout.rows[i].rect) << "row " << i;
  }
  // Everything after the editor's own controls lies along the bottom edge:
  // the preset bar.
  for (int32_t i = static_cast<int32_t>(layout.count); i < frame->getNbViews(); ++i) {
    // The window is 509 high, so every added view must start at or below 490.
    EXPECT_GE(frame->getView(i)->getViewSize().top, 490) << "view " << i;
  }
}

TEST_F(EditorLifecycle, OpeningWithChannelRightShowsTheSecondSet) {
  // The values in set 1 all lie 0.5 below those in set 2, and the types of set 1 are all 3. A
  // control that shows the first set therefore fails.
  hostSets(kParamChannel, channelValue(kChannelRight));
  for (int b = 0; b < 8; ++b) {
    hostSets(kParamBandType + b, typeValue(3));
    hostSets(kParamBandType + 8 + b, typeValue(b % 7));
    hostSets(kParamBandFreq + b, 0.10f + 0.01f * b);
    hostSets(kParamBandFreq + 8 + b, 0.60f + 0.01f * b);
    hostSets(kParamBandGain + b, 0.20f + 0.01f * b);
    hostSets(kParamBandGain + 8 + b, 0.70f + 0.01f * b);
    hostSets(kParamBandQ + b, 0.30f + 0.01f * b);
    hostSets(kParamBandQ + 8 + b, 0.80f + 0.01f * b);
  }
  openEditor();
  CPlot* plot = inspect(editor).getPlot();
  for (int b = 0; b < 8; ++b) {
    SCOPED_TRACE(b);
    EXPECT_FLOAT_EQ(inspect(editor).getFreqKnob(b)->getValue(), 0.60f + 0.01f * b);
    EXPECT_FLOAT_EQ(inspect(editor).getGainKnob(b)->getValue(), 0.70f + 0.01f * b);
    EXPECT_FLOAT_EQ(inspect(editor).getQKnob(b)->getValue(), 0.80f + 0.01f * b);
    EXPECT_FLOAT_EQ(inspect(editor).getTypeSwitch(b)->getValue(), typeValue(b % 7));
    // With the right channel chosen, every band control, the plot, the jog and the header edit
    // channel 2.
    EXPECT_EQ(inspect(editor).getTypeSwitch(b)->getEditChannels(), 2);
    for (CMyEditKnob* knob : {inspect(editor).getFreqKnob(b), inspect(editor).getGainKnob(b), inspect(editor).getQKnob(b)}) {
      EXPECT_EQ(knob->getFilterType(), b % 7);
      EXPECT_EQ(knob->getEditChannels(), 2);
    }
    EXPECT_FLOAT_EQ(inspect(plot).getBandFrequency(b), 0.60f + 0.01f * b);
    EXPECT_FLOAT_EQ(inspect(plot).getBandGain(b), 0.70f + 0.01f * b);
    EXPECT_FLOAT_EQ(inspect(plot).getBandQ(b), 0.80f + 0.01f * b);
    EXPECT_EQ(inspect(plot).getBandType(b), b % 7);
    EXPECT_TRUE(inspect(plot).isBandEnabled(b));
  }
  EXPECT_EQ(inspect(plot).getEditChannels(), 2);
  EXPECT_EQ(inspect(editor).getJog()->getChannelMode(), 2);
  EXPECT_EQ(inspect(editor).getHeader()->getChannelMode(), 2);
}

TEST_F(EditorLifecycle, OpeningShowsTheSwitchesAndSettingsOfTheEffect) {
  hostSets(kParamChannel, channelValue(kChannelLeft));
  // Type 12 counts among the off types, as 3 + 7 does in switchAllBandsOff, so band 4 opens
  // disabled while keeping type 12.
  hostSets(kParamBandType + 4, typeValue(12));
  hostSets(kParamPower, kOff);
  hostSets(kParamOutput, 0.625f);
  hostSets(kParamMidSide, kOn);
  hostSets(kParamSpan, kOn);
  hostSets(kParamSpanColor, centre(1, 16));
  hostSets(kParamSpanHold, centre(4, 16));
  hostSets(kParamSolo, soloValue(0x21));
  hostSets(kParamListen, centre(2, 3));
  openEditor();
  CPlot* plot = inspect(editor).getPlot();
  EXPECT_FALSE(inspect(plot).isBandEnabled(4));
  EXPECT_EQ(inspect(plot).getBandType(4), 12);
  EXPECT_FALSE(inspect(plot).getPower());
  EXPECT_TRUE(inspect(plot).isAnalyzerOn());
  EXPECT_EQ(inspect(plot).getColorIndex(), 1);
  EXPECT_EQ(inspect(plot).getHoldTime(), 5000);
  EXPECT_EQ(inspect(plot).getSoloMask(), 0x21);
  EXPECT_FLOAT_EQ(plot->getWheelInc(), 0.01302084f);
  EXPECT_FLOAT_EQ(inspect(plot).getListenWidth(), 0.5f);
  EXPECT_FLOAT_EQ(inspect(plot).getListenGain(), 0.5f);
  EXPECT_FLOAT_EQ(inspect(editor).getTypeSwitch(0)->getWheelInc(), 0.05f);
  EXPECT_FLOAT_EQ(inspect(editor).getPowerButton()->getValue(), kOff);
  EXPECT_FLOAT_EQ(inspect(editor).getOutputKnob()->getValue(), 0.625f);
  EXPECT_STREQ(inspect(editor).getHeader()->getOutputText(), "+3.0");
  EXPECT_TRUE(inspect(editor).getHeader()->getMidSide());
  EXPECT_TRUE(inspect(editor).getJog()->getMidSide());
  EXPECT_TRUE(inspect(editor).getJog()->getAnalyzerOn());
  EXPECT_EQ(inspect(editor).getJog()->getListenMode(), 2);
  EXPECT_EQ(inspect(editor).getSoloist()->getMask(), 0x21);
  // The knobs' typed-entry field.
  CMyEditKnob* knob = inspect(editor).getGainKnob(0);
  // These are the colours and font of the text field in which a value can be typed into the knob.
  EXPECT_EQ(knob->getBackColor(), CColor(221, 244, 252, 255));
  EXPECT_EQ(knob->getFontColor(), CColor(79, 79, 79, 255));
  ASSERT_NE(knob->getFont(), nullptr);
  EXPECT_STREQ(knob->getFont()->getName(), "Arial");
  EXPECT_EQ(knob->getFont()->getSize(), 12);
}

TEST_F(EditorLifecycle, ThePresetBarsFocusSwitchTurnsTheFramesFocusTakingOnAndOff) {
  openEditor();
  MyFrame* frame = editor->getMyFrame();
  CPSOnOffButton* button = editor->getKeyboardFocusButton();
  ASSERT_NE(button, nullptr);
  // Nothing stored: the switch shows off and the frame leaves the keyboard.
  EXPECT_EQ(button->getValue(), 0.0f);
  EXPECT_FALSE(frame->getKeyboardFocus());
  // The point (715, 500) lies in the preset bar along the bottom edge. Each press and release
  // there toggles the switch.
  CPoint p(715, 500);
  std::vector<bool> seen;
  for (int click = 0; click < 3; ++click) {
    frame->platformOnMouseDown(p, CButtonState(kLButton));
    frame->platformOnMouseUp(p, CButtonState(0));
    // The frame's focus taking must follow the switch after every click, not only at the end.
    EXPECT_EQ(frame->getKeyboardFocus(), button->getValue() != 0.0f) << "click " << click;
    seen.push_back(frame->getKeyboardFocus());
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(EditorLifecycle, EveryNewFrameStartsFromTheStoredFocusSettingThatTheSwitchShows) {
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored ? "stored on" : "stored off");
    // writeKeyboardFocus stores the setting under the edition's key, which the harness's
    // ScratchRegistry keeps apart.
    writeKeyboardFocus(editionRegistryKey(), stored);
    openEditor();
    EXPECT_EQ(editor->getKeyboardFocusButton()->getValue(), stored ? 1.0f : 0.0f);
    EXPECT_EQ(editor->getMyFrame()->getKeyboardFocus(), stored);
    // Closing between the passes makes each open read the stored setting again.
    editor->close();
  }
}

// ---- idle pacing ----

struct PacingCase {
  uint32_t afterMs;
  bool works;
};

class IdlePacing : public EditorHarness, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(IdlePacing, IdleWorksOnlyOnce25msHavePassed) {
  hostSets(kParamSpan, kOn);
  openEditor();
  editor->setAnalyzerHover(true);
  // Open sets the last tick to the current clock, so the first step is measured from open.
  const uint32_t before = inspect(editor).getLastTick();
  EXPECT_EQ(before, ticks);
  idleAfter(GetParam().afterMs);
  // Once 25 ms have passed, the counter grows by 4 per hovered millisecond, so 40 ms gives 160.
  // Below 25 ms, idle changes neither the tick nor the counter.
  if (GetParam().works) {
    EXPECT_EQ(inspect(editor).getLastTick(), ticks);
    EXPECT_EQ(inspect(editor).getFadeCounter(), 4 * static_cast<int32_t>(GetParam().afterMs));
  } else {
    EXPECT_EQ(inspect(editor).getLastTick(), before);
    EXPECT_EQ(inspect(editor).getFadeCounter(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, IdlePacing,
                         ::testing::Values(PacingCase{0, false}, PacingCase{1, false}, PacingCase{24, false},
                                           PacingCase{25, true}, PacingCase{40, true}),
                         [](const ::testing::TestParamInfo<PacingCase>& info) {
                           // The cases are named from their steps, for example "After24ms".
                           return "After" + std::to_string(info.param.afterMs) + "ms";
                         });

// ---- the auto-zoom glide ----

struct GlideCase {
  uint32_t stepMs;
  float expected;  // from 0.6 toward 1.0
};

class ZoomGlide : public EditorHarness, public ::testing::WithParamInterface<GlideCase> {
 protected:
  // With every band off the auto-zoom target is the narrowest range (1.0);
  // the window opens showing 0.6, then AutoZoom goes on.
  void startGlide() {
    switchAllBandsOff();
    hostSets(kParamPlotRange, 0.6f);
    openEditor();
    ASSERT_FLOAT_EQ(inspect(editor).getDisplayedRange(), 0.6f);
    hostSets(kParamAutoZoom, kOn);
    // The effect's plot range jumps to the target at once, while the displayed range stays at 0.6
    // and glides in idle.
    ASSERT_FLOAT_EQ(plugin->getParameter(kParamPlotRange), 1.0f);
    ASSERT_FLOAT_EQ(inspect(editor).getDisplayedRange(), 0.6f);
  }
};

// Each step moves the range by 0.4 times min(step, 200) / 200. So 25 ms gives 0.65, 100 ms gives
// 0.8, 150 ms gives 0.9, and 201 or 500 ms stop at 1.0.
TEST_P(ZoomGlide, OneIdleStepMovesTheDisplayedRangeByItsShareOf200ms) {
  startGlide();
  idleAfter(GetParam().stepMs);
  EXPECT_NEAR(inspect(editor).getDisplayedRange(), GetParam().expected, 1e-6);
  EXPECT_NEAR(inspect(inspect(editor).getPlot()).getPlotRange(), GetParam().expected, 1e-6);
  // The plot and the jog follow the displayed range, not the effect's parameter.
  EXPECT_NEAR(inspect(editor).getJog()->getValue(), GetParam().expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Steps, ZoomGlide,
                         ::testing::Values(GlideCase{25, 0.65f}, GlideCase{100, 0.8f}, GlideCase{150, 0.9f},
                                           GlideCase{201, 1.0f}, GlideCase{500, 1.0f}),
                         [](const ::testing::TestParamInfo<GlideCase>& info) {
                           return "StepOf" + std::to_string(info.param.stepMs) + "ms";
                         });

TEST_F(ZoomGlide, HostChangesOfPlotRangeWaitForTheGlideWhileAutoZoomIsOn) {
  startGlide();
  // While auto-zoom is on, the host's value does not reach the plot, the jog or the displayed
  // range.
  hostSets(kParamPlotRange, 0.2f);
  EXPECT_FLOAT_EQ(inspect(inspect(editor).getPlot()).getPlotRange(), 0.6f);
  EXPECT_FLOAT_EQ(inspect(editor).getJog()->getValue(), 0.6f);
  EXPECT_FLOAT_EQ(inspect(editor).getDisplayedRange(), 0.6f);
  // The next idle runs the auto-zoom again (target 1.0) and glides toward it.
  idleAfter(100);
  EXPECT_NEAR(inspect(inspect(editor).getPlot()).getPlotRange(), 0.8f, 1e-6);
}

TEST_F(ZoomGlide, WithoutAutoZoomIdleLeavesTheRangeAlone) {
  switchAllBandsOff();
  hostSets(kParamPlotRange, 0.6f);
  openEditor();
  // Events from open are cleared, so the check sees only what this idle writes or reports.
  recorder.events.clear();
  idleAfter(100);
  EXPECT_FLOAT_EQ(inspect(editor).getDisplayedRange(), 0.6f);
  EXPECT_FLOAT_EQ(plugin->getParameter(kParamPlotRange), 0.6f);
  // Without auto-zoom, idle writes no parameter and reports nothing to the host.
  EXPECT_TRUE(events().empty());
}

// ---- the analyser-hover fade ----

struct FadeCase {
  // counter and fade are the values expected after the last step.
  const char* name;
  bool analyzerOn;
  bool hover;
  int32_t startPasses;  // 25 ms passes hovering with the analyser on first
  std::vector<uint32_t> steps;
  int32_t counter;
  int fade;
};

class HoverFade : public EditorHarness, public ::testing::WithParamInterface<FadeCase> {};

// The counter grows by 4 per ms while hovered with the analyser on and falls by 3 per ms
// otherwise, within 0 to 1775. The fade stays 255 up to 500, and above that it is 255 - (counter -
// 500) / 5.
TEST_P(HoverFade, TheCounterStaysIn0To1775AndSetsTheCurvesOpacity) {
  const FadeCase& c = GetParam();
  hostSets(kParamSpan, kOn);
  openEditor();
  editor->setAnalyzerHover(true);
  for (int32_t i = 0; i < c.startPasses; ++i) idleAfter(25);
  hostSets(kParamSpan, c.analyzerOn ? kOn : kOff);
  editor->setAnalyzerHover(c.hover);
  inspect(editor).getPlot()->setFade(-1);  // so that a pass that sends nothing shows
  for (uint32_t ms : c.steps) {
    idleAfter(ms);
    EXPECT_GE(inspect(editor).getFadeCounter(), 0);
    EXPECT_LE(inspect(editor).getFadeCounter(), 1775);
  }
  EXPECT_EQ(inspect(editor).getFadeCounter(), c.counter);
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getFade(), c.fade);
}

// As worked examples: 6 × 25 ms gives 600 and fade 235, and 444 ms × 4 gives 1776, held at 1775.
// 18 passes reach 1775, 25 ms unhovered then gives 1700 and fade 15, and 425 ms × 3 brings it down
// to 500. Turning the analyser off acts like leaving the analyser.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoverFade,
    ::testing::Values(FadeCase{"FullyVisibleFor125ms", true, true, 0, {25, 25, 25, 25, 25}, 500, 255},
                      FadeCase{"FadingAfter150ms", true, true, 0, {25, 25, 25, 25, 25, 25}, 600, 235},
                      FadeCase{"Gone444msIn", true, true, 0, {100, 100, 100, 100, 44}, 1775, 0},
                      FadeCase{"StaysGoneWhileHovered", true, true, 18, {25, 25, 25}, 1775, 0},
                      FadeCase{"ComesBackWhenThePointerLeaves", true, false, 18, {25}, 1700, 15},
                      FadeCase{"BackAfter425ms", true, false, 18, {100, 100, 100, 100, 25}, 500, 255},
                      FadeCase{"AnalyserOffStaysAt0AndSends255", false, true, 0, {25, 25}, 0, 255},
                      FadeCase{"AnalyserOffLetsTheCurvesBack", false, true, 18, {25}, 1700, 15},
                      FadeCase{"NotHoveredStaysAt0", true, false, 0, {1000, 25}, 0, 255}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

// ---- close and open again ----

TEST_F(EditorLifecycle, ClosingAndReopeningKeepsTheGlideAndFadeState) {
  hostSets(kParamSpan, kOn);
  switchAllBandsOff();
  hostSets(kParamPlotRange, 0.6f);
  openEditor();
  hostSets(kParamAutoZoom, kOn);
  editor->setAnalyzerHover(true);
  idleAfter(50);
  idleAfter(100);
  const int32_t counter = inspect(editor).getFadeCounter();
  const uint32_t timer = inspect(editor).getZoomTimer();
  const float shown = inspect(editor).getDisplayedRange();
  // 150 hovered ms give 4 × 150 = 600.
  EXPECT_EQ(counter, 600);
  EXPECT_EQ(timer, 100u);
  // AutoZoom restarts the glide's timer at every pass: 0.6 -> 0.7 -> 0.85.
  EXPECT_NEAR(shown, 0.85f, 1e-6);

  editor->close();
  // Close keeps the counter, the timer, the displayed range and the hover flag.
  EXPECT_EQ(inspect(editor).getFadeCounter(), counter);
  EXPECT_EQ(inspect(editor).getZoomTimer(), timer);
  EXPECT_FLOAT_EQ(inspect(editor).getDisplayedRange(), shown);
  EXPECT_TRUE(inspect(editor).getAnalyzerHover());

  // The 5 s spent closed do not count, because open sets the last tick to the clock. The next 25
  // ms step therefore adds 100.
  ticks += 5000;
  openEditor();
  EXPECT_EQ(inspect(editor).getFadeCounter(), counter);
  EXPECT_EQ(inspect(editor).getZoomTimer(), timer);
  EXPECT_TRUE(inspect(editor).getAnalyzerHover());
  // The fade goes on from where it was: 600 + 4 * 25.
  idleAfter(25);
  EXPECT_EQ(inspect(editor).getFadeCounter(), 700);
  // 700 lies 200 above 500, which takes 200 / 5 = 40 off full opacity.
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getFade(), 255 - 40);
}

TEST_F(EditorLifecycle, IdleWithTheListenOrSoloOnBlinksTheirButtons) {
  // Listen mode 1 and a solo mask of band 0 start the blinking of the jog and the soloist.
  hostSets(kParamListen, centre(1, 3));
  hostSets(kParamSolo, soloValue(0x01));
  openEditor();
  idleAfter(25);
  const int32_t jogBlink = inspect(editor).getJog()->getBlinkOn();
  const int32_t soloBlink = inspect(editor).getSoloist()->getBlinkOn();
  // After 500 ms, each blink state must differ from the one seen at the first pass.
  idleAfter(500);
  EXPECT_NE(inspect(editor).getJog()->getBlinkOn(), jogBlink);
  EXPECT_NE(inspect(editor).getSoloist()->getBlinkOn(), soloBlink);
}

TEST_F(EditorLifecycle, IdleMarksTheMetersForRedrawing) {
  openEditor();
  // Clearing the flags first means only idle can set them.
  for (int set = 0; set < 2; ++set) inspect(editor).getMeter(set)->setDirty(false);
  idleAfter(25);
  EXPECT_TRUE(inspect(editor).getMeter(0)->isDirty());
  EXPECT_TRUE(inspect(editor).getMeter(1)->isDirty());
}

// With the analyser off and faded out, idle sends the plot the same fade at
// every pass; the plot is not redrawn for it, so a pass with nothing changed
// leaves only the meters to repaint.
TEST_F(EditorLifecycle, AnIdlePassWithNothingChangedLeavesOnlyTheMetersToRepaint) {
  hostSets(kParamSpan, kOff);
  openEditor();
  for (int i = 0; i < 80; ++i) idleAfter(25);  // every timer has run out
  // The fade is 255 before the measured pass, so that pass sends the same value again.
  ASSERT_EQ(inspect(inspect(editor).getPlot()).getFade(), 255);
  idleAfter(25);
  MyFrame* frame = editor->getMyFrame();
  for (int32_t i = 0; i < frame->getNbViews(); ++i) {
    CView* view = frame->getView(i);
    // Every view other than the two meters must be clean after the pass.
    EXPECT_EQ(view->isDirty(), view == inspect(editor).getMeter(0) || view == inspect(editor).getMeter(1)) << "view " << i;
  }
}

TEST_F(EditorLifecycle, IdleTicksTheHeadersDriveMessage) {
  openEditor();
  editor->setAnalyzerDrive(6.0f);
  EXPECT_EQ(inspect(editor).getHeader()->getDriveTime(), 0);
  // The drive message's time counts the milliseconds of the idle step, 30 here.
  idleAfter(30);
  EXPECT_EQ(inspect(editor).getHeader()->getDriveTime(), 30);
}

TEST_F(EditorLifecycle, WhileModifiersAreTrackedIdleHandsTheFramesButtonsToThePlot) {
  openEditor();
  // Selecting band 2 this way starts the tracking of modifier keys.
  editor->selectBand(2, true);
  // Outside every view: over the plot, the pointer would pick the band under
  // it (none there) and so end the tracking.
  CPoint where(5, 5);
  editor->getMyFrame()->platformOnMouseMoved(where, CButtonState(kAlt));
  idleAfter(25);
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getModifiers(), kAlt);
  // With Alt held, the plot enters its frequency-locked mode.
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getModifierMode(), CPlot::kModeFrequencyLocked);
  // Deselecting ends the tracking, so the released buttons no longer reach the plot and it keeps
  // kAlt.
  editor->selectBand(-1, false);
  editor->getMyFrame()->platformOnMouseMoved(where, CButtonState(0));
  idleAfter(25);
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getModifiers(), kAlt);  // no longer handed on
}

// ---- the editions' missing controls ----

TEST_F(EditorLifecycle, EachEditionHasItsOwnControlsAndThoseItLacksStayNull) {
  openEditor();
  const EditorEdition edition = currentEditorEdition();
  const bool vanta = edition == EditorEdition::Vanta;
  const bool dorra = edition == EditorEdition::Dorra;
  EXPECT_EQ(inspect(editor).getResolutionSelector() != nullptr, vanta);
  EXPECT_EQ(inspect(editor).getLinPhaseButton() != nullptr, !dorra);
  EXPECT_EQ(inspect(editor).getJog()->getViewSize(), vanta ? CRect(580, 30, 709, 152) : CRect(580, 37, 709, 159));
  EXPECT_EQ(inspect(editor).getInfoArea()->getViewSize(), vanta ? CRect(616, 203, 695, 235) : CRect(616, 188, 695, 220));
  EXPECT_EQ(inspect(editor).getKexButton()->getViewSize(), dorra ? CRect(646, 274, 683, 313) : CRect(644, 254, 681, 293));
  int resolutionViews = 0;
  int onOffButtons = 0;
  MyFrame* frame = editor->getMyFrame();
  for (int32_t i = 0; i < frame->getNbViews(); ++i) {
    resolutionViews += frame->getView(i)->isTypeOf("CResolution") ? 1 : 0;
    onOffButtons += frame->getView(i)->isTypeOf("CMyOnOffButton") ? 1 : 0;
  }
  EXPECT_EQ(resolutionViews, vanta ? 1 : 0);
  // The on/off buttons are Kex, LinPhase and Power, and Dorra has no LinPhase, so it counts 2.
  EXPECT_EQ(onOffButtons, dorra ? 2 : 3);
}

TEST_F(EditorLifecycle, ResolutionAndLinPhaseChangesReachOnlyTheControlsThatExist) {
  openEditor();
  CPlot* plot = inspect(editor).getPlot();
  plot->setDirty(false);
  // A resolution change marks the plot for redrawing in every edition, while only Vanta has a
  // selector to show it.
  hostSets(kParamResolution, centre(2, 3));
  if (inspect(editor).getResolutionSelector() != nullptr) {
    EXPECT_FLOAT_EQ(inspect(editor).getResolutionSelector()->getValue(), centre(2, 3));
  }
  EXPECT_TRUE(plot->isDirty());

  plot->setDirty(false);
  hostSets(kParamLinPhase, kOff);
  // For LinPhase, Dorra leaves the plot clean, and the other editions redraw it and set their
  // button.
  if (currentEditorEdition() == EditorEdition::Dorra) {
    // The oversampled edition's mirror does nothing at all for LinPhase.
    EXPECT_FALSE(plot->isDirty());
  } else {
    EXPECT_TRUE(plot->isDirty());
    EXPECT_FLOAT_EQ(inspect(editor).getLinPhaseButton()->getValue(), kOff);
  }
}

}  // namespace
