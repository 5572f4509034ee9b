// The plot's settings and about pages in the real editor on each edition's
// effect: what a press, drag or SAVE AS DEFAULT on the settings page writes
// to the effect and the settings store, what the page shows after the
// effect's mirror brought a change back (also with the analyser off, when
// nothing else redraws the plot), and the about page's latency line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/core/EditorLayout.h"
#include "platform/os/Registry.h"
#include "tests/editor/core/EditorHarness.h"
#include "tests/editor/core/EditorTestAccess.h"
#include "tests/editor/plot/CPlotTestAccess.h"
#include "tests/editor/FontStripPixels.h"
#include "tests/editor/SettingsPageRows.h"

namespace {

using namespace settings_page;

class EditorPlotPages : public EditorHarness {
 protected:
  void SetUp() override {
    EditorHarness::SetUp();
    strip = loadResource(kGreyFontId);
  }

  // The editor open on the settings page with the analyser off and faded
  // out, every pending redraw done.
  void openOnSettingsPage() {
    hostSets(kParamSpan, kOff);
    openEditor();
    editor->cyclePlotPage();
    for (int i = 0; i < 80; ++i) idleAfter(25);
    ASSERT_TRUE(inspect(inspect(editor).getPlot()).isSettingsPage());
    ASSERT_TRUE(inspect(editor).getPlot()->isAnalyzerFadedOut());
    ASSERT_FALSE(inspect(editor).getPlot()->isDirty());
  }

  CMouseEventResult press(CCoord x, CCoord y) {
    CPoint p(x, y);
    return editor->getMyFrame()->platformOnMouseDown(p, CButtonState(kLButton));
  }
  void release(CCoord x, CCoord y) {
    CPoint p(x, y);
    editor->getMyFrame()->platformOnMouseUp(p, CButtonState(kLButton));
  }
  void move(CCoord x, CCoord y) {
    CPoint p(x, y);
    editor->getMyFrame()->platformOnMouseMoved(p, CButtonState(kLButton));
  }

  // What the window shows now (what the editor's idle has painted).
  const PixelImage& window() { return editor->getMyFrame()->getImage(); }

  ::testing::AssertionResult valueShown(int slot, const std::string& value) {
    return textAt(window(), strip, 280 - 6 * static_cast<int32_t>(value.size()), baseline(slot), value, true,
                  kDarkCellArgb);
  }

  PixelImage strip;
};

struct MirroredCase {
  int32_t index;
  float value;
  int slot;
  const char* shown;
};

// The settings page shows what it holds: a host change of a value on it is
// painted at the next idle, although with the analyser off the editor's idle
// does not redraw the plot by itself.
TEST_F(EditorPlotPages, AHostChangeOfASettingIsShownAtTheNextIdleWithTheAnalyserOff) {
  hostSets(kParamSpanSpeed, centre(0, 16));
  hostSets(kParamSpanMode, centre(1, 16));
  hostSets(kParamSpanHold, centre(0, 16));
  hostSets(kParamSpanResp, centre(0, 16));
  hostSets(kParamSpanDrive, 0.0f);
  hostSets(kParamSpanWidth, centre(0, 16));
  hostSets(kParamSpanFilter, centre(1, 16));
  hostSets(kParamAutoZoom, kOff);
  openOnSettingsPage();
  const MirroredCase cases[] = {
      {kParamSpanSpeed, centre(2, 16), kSpeedSlot, "SLOW (1000ms)"},
      {kParamSpanMode, centre(0, 16), kModeSlot, "PEAK"},
      {kParamSpanHold, centre(4, 16), kHoldSlot, "5000ms"},
      {kParamSpanResp, centre(1, 16), kResponseSlot, "A-WEIGHTED"},
      {kParamSpanDrive, 0.5f, kGainSlot, "6dB"},
      {kParamSpanWidth, centre(2, 16), kWidthSlot, "NARROW"},
      {kParamSpanFilter, centre(0, 16), kFiltersSlot, "RESPONSIVE"},
      {kParamSpanSpeed, centre(9, 16), kSpeedSlot, "n/a"},
  };
  for (const MirroredCase& c : cases) {
    hostSets(c.index, c.value);
    idleAfter(25);
    EXPECT_TRUE(valueShown(c.slot, c.shown)) << c.index << " " << c.shown;
  }
}

struct PressCase {
  const char* name;
  CCoord x, y;
  int32_t index;
  float before;
  float after;
  int slot;  // where the new value shows, -1 for none
  const char* shown;
};

// Each row's press is a plain write of the next step (no host automation, no
// edit gesture), and the page shows the value the effect stored.
TEST_F(EditorPlotPages, EachRowsPressWritesTheNextStepPlainlyAndThePageShowsIt) {
  const PressCase cases[] = {
      {"speed", 150, rowMiddle(kSpeedSlot), kParamSpanSpeed, centre(4, 16), centre(0, 16), kSpeedSlot, "FAST (125ms)"},
      {"mode", 150, rowMiddle(kModeSlot), kParamSpanMode, centre(0, 16), centre(1, 16), kModeSlot, "AVERAGE"},
      {"hold", 150, rowMiddle(kHoldSlot), kParamSpanHold, centre(2, 16), centre(3, 16), kHoldSlot, "2000ms"},
      {"response", 150, rowMiddle(kResponseSlot), kParamSpanResp, centre(2, 16), centre(0, 16), kResponseSlot, "FLAT"},
      {"bar width", 150, rowMiddle(kWidthSlot), kParamSpanWidth, centre(0, 16), centre(1, 16), kWidthSlot, "MEDIUM"},
      {"filters", 150, rowMiddle(kFiltersSlot), kParamSpanFilter, centre(1, 16), centre(0, 16), kFiltersSlot,
       "RESPONSIVE"},
      {"zoom", 150, rowMiddle(kZoomSlot), kParamAutoZoom, kOff, kOn, kZoomSlot, "AUTOMATIC"},
      {"colour", 400, 80, kParamSpanColor, centre(3, 16), centre(0, 16), -1, ""},
  };
  for (const PressCase& c : cases) hostSets(c.index, c.before);
  openOnSettingsPage();
  for (const PressCase& c : cases) {
    events().clear();
    EXPECT_EQ(press(c.x, c.y), kMouseDownEventHandledButDontNeedMovedOrUpEvents) << c.name;
    // (AutoZoom, switched on, zooms at once: the effect then writes the
    // plot range itself.)
    ASSERT_FALSE(events().empty()) << c.name;
    EXPECT_EVENTS(std::vector<EditorEvent>(events().begin(), events().begin() + 1), {Set(c.index, c.after)});
    for (const EditorEvent& e : events()) EXPECT_EQ(e.kind, "set") << c.name;
    EXPECT_FLOAT_EQ(plugin->getParameter(c.index), c.after) << c.name;
    idleAfter(25);
    if (c.slot >= 0) {
      EXPECT_TRUE(valueShown(c.slot, c.shown)) << c.name;
    }
  }
}

TEST_F(EditorPlotPages, DraggingTheDriveIsOneEditOfSpanDriveWithPlainWrites) {
  hostSets(kParamSpanDrive, 1.0f / 3.0f);  // 0 dB
  openOnSettingsPage();
  const CCoord y = rowMiddle(kGainSlot);
  events().clear();
  EXPECT_EQ(press(150, y), kMouseEventHandled);
  move(150, y - 40);   // +2 dB
  move(230, y - 40);   // +2 dB more
  release(230, y - 40);
  const float start = 36.0f * (1.0f / 3.0f) - 12.0f;
  EXPECT_EVENTS(events(), {Begin(kParamSpanDrive), Set(kParamSpanDrive, (start + 2.0f + 12.0f) / 36.0f),
                           Set(kParamSpanDrive, (start + 4.0f + 12.0f) / 36.0f), End(kParamSpanDrive)});
  idleAfter(25);
  EXPECT_TRUE(valueShown(kGainSlot, "4dB"));
}

TEST_F(EditorPlotPages, SaveAsDefaultStoresTheAnalyserSettingsInTheSettingsStore) {
  hostSets(kParamSpanSpeed, centre(3, 16));
  hostSets(kParamSpanWidth, centre(2, 16));
  hostSets(kParamSpanFilter, centre(0, 16));
  hostSets(kParamSpanMode, centre(0, 16));
  openOnSettingsPage();
  events().clear();
  EXPECT_EQ(press(460, 150), kMouseEventHandled);
  EXPECT_TRUE(inspect(inspect(editor).getPlot()).isSavedPressed());
  release(460, 150);
  EXPECT_FALSE(inspect(inspect(editor).getPlot()).isSavedPressed());
  // Nothing reaches the host.
  EXPECT_EVENTS(events(), {});

  RegKey key = nullptr;
  ASSERT_EQ(regOpenKey(editionRegistryKey().c_str(), kRegQueryValue, &key), kRegOk);
  auto word = [&](const char16_t* name) {
    uint32_t value = 0xFFFFFFFFu, size = 4, type = 0;
    EXPECT_EQ(regQueryValue(key, name, &type, &value, &size), kRegOk);
    EXPECT_EQ(type, kRegDword);
    return value;
  };
  auto bits = [](float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
  };
  EXPECT_EQ(word(u"spanspeed"), bits(centre(3, 16)));
  EXPECT_EQ(word(u"spanwidth"), bits(centre(2, 16)));
  EXPECT_EQ(word(u"spanorder"), bits(centre(0, 16)));
  EXPECT_EQ(word(u"spanmode"), bits(centre(0, 16)));
  EXPECT_EQ(word(u"autozoom"), bits(kOff));
  EXPECT_EQ(word(u"latencycomp"), 2u);
  regCloseKey(key);
}

TEST_F(EditorPlotPages, TheLatencyRowCyclesTheEffectsCompensationModeWhereTheEditionHasOne) {
  openOnSettingsPage();
  const EditorEdition edition = currentEditorEdition();
  int32_t mode = -1;
  editor->getLatencyMode(&mode);
  if (edition == EditorEdition::Dorra) {
    // No latency row: with no band hovered the press is not handled.
    EXPECT_EQ(press(150, rowMiddle(kLatencySlot)), kMouseEventNotHandled);
    EXPECT_EVENTS(events(), {});
    return;
  }
  ASSERT_EQ(mode, 2);
  for (int32_t expected : {0, 1, 2, 0}) {
    EXPECT_EQ(press(150, rowMiddle(kLatencySlot)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    editor->getLatencyMode(&mode);
    EXPECT_EQ(mode, expected);
  }
  idleAfter(25);
  // Only the largest linear-phase edition shows the row.
  if (edition == EditorEdition::Vanta) {
    EXPECT_TRUE(valueShown(kLatencySlot, "NEVER (OBSOLETE)"));
  } else {
    EXPECT_FALSE(valueShown(kLatencySlot, "NEVER (OBSOLETE)"));
  }
}

// At 44100 Hz in compensation mode 2 the latency is the edition's fixed one:
// 24638 samples (558.68 ms) in Vanta, 6206 (140.73 ms) in Quilo.
TEST_F(EditorPlotPages, TheAboutPageShowsTheEditionsLatencyAndTheVersion) {
  plugin->setSampleRate(44100.0f);
  openOnSettingsPage();
  editor->cyclePlotPage();
  idleAfter(25);
  ASSERT_TRUE(inspect(inspect(editor).getPlot()).isAboutPage());
  const PixelImage& image = window();
  switch (currentEditorEdition()) {
    case EditorEdition::Vanta: {
      const std::string text = "(compensated) 24638 samples (558.68 ms)";
      EXPECT_TRUE(textAt(image, strip, 70, 46, "Process latency:", false, kLightCellArgb));
      EXPECT_TRUE(textAt(image, strip, 526 - 6 * static_cast<int32_t>(text.size()), 46, text, false, kLightCellArgb));
      break;
    }
    case EditorEdition::Quilo: {
      const std::string text = "6206 samples (140.73 ms)";
      EXPECT_TRUE(textAt(image, strip, 70, 46, "Process latency:", false, kLightCellArgb));
      EXPECT_TRUE(textAt(image, strip, 526 - 6 * static_cast<int32_t>(text.size()), 46, text, false, kLightCellArgb));
      break;
    }
    case EditorEdition::Dorra:
      EXPECT_TRUE(textAt(image, strip, 70, 46, "Brantel ZefraDorra", true, kDarkCellArgb));
      break;
  }
  EXPECT_TRUE(textAt(image, strip, 70, 62, "Version:", false, kLightCellArgb));
  EXPECT_TRUE(textAt(image, strip, 496, 62, "2.0.3", false, kLightCellArgb));
  // A third turn of the info area brings the graph back.
  editor->cyclePlotPage();
  EXPECT_FALSE(inspect(inspect(editor).getPlot()).isAboutPage());
  EXPECT_FALSE(inspect(inspect(editor).getPlot()).isSettingsPage());
}

}  // namespace
