// The header strip in an offscreen frame of the editor's size: its texts for
// chosen values (worked out by hand from the unit formulas), what it prints
// where, the drive message and its one-second timer, and its output field
// (drag and wheel reported to the editor with begin and end of edit of 5).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "editor/controls/CHeader.h"
#include "effect/model/ParameterSteps.h"
#include "platform/gui/core/CBitmap.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"

namespace {

using Log = std::vector<std::string>;

constexpr int32_t kRow = 173;  // every string's bottom row

// Each test gets a fresh frame with one header at (85, 164) to (510, 184), whose editor is the
// frame's recording editor; the strip is loaded as a separate image so that the expected text
// bands come from the same glyph cells the header draws with.
class HeaderTest : public ::testing::Test {
 protected:
  HeaderTest() : font(new CBitmap(kGreyFontId)), strip(loadResource(kGreyFontId)) {
    header = ui.add(new CHeader(CRect(85, 164, 510, 184), nullptr, font, &ui.editor));
    // The header keeps its own reference to the font, so the fixture drops its reference once the
    // header is built; the frame owns the header through add.
    font->forget();
  }

  ::testing::AssertionResult shows(int32_t x, const std::string& text, bool inverted = false) {
    // Inverted text always sits on the dark cell colour and plain text on the light one, so the
    // colour follows from inverted.
    return textAt(image(), strip, x, kRow, text, inverted, inverted ? kDarkCellArgb : kLightCellArgb);
  }
  // The background shows through at this column of the text row.
  bool backgroundAt(int32_t x) { return image().at(x, kRow - 3) == backgroundPixel(x, kRow - 3); }
  // Paints at most once until repaint() is called, so several checks in a test read the same
  // picture; a test that changes the header after painting must call repaint() first, or it
  // compares against the old pixels.
  const PixelImage& image() {
    if (!painted) {
      ui.paint();
      painted = true;
    }
    return ui.frame->getImage();
  }
  void repaint() { painted = false; }

  // A band as the editor shows it when the pointer enters one of its controls.
  void selectBand(int32_t band, float type, float freq, float gain, float q) {
    header->setType(type);
    header->setFrequency(freq);
    header->setGain(gain);
    header->setQ(q);
    header->setBand(band);
    header->showBand(true);
  }

  EditorTestFrame ui;
  CBitmap* font;
  PixelImage strip;
  CHeader* header;
  bool painted = false;
};

// A drive time of 1000 ms equals the message's full second, so no drive message shows at the
// start; the channel mode starts at 3.
TEST_F(HeaderTest, StartsWithNoBandFieldsNoDriveMessageAndEmptyTexts) {
  EXPECT_FALSE(header->getShowBandFields());
  EXPECT_EQ(header->getChannelMode(), 3);
  EXPECT_FALSE(header->getMidSide());
  EXPECT_EQ(header->getBandType(), 0);
  EXPECT_EQ(header->getBand(), 0);
  EXPECT_EQ(header->getDriveTime(), 1000);
  for (const char* text : {header->getTypeText(), header->getFrequencyText(), header->getGainText(),
                           header->getQText(), header->getOutputText()})
    EXPECT_STREQ(text, "");
  EXPECT_EQ(header->getTag(), 0);
  EXPECT_EQ(header->getListener(), nullptr);
}

// Worked: 0.5 gives 20 * 10^1.5 = 632.46, printed "632"; 0.7 gives 20 * 125.89 = 2517.9, printed
// "2518", so the text is rounded, not truncated.
TEST_F(HeaderTest, FrequencyTextIsTwentyTimesTenToTheThreeV) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{0.0f, "20"}, {0.1f, "40"}, {0.5f, "632"}, {0.7f, "2518"}, {1.0f, "20000"}};
  for (const auto& c : cases) {
    header->setFrequency(c.v);
    EXPECT_STREQ(header->getFrequencyText(), c.text) << c.v;
  }
}

// The cases fit 48v - 24 dB: 0.625 gives 30 - 24 = 6.00, and 0.4 gives 19.2 - 24 = -4.80.
TEST_F(HeaderTest, GainTextIsTheResponseGainWithTwoDecimals) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{0.625f, "6.00"}, {0.5f, "0.00"}, {0.4f, "-4.80"}, {0.0f, "-24.00"}, {1.0f, "24.00"}};
  for (const auto& c : cases) {
    header->setGain(c.v);
    EXPECT_STREQ(header->getGainText(), c.text) << c.v;
  }
}

TEST_F(HeaderTest, QTextFollowsThePeakingRuleOnlyForPeaking) {
  // Peaking: 20^(2v - 1); every other type, Peaking switched off included:
  // 2^(2v - 1.5).
  const struct {
    int32_t type;
    float v;
    const char* text;
  } cases[] = {{3, 0.5f, "1.00"},  {3, 0.75f, "4.47"}, {3, 0.1f, "0.09"}, {2, 0.5f, "0.71"},
               {2, 0.2f, "0.47"},  {6, 1.0f, "1.41"},  {1, 0.75f, "1.00"}, {10, 0.75f, "1.00"},
               {10, 0.5f, "0.71"}, {4, 0.5f, "0.71"}};
  for (const auto& c : cases) {
    header->setType(indexToValue(c.type, 14));
    header->setQ(c.v);
    EXPECT_STREQ(header->getQText(), c.text) << c.type << " " << c.v;
  }
}

// The cases fit 24v - 12 dB: 0.6 gives +2.4 and 0.45 gives -1.2; zero prints as "+0.0", and the
// control's value is the raw v.
TEST_F(HeaderTest, OutputTextIsSignedWithOneDecimal) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{0.5f, "+0.0"}, {1.0f, "+12.0"}, {0.0f, "-12.0"}, {0.6f, "+2.4"}, {0.45f, "-1.2"}};
  for (const auto& c : cases) {
    header->setOutput(c.v);
    EXPECT_STREQ(header->getOutputText(), c.text) << c.v;
    EXPECT_EQ(header->getValue(), c.v);
  }
}

// Steps 7 to 13 are the seven types switched off, and each of them prints "Bypass".
TEST_F(HeaderTest, TypeNamesByStep) {
  const char* const names[] = {"LowCut 12dB/oct", "LowCut 24dB/oct", "LowShelf", "Peaking",
                               "HighShelf",       "HiCut 12dB/oct",  "HiCut 24dB/oct"};
  for (int32_t t = 0; t < 14; ++t) {
    header->setType(indexToValue(t, 14));
    EXPECT_EQ(header->getBandType(), t);
    EXPECT_STREQ(header->getTypeText(), t < 7 ? names[t] : "Bypass") << t;
  }
}

// The type clamps to 13 above and to 0 below and for NaN; the other texts only have to fit in 15
// characters for huge, infinite and NaN inputs, and their wording isn't checked.
TEST_F(HeaderTest, ValuesOutsideTheRangeStayWithinTheTextsAndTheTypeTable) {
  header->setType(7.5f);
  EXPECT_EQ(header->getBandType(), 13);
  EXPECT_STREQ(header->getTypeText(), "Bypass");
  header->setType(-3.0f);
  EXPECT_EQ(header->getBandType(), 0);
  header->setType(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(header->getBandType(), 0);
  EXPECT_STREQ(header->getTypeText(), "LowCut 12dB/oct");
  for (float v : {10.0f, -10.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                  std::numeric_limits<float>::infinity()}) {
    header->setFrequency(v);
    header->setGain(v);
    header->setQ(v);
    header->setOutput(v);
    for (const char* text :
         {header->getFrequencyText(), header->getGainText(), header->getQText(), header->getOutputText()})
      EXPECT_LE(std::strlen(text), 15u) << v;
  }
  header->showDrive(1e30f);
  repaint();
  image();  // prints without trouble
}

// Numbers outside 0..7 leave the previous band, 5, in place instead of clamping.
TEST_F(HeaderTest, BandNumbersOutsideZeroToSevenAreRefused) {
  header->setBand(5);
  header->setBand(8);
  header->setBand(-1);
  EXPECT_EQ(header->getBand(), 5);
}

TEST_F(HeaderTest, PeakingBandShowsNumberTypeFrequencyGainAndQ) {
  header->setOutput(0.5f);
  selectBand(2, 0.25f, 0.5f, 0.625f, 0.5f);
  EXPECT_TRUE(shows(86, "3", true));
  EXPECT_TRUE(shows(96, "TYPE:"));
  EXPECT_TRUE(shows(126, "Peaking"));
  EXPECT_TRUE(shows(230, "FREQ:"));
  EXPECT_TRUE(shows(260, "632"));
  EXPECT_TRUE(shows(310, "GAIN:"));
  EXPECT_TRUE(shows(340, "6.00"));
  EXPECT_TRUE(shows(388, "Q:"));
  EXPECT_TRUE(shows(400, "1.00"));
  EXPECT_TRUE(shows(455, "OUT:"));
  EXPECT_TRUE(shows(479, "+0.0"));
  // The strip is not cleared: the background shows between the strings.
  EXPECT_TRUE(backgroundAt(93));
  EXPECT_TRUE(backgroundAt(200));
  EXPECT_TRUE(backgroundAt(300));
  EXPECT_TRUE(backgroundAt(450));
  EXPECT_TRUE(backgroundAt(505));
  // Painting leaves the header clean, so a later isDirty can only come from a change.
  EXPECT_FALSE(header->isDirty());
}

TEST_F(HeaderTest, GainAndQFieldsShowDashesWhereTheTypeHasNone) {
  // Gain for the shelves and Peaking, on or off; Q except for the 12 dB/oct
  // cuts, on or off.
  for (int32_t t = 0; t < 14; ++t) {
    // Step t and step t + 7 are the same type, on and off; Q at 0.75 prints 4.47 only for Peaking
    // switched on (t = 3) and 1.00 for every other type with a Q, since 2^(1.5 - 1.5) = 1.
    const int32_t kind = t % 7;
    const bool gain = kind == 2 || kind == 3 || kind == 4;
    const bool q = kind != 0 && kind != 5;
    selectBand(0, indexToValue(t, 14), 0.5f, 0.625f, 0.75f);
    repaint();
    EXPECT_TRUE(shows(340, gain ? "6.00" : "---")) << t;
    EXPECT_TRUE(shows(400, q ? (t == 3 ? "4.47" : "1.00") : "---")) << t;
    EXPECT_TRUE(shows(126, t < 7 ? header->getTypeText() : "Bypass")) << t;
  }
}

TEST_F(HeaderTest, SwitchedOffCutsShowBypassAndTheirOwnDashes) {
  selectBand(4, indexToValue(7, 14), 0.5f, 0.625f, 0.5f);
  EXPECT_TRUE(shows(86, "5", true));
  EXPECT_TRUE(shows(126, "Bypass"));
  EXPECT_TRUE(shows(340, "---"));
  EXPECT_TRUE(shows(400, "---"));
  // Step 8 is the 24 dB/oct low cut switched off: it keeps a Q field, so 0.5 prints 2^-0.5 = 0.71,
  // while gain stays as dashes.
  selectBand(4, indexToValue(8, 14), 0.5f, 0.625f, 0.5f);
  repaint();
  EXPECT_TRUE(shows(126, "Bypass"));
  EXPECT_TRUE(shows(340, "---"));
  EXPECT_TRUE(shows(400, "0.71"));
}

TEST_F(HeaderTest, WithoutBandFieldsOnlyTheOutputShows) {
  header->setOutput(1.0f);
  selectBand(2, 0.25f, 0.5f, 0.625f, 0.5f);
  header->showBand(false);
  EXPECT_TRUE(shows(455, "OUT:"));
  EXPECT_TRUE(shows(479, "+12.0"));
  // Every column from the header's left edge to just before the output field shows background, so
  // no part of the band is drawn.
  for (int32_t x = 85; x < 450; ++x) ASSERT_TRUE(backgroundAt(x)) << x;
}

TEST_F(HeaderTest, DriveMessageShowsForOneSecondInPlaceOfTheBandFields) {
  header->setOutput(0.0f);
  selectBand(1, 0.25f, 0.5f, 0.625f, 0.5f);
  header->showDrive(-4.5f);
  EXPECT_TRUE(shows(156, "Spectrum analyzer input drive = "));
  EXPECT_TRUE(shows(354, "-4dB", true));
  EXPECT_TRUE(shows(455, "OUT:"));
  EXPECT_TRUE(shows(479, "-12.0"));
  // Columns 97, 128 and 402 lie where the band fields' texts would otherwise be drawn.
  EXPECT_TRUE(backgroundAt(97));  // no band fields
  EXPECT_TRUE(backgroundAt(128));
  EXPECT_TRUE(backgroundAt(402));

  // 999 ms is still inside the second: the header asks to be redrawn and the message stays.
  header->tick(999);
  EXPECT_TRUE(header->isDirty());
  repaint();
  EXPECT_TRUE(shows(354, "-4dB", true));
  header->tick(25);  // crosses 1000 ms: dirty once more, the band fields return
  EXPECT_TRUE(header->isDirty());
  repaint();
  EXPECT_TRUE(shows(86, "2", true));
  EXPECT_TRUE(shows(126, "Peaking"));
  EXPECT_FALSE(header->isDirty());
  header->tick(25);  // the message is over: nothing to redraw
  EXPECT_FALSE(header->isDirty());
}

// Truncation is toward zero: -4.5 gives -4, 23.9 gives 23, and -0.5 gives 0, printed without a
// minus sign.
TEST_F(HeaderTest, DriveIsTruncatedToAWholeNumber) {
  const struct {
    float db;
    const char* text;
  } cases[] = {{-4.5f, "-4dB"}, {23.9f, "23dB"}, {-12.0f, "-12dB"}, {-0.5f, "0dB"}, {24.0f, "24dB"}};
  for (const auto& c : cases) {
    header->showDrive(c.db);
    repaint();
    EXPECT_TRUE(shows(354, c.text, true)) << c.db;
  }
}

TEST_F(HeaderTest, SettersMarkTheHeaderDirtyButSetBandDoesNot) {
  image();
  ASSERT_FALSE(header->isDirty());
  header->setBand(3);
  EXPECT_FALSE(header->isDirty());
  const std::vector<void (*)(CHeader*)> setters = {
      [](CHeader* h) { h->setChannelMode(1); }, [](CHeader* h) { h->setMidSide(true); },
      [](CHeader* h) { h->showBand(true); },    [](CHeader* h) { h->setType(0.5f); },
      [](CHeader* h) { h->setFrequency(0.5f); }, [](CHeader* h) { h->setGain(0.5f); },
      [](CHeader* h) { h->setQ(0.5f); },        [](CHeader* h) { h->setOutput(0.5f); },
      [](CHeader* h) { h->showDrive(0.0f); }};
  for (size_t i = 0; i < setters.size(); ++i) {
    // Cleared before each setter, so each setter is shown to mark the header dirty on its own.
    header->setDirty(false);
    setters[i](header);
    EXPECT_TRUE(header->isDirty()) << i;
  }
  header->setChannelMode(2);
  header->setMidSide(true);
  EXPECT_EQ(header->getChannelMode(), 2);
  EXPECT_TRUE(header->getMidSide());
}

// 50 px up adds 0.1, so the full range is 500 px of drag; the press alone reports beginEdit 5, and
// the value goes out under the header's tag 0.
TEST_F(HeaderTest, DraggingFiftyPixelsUpFromTheMiddleSendsPointSix) {
  header->setOutput(0.5f);
  EXPECT_EQ(ui.press(480, 175), kMouseEventHandled);
  EXPECT_EQ(ui.editor.log, (Log{"beginEdit 5"}));
  ui.move(480, 125);
  ui.release(480, 125);
  EXPECT_EQ(ui.editor.log, (Log{"beginEdit 5", "valueChanged 0 0.600000", "endEdit 5"}));
  EXPECT_EQ(ui.editor.lastChanged, header);
  EXPECT_FLOAT_EQ(header->getValue(), 0.6f);
  // The header leaves its text to the editor's routing (+2.4 dB once set).
  EXPECT_STREQ(header->getOutputText(), "+0.0");
}

TEST_F(HeaderTest, DragRightRaisesShiftSlowsAndTheValueStopsAtTheEnds) {
  header->setOutput(0.5f);
  ui.press(480, 175);
  ui.move(580, 175);  // 100 px right: +0.2
  EXPECT_FLOAT_EQ(header->getValue(), 0.7f);
  ui.move(580, 175);  // the same point: nothing
  ui.move(581, 175, kLButton | kShift);  // Shift from here: 1250 px
  EXPECT_NEAR(header->getValue(), 0.702f, 1e-6);  // the 101 px so far at 1/500
  // From 0.702, dx = -1 and 475 px up at 1/1250 adds about 0.379, which would give 1.08; the value
  // stops at 1.0.
  ui.move(580, -300, kLButton | kShift);
  EXPECT_EQ(header->getValue(), 1.0f);
  ui.release(580, -300);
  EXPECT_EQ(ui.editor.logWithout("valueChanged"), (Log{"beginEdit 5", "endEdit 5"}));
  // Three value reports: the moves to 580, 581 and -300. The repeated point adds none.
  EXPECT_EQ(ui.editor.log.size(), 2u + 3u);
}

TEST_F(HeaderTest, MovesWithoutTheLeftButtonDoNothing) {
  header->setOutput(0.5f);
  ui.press(480, 175);
  // Both moves answer handled while the drag lasts, yet neither one changes the value or reports
  // anything.
  EXPECT_EQ(ui.move(480, 100, 0), kMouseEventHandled);
  EXPECT_EQ(ui.move(480, 100, kRButton), kMouseEventHandled);
  EXPECT_EQ(header->getValue(), 0.5f);
  EXPECT_EQ(ui.editor.log, (Log{"beginEdit 5"}));
}

TEST_F(HeaderTest, PressesLeftOfTheOutputFieldOrWithoutTheLeftButtonAreNotTaken) {
  header->setOutput(0.5f);
  CPoint p(454, 175);
  // 454 is the column just left of the "OUT:" label at 455; calling onMouseDown directly keeps the
  // frame out of it.
  EXPECT_EQ(header->onMouseDown(p, CButtonState(kLButton)), kMouseEventNotHandled);
  CPoint q(480, 175);
  EXPECT_EQ(header->onMouseDown(q, CButtonState(kRButton)), kMouseEventNotHandled);
  EXPECT_TRUE(ui.editor.log.empty());
}

TEST_F(HeaderTest, ASecondButtonDuringTheOutputDragStartsNothing) {
  header->setOutput(0.5f);
  ui.press(480, 175);
  // The right press during the drag is taken but starts nothing, and its release doesn't end the
  // edit; only the left release sends endEdit.
  EXPECT_EQ(ui.press(480, 175, kRButton), kMouseEventHandled);
  ui.move(480, 125);
  ui.release(480, 125, kRButton);
  ui.release(480, 125);
  EXPECT_FLOAT_EQ(header->getValue(), 0.6f);
  EXPECT_EQ(ui.editor.log, (Log{"beginEdit 5", "valueChanged 0 0.600000", "endEdit 5"}));
}

TEST_F(HeaderTest, ADragThatStartsLeftOfTheOutputFieldNeverChangesTheOutput) {
  header->setOutput(0.5f);
  // The press isn't taken, so the later moves never act as a drag on the output.
  ui.press(454, 175);
  ui.move(480, 175);
  ui.move(480, 100);
  ui.release(480, 100);
  EXPECT_EQ(header->getValue(), 0.5f);
  EXPECT_TRUE(ui.editor.log.empty());
}

// One wheel unit steps 0.01, and with Shift 0.001, so -2 gives 0.5 - 0.002 = 0.498; each wheel
// event sits in its own begin and end of edit.
TEST_F(HeaderTest, WheelStepsTheOutputAndReportsInsideAnEdit) {
  header->setOutput(0.5f);
  image();
  EXPECT_TRUE(ui.wheel(480, 175, 1.0f));
  EXPECT_FLOAT_EQ(header->getValue(), 0.51f);
  EXPECT_EQ(ui.editor.log, (Log{"beginEdit 5", "valueChanged 0 0.510000", "endEdit 5"}));
  EXPECT_EQ(ui.editor.lastChanged, header);
  ui.editor.log.clear();
  header->setOutput(0.5f);
  repaint();
  image();
  EXPECT_TRUE(ui.wheel(480, 175, -2.0f, kShift));
  EXPECT_FLOAT_EQ(header->getValue(), 0.498f);
  EXPECT_EQ(ui.editor.log, (Log{"beginEdit 5", "valueChanged 0 0.498000", "endEdit 5"}));
}

TEST_F(HeaderTest, WheelLeftOfTheOutputFieldDoesNothing) {
  header->setOutput(0.5f);
  image();
  CPoint p(454, 175);
  EXPECT_FALSE(header->onWheel(p, 1.0f, CButtonState(0)));
  EXPECT_EQ(header->getValue(), 0.5f);
  EXPECT_TRUE(ui.editor.log.empty());
}

// The wheel is still answered as handled at the top of the range, but nothing is reported because
// the value can't move.
TEST_F(HeaderTest, WheelAtTheEndOfTheRangeReportsNothing) {
  header->setOutput(1.0f);
  image();
  EXPECT_TRUE(ui.wheel(480, 175, 1.0f));
  EXPECT_EQ(header->getValue(), 1.0f);
  EXPECT_TRUE(ui.editor.log.empty());
}

TEST_F(HeaderTest, WithoutAnEditorTheFieldStillMovesButTellsNobody) {
  CHeader* lone = ui.add(new CHeader(CRect(85, 190, 510, 210), nullptr, nullptr, nullptr));
  lone->setOutput(0.5f);
  CPoint p(480, 200);
  EXPECT_EQ(lone->onMouseDown(p, CButtonState(kLButton)), kMouseEventHandled);
  CPoint q(480, 150);
  lone->onMouseMoved(q, CButtonState(kLButton));
  lone->onMouseUp(q, CButtonState(kLButton));
  EXPECT_FLOAT_EQ(lone->getValue(), 0.6f);
  // No valueChanged is logged since this header has no editor, but beginEdit 5 and endEdit 5 still
  // show in the log of the frame's recording editor.
  EXPECT_EQ(ui.editor.log, (Log{"beginEdit 5", "endEdit 5"}));
}

// Each new bitmap holds one reference, the header adds one to each, and its copy adds another;
// forgetting both brings each count back to 1 before the test's own forget.
TEST_F(HeaderTest, HoldsTheBackgroundAndTheFontUntilDestroyed) {
  CBitmap* background = new CBitmap(PixelImage(4, 4));
  CBitmap* strip = new CBitmap(kGreyFontId);
  CHeader* other = new CHeader(CRect(0, 0, 10, 10), background, strip, nullptr);
  EXPECT_EQ(background->getNbReference(), 2);
  EXPECT_EQ(strip->getNbReference(), 2);
  CBaseObject* copy = other->newCopy();
  EXPECT_EQ(background->getNbReference(), 3);
  EXPECT_EQ(strip->getNbReference(), 3);
  copy->forget();
  other->forget();
  EXPECT_EQ(background->getNbReference(), 1);
  EXPECT_EQ(strip->getNbReference(), 1);
  background->forget();
  strip->forget();
}

TEST_F(HeaderTest, AnswersItsClassNameBeforeTheKitsNames) {
  // Checked from the header's own class name down through the kit's base classes; a class outside
  // that chain is refused.
  for (const char* name : {"CHeader", "CControl", "CView", "CBaseObject"}) EXPECT_TRUE(header->isTypeOf(name)) << name;
  EXPECT_FALSE(header->isTypeOf("CMeter"));
}

}  // namespace
