// The plot's settings and about pages as a person meets them: every row's
// label and value printed where the page's layout puts them (glyphs taken
// from the font strip, positions worked out from the plot's rectangle), the
// hovered row, the two buttons, the small analyser display, the about page
// of each edition, and what each press, drag and wheel notch on the settings
// page sends to the editor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/plot/CPlot.h"
#include "platform/gui/core/PngWriter.h"
#include "tests/editor/plot/CPlotTestAccess.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"
#include "tests/editor/SettingsPageRows.h"

namespace {

// The plot at its place in the editor: 30, 20, 548, 163; its graph 70, 36,
// 523, 162.
constexpr int32_t kGraphLeft = 70;
// The graph's right edge; the about page ends its right-aligned texts three pixels past it, at x
// 526, so the 5-glyph "2.0.3" starts at 526 - 30 = 496.
constexpr int32_t kGraphRight = 523;
constexpr int32_t kGraphTop = 36;

// The page's colours.
constexpr uint32_t kPageFill = 0xFFDFF7FFu;  // 223, 247, 255
// Used both for the buttons' one-pixel outlines and for the fill of a hovered or pressed button,
// so the same value is checked in both states.
constexpr uint32_t kButton = 0xFF4F4F4Fu;    // 79, 79, 79

using namespace settings_page;
// Labels start at x 54 (70 - 16). The page tests use 54 as the page's left edge, and x 53 must
// still show the editor's background.
constexpr int32_t kLabelX = kGraphLeft - 16;

// The buttons: x from 440 to 487 and from 490 to 537, y from the zoom row's
// top + 3 (137) to the latency row's bottom - 3 (161).
constexpr int32_t kButtonTop = 137, kButtonBottom = 161;
// Right and bottom edges here are exclusive for drawing: outlined() checks columns 440 and 486 and
// rows 137 and 160. For hover, though, the pointer at the edge value itself still counts, as the
// hover tests show.
constexpr int32_t kSaveLeft = 440, kSaveRight = 487;
constexpr int32_t kExitLeft = 490, kExitRight = 537;

// With ZEFRA_EDITOR_SHOTS set to a folder, the pictures the tests check are
// kept there as plot-pages-<name>.png, to be looked at.
void keep(const PixelImage& image, const std::string& name) {
  // Pictures are written only when the variable is set and not empty; otherwise keep does nothing
  // and a run leaves no files behind.
  const char* folder = std::getenv("ZEFRA_EDITOR_SHOTS");
  if (folder != nullptr && *folder != '\0') writePng(image, std::string(folder) + "/plot-pages-" + name + ".png");
}

// Ties a row's layout slot from settings_page to the number the plot reports for it when hovered,
// and to the label text the page prints there.
struct RowText {
  int slot;
  int hoverRow;  // its number as the hovered row
  // Each label is padded to 20 glyphs, so every row's name ends in the same column, 54 + 20 * 6 =
  // 174.
  const char* label;
};

// The nine rows in one table: RowValue looks labels up here by slot, and HoveredRow runs once per
// entry.
const RowText kRowTexts[] = {
    {kLatencySlot, CPlot::kRowLatency, "Latency compensation"},
    {kZoomSlot, CPlot::kRowZoom, "Response plot   zoom"},
    {kSpeedSlot, CPlot::kRowSpeed, "Analyzer:      speed"},
    {kModeSlot, CPlot::kRowMode, "                mode"},
    {kHoldSlot, CPlot::kRowHold, "                hold"},
    {kResponseSlot, CPlot::kRowResponse, "            response"},
    {kGainSlot, CPlot::kRowGain, "                gain"},
    {kWidthSlot, CPlot::kRowBarWidth, "           bar width"},
    {kFiltersSlot, CPlot::kRowFilters, "             filters"},
};

class CPlotPagesTest : public ::testing::Test {
 protected:
  // Each band pointer is aimed at its own 453-float curve before the plot is built, because the
  // constructor takes the pointer tables. The font bitmap is handed to the plot, and forget() then
  // drops the reference this fixture took with new. strip holds the same font resource as plain
  // pixels, so drawn glyphs can be compared against it.
  void SetUp() override {
    CBitmap* font = new CBitmap(kGreyFontId);
    for (int set = 0; set < 2; ++set)
      for (int b = 0; b < 8; ++b) bandPointers[set][b] = bandCurves[set][b];
    plot = test.add(new CPlot(CRect(30, 20, 548, 163), &test.editor, nullptr, responses[0], responses[1],
                              bandPointers[0], bandPointers[1], font));
    font->forget();
    strip = loadResource(kGreyFontId);
  }

  // Switching pages can itself talk to the editor. Clearing the log afterwards means each test's
  // expected log holds only what its own presses, drags and wheel notches send.
  void showSettings() {
    plot->showSettings();
    test.editor.log.clear();
  }

  // The label (normal, or inverted while hovered) and the value (always
  // inverted) of a row, as the page prints them.
  ::testing::AssertionResult rowShows(const PixelImage& image, int slot, const std::string& label,
                                      const std::string& value, bool hovered) {
    ::testing::AssertionResult l =
        textAt(image, strip, kLabelX, baseline(slot), label, hovered, hovered ? kDarkCellArgb : kLightCellArgb);
    // Adds which of the two texts failed, since both go through the same textAt check.
    if (!l) return l << " (label \"" << label << "\")";
    // Values are right-aligned to kRowRight at 6 pixels per glyph; for example, "AUTOMATIC" (9
    // glyphs) starts at kRowRight - 54.
    const int32_t x = kRowRight - 6 * static_cast<int32_t>(value.size());
    ::testing::AssertionResult v = textAt(image, strip, x, baseline(slot), value, true, kDarkCellArgb);
    if (!v) return v << " (value \"" << value << "\")";
    return ::testing::AssertionSuccess();
  }

  // Drops "selectBand" lines, so the expected sequences hold just the settings traffic, whether or
  // not the plot also reports a band selection.
  std::vector<std::string> log() const { return test.editor.logWithout("selectBand"); }

  // One value per graph column: 523 - 70 = 453. Zero-initialised, so the graph page has flat,
  // known data.
  float responses[2][453] = {};
  float bandCurves[2][8][453] = {};
  float* bandPointers[2][8] = {};
  // Holds the recording editor, the frame with its clock, and the helpers that paint, move, press,
  // release and wheel at frame coordinates.
  EditorTestFrame test;
  CPlot* plot = nullptr;
  PixelImage strip;
};

// ---- drawing ----

TEST_F(CPlotPagesTest, TheSettingsPageShowsEveryRowWithItsValue) {
  // The latency row's value is read from the editor, not held by the plot, so it is set on the
  // recording editor directly.
  test.editor.latencyMode = 2;
  plot->setAnalyzerSpeed(1);
  plot->setAnalyzerMode(1);
  plot->setAnalyzerHold(3);
  plot->setAnalyzerResponse(2);
  // The drive's normalised value maps to 36v - 12 dB: 0.5 gives 18 - 12 = 6 dB, printed "6dB".
  plot->setAnalyzerDrive(0.5f);  // 6 dB
  plot->setAnalyzerWidth(1);
  plot->setAnalyzerFilter(0);
  plot->setAutoZoom(true);
  // Every value is set before the page is shown and painted, so one picture carries all nine rows.
  showSettings();
  const PixelImage& image = test.paint();
  keep(image, "settings");
  EXPECT_TRUE(rowShows(image, kLatencySlot, "Latency compensation", "ALWAYS (SAFE)", false));
  EXPECT_TRUE(rowShows(image, kZoomSlot, "Response plot   zoom", "AUTOMATIC", false));
  EXPECT_TRUE(rowShows(image, kSpeedSlot, "Analyzer:      speed", "MEDIUM (250ms)", false));
  EXPECT_TRUE(rowShows(image, kModeSlot, "                mode", "AVERAGE", false));
  EXPECT_TRUE(rowShows(image, kHoldSlot, "                hold", "2000ms", false));
  EXPECT_TRUE(rowShows(image, kResponseSlot, "            response", "C-WEIGHTED", false));
  EXPECT_TRUE(rowShows(image, kGainSlot, "                gain", "6dB", false));
  EXPECT_TRUE(rowShows(image, kWidthSlot, "           bar width", "MEDIUM", false));
  EXPECT_TRUE(rowShows(image, kFiltersSlot, "             filters", "RESPONSIVE", false));
}

TEST_F(CPlotPagesTest, ThePageLiesOnItsFillWithinThePlot) {
  showSettings();
  const PixelImage& image = test.paint();
  // Between the rows' values and the small display, and below the display
  // left of the buttons: nothing but the page's fill, up to the plot's own
  // edges (the fill reaches beyond them and is cut off there).
  EXPECT_TRUE(areaIs(image, 281, 27, 289, 163, kPageFill));
  EXPECT_TRUE(areaIs(image, 290, 132, 440, 163, kPageFill));
  // The strip above the first row, from the label column's left edge at 54 to the display's left
  // edge at 290.
  EXPECT_TRUE(areaIs(image, 54, 27, 290, 30, kPageFill));
  EXPECT_TRUE(areaIs(image, 538, 27, 539, 163, kPageFill));
  // Outside the page's rectangle the plot paints nothing.
  EXPECT_EQ(image.at(53, 43), backgroundPixel(53, 43));
  EXPECT_EQ(image.at(539, 100), backgroundPixel(539, 100));
  EXPECT_EQ(image.at(300, 26), backgroundPixel(300, 26));
}

// apply either sets a field on the recording editor (latency) or calls a plot setter; slot picks
// the row whose value is then checked against value.
struct ValueCase {
  const char* name;
  void (*apply)(CPlot*, RecordingListener&);
  int slot;
  const char* value;
};

class RowValue : public CPlotPagesTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(RowValue, ReadsAsTheStepSays) {
  GetParam().apply(plot, test.editor);
  showSettings();
  const PixelImage& image = test.paint();
  // Finds the label printed for the case's slot. The ASSERT stops the test rather than
  // dereferencing null if a case names a slot missing from kRowTexts.
  const RowText* row = nullptr;
  for (const RowText& r : kRowTexts)
    if (r.slot == GetParam().slot) row = &r;
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(rowShows(image, row->slot, row->label, GetParam().value, false));
}

// Steps outside the offered ones come from host automation of the 16-step
// parameters. The gain is the drive 36v - 12 dB truncated to whole dB.
const ValueCase kValueCases[] = {
    {"Latency0", [](CPlot*, RecordingListener& e) { e.latencyMode = 0; }, kLatencySlot, "NEVER (OBSOLETE)"},
    {"Latency1", [](CPlot*, RecordingListener& e) { e.latencyMode = 1; }, kLatencySlot, "LP-OFF (OBSOLETE)"},
    {"Latency2", [](CPlot*, RecordingListener& e) { e.latencyMode = 2; }, kLatencySlot, "ALWAYS (SAFE)"},
    {"LatencyOther", [](CPlot*, RecordingListener& e) { e.latencyMode = 5; }, kLatencySlot, "n/a"},
    {"ZoomManual", [](CPlot* p, RecordingListener&) { p->setAutoZoom(false); }, kZoomSlot, "MANUAL"},
    {"ZoomAutomatic", [](CPlot* p, RecordingListener&) { p->setAutoZoom(true); }, kZoomSlot, "AUTOMATIC"},
    {"Speed0", [](CPlot* p, RecordingListener&) { p->setAnalyzerSpeed(0); }, kSpeedSlot, "FAST (125ms)"},
    {"Speed1", [](CPlot* p, RecordingListener&) { p->setAnalyzerSpeed(1); }, kSpeedSlot, "MEDIUM (250ms)"},
    {"Speed2", [](CPlot* p, RecordingListener&) { p->setAnalyzerSpeed(2); }, kSpeedSlot, "SLOW (1000ms)"},
    {"Speed3", [](CPlot* p, RecordingListener&) { p->setAnalyzerSpeed(3); }, kSpeedSlot, "MEDIUM/FAST"},
    {"Speed4", [](CPlot* p, RecordingListener&) { p->setAnalyzerSpeed(4); }, kSpeedSlot, "SLOW/MEDIUM"},
    {"Speed5", [](CPlot* p, RecordingListener&) { p->setAnalyzerSpeed(5); }, kSpeedSlot, "n/a"},
    {"Mode0", [](CPlot* p, RecordingListener&) { p->setAnalyzerMode(0); }, kModeSlot, "PEAK"},
    {"Mode1", [](CPlot* p, RecordingListener&) { p->setAnalyzerMode(1); }, kModeSlot, "AVERAGE"},
    {"Mode2", [](CPlot* p, RecordingListener&) { p->setAnalyzerMode(2); }, kModeSlot, "n/a"},
    {"Hold0", [](CPlot* p, RecordingListener&) { p->setAnalyzerHold(0); }, kHoldSlot, "OFF"},
    {"Hold1", [](CPlot* p, RecordingListener&) { p->setAnalyzerHold(1); }, kHoldSlot, "500ms"},
    {"Hold2", [](CPlot* p, RecordingListener&) { p->setAnalyzerHold(2); }, kHoldSlot, "1000ms"},
    {"Hold4", [](CPlot* p, RecordingListener&) { p->setAnalyzerHold(4); }, kHoldSlot, "5000ms"},
    {"Hold5", [](CPlot* p, RecordingListener&) { p->setAnalyzerHold(5); }, kHoldSlot, "INFINITE"},
    {"Hold6", [](CPlot* p, RecordingListener&) { p->setAnalyzerHold(6); }, kHoldSlot, "n/a"},
    {"Response0", [](CPlot* p, RecordingListener&) { p->setAnalyzerResponse(0); }, kResponseSlot, "FLAT"},
    {"Response1", [](CPlot* p, RecordingListener&) { p->setAnalyzerResponse(1); }, kResponseSlot, "A-WEIGHTED"},
    {"Response3", [](CPlot* p, RecordingListener&) { p->setAnalyzerResponse(3); }, kResponseSlot, "n/a"},
    {"GainLowest", [](CPlot* p, RecordingListener&) { p->setAnalyzerDrive(0.0f); }, kGainSlot, "-12dB"},
    {"GainHighest", [](CPlot* p, RecordingListener&) { p->setAnalyzerDrive(1.0f); }, kGainSlot, "24dB"},
    // -0.5 dB truncates toward zero; -7.75 dB to -7.
    {"GainJustBelowZero", [](CPlot* p, RecordingListener&) { p->setAnalyzerDrive(11.5f / 36.0f); }, kGainSlot, "0dB"},
    {"GainNegative", [](CPlot* p, RecordingListener&) { p->setAnalyzerDrive(4.25f / 36.0f); }, kGainSlot, "-7dB"},
    {"Width0", [](CPlot* p, RecordingListener&) { p->setAnalyzerWidth(0); }, kWidthSlot, "WIDE"},
    {"Width2", [](CPlot* p, RecordingListener&) { p->setAnalyzerWidth(2); }, kWidthSlot, "NARROW"},
    {"Width9", [](CPlot* p, RecordingListener&) { p->setAnalyzerWidth(9); }, kWidthSlot, "n/a"},
    {"Filter0", [](CPlot* p, RecordingListener&) { p->setAnalyzerFilter(0); }, kFiltersSlot, "RESPONSIVE"},
    {"Filter1", [](CPlot* p, RecordingListener&) { p->setAnalyzerFilter(1); }, kFiltersSlot, "SELECTIVE"},
    {"Filter15", [](CPlot* p, RecordingListener&) { p->setAnalyzerFilter(15); }, kFiltersSlot, "n/a"},
};

// Test names come from each case's name, so those names have to be unique and contain only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Steps, RowValue, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

class HoveredRow : public CPlotPagesTest, public ::testing::WithParamInterface<RowText> {};

TEST_P(HoveredRow, ShowsItsLabelInvertedAndTheOthersPlain) {
  // Speed 0 fixes the speed row's value at "FAST (125ms)" for the check at the end, whichever row
  // is hovered.
  plot->setAnalyzerSpeed(0);
  showSettings();
  // x 150 lies inside every row's area, and the middle of the slot keeps clear of the inclusive
  // edges shared with the neighbouring rows.
  test.move(150, rowMiddle(GetParam().slot), 0);
  EXPECT_EQ(inspect(plot).getHoveredSettingsRow(), GetParam().hoverRow);
  const PixelImage& image = test.paint();
  keep(image, "hovered-" + std::to_string(GetParam().hoverRow));
  for (const RowText& r : kRowTexts) {
    // Only the hovered row's label is inverted on the dark cell; every other row keeps the plain
    // style on the light cell.
    const bool hovered = r.slot == GetParam().slot;
    EXPECT_TRUE(textAt(image, strip, kLabelX, baseline(r.slot), r.label, hovered,
                       hovered ? kDarkCellArgb : kLightCellArgb))
        << r.label;
  }
  // The value stays in the inverted style.
  EXPECT_TRUE(rowShows(image, kSpeedSlot, "Analyzer:      speed", "FAST (125ms)", GetParam().slot == kSpeedSlot));
}

INSTANTIATE_TEST_SUITE_P(Rows, HoveredRow, ::testing::ValuesIn(kRowTexts),
                         [](const ::testing::TestParamInfo<RowText>& info) {
                           // gtest names allow only letters, digits and underscores, so the label
                           // is reduced to its letters: "Analyzer:      speed" becomes
                           // "Analyzerspeed" and "                mode" becomes "mode".
                           std::string name;
                           for (const char* c = info.param.label; *c != '\0'; ++c)
                             if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')) name += *c;
                           return name;
                         });

// The outline of a button: its outermost pixels inside its rectangle.
::testing::AssertionResult outlined(const PixelImage& image, int32_t left, int32_t right) {
  // Checks the top and bottom rows across the width, then the left and right columns down the
  // height, stopping at the first pixel that is not the outline colour.
  for (int32_t x = left; x < right; ++x)
    for (int32_t y : {kButtonTop, kButtonBottom - 1})
      if (image.at(x, y) != kButton) return ::testing::AssertionFailure() << "(" << x << ", " << y << ") not outlined";
  for (int32_t y = kButtonTop; y < kButtonBottom; ++y)
    for (int32_t x : {left, right - 1})
      if (image.at(x, y) != kButton) return ::testing::AssertionFailure() << "(" << x << ", " << y << ") not outlined";
  return ::testing::AssertionSuccess();
}

TEST_F(CPlotPagesTest, TheButtonsShowTheirCaptionsOnThePage) {
  showSettings();
  const PixelImage& image = test.paint();
  EXPECT_TRUE(outlined(image, kSaveLeft, kSaveRight));
  EXPECT_TRUE(outlined(image, kExitLeft, kExitRight));
  // "SAVE AS" and "DEFAULT" share x 443 on baselines 147 and 158; "EXIT" is a single line at x 502
  // on baseline 153.
  EXPECT_TRUE(textAt(image, strip, kSaveLeft + 3, kButtonTop + 10, "SAVE AS", false, kLightCellArgb));
  EXPECT_TRUE(textAt(image, strip, kSaveLeft + 3, kButtonTop + 21, "DEFAULT", false, kLightCellArgb));
  EXPECT_TRUE(textAt(image, strip, kExitLeft + 12, kButtonTop + 16, "EXIT", false, kLightCellArgb));
  // Inside the outlines, away from the captions: the page's fill.
  EXPECT_EQ(image.at(kSaveRight - 2, 148), kPageFill);
  EXPECT_EQ(image.at(kExitLeft + 2, 139), kPageFill);
}

TEST_F(CPlotPagesTest, AHoveredButtonIsFilledWithItsCaptionInverted) {
  showSettings();
  // (460, 150) is inside the save button, from x 440 to 487.
  test.move(460, 150, 0);
  EXPECT_EQ(inspect(plot).getHoveredSettingsRow(), CPlot::kRowSave);
  {
    const PixelImage& image = test.paint();
    // The two leftmost columns being the button colour shows the button is filled, not just
    // outlined.
    EXPECT_TRUE(areaIs(image, kSaveLeft, kButtonTop, kSaveLeft + 2, kButtonBottom, kButton));
    EXPECT_TRUE(textAt(image, strip, kSaveLeft + 3, kButtonTop + 10, "SAVE AS", true, kDarkCellArgb));
    EXPECT_TRUE(textAt(image, strip, kSaveLeft + 3, kButtonTop + 21, "DEFAULT", true, kDarkCellArgb));
    EXPECT_EQ(image.at(kSaveRight - 2, 148), kButton);
    EXPECT_TRUE(textAt(image, strip, kExitLeft + 12, kButtonTop + 16, "EXIT", false, kLightCellArgb));
  }
  // Also shows that the hover test includes x 537 and y 161, one past the outline's last drawn
  // column and row.
  test.move(kExitRight, kButtonBottom, 0);  // its corner still counts
  EXPECT_EQ(inspect(plot).getHoveredSettingsRow(), CPlot::kRowExit);
  const PixelImage& image = test.paint();
  EXPECT_TRUE(textAt(image, strip, kExitLeft + 12, kButtonTop + 16, "EXIT", true, kDarkCellArgb));
  EXPECT_EQ(image.at(kExitLeft + 2, 139), kButton);
  EXPECT_TRUE(textAt(image, strip, kSaveLeft + 3, kButtonTop + 10, "SAVE AS", false, kLightCellArgb));
}

TEST_F(CPlotPagesTest, PressingSaveAsDefaultShowsSavedUntilTheRelease) {
  showSettings();
  // Unlike the rows, this press returns kMouseEventHandled, which keeps the release coming; the
  // release is what ends the "SAVED" state.
  EXPECT_EQ(test.press(450, 140), kMouseEventHandled);
  // The defaults are saved on the press itself, not on the release.
  EXPECT_EQ(log(), (std::vector<std::string>{"saveAnalyzerDefaults"}));
  EXPECT_TRUE(inspect(plot).isSavedPressed());
  {
    const PixelImage& image = test.paint();
    keep(image, "saved");
    // While pressed, the whole button is filled with the button colour, and "SAVED" is centred
    // lower down at x 449 on baseline 153.
    EXPECT_TRUE(areaIs(image, kSaveLeft, kButtonTop, kSaveRight, kButtonTop + 6, kButton));
    EXPECT_TRUE(textAt(image, strip, kSaveLeft + 9, kButtonTop + 16, "SAVED", true, kDarkCellArgb));
    EXPECT_EQ(image.at(kSaveRight - 2, kButtonBottom - 3), kButton);
  }
  test.release(450, 140);
  // The release clears the pressed state without sending anything further to the editor.
  EXPECT_FALSE(inspect(plot).isSavedPressed());
  // The release names no parameter.
  for (const std::string& line : log()) EXPECT_EQ(line.find("endEdit"), std::string::npos) << line;
  const PixelImage& image = test.paint();
  // The caption is back, and still inverted, because the pointer at (450, 140) is still over the
  // button.
  EXPECT_TRUE(textAt(image, strip, kSaveLeft + 3, kButtonTop + 10, "SAVE AS", true, kDarkCellArgb));
}

// ---- the small analyser display ----

// Band i's bar spans x from 530 - 8i - 1 to 530 - 8i + 8 (inset by 1 or 2 on
// both sides for MEDIUM and NARROW), stands on y = 131 and is int((level +
// 30) * 97 / 30) pixels high, at most 97; outlined in 222, 245, 253 and
// filled with the colour table's entry at the bars' fade.
struct SmallBar {
  int band;
  int top, bottom;  // rows, bottom excluded
};

constexpr uint32_t kBarRim = 0xFFDEF5FDu;

// The table entries of GREY and BROWN, from their rules.
uint32_t tableColour(int table, int band) {
  // GREY (table 0) darkens by one step per band at alpha 150; any other table value gives the
  // second rule, a grey level of 172 - band at alpha 200. For example, band 7 in table 0 is (172,
  // 192, 202, 150).
  if (table == 0) return CColor(179 - band, 199 - band, 209 - band, 150).toArgb();
  return CColor(172 - band, 172 - band, 172 - band, 200).toArgb();
}

::testing::AssertionResult barDrawn(const PixelImage& image, int band, int inset, int top, int bottom, int table) {
  // The bar spans 9 columns with right exclusive, before inset: band 5 with inset 0 runs from x
  // 489 to 497, and with inset 2 from 491 to 495.
  const int32_t left = 530 - 8 * band - 1 + inset;
  const int32_t right = 530 - 8 * band + 8 - inset;
  // Only the rim is solid; the inside is the table colour composited over the page's fill, since
  // the table entries are translucent.
  const uint32_t inside = blendSourceOver(kPageFill, tableColour(table, band), 255);
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) {
      // The rim is the outermost pixel on every side of the rectangle from top to bottom - 1.
      const bool rim = x == left || x == right - 1 || y == top || y == bottom - 1;
      const uint32_t expected = rim ? kBarRim : inside;
      if (image.at(x, y) != expected) {
        char detail[96];
        std::snprintf(detail, sizeof detail, "band %d: (%d, %d) is %08X, expected %08X", band, x, y, image.at(x, y),
                      expected);
        return ::testing::AssertionFailure() << detail;
      }
    }
  }
  // Nothing of it above or below.
  if (top > 34 && image.at(left + 2, top - 1) != kPageFill)
    return ::testing::AssertionFailure() << "band " << band << ": drawn above row " << top;
  if (bottom < 131 && image.at(left + 2, bottom) != kPageFill)
    return ::testing::AssertionFailure() << "band " << band << ": drawn below row " << bottom;
  return ::testing::AssertionSuccess();
}

class SmallDisplay : public CPlotPagesTest, public ::testing::WithParamInterface<int> {
 protected:
  // The analyser on with the given levels, the drive at 0 dB, and the bars
  // fully faded in by the first drawing.
  const PixelImage& showLevels(const std::vector<std::pair<int, float>>& levels) {
    // -100 dB is far below the -30 dB floor, so every band not listed has no bar and its column
    // stays the page's fill.
    for (float& level : test.editor.analyzerLevels) level = -100.0f;
    for (const auto& l : levels) test.editor.analyzerLevels[l.first] = l.second;
    // 36 * (1/3) - 12 = 0 dB, so the drive adds nothing and the levels map to heights unchanged.
    plot->setAnalyzerDrive(1.0f / 3.0f);
    plot->setAnalyzerOn(true);
    showSettings();
    // The clock moves on 600 ms before the first paint, so the bars are drawn at full strength.
    test.frame->now += 600;
    return test.paint();
  }
};

TEST_P(SmallDisplay, ItsBarsStandOnTheFloorAtTheirLevelsHeights) {
  const int width = GetParam();
  // WIDE (0) draws the full 9 columns; MEDIUM (1) and NARROW (2) lose 1 and 2 columns on each
  // side.
  const int inset = width == 0 ? 0 : width == 1 ? 1 : 2;
  plot->setAnalyzerWidth(width);
  // Band 0 at -15 dB: int((-15 + 30) * 97 / 30) = 48 pixels high, so rows 83 to 130.
  const PixelImage& image = showLevels({{0, -15.0f}, {5, 0.0f}, {10, 6.0f}, {20, 40.0f}, {30, -30.0f}});
  keep(image, "small-display-" + std::to_string(width));
  EXPECT_TRUE(barDrawn(image, 0, inset, 131 - 48, 131, 2));   // int(15 * 97 / 30) = 48
  EXPECT_TRUE(barDrawn(image, 5, inset, 131 - 97, 131, 2));   // 0 dB fills the display
  // +6 dB: int(36 * 97 / 30) = 116, so the bar hangs from the top with its
  // bottom 19 pixels up.
  EXPECT_TRUE(barDrawn(image, 10, inset, 34, 131 - 19, 2));
  // +40 dB would lift its bottom above the display, -30 dB has no height:
  // neither is drawn.
  EXPECT_TRUE(areaIs(image, 530 - 8 * 20 - 1, 34, 530 - 8 * 20 + 8, 131, kPageFill));
  // Band 30 at -30 dB gives int(0 * 97 / 30) = 0 pixels, so no bar. Band 20 at +40 dB would be
  // int(70 * 97 / 30) = 226 pixels, which lifts its bottom above the display.
  EXPECT_TRUE(areaIs(image, 530 - 8 * 30 - 1, 34, 530 - 8 * 30 + 8, 131, kPageFill));
  // The rows' values keep their place beside it.
  EXPECT_TRUE(rowShows(image, kSpeedSlot, "Analyzer:      speed", "FAST (125ms)", false));
}

// One run each for WIDE, MEDIUM and NARROW.
INSTANTIATE_TEST_SUITE_P(Widths, SmallDisplay, ::testing::Values(0, 1, 2));

TEST_F(CPlotPagesTest, TheSmallDisplayFollowsTheColourChoice) {
  for (float& level : test.editor.analyzerLevels) level = -100.0f;
  test.editor.analyzerLevels[7] = -6.0f;  // int(24 * 97 / 30) = 77
  // Colour index 0 is GREY, checked with table 0 in barDrawn; the earlier tests check their bars
  // with table 2.
  plot->setAnalyzerColor(0);
  plot->setAnalyzerDrive(1.0f / 3.0f);
  plot->setAnalyzerOn(true);
  showSettings();
  test.frame->now += 600;
  EXPECT_TRUE(barDrawn(test.paint(), 7, 0, 131 - 77, 131, 0));
}

TEST_F(CPlotPagesTest, TheSmallDisplayHoldsAPeakAboveALowerBar) {
  for (float& level : test.editor.analyzerLevels) level = -100.0f;
  test.editor.analyzerLevels[3] = 0.0f;
  plot->setAnalyzerHold(1);  // 500 ms
  plot->setAnalyzerDrive(1.0f / 3.0f);
  plot->setAnalyzerOn(true);
  showSettings();
  test.frame->now += 600;
  // This first paint, at full strength, shows band 3 at 0 dB, which becomes the peak to be held.
  test.paint();
  // 100 ms later the level has dropped to -15 dB; the 0 dB peak still holds:
  // a 4-pixel marker from 131 - 3 - 97 to 131 - 97 + 1 over the new bar.
  test.editor.analyzerLevels[3] = -15.0f;
  // Only 100 ms pass, well within the 500 ms hold, so the 0 dB peak must still be shown.
  test.frame->now += 100;
  const PixelImage& image = test.paint();
  keep(image, "small-display-hold");
  EXPECT_TRUE(barDrawn(image, 3, 0, 131 - 48, 131, 2));
  // The peak marker is checked as a 4-row bar of its own, rows 31 to 34, with the same rim and
  // fill as a level bar.
  EXPECT_TRUE(barDrawn(image, 3, 0, 31, 35, 2));
  // The band's inner columns 506 to 511, between the marker and the new bar's top at row 83, stay
  // the page's fill.
  EXPECT_TRUE(areaIs(image, 530 - 8 * 3, 35, 530 - 8 * 3 + 6, 131 - 48, kPageFill));
}

// ---- editions ----

TEST_F(CPlotPagesTest, TheSmallerEditionsDoNotDrawTheLatencyRow) {
  // Both the Quilo and Dorra editions are checked in turn on the same plot; showSettings re-enters
  // the page after each edition change.
  for (CPlot::PagesEdition edition : {CPlot::kPagesQuilo, CPlot::kPagesDorra}) {
    plot->setPagesEdition(edition);
    showSettings();
    test.move(150, rowMiddle(kLatencySlot), 0);  // hovered, it still draws nothing
    // The row still reports as hovered in these editions, even though nothing is drawn for it.
    EXPECT_EQ(inspect(plot).getHoveredSettingsRow(), CPlot::kRowLatency);
    const PixelImage& image = test.paint();
    // Everything from the latency row's top down to the plot's bottom edge at 163, across the
    // label and value columns, stays the page's fill.
    EXPECT_TRUE(areaIs(image, 54, rowTop(kLatencySlot), kRowRight + 1, 163, kPageFill)) << edition;
    EXPECT_TRUE(rowShows(image, kZoomSlot, "Response plot   zoom", "MANUAL", false)) << edition;
  }
}

// The about page's lines stand on y0 = the graph's top + 10 (46), y0 + 16 and
// y0 + 102; the latency text and the version end at the graph's right + 3.
constexpr int32_t kAboutY0 = kGraphTop + 10;
const char kSteinbergLine[] = "                     VST plugin technology by Steinberg";

TEST_F(CPlotPagesTest, TheAboutPageOfTheLinearPhaseEditionsShowsTheProcessLatencyAndTheVersion) {
  // The about page takes this text from the editor. At 39 glyphs it starts at 526 - 39 * 6 = 292.
  test.editor.latencyText = "(compensated) 24638 samples (558.68 ms)";
  for (CPlot::PagesEdition edition : {CPlot::kPagesVanta, CPlot::kPagesQuilo}) {
    plot->setPagesEdition(edition);
    plot->showSettings();
    // From the settings page, cyclePage moves on to the about page.
    plot->cyclePage();
    ASSERT_TRUE(inspect(plot).isAboutPage());
    const PixelImage& image = test.paint();
    keep(image, "about-" + std::to_string(edition));
    EXPECT_TRUE(textAt(image, strip, kGraphLeft, kAboutY0, "Process latency:", false, kLightCellArgb));
    const std::string& latency = test.editor.latencyText;
    // Right-aligned to x 526: the start is the right edge minus 6 pixels per glyph of the editor's
    // latency text.
    EXPECT_TRUE(textAt(image, strip, kGraphRight + 3 - 6 * static_cast<int32_t>(latency.size()), kAboutY0, latency,
                       false, kLightCellArgb));
    EXPECT_TRUE(textAt(image, strip, kGraphLeft, kAboutY0 + 16, "Version:", false, kLightCellArgb));
    EXPECT_TRUE(textAt(image, strip, kGraphRight + 3 - 30, kAboutY0 + 16, "2.0.3", false, kLightCellArgb));
    EXPECT_TRUE(textAt(image, strip, kGraphLeft, kAboutY0 + 102, kSteinbergLine, false, kLightCellArgb));
    // No title: the line after "Process latency:" is the page's fill.
    EXPECT_TRUE(areaIs(image, kGraphLeft + 6 * 16, kAboutY0 - 8, kGraphLeft + 6 * 20, kAboutY0 + 1, kPageFill));
    // And no settings row or button.
    EXPECT_TRUE(areaIs(image, kSaveLeft, kButtonTop, kExitRight, kButtonBottom, kPageFill));
  }
}

TEST_F(CPlotPagesTest, TheOversampledEditionsAboutPageShowsItsTitleInsteadOfALatency) {
  plot->setPagesEdition(CPlot::kPagesDorra);
  plot->showSettings();
  plot->cyclePage();
  // Clearing the log here means the check at the end covers only what painting this page asks the
  // editor for.
  test.editor.log.clear();
  const PixelImage& image = test.paint();
  keep(image, "about-dorra");
  EXPECT_TRUE(textAt(image, strip, kGraphLeft, kAboutY0, "Brantel ZefraDorra", true, kDarkCellArgb));
  // The title is 18 glyphs, ending at 70 + 108 = 178; from there to the graph's right edge + 4,
  // that line holds nothing else.
  EXPECT_TRUE(areaIs(image, kGraphLeft + 6 * 18, kAboutY0 - 8, kGraphRight + 4, kAboutY0 + 1, kPageFill));
  EXPECT_TRUE(textAt(image, strip, kGraphLeft, kAboutY0 + 16, "Version:", false, kLightCellArgb));
  EXPECT_TRUE(textAt(image, strip, kGraphRight + 3 - 30, kAboutY0 + 16, "2.0.3", false, kLightCellArgb));
  EXPECT_TRUE(textAt(image, strip, kGraphLeft, kAboutY0 + 102, kSteinbergLine, false, kLightCellArgb));
  // This edition's about page never asks the editor for a latency text.
  for (const std::string& line : test.editor.log) EXPECT_NE(line, "getLatencyText");
}

// ---- hover ----

TEST_F(CPlotPagesTest, TheHoveredRowIsTheFirstAreaInItsOrderThatHoldsThePointEdgesIncluded) {
  struct Case {
    CCoord x, y;
    int row;
  };
  // Each case pairs a point with the row it should hover, -1 for none. Neighbouring rows that
  // share an edge show which one wins there: y 44 is still speed and y 45 is already mode. x 281
  // lies between the value column and the display, (400, 132) below the rows, x 488 between the
  // buttons, and y 28 above the page's first row.
  const Case cases[] = {
      {kRowLeft, 29, CPlot::kRowSpeed},         {kRowRight, 43, CPlot::kRowSpeed},
      {100, 44, CPlot::kRowSpeed},              {100, 45, CPlot::kRowMode},
      {100, 74, CPlot::kRowHold},               {100, 75, CPlot::kRowResponse},
      {100, 89, CPlot::kRowResponse},           {100, 90, CPlot::kRowGain},
      {100, 104, CPlot::kRowGain},              {100, 110, CPlot::kRowBarWidth},
      {100, 125, CPlot::kRowFilters},           {100, 134, CPlot::kRowZoom},
      {100, 149, CPlot::kRowLatency},           {100, 162, CPlot::kRowLatency},
      {281, 100, -1},                           {290, 34, CPlot::kRowDisplay},
      {538, 131, CPlot::kRowDisplay},           {400, 132, -1},
      {kSaveLeft, kButtonTop, CPlot::kRowSave}, {kSaveRight, kButtonBottom, CPlot::kRowSave},
      {488, 150, -1},                           {kExitLeft, 150, CPlot::kRowExit},
      {100, 28, -1},
  };
  showSettings();
  for (const Case& c : cases) {
    test.move(c.x, c.y, 0);
    EXPECT_EQ(inspect(plot).getHoveredSettingsRow(), c.row) << c.x << ", " << c.y;
  }
  // Leaving the plot forgets it.
  test.move(600, 300, 0);
  EXPECT_EQ(inspect(plot).getHoveredSettingsRow(), -1);
}

// ---- presses ----

struct PressCase {
  const char* name;
  int slot;               // the row pressed (x 150), or -1 for the point below
  CCoord x, y;            // used when slot is -1
  void (*before)(CPlot*);
  std::vector<std::string> sent;
  int (*shown)(const CPlot*);  // the plot's own copy afterwards
  int expected;
};

class SettingsPress : public CPlotPagesTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SettingsPress, StepsTheSettingAndSendsIt) {
  const PressCase& c = GetParam();
  if (c.before != nullptr) c.before(plot);
  showSettings();
  // Clearing the redraw flag first means the later isDirty check proves the press itself asked for
  // a redraw.
  plot->setDirty(false);
  const CCoord x = c.slot >= 0 ? 150 : c.x;
  const CCoord y = c.slot >= 0 ? rowMiddle(c.slot) : c.y;
  // Row presses are fully handled on the down event; the plot asks for no move or up events.
  EXPECT_EQ(test.press(x, y), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(log(), c.sent);
  EXPECT_EQ(c.shown(plot), c.expected);
  // The page shows the new value at once, also with the analyser off.
  EXPECT_TRUE(plot->isDirty());
  EXPECT_TRUE(inspect(plot).isSettingsPage());
}

// Speeds cycle 0 to 4 and back to 0, and an unoffered step such as 9 also goes to 0. Hold cycles 0
// to 5, mode and filters 0 to 1, response and bar width 0 to 2. Hold step 3 is the 2000 ms the
// page prints, which is why HoldTimeFollows expects 2000.
const PressCase kPressCases[] = {
    {"SpeedSteps", kSpeedSlot, 0, 0, [](CPlot* p) { p->setAnalyzerSpeed(3); }, {"setAnalyzerSpeed 4"},
     [](const CPlot* p) { return inspect(p).getSpeed(); }, 4},
    {"SpeedWrapsAfterSlowMedium", kSpeedSlot, 0, 0, [](CPlot* p) { p->setAnalyzerSpeed(4); }, {"setAnalyzerSpeed 0"},
     [](const CPlot* p) { return inspect(p).getSpeed(); }, 0},
    {"SpeedFromAnUnofferedStep", kSpeedSlot, 0, 0, [](CPlot* p) { p->setAnalyzerSpeed(9); }, {"setAnalyzerSpeed 0"},
     [](const CPlot* p) { return inspect(p).getSpeed(); }, 0},
    {"ModeSteps", kModeSlot, 0, 0, [](CPlot* p) { p->setAnalyzerMode(0); }, {"setAnalyzerMode 1"},
     [](const CPlot* p) { return inspect(p).getMode(); }, 1},
    {"ModeWraps", kModeSlot, 0, 0, [](CPlot* p) { p->setAnalyzerMode(1); }, {"setAnalyzerMode 0"},
     [](const CPlot* p) { return inspect(p).getMode(); }, 0},
    {"HoldSteps", kHoldSlot, 0, 0, [](CPlot* p) { p->setAnalyzerHold(4); }, {"setAnalyzerHold 5"},
     [](const CPlot* p) { return inspect(p).getHoldIndex(); }, 5},
    {"HoldWrapsAfterInfinite", kHoldSlot, 0, 0, [](CPlot* p) { p->setAnalyzerHold(5); }, {"setAnalyzerHold 0"},
     [](const CPlot* p) { return inspect(p).getHoldIndex(); }, 0},
    {"HoldTimeFollows", kHoldSlot, 0, 0, [](CPlot* p) { p->setAnalyzerHold(2); }, {"setAnalyzerHold 3"},
     [](const CPlot* p) { return inspect(p).getHoldTime(); }, 2000},
    {"ResponseSteps", kResponseSlot, 0, 0, [](CPlot* p) { p->setAnalyzerResponse(1); }, {"setAnalyzerResponse 2"},
     [](const CPlot* p) { return inspect(p).getResponse(); }, 2},
    {"ResponseWraps", kResponseSlot, 0, 0, [](CPlot* p) { p->setAnalyzerResponse(2); }, {"setAnalyzerResponse 0"},
     [](const CPlot* p) { return inspect(p).getResponse(); }, 0},
    {"BarWidthSteps", kWidthSlot, 0, 0, [](CPlot* p) { p->setAnalyzerWidth(1); }, {"setAnalyzerWidth 2"},
     [](const CPlot* p) { return inspect(p).getBarWidth(); }, 2},
    {"BarWidthWraps", kWidthSlot, 0, 0, [](CPlot* p) { p->setAnalyzerWidth(2); }, {"setAnalyzerWidth 0"},
     [](const CPlot* p) { return inspect(p).getBarWidth(); }, 0},
    {"FiltersStep", kFiltersSlot, 0, 0, [](CPlot* p) { p->setAnalyzerFilter(0); }, {"setAnalyzerFilter 1"},
     [](const CPlot* p) { return inspect(p).getFilter(); }, 1},
    {"FiltersWrap", kFiltersSlot, 0, 0, [](CPlot* p) { p->setAnalyzerFilter(1); }, {"setAnalyzerFilter 0"},
     [](const CPlot* p) { return inspect(p).getFilter(); }, 0},
    {"ZoomTurnsAutomatic", kZoomSlot, 0, 0, [](CPlot* p) { p->setAutoZoom(false); }, {"setAutoZoom 1"},
     [](const CPlot* p) { return inspect(p).getAutoZoom() ? 1 : 0; }, 1},
    {"ZoomTurnsManual", kZoomSlot, 0, 0, [](CPlot* p) { p->setAutoZoom(true); }, {"setAutoZoom 0"},
     [](const CPlot* p) { return inspect(p).getAutoZoom() ? 1 : 0; }, 0},
    // The small display cycles its colours GREY, CYAN, BROWN, RAINBOW, GREY.
    {"ColourGreyToCyan", -1, 400, 80, [](CPlot* p) { p->setAnalyzerColor(0); }, {"setAnalyzerColor 1"},
     [](const CPlot* p) { return inspect(p).getColorIndex(); }, 1},
    {"ColourCyanToBrown", -1, 400, 80, [](CPlot* p) { p->setAnalyzerColor(1); }, {"setAnalyzerColor 2"},
     [](const CPlot* p) { return inspect(p).getColorIndex(); }, 2},
    {"ColourBrownToRainbow", -1, 290, 34, [](CPlot* p) { p->setAnalyzerColor(2); }, {"setAnalyzerColor 3"},
     [](const CPlot* p) { return inspect(p).getColorIndex(); }, 3},
    {"ColourRainbowToGrey", -1, 538, 131, [](CPlot* p) { p->setAnalyzerColor(3); }, {"setAnalyzerColor 0"},
     [](const CPlot* p) { return inspect(p).getColorIndex(); }, 0},
};

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Rows, SettingsPress, ::testing::ValuesIn(kPressCases),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(CPlotPagesTest, TheLatencyRowCyclesTheCompensationModes) {
  struct Case {
    int32_t mode;
    const char* sent;
  };
  for (CPlot::PagesEdition edition : {CPlot::kPagesVanta, CPlot::kPagesQuilo}) {
    plot->setPagesEdition(edition);
    showSettings();
    // The modes cycle 0 to 1 to 2 and back to 0; an out-of-range mode such as 7 also goes to 0.
    for (const Case& c : {Case{0, "setLatencyMode 1"}, Case{1, "setLatencyMode 2"}, Case{2, "setLatencyMode 0"},
                          Case{7, "setLatencyMode 0"}}) {
      test.editor.latencyMode = c.mode;
      test.editor.log.clear();
      plot->setDirty(false);
      EXPECT_EQ(test.press(150, rowMiddle(kLatencySlot)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
      // The plot reads the current mode from the editor before sending the next one, so those
      // reads are filtered out and only the send is compared.
      EXPECT_EQ(test.editor.logWithout("getLatencyMode"), (std::vector<std::string>{c.sent})) << edition;
      EXPECT_TRUE(plot->isDirty());
    }
  }
}

TEST_F(CPlotPagesTest, InTheOversampledEditionAPressOnTheLatencyRowActsAsOnTheGraph) {
  plot->setPagesEdition(CPlot::kPagesDorra);
  showSettings();
  // No band hovered: not handled, nothing sent.
  EXPECT_EQ(test.press(150, rowMiddle(kLatencySlot)), kMouseEventNotHandled);
  EXPECT_TRUE(log().empty());
  // With a band hovered, the press starts the drag of its node.
  plot->setBandType(2, 3);
  plot->setBandEnabled(2, true);
  plot->setHoverBand(2);
  test.editor.log.clear();
  EXPECT_EQ(test.press(150, rowMiddle(kLatencySlot)), kMouseEventHandled);
  EXPECT_TRUE(inspect(plot).isDragging());
  const std::vector<std::string> sent = log();
  // Checked first, so taking the first three lines below cannot read past the end of a shorter
  // log.
  ASSERT_GE(sent.size(), 3u) << ::testing::PrintToString(test.editor.log);
  // The node drag opens edits on three parameters, in this order, before anything else is sent.
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 3),
            (std::vector<std::string>{"beginEdit 24", "beginEdit 56", "beginEdit 40"}));
  for (const std::string& line : log()) EXPECT_EQ(line.find("setLatencyMode"), std::string::npos);
}

TEST_F(CPlotPagesTest, APressOutsideEveryRowAndButtonIsNotHandled) {
  showSettings();
  // Points on the page that are in no area: the gap before the display, below the rows left of the
  // buttons, between the two buttons, and right of the page.
  for (CPoint p : {CPoint(284, 100), CPoint(400, 150), CPoint(488, 150), CPoint(540, 100)}) {
    EXPECT_EQ(test.press(p.x, p.y), kMouseEventNotHandled) << p.x << ", " << p.y;
  }
  // Nor is a press with the middle button anywhere.
  EXPECT_EQ(test.press(150, rowMiddle(kSpeedSlot), 0), kMouseEventNotHandled);
  EXPECT_TRUE(log().empty());
}

TEST_F(CPlotPagesTest, TheRightButtonPressesAsTheLeftDoes) {
  plot->setAnalyzerMode(0);
  showSettings();
  // The right button steps the mode exactly as the left does, returning the same result.
  EXPECT_EQ(test.press(150, rowMiddle(kModeSlot), kRButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(log(), (std::vector<std::string>{"setAnalyzerMode 1"}));
}

TEST_F(CPlotPagesTest, ExitGoesBackToTheGraphPage) {
  showSettings();
  plot->setDirty(false);
  // The exit press returns to the graph page and asks for a redraw, but sends nothing to the
  // editor.
  EXPECT_EQ(test.press(kExitLeft + 10, 150), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_FALSE(inspect(plot).isSettingsPage());
  EXPECT_FALSE(inspect(plot).isAboutPage());
  EXPECT_TRUE(plot->isDirty());
  EXPECT_TRUE(log().empty());
}

// ---- the drive ----

TEST_F(CPlotPagesTest, DraggingOnTheGainRowMovesTheDriveOneDbPer20PixelsUpOr40Right) {
  plot->setAnalyzerDrive(1.0f / 3.0f);  // 0 dB
  // getDrive reports decibels: the setter's 1/3 reads back as 0 dB, the value every offset is
  // added to.
  const float start = inspect(plot).getDrive();
  showSettings();
  const CCoord y = rowMiddle(kGainSlot);
  // Unlike the other rows, the gain row returns kMouseEventHandled, so the moves and the release
  // still come through for the drag.
  EXPECT_EQ(test.press(150, y), kMouseEventHandled);
  EXPECT_TRUE(inspect(plot).isDriveDragging());
  test.move(150, y - 20);
  // The drive follows the total offset from the press point: 1 dB per 20 pixels up plus 1 dB per
  // 40 pixels right. Moving to (190, y - 20) gives 1 + 1 = 2 dB. The later move to (110, y + 40)
  // gives -2 - 1 = -3 dB.
  test.move(190, y - 20);
  test.move(190, y - 20);  // no movement sends nothing
  test.move(110, y + 40);
  test.release(110, y + 40);
  EXPECT_FALSE(inspect(plot).isDriveDragging());
  // Drive values are formatted the way RecordingListener formats numbers, so the expected strings
  // match what it logs exactly.
  auto db = [&](float d) { return "setAnalyzerDrive " + RecordingListener::number(start + d); };
  // One edit bracket on parameter 81 wraps the whole drag, and the release sends "setListenBand
  // -1" before closing it.
  EXPECT_EQ(log(), (std::vector<std::string>{"beginEdit 81", db(1.0f), db(2.0f), db(-3.0f), "setListenBand -1",
                                             "endEdit 81"}));
}

TEST_F(CPlotPagesTest, ASecondButtonDuringTheDriveDragStartsNothing) {
  plot->setAnalyzerDrive(1.0f / 3.0f);
  showSettings();
  const CCoord y = rowMiddle(kGainSlot);
  test.press(150, y);
  // A second button while dragging is reported handled but starts no new edit; only the first
  // bracket remains.
  EXPECT_EQ(test.press(150, y, kRButton), kMouseEventHandled);
  test.release(150, y, kRButton);
  test.release(150, y);
  std::vector<std::string> brackets;
  // rfind with position 0 tests whether the line starts with the prefix.
  for (const std::string& line : log()) {
    if (line.rfind("beginEdit", 0) == 0 || line.rfind("endEdit", 0) == 0) brackets.push_back(line);
  }
  EXPECT_EQ(brackets, (std::vector<std::string>{"beginEdit 81", "endEdit 81"}));
}

TEST_F(CPlotPagesTest, TheDriveStopsAtMinus12AndPlus24Db) {
  plot->setAnalyzerDrive(0.5f);  // 6 dB
  showSettings();
  const CCoord y = rowMiddle(kGainSlot);
  test.press(150, y);
  // From 6 dB, 1000 pixels up asks for 56 dB, which is held at 24. The same distance down asks for
  // -44 dB, held at -12. Each limit is sent once.
  test.move(150, y - 1000);
  EXPECT_FLOAT_EQ(inspect(plot).getDrive(), 24.0f);
  test.move(150, y + 1000);
  EXPECT_FLOAT_EQ(inspect(plot).getDrive(), -12.0f);
  test.release(150, y + 1000);
  EXPECT_EQ(log(), (std::vector<std::string>{"beginEdit 81", "setAnalyzerDrive 24.000000",
                                             "setAnalyzerDrive -12.000000", "setListenBand -1", "endEdit 81"}));
}

TEST_F(CPlotPagesTest, TheWheelOnTheGainRowStepsTheDriveByOneDb) {
  plot->setAnalyzerDrive(0.5f);  // 6 dB
  showSettings();
  // Each notch is 1 dB: +2 from 6 dB gives 8. Then -30 asks for -22 dB, held at -12, and +50 asks
  // for 38 dB, held at 24.
  EXPECT_TRUE(test.wheel(150, rowMiddle(kGainSlot), 2.0f));
  EXPECT_FLOAT_EQ(inspect(plot).getDrive(), 8.0f);
  EXPECT_TRUE(test.wheel(150, rowMiddle(kGainSlot), -30.0f));
  EXPECT_FLOAT_EQ(inspect(plot).getDrive(), -12.0f);
  EXPECT_TRUE(test.wheel(150, rowMiddle(kGainSlot), 50.0f));
  EXPECT_FLOAT_EQ(inspect(plot).getDrive(), 24.0f);
  EXPECT_EQ(log(), (std::vector<std::string>{"setAnalyzerDrive 8.000000", "setAnalyzerDrive -12.000000",
                                             "setAnalyzerDrive 24.000000"}));
  // Elsewhere on the page the wheel is not handled.
  EXPECT_FALSE(test.wheel(150, rowMiddle(kSpeedSlot), 1.0f));
  EXPECT_FALSE(test.wheel(400, 80, 1.0f));
  // The two wheel events off the gain row added nothing to the log; it still holds the three drive
  // values.
  EXPECT_EQ(log().size(), 3u);
}

// ---- the page shows what it holds ----

TEST_F(CPlotPagesTest, AValueShownOnTheSettingsPageAsksForARedrawWhenItChanges) {
  struct Setter {
    const char* name;
    void (*apply)(CPlot*);
  };
  const Setter setters[] = {
      {"Colour", [](CPlot* p) { p->setAnalyzerColor(1); }}, {"Speed", [](CPlot* p) { p->setAnalyzerSpeed(2); }},
      {"Mode", [](CPlot* p) { p->setAnalyzerMode(1); }},    {"Hold", [](CPlot* p) { p->setAnalyzerHold(3); }},
      {"Drive", [](CPlot* p) { p->setAnalyzerDrive(0.7f); }}, {"Width", [](CPlot* p) { p->setAnalyzerWidth(2); }},
      {"Filter", [](CPlot* p) { p->setAnalyzerFilter(1); }},
  };
  // The plot's own showSettings is called; the log does not matter here, only the redraw flag.
  plot->showSettings();
  for (const Setter& s : setters) {
    plot->setDirty(false);
    s.apply(plot);
    EXPECT_TRUE(plot->isDirty()) << s.name;
  }
  // The about page shows none of them.
  plot->cyclePage();
  for (const Setter& s : setters) {
    plot->setDirty(false);
    s.apply(plot);
    EXPECT_FALSE(plot->isDirty()) << s.name;
  }
}

TEST_F(CPlotPagesTest, TheInfoButtonsPagesCycleFromGraphToSettingsToAboutAndBack) {
  plot->setDirty(false);
  // Each step of the cycle, graph to settings and settings to about, asks for a redraw; the third
  // call returns to the graph.
  plot->cyclePage();
  EXPECT_TRUE(inspect(plot).isSettingsPage());
  EXPECT_TRUE(plot->isDirty());
  plot->setDirty(false);
  plot->cyclePage();
  EXPECT_TRUE(inspect(plot).isAboutPage());
  EXPECT_FALSE(inspect(plot).isSettingsPage());
  EXPECT_TRUE(plot->isDirty());
  plot->cyclePage();
  EXPECT_FALSE(inspect(plot).isAboutPage());
  EXPECT_FALSE(inspect(plot).isSettingsPage());
  // A press on the about page goes back to the graph too.
  plot->showSettings();
  plot->cyclePage();
  // (300, 100) is on no button or row, yet any press on the about page is handled and returns to
  // the graph.
  EXPECT_EQ(test.press(300, 100), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_FALSE(inspect(plot).isAboutPage());
}

}  // namespace
