// The two peak readouts: the text for chosen levels, grey or red, where it is
// printed (right-aligned at the meter's right edge, glyph by glyph from the
// font strips), and the click that resets the peaks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "editor/controls/CMeter.h"
#include "platform/gui/core/CBitmap.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"

namespace {

using Log = std::vector<std::string>;

// Builds two meters for channels 0 and 1 on the same row, 460 pixels apart. Both share the grey
// and red font strips and a magenta background bitmap. greyStrip and redStrip hold the raw strip
// pixels that the expected glyphs are read from.
class MeterTest : public ::testing::Test {
 protected:
  MeterTest() : greyStrip(loadResource(kGreyFontId)), redStrip(loadResource(kRedFontId)) {
    CBitmap* grey = new CBitmap(kGreyFontId);
    CBitmap* red = new CBitmap(kRedFontId);
    // A background of its own that the meters must not draw.
    background = new CBitmap(PixelImage(kEditorWidth, kEditorHeight, 0xFFFF00FFu));
    first = ui.add(new CMeter(CRect(51, 164, 82, 174), &ui.editor, grey, red, 0, background));
    second = ui.add(new CMeter(CRect(511, 164, 542, 174), &ui.editor, grey, red, 1, background));
    // Each meter keeps its own reference on both strips, so the fixture drops the references `new`
    // gave it. The background stays referenced until the destructor.
    grey->forget();
    red->forget();
  }
  ~MeterTest() override { background->forget(); }

  // The meter at (left..right) shows text right-aligned at its right edge on
  // its colour, which fills the meter below its top row.
  ::testing::AssertionResult meterShows(int32_t left, int32_t right, const std::string& text, bool red) {
    const PixelImage& image = ui.frame->getImage();
    // Each character is 6 pixels wide, so the text starts 6*k left of the right edge. For "-6.0"
    // on the first meter that is 82 - 24 = 58, and the cell colour then fills x 51..57 in rows
    // 165..174.
    const int32_t k = static_cast<int32_t>(text.size());
    const uint32_t cell = red ? kRedCellArgb : kDarkCellArgb;
    ::testing::AssertionResult glyphs = textAt(image, red ? redStrip : greyStrip, right - 6 * k, 173, text, true, cell);
    if (!glyphs) return glyphs;
    ::testing::AssertionResult fill = areaIs(image, left, 165, right - 6 * k - 1, 174, cell);
    if (!fill) return fill;
    // The top row keeps the frame's background.
    return regionEquals(image, left, 164, backgroundArea(left, 164, right - left, 1));
  }

  EditorTestFrame ui;
  PixelImage greyStrip;
  PixelImage redStrip;
  CBitmap* background;
  CMeter* first;
  CMeter* second;
};

// Expected text is 20*log10(level) with a sign and one decimal: 0.5 gives -6.02, shown as "-6.0",
// and 1.2 gives +1.58, shown as "+1.6". 0.0000102 is about -99.8 dB and is still printed, while
// 0.0000099 is about -100.1 dB and shows " -oo ", as do zero, negatives and NaN. levelText answers
// true, meaning red, only above 1.0, so 1.0 prints "+0.0" in grey.
TEST_F(MeterTest, LevelTextsInDecibelsWithSilenceBelowMinusHundred) {
  const struct {
    float level;
    const char* text;
    bool red;
  } cases[] = {{0.5f, "-6.0", false},       {1.2f, "+1.6", true},        {0.0f, " -oo ", false},
               {1.0f, "+0.0", false},       {0.2371374f, "-12.5", false}, {1e-6f, " -oo ", false},
               {0.0000099f, " -oo ", false}, {0.0000102f, "-99.8", false}, {2.0f, "+6.0", true},
               {-1.0f, " -oo ", false},      {std::numeric_limits<float>::quiet_NaN(), " -oo ", false}};
  for (const auto& c : cases) {
    char text[16];
    EXPECT_EQ(CMeter::levelText(c.level, text), c.red) << c.level;
    EXPECT_STREQ(text, c.text) << c.level;
  }
}

TEST_F(MeterTest, HalfScaleShowsMinusSixOnGrey) {
  ui.editor.firstPeak = 0.5f;
  ui.paint();
  EXPECT_TRUE(meterShows(51, 82, "-6.0", false));
}

TEST_F(MeterTest, AboveFullScaleShowsRedFromTheRedStrip) {
  ui.editor.secondPeak = 1.2f;
  ui.paint();
  EXPECT_TRUE(meterShows(511, 542, "+1.6", true));
  // Only the second meter's channel carries a level; the first, still at zero, reads silence.
  EXPECT_TRUE(meterShows(51, 82, " -oo ", false));
}

TEST_F(MeterTest, EachMeterShowsItsOwnChannelSet) {
  ui.editor.firstPeak = 1.2f;
  ui.editor.secondPeak = 0.5f;
  ui.paint();
  EXPECT_TRUE(meterShows(51, 82, "+1.6", true));
  EXPECT_TRUE(meterShows(511, 542, "-6.0", false));
}

// "-12.5" has five characters, so it starts at 82 - 30 = 52. That is one pixel right of the
// meter's left edge, leaving a single column of fill.
TEST_F(MeterTest, FiveCharacterTextOfTheFirstMeterStartsAtX52) {
  ui.editor.firstPeak = 0.2371374f;
  ui.paint();
  EXPECT_TRUE(textAt(ui.frame->getImage(), greyStrip, 52, 173, "-12.5", true, kDarkCellArgb));
  EXPECT_TRUE(meterShows(51, 82, "-12.5", false));
}

TEST_F(MeterTest, SilenceShowsMinusInfinityOnGrey) {
  ui.paint();
  EXPECT_TRUE(meterShows(51, 82, " -oo ", false));
  EXPECT_TRUE(meterShows(511, 542, " -oo ", false));
  // Each meter reads the peaks once per paint, so two meters make two calls.
  EXPECT_EQ(ui.editor.log, (Log{"getPeakLevels", "getPeakLevels"}));
}

TEST_F(MeterTest, WithoutAnEditorAMeterShowsMinusInfinityOnGrey) {
  CBitmap* grey = new CBitmap(kGreyFontId);
  CBitmap* red = new CBitmap(kRedFontId);
  ui.frame->removeView(first);
  // With no editor the meter has nothing to read, so the 1.2 set on the test editor cannot reach
  // it. It is also given no background.
  ui.add(new CMeter(CRect(51, 164, 82, 174), nullptr, grey, red, 0, nullptr));
  grey->forget();
  red->forget();
  ui.editor.firstPeak = 1.2f;
  ui.paint();
  EXPECT_TRUE(meterShows(51, 82, " -oo ", false));
}

TEST_F(MeterTest, DrawingMarksTheMeterClean) {
  first->setDirty(true);
  ui.paint();
  EXPECT_FALSE(first->isDirty());
}

TEST_F(MeterTest, LeftClickResetsThePeaks) {
  ui.paint();
  ui.editor.log.clear();
  // The press is handled and the reset is logged once. The meter is marked dirty so the next paint
  // shows the cleared peaks.
  EXPECT_EQ(ui.press(60, 170), kMouseEventHandled);
  ui.release(60, 170);
  EXPECT_EQ(ui.editor.log, (Log{"resetPeakLevels"}));
  EXPECT_TRUE(first->isDirty());
}

TEST_F(MeterTest, OtherButtonsAreNotTaken) {
  CPoint p(60, 170);
  // Called directly, without routing through the frame: a right press is refused and nothing
  // reaches the editor.
  EXPECT_EQ(first->onMouseDown(p, CButtonState(kRButton)), kMouseEventNotHandled);
  EXPECT_TRUE(ui.editor.log.empty());
}

TEST_F(MeterTest, ACopyTakesItsOwnReferenceOnEachStrip) {
  CBitmap* grey = first->getFont();
  CBitmap* red = first->getSecondFont();
  const int32_t greyBefore = grey->getNbReference(), redBefore = red->getNbReference();
  // newCopy adds exactly one reference to each strip, and forgetting the copy takes it away again.
  CBaseObject* copy = first->newCopy();
  EXPECT_EQ(grey->getNbReference(), greyBefore + 1);
  EXPECT_EQ(red->getNbReference(), redBefore + 1);
  EXPECT_TRUE(copy->isTypeOf("CMeter"));
  copy->forget();
  EXPECT_EQ(grey->getNbReference(), greyBefore);
  EXPECT_EQ(red->getNbReference(), redBefore);
}

TEST_F(MeterTest, AnswersItsClassNameBeforeTheKitsNames) {
  // isTypeOf answers true for the meter's own name and for each base class up the chain.
  for (const char* name : {"CMeter", "CControl", "CView", "CBaseObject"}) EXPECT_TRUE(first->isTypeOf(name)) << name;
  EXPECT_EQ(first->getChannel(), 0);
  EXPECT_EQ(second->getChannel(), 1);
  EXPECT_EQ(first->getBackground(), background);
}

}  // namespace
