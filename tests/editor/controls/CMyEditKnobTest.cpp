// The edit knob in an offscreen frame of the editor's size, driven by the
// window's events as a person makes them, with a recording editor: the film
// strip frame it shows, drags with their rebase, the wheel, the Control-click
// default, hovering, listening, and values typed into its field (also under a
// locale with a decimal comma).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/controls/CMyEditKnob.h"
#include "platform/gui/core/BuiltinFont.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/VirtualKey.h"
#include "tests/editor/CommaLocale.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"
#include "tests/editor/controls/KnobTestSupport.h"

namespace {

// The editor's layout: band 0's knobs and the Output knob.
const CRect kFreqRect(80, 301, 117, 337);
const CRect kGainRect(79, 358, 116, 394);
const CRect kQRect(80, 416, 117, 452);
// The Output knob is 54 pixels each way, matching its taller strip frames.
const CRect kOutputRect(646, 370, 700, 424);
// Band 1's frequency knob sits 69 pixels right of band 0's. A later test uses that offset to land
// a press where another knob would be.
const CRect kFreq1Rect(149, 301, 186, 337);

// Resource ids of the film strips. Each holds 101 frames stacked vertically: 36 pixels high for
// the band knobs and 54 for Output, giving 3636 and 5454 rows.
constexpr int32_t kFreqStrip = 135;
constexpr int32_t kGainStrip = 138;
constexpr int32_t kQStrip = 141;
constexpr int32_t kOutputStrip = 144;

// Midpoint rounded down: for kGainRect, (79+116)/2 = 97.5 gives x 97, and (358+394)/2 gives y 376.
CPoint centre(const CRect& r) { return CPoint(std::floor((r.left + r.right) / 2), std::floor((r.top + r.bottom) / 2)); }

class KnobTest : public ::testing::Test {
 protected:
  // Creates the knob with a fresh strip bitmap, then forgets the local reference to it before the
  // knob joins the frame.
  CMyEditKnob* addKnob(const CRect& rect, int32_t tag, int32_t kind, int32_t strip, int32_t frameHeight = 36) {
    CBitmap* bitmap = new CBitmap(strip);
    CMyEditKnob* knob = new CMyEditKnob(rect, &f.editor, tag, 101, frameHeight, bitmap, kind);
    bitmap->forget();
    return f.add(knob);
  }
  // Band 0's knobs have tags 22, 54 and 38, and Output has tag 5. These tags appear as the
  // beginEdit numbers in the log, and the expectations put the second channel set's parameter 8
  // higher (22/30, 54/62).
  CMyEditKnob* freqKnob() { return addKnob(kFreqRect, 22, CMyEditKnob::kFreq, kFreqStrip); }
  CMyEditKnob* gainKnob() { return addKnob(kGainRect, 54, CMyEditKnob::kGain, kGainStrip); }
  CMyEditKnob* qKnob() { return addKnob(kQRect, 38, CMyEditKnob::kQ, kQStrip); }
  CMyEditKnob* outputKnob() { return addKnob(kOutputRect, 5, CMyEditKnob::kOutput, kOutputStrip, 54); }

  // A double-click in the middle of the knob: press, release, press again.
  void doubleClick(const CMyEditKnob* knob) {
    const CPoint p = centre(knob->getViewSize());
    f.press(p.x, p.y);
    f.release(p.x, p.y);
    // The third step must follow quickly enough to count as a double-click, which is what opens
    // the typed-value field.
    f.pressAgainQuickly(p.x, p.y);
  }
  bool key(unsigned char virt, char character = 0) {
    // Only the character or the virtual key is filled in; the modifier field stays 0.
    KeyEvent code{character, virt, 0};
    return f.frame->platformOnKeyDown(code);
  }
  // Replaces the field's text by `text` as a person would: Backspace over the
  // old text, then the new characters.
  void retype(const CMyEditKnob* knob, const char* text) {
    // Sends one Backspace per character currently in the field, so any old text is cleared
    // whatever its length.
    for (size_t n = std::string(knob->getEditText()).size(); n > 0; --n) key(VKEY_BACK);
    for (const char* c = text; *c != 0; ++c) key(0, *c);
  }
  // Opens the knob's field, types text and presses Return; answers the log
  // of the typing alone.
  Log typeInto(CMyEditKnob* knob, const char* text) {
    doubleClick(knob);
    EXPECT_TRUE(knob->isEditing());
    retype(knob, text);
    // Clearing the log here keeps only what Return triggers, and Return must close the field.
    f.editor.log.clear();
    key(VKEY_RETURN);
    EXPECT_FALSE(knob->isEditing());
    return f.editor.log;
  }

  // The offscreen frame with its recording editor; every test adds its knobs to it.
  EditorTestFrame f;
};

}  // namespace

// ---- drawing ----

TEST_F(KnobTest, ShowsTheStripFrameNearestToAHundredTimesTheValueHalvesUpwards) {
  struct Case {
    float value;
    int32_t frame;
  };
  // The expected frame is 100*value, rounded half up and clamped to 0..100. So 0.123 gives 12.3,
  // shown as frame 12; 0.125 gives 12.5, shown as 13; and 0.996 gives 99.6, shown as 100. 1.5 and
  // -0.2 clamp, and NaN shows frame 0.
  const Case cases[] = {{0.0f, 0},    {0.5f, 50},   {0.123f, 12}, {0.125f, 13}, {0.994f, 99},
                        {0.996f, 100}, {1.0f, 100}, {1.5f, 100},  {-0.2f, 0},   {std::nanf(""), 0}};
  const PixelImage strip = loadResource(kFreqStrip);
  ASSERT_EQ(strip.height, 3636);
  CMyEditKnob* knob = freqKnob();
  for (const Case& c : cases) {
    knob->setValue(c.value);
    const PixelImage& image = f.paint();
    EXPECT_TRUE(showsStripFrame(image, kFreqRect, strip, c.frame, 36)) << "value " << c.value;
    // For NaN only the frame is checked; that painting leaves the knob clean is asserted for
    // finite values alone.
    if (!std::isnan(c.value)) {
      EXPECT_FALSE(knob->isDirty());
    }
  }
  // The frames really differ, so the comparison tells them apart.
  knob->setValue(0.125f);
  // Frames 12 and 13 must differ in their pixels, or the check above would pass for a neighbouring
  // frame.
  EXPECT_FALSE(showsStripFrame(f.paint(), kFreqRect, strip, 12, 36));
}

TEST_F(KnobTest, TheOutputKnobShowsFramesOf54Pixels) {
  const PixelImage strip = loadResource(kOutputStrip);
  // 5454 rows are 101 frames of 54 pixels, and 0.75 selects frame 75.
  ASSERT_EQ(strip.height, 5454);
  CMyEditKnob* knob = outputKnob();
  knob->setValue(0.75f);
  EXPECT_TRUE(showsStripFrame(f.paint(), kOutputRect, strip, 75, 54));
}

TEST_F(KnobTest, SettingTheBandTypeMarksTheKnobForRedrawing) {
  CMyEditKnob* knob = qKnob();
  f.paint();
  ASSERT_FALSE(knob->isDirty());
  // The paint beforehand makes sure the dirty flag here comes from setFilterType alone.
  knob->setFilterType(3);
  EXPECT_TRUE(knob->isDirty());
  EXPECT_EQ(knob->getFilterType(), 3);
}

// ---- dragging ----

TEST_F(KnobTest, ADragOf250PixelsUpFromPoint2ReachesPoint7AndShiftRebasesWithoutAJump) {
  CMyEditKnob* knob = gainKnob();
  knob->setFilterType(3);
  knob->setValue(0.2f);
  const CPoint p = centre(kGainRect);
  EXPECT_EQ(f.press(p.x, p.y), kMouseEventHandled);
  // An unmodified drag covers the whole range in 500 pixels, 0.002 per pixel, so 250 pixels up
  // from 0.2 gives 0.7. Shift changes the rate to 0.0008 per pixel from the last point without a
  // jump: pixel 251 still adds 0.002 to reach 0.702, then 124 more pixels add 0.0992 to reach
  // 0.8012.
  f.move(p.x, p.y - 250);
  EXPECT_NEAR(knob->getValue(), 0.7, 1e-6);
  // Shift comes with the next event one pixel further: that pixel still
  // counts at the old rate.
  f.move(p.x, p.y - 251, kLButton | kShift);
  EXPECT_NEAR(knob->getValue(), 0.702, 1e-6);
  f.move(p.x, p.y - 375, kLButton | kShift);
  EXPECT_NEAR(knob->getValue(), 0.8012, 1e-6);
  f.release(p.x, p.y - 375);

  // Expected order: the band is activated, and both channel sets' gain parameters begin. Each move
  // then reports one setBandGain. The release first ends listening, then ends both parameters.
  const Log calls = only(f.editor.log, {"activateBand", "beginEdit", "endEdit", "setBand", "setListenBand"});
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[0], "activateBand 0");
  EXPECT_EQ(calls[1], "beginEdit 54");
  EXPECT_EQ(calls[2], "beginEdit 62");
  EXPECT_EQ(calls[3].substr(0, 14), "setBandGain 0 ");
  EXPECT_NEAR(lastNumber(calls[3]), 0.7, 1e-6);
  EXPECT_NEAR(lastNumber(calls[4]), 0.702, 1e-6);
  EXPECT_NEAR(lastNumber(calls[5]), 0.8012, 1e-6);
  EXPECT_EQ(calls[6], "setListenBand -1");
  EXPECT_EQ(calls[7], "endEdit 54");
  EXPECT_EQ(calls[8], "endEdit 62");
}

TEST_F(KnobTest, RightAndUpBothIncreaseAndAShiftDragSpans1250Pixels) {
  CMyEditKnob* knob = freqKnob();
  knob->setValue(0.5f);
  const CPoint p = centre(kFreqRect);
  // Horizontal and vertical motion add up, counted as dx minus dy at 0.0008 per pixel with Shift.
  // 100 right and 25 up make 125 pixels, giving 0.6. 200 left and 300 down from the press make
  // -500 pixels, 0.5 - 0.4 = 0.1. 2000 left clamps at 0.
  f.press(p.x, p.y, kLButton | kShift);
  f.move(p.x + 100, p.y - 25, kLButton | kShift);
  EXPECT_NEAR(knob->getValue(), 0.6, 1e-6);
  f.move(p.x - 200, p.y + 300, kLButton | kShift);
  EXPECT_NEAR(knob->getValue(), 0.1, 1e-6);
  f.move(p.x - 2000, p.y, kLButton | kShift);
  EXPECT_EQ(knob->getValue(), 0.0f);
  f.release(p.x, p.y);
}

TEST_F(KnobTest, AMoveToTheLastPointAndAValueThatDidNotChangeReportNothing) {
  CMyEditKnob* knob = gainKnob();
  knob->setValue(1.0f);
  f.paint();
  const CPoint p = centre(kGainRect);
  f.press(p.x, p.y);
  f.move(p.x, p.y);
  f.move(p.x, p.y - 40);  // already at the top: the value stays 1 as drawn
  f.move(p.x, p.y - 40);
  EXPECT_TRUE(only(f.editor.log, {"setBandGain"}).empty());
  // Fifty pixels down is the first move that lowers the value, and it reports exactly once.
  f.move(p.x, p.y + 50);
  EXPECT_EQ(only(f.editor.log, {"setBandGain"}).size(), 1u);
  f.release(p.x, p.y);
}

TEST_F(KnobTest, ADragAnnouncesTheParametersOfTheEditedChannelSets) {
  struct Case {
    int32_t bits;
    const char* begins;
  };
  // Edit-channel bits: 1 announces the knob's own tag, 2 the tag plus 8, 3 both in that order, and
  // 0 none. A press and release without a move still brackets them, with each begin matched by an
  // end in the same order.
  const Case cases[] = {{0, ""}, {1, "beginEdit 22;"}, {2, "beginEdit 30;"}, {3, "beginEdit 22;beginEdit 30;"}};
  CMyEditKnob* knob = freqKnob();
  const CPoint p = centre(kFreqRect);
  for (const Case& c : cases) {
    knob->setEditChannels(c.bits);
    f.editor.log.clear();
    f.press(p.x, p.y);
    f.release(p.x, p.y);
    std::string begins, ends;
    for (const std::string& line : only(f.editor.log, {"beginEdit"})) begins += line + ";";
    for (const std::string& line : only(f.editor.log, {"endEdit"})) ends += line + ";";
    EXPECT_EQ(begins, c.begins) << c.bits;
    std::string expectedEnds = c.begins;
    // Turns every "beginEdit" into "endEdit", so the ends are expected in the same order as the
    // begins.
    for (size_t at; (at = expectedEnds.find("begin")) != std::string::npos;) expectedEnds.replace(at, 5, "end");
    EXPECT_EQ(ends, expectedEnds) << c.bits;
  }
}

TEST_F(KnobTest, TheReleaseEndsTheChannelSetsOfThePressAndThoseItsValuesThenWentTo) {
  struct Case {
    int32_t atPress, duringDrag;
    const char* brackets;
  };
  // A set the value goes to once the host changed the channel mode is begun
  // before that value; a set it no longer goes to stays begun until the
  // release.
  const Case cases[] = {{1, 2, "beginEdit 54;beginEdit 62;endEdit 54;endEdit 62;"},
                        {2, 1, "beginEdit 62;beginEdit 54;endEdit 54;endEdit 62;"},
                        {1, 3, "beginEdit 54;beginEdit 62;endEdit 54;endEdit 62;"},
                        {3, 1, "beginEdit 54;beginEdit 62;endEdit 54;endEdit 62;"},
                        {1, 1, "beginEdit 54;endEdit 54;"}};
  // The press begins the sets in atPress, and a set added by the changed mode is begun when a
  // value first goes to it. The release ends every set begun, 54 before 62. So for 2 then 1, 62 is
  // begun before 54 but 54 ends first.
  CMyEditKnob* knob = gainKnob();
  const CPoint p = centre(kGainRect);
  for (const Case& c : cases) {
    knob->setEditChannels(c.atPress);
    f.editor.log.clear();
    f.press(p.x, p.y);
    f.move(p.x, p.y - 10);
    // Changing the bits between two moves imitates the host switching the channel mode mid-drag.
    knob->setEditChannels(c.duringDrag);  // the host set the channel mode
    f.move(p.x, p.y - 20);
    f.release(p.x, p.y - 20);
    std::string brackets;
    for (const std::string& line : only(f.editor.log, {"beginEdit", "endEdit"})) brackets += line + ";";
    EXPECT_EQ(brackets, c.brackets) << c.atPress << " then " << c.duringDrag;
  }
}

TEST_F(KnobTest, ASecondButtonDuringADragStartsNothingAndTheFirstReleaseEndsTheDrag) {
  CMyEditKnob* knob = freqKnob();
  knob->setValue(0.5f);
  const CPoint p = centre(kFreqRect);
  // Right alone, right with Control and right with Alt are tried; none of them may start a second
  // gesture.
  for (int32_t second : {int32_t(kRButton), kRButton | kControl, kRButton | kAlt}) {
    f.editor.log.clear();
    f.press(p.x, p.y);
    f.move(p.x, p.y - 10);
    // The second press lands on another knob's place: the dragged knob keeps
    // the mouse.
    EXPECT_EQ(f.press(p.x + 69, p.y, second), kMouseEventHandled);
    f.move(p.x, p.y - 20);
    // The right release must not end the drag. Only the left release does, giving the single pair
    // of endEdits.
    f.release(p.x, p.y - 20, kRButton);
    f.release(p.x, p.y - 20);
    // Band 0 is activated once and is never listened to.
    const Log calls = only(f.editor.log, {"activateBand", "setListenBand 0", "beginEdit", "endEdit"});
    EXPECT_EQ(calls, (Log{"activateBand 0", "beginEdit 22", "beginEdit 30", "endEdit 22", "endEdit 30"})) << second;
  }
}

TEST_F(KnobTest, TheOutputKnobAnnouncesOnlyItsOwnParameterAndReportsThroughTheListener) {
  CMyEditKnob* knob = outputKnob();
  knob->setValue(0.5f);
  const CPoint p = centre(kOutputRect);
  f.press(p.x, p.y);
  f.move(p.x, p.y - 50);
  f.release(p.x, p.y - 50);
  // The same 0.002 per pixel applies, so 50 pixels up from 0.5 gives 0.6. The Output knob logs no
  // activateBand and reports through valueChanged with its tag 5 instead of a setBand call. Its
  // release still sends setListenBand -1.
  EXPECT_NEAR(knob->getValue(), 0.6, 1e-6);
  const Log calls = only(f.editor.log, {"activateBand", "beginEdit", "endEdit", "valueChanged", "setListenBand"});
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "beginEdit 5");
  EXPECT_EQ(calls[1], "valueChanged 5 0.600000");
  EXPECT_EQ(calls[2], "setListenBand -1");
  EXPECT_EQ(calls[3], "endEdit 5");
}

TEST_F(KnobTest, ARightDragOnAFrequencyKnobListensToTheBandUntilTheRelease) {
  CMyEditKnob* knob = addKnob(kFreq1Rect, 23, CMyEditKnob::kFreq, kFreqStrip);
  knob->setValue(0.5f);
  const CPoint p = centre(kFreq1Rect);
  // Tag 23 and this rectangle make it band 1's knob, so activation and listening both use band 1.
  // Ten pixels right add 0.02, reaching 0.52.
  EXPECT_EQ(f.press(p.x, p.y, kRButton), kMouseEventHandled);
  f.move(p.x + 10, p.y, kRButton);
  f.release(p.x + 10, p.y, kRButton);
  const Log calls = only(f.editor.log, {"activateBand", "setListenBand", "setBandFrequency"});
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "activateBand 1");
  EXPECT_EQ(calls[1], "setListenBand 1");
  EXPECT_EQ(calls[2], "setBandFrequency 1 0.520000");
  EXPECT_EQ(calls[3], "setListenBand -1");
}

TEST_F(KnobTest, ARightPressOnAGainKnobDragsWithoutListening) {
  CMyEditKnob* knob = gainKnob();
  knob->setValue(0.5f);
  const CPoint p = centre(kGainRect);
  f.press(p.x, p.y, kRButton);
  // Five pixels up add 0.01. A right drag on a gain knob moves the value but never calls
  // setListenBand 0.
  f.move(p.x, p.y - 5, kRButton);
  EXPECT_NEAR(knob->getValue(), 0.51, 1e-6);
  EXPECT_EQ(only(f.editor.log, {"setListenBand 0"}).size(), 0u);
  f.release(p.x, p.y - 5, kRButton);
}

TEST_F(KnobTest, APressWithoutLeftOrRightButtonIsNotTheKnobs) {
  CMyEditKnob* knob = gainKnob();
  CPoint p = centre(kGainRect);
  // A middle-button press: neither the knob nor the editor reacts.
  EXPECT_EQ(knob->onMouseDown(p, CButtonState(kMButton)), kMouseEventNotHandled);
  EXPECT_TRUE(f.editor.log.empty());
}

// ---- wheel ----

TEST_F(KnobTest, TheWheelStepsByAHundredthOrAThousandthWithShiftAndReportsEveryEvent) {
  struct Case {
    float start;
    float distance;
    int32_t buttons;
    float expected;
  };
  // One wheel unit moves 0.01, or 0.001 with Shift, and the result is clamped to 0..1. So 0.995 +
  // 0.01 gives 1.0, and at 1.0 or 0.0 a step outward keeps the value. Even those unchanged steps
  // send the full beginEdit, setBandQ, endEdit triple.
  const Case cases[] = {{0.5f, 1, 0, 0.51f},     {0.5f, 1, kShift, 0.501f}, {0.5f, -3, 0, 0.47f},
                        {0.995f, 1, 0, 1.0f},   {1.0f, 1, 0, 1.0f},        {0.002f, -1, kShift, 0.001f},
                        {0.0f, -2, 0, 0.0f}};
  CMyEditKnob* knob = qKnob();
  // With bit 1 only, each wheel event announces tag 38 alone.
  knob->setEditChannels(1);
  const CPoint p = centre(kQRect);
  for (const Case& c : cases) {
    knob->setValue(c.start);
    f.paint();
    f.editor.log.clear();
    EXPECT_TRUE(f.wheel(p.x, p.y, c.distance, c.buttons));
    EXPECT_NEAR(knob->getValue(), c.expected, 1e-6) << c.start << " " << c.distance;
    const Log calls = only(f.editor.log, {"beginEdit", "endEdit", "setBand"});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "beginEdit 38");
    EXPECT_EQ(calls[1].substr(0, 11), "setBandQ 0 ");
    EXPECT_NEAR(lastNumber(calls[1]), c.expected, 1e-6);
    EXPECT_EQ(calls[2], "endEdit 38");
  }
}

TEST_F(KnobTest, TheWheelOnTheOutputKnobReportsThroughTheListener) {
  CMyEditKnob* knob = outputKnob();
  knob->setValue(0.5f);
  const CPoint p = centre(kOutputRect);
  // Two units up from 0.5 give 0.52, reported as valueChanged with tag 5.
  f.wheel(p.x, p.y, 2);
  EXPECT_NEAR(knob->getValue(), 0.52, 1e-6);
  EXPECT_EQ(only(f.editor.log, {"beginEdit", "valueChanged", "endEdit"}),
            (Log{"beginEdit 5", "valueChanged 5 0.520000", "endEdit 5"}));
}

// The wheel, a Control-click and a typed value announce what a drag
// announces: the knob's parameter in each channel set the editor edits.
TEST_F(KnobTest, EveryGestureAnnouncesTheParametersOfTheEditedChannelSets) {
  struct Case {
    int32_t bits;
    const char* brackets;
  };
  const Case cases[] = {{1, "beginEdit 54;setBandGain;endEdit 54;"},
                        {2, "beginEdit 62;setBandGain;endEdit 62;"},
                        {3, "beginEdit 54;beginEdit 62;setBandGain;endEdit 54;endEdit 62;"}};
  // Reduces a log to its begin and end lines plus a bare "setBandGain" marker. Dropping the value
  // lets one expected string serve the wheel, the Control-click and the typing.
  auto edits = [&](const Log& log) {
    std::string text;
    for (const std::string& line : only(log, {"beginEdit", "endEdit", "setBandGain"})) {
      text += (line.compare(0, 11, "setBandGain") == 0 ? std::string("setBandGain") : line) + ";";
    }
    return text;
  };
  const CPoint p = centre(kGainRect);
  for (const Case& c : cases) {
    // Each case gets a fresh knob, removed at the end, so no open field or changed value carries
    // over.
    CMyEditKnob* knob = gainKnob();
    knob->setFilterType(3);
    knob->setEditChannels(c.bits);
    knob->setValue(0.625f);
    f.paint();
    f.editor.log.clear();
    f.wheel(p.x, p.y, 1);
    EXPECT_EQ(edits(f.editor.log), c.brackets) << "wheel " << c.bits;
    f.editor.log.clear();
    // After the wheel step the value is no longer the default 0.5, so the Control-click changes it
    // and is announced like the wheel.
    f.press(p.x, p.y, kLButton | kControl);
    f.release(p.x, p.y, kLButton | kControl);
    EXPECT_EQ(edits(f.editor.log), c.brackets) << "Control-click " << c.bits;
    // The field's own notice of its changed text is announced alike.
    const std::string typed = edits(typeInto(knob, "6"));
    // Removes the setBandGain marker: the field's own change notice brings a begin/end bracket
    // without setBandGain, and the typed value then brings the full bracket.
    const std::string notice = std::string(c.brackets).replace(std::string(c.brackets).find("setBandGain;"), 12, "");
    EXPECT_EQ(typed, notice + c.brackets) << "typed " << c.bits;
    f.frame->removeView(knob);
  }
}

TEST_F(KnobTest, WithoutAnEditorTheWheelIsNotTaken) {
  // With a null editor and no bitmap, the knob refuses the wheel, keeps its initial 0 and does not
  // take hovering.
  CMyEditKnob* knob = new CMyEditKnob(kGainRect, nullptr, 54, 101, 36, nullptr, CMyEditKnob::kGain);
  f.add(knob);
  CPoint p = centre(kGainRect);
  EXPECT_FALSE(knob->onWheel(p, 1.0f, CButtonState(0)));
  EXPECT_EQ(knob->getValue(), 0.0f);
  EXPECT_EQ(knob->onMouseEntered(p, CButtonState(0)), kMouseEventNotHandled);
}

// ---- Control-click default ----

TEST_F(KnobTest, AControlPressOnAGainKnobSetsTheDefaultOnlyWhenTheValueChanges) {
  CMyEditKnob* knob = gainKnob();
  knob->setEditChannels(1);
  knob->setValue(0.625f);  // +6 dB
  f.paint();
  const CPoint p = centre(kGainRect);
  // The press answers that it needs no move or up events, so the move after it cannot drag. 0.625,
  // which is +6 dB, becomes the default 0.5.
  EXPECT_EQ(f.press(p.x, p.y, kLButton | kControl), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(knob->getValue(), 0.5f);
  EXPECT_EQ(only(f.editor.log, {"activateBand", "beginEdit", "endEdit", "setBand"}),
            (Log{"activateBand 0", "beginEdit 54", "setBandGain 0 0.500000", "endEdit 54"}));
  // No drag follows.
  f.move(p.x, p.y - 30, kLButton | kControl);
  f.release(p.x, p.y - 30, kLButton | kControl);
  EXPECT_EQ(knob->getValue(), 0.5f);

  f.paint();
  f.editor.log.clear();
  // Already at the default, a second Control press only activates the band: no bracket and no
  // setBandGain are sent.
  f.press(p.x, p.y, kLButton | kControl);
  EXPECT_EQ(only(f.editor.log, {"activateBand", "beginEdit", "endEdit", "setBand"}), (Log{"activateBand 0"}));
}

TEST_F(KnobTest, AControlPressOnTheOutputKnobAlwaysReportsTheDefault) {
  CMyEditKnob* knob = outputKnob();
  knob->setValue(0.5f);
  f.paint();
  const CPoint p = centre(kOutputRect);
  // Output reports the default 0.5 through valueChanged even though it already holds 0.5.
  EXPECT_EQ(f.press(p.x, p.y, kLButton | kControl), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(only(f.editor.log, {"beginEdit", "valueChanged", "endEdit"}),
            (Log{"beginEdit 5", "valueChanged 5 0.500000", "endEdit 5"}));
}

TEST_F(KnobTest, AControlPressOnAFrequencyOrQKnobIsAnOrdinaryDrag) {
  // On frequency and Q knobs Control is ignored. 100 pixels up add 0.2, taking 0.3 to 0.5, and two
  // beginEdit lines are logged.
  for (CMyEditKnob* knob : {freqKnob(), qKnob()}) {
    knob->setValue(0.3f);
    const CPoint p = centre(knob->getViewSize());
    f.editor.log.clear();
    EXPECT_EQ(f.press(p.x, p.y, kLButton | kControl), kMouseEventHandled);
    f.move(p.x, p.y - 100, kLButton | kControl);
    f.release(p.x, p.y - 100, kLButton | kControl);
    EXPECT_NEAR(knob->getValue(), 0.5, 1e-6);
    EXPECT_EQ(only(f.editor.log, {"beginEdit"}).size(), 2u);
  }
}

// ---- hovering ----

TEST_F(KnobTest, ThePointerOverAKnobShowsItsBandAndLeavingEndsListening) {
  freqKnob();
  gainKnob();
  outputKnob();
  const CPoint fp = centre(kFreqRect), gp = centre(kGainRect), op = centre(kOutputRect);
  // Moves with no button. Entering a band knob logs selectBand with band 0, and leaving logs
  // selectBand -1 1 and setListenBand -1. Entering Output logs neither, but leaving it sends the
  // same pair.
  f.move(fp.x, fp.y, 0);
  f.move(300, 200, 0);
  f.move(gp.x, gp.y, 0);
  f.move(300, 200, 0);
  f.move(op.x, op.y, 0);
  f.move(300, 200, 0);
  EXPECT_EQ(only(f.editor.log, {"selectBand", "setListenBand"}),
            (Log{"selectBand 0 1", "selectBand -1 1", "setListenBand -1", "selectBand 0 0", "selectBand -1 1",
                 "setListenBand -1", "selectBand -1 1", "setListenBand -1"}));
}

// ---- the typed-value field ----

TEST_F(KnobTest, ADoubleClickOpensTheFieldWithTheKnobsValueInItsUnit) {
  struct Case {
    int32_t kind;
    int32_t type;
    float value;
    const char* text;
  };
  // Frequency shows 20*10^(3v) Hz: 0.5 gives about 632.5, shown as "632", while 0 and 1 give 20
  // and 20000. Gain shows 48v-24 dB with two decimals, so 0.2395833 shows -12.50. Output shows
  // 24v-12 with a sign and one decimal. The Q text depends on the type: at 0.5, type 3 shows 1.00
  // while types 2 and 10 show 0.71.
  const Case cases[] = {
      {CMyEditKnob::kFreq, 3, 0.5f, "632"},     {CMyEditKnob::kFreq, 3, 1.0f, "20000"},
      {CMyEditKnob::kFreq, 3, 0.0f, "20"},      {CMyEditKnob::kGain, 3, 0.625f, "6.00"},
      {CMyEditKnob::kGain, 2, 0.0f, "-24.00"},  {CMyEditKnob::kGain, 4, 0.2395833f, "-12.50"},
      {CMyEditKnob::kQ, 3, 0.5f, "1.00"},       {CMyEditKnob::kQ, 3, 1.0f, "20.00"},
      {CMyEditKnob::kQ, 2, 0.5f, "0.71"},       {CMyEditKnob::kQ, 10, 0.5f, "0.71"},
      {CMyEditKnob::kQ, 1, 1.0f, "1.41"},       {CMyEditKnob::kOutput, 0, 0.25f, "-6.0"},
      {CMyEditKnob::kOutput, 0, 0.75f, "+6.0"}, {CMyEditKnob::kOutput, 0, 0.5f, "+0.0"},
  };
  for (const Case& c : cases) {
    CMyEditKnob* knob = c.kind == CMyEditKnob::kFreq   ? freqKnob()
                        : c.kind == CMyEditKnob::kGain ? gainKnob()
                        : c.kind == CMyEditKnob::kQ    ? qKnob()
                                                       : outputKnob();
    knob->setFilterType(c.type);
    knob->setValue(c.value);
    doubleClick(knob);
    ASSERT_TRUE(knob->isEditing()) << c.text;
    EXPECT_EQ(f.frame->getFocusView(), knob);
    EXPECT_STREQ(knob->getEditText(), c.text);
    // Escape closes the field so the next case starts with none open.
    key(VKEY_ESCAPE);
    f.frame->removeView(knob);
  }
}

TEST_F(KnobTest, OnlyTheShelvesAndPeakingTakeATypedGainAndThe12DbCutsNoTypedQ) {
  for (int32_t type = 0; type < 14; ++type) {
    const bool gainOpens = type == 2 || type == 3 || type == 4 || type == 9 || type == 10 || type == 11;
    const bool qOpens = !(type == 0 || type == 5 || type == 7 || type == 12);
    for (CMyEditKnob* knob : {gainKnob(), qKnob(), freqKnob()}) {
      knob->setFilterType(type);
      // Frequency knobs open their field for every type 0..13.
      const bool opens = knob->getKind() == CMyEditKnob::kGain ? gainOpens
                         : knob->getKind() == CMyEditKnob::kQ  ? qOpens
                                                               : true;
      const CPoint p = centre(knob->getViewSize());
      f.press(p.x, p.y);
      f.release(p.x, p.y);
      f.editor.log.clear();
      // A refused double-click opens no field and starts no drag.
      EXPECT_EQ(f.pressAgainQuickly(p.x, p.y), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
      EXPECT_EQ(knob->isEditing(), opens) << "type " << type << " kind " << knob->getKind();
      EXPECT_TRUE(only(f.editor.log, {"beginEdit"}).empty());
      key(VKEY_ESCAPE);
      f.frame->removeView(knob);
    }
  }
}

TEST_F(KnobTest, TypedNumbersAreReadInTheParametersUnitAndClamped) {
  struct Case {
    int32_t kind;
    int32_t type;
    const char* text;
    const char* call;
    double value;
  };
  // Frequency maps to v = log10(Hz/20)/3, so 1500 Hz gives log10(75)/3 ≈ 0.62502.
  const double hz1500 = std::log10(1500.0 / 20.0) / 3.0;
  // k means thousands, also when it stands in for the decimal mark as in "1k5", and either decimal
  // mark is read. Out-of-range values clamp: 50000 Hz and 1e400 give 1, 5 Hz gives 0. Gain uses v
  // = (dB+24)/48, so 6 gives 0.625, -30 clamps to 0, and "nan" or an empty field read as 0 dB,
  // which is 0.5. Type 2's Q uses v = (log2 Q + 1.5)/2, so Q 2 gives 1.25 and clamps to 1.
  const Case cases[] = {
      {CMyEditKnob::kFreq, 3, "1k5", "setBandFrequency 0", hz1500},
      {CMyEditKnob::kFreq, 3, "1K5", "setBandFrequency 0", hz1500},
      {CMyEditKnob::kFreq, 3, "2,5k", "setBandFrequency 0", std::log10(2500.0 / 20.0) / 3.0},
      {CMyEditKnob::kFreq, 3, "1500.5", "setBandFrequency 0", std::log10(1500.5 / 20.0) / 3.0},
      {CMyEditKnob::kFreq, 3, "50000", "setBandFrequency 0", 1.0},
      {CMyEditKnob::kFreq, 3, "5", "setBandFrequency 0", 0.0},
      {CMyEditKnob::kFreq, 3, "1e400", "setBandFrequency 0", 1.0},
      {CMyEditKnob::kFreq, 3, "hello", "setBandFrequency 0", 0.0},  // not a number: 0 Hz, so 20 Hz
      {CMyEditKnob::kGain, 3, "-30", "setBandGain 0", 0.0},
      {CMyEditKnob::kGain, 3, "6", "setBandGain 0", 0.625},
      {CMyEditKnob::kGain, 3, "1.5", "setBandGain 0", 25.5 / 48.0},
      {CMyEditKnob::kGain, 3, "1,5", "setBandGain 0", 25.5 / 48.0},
      {CMyEditKnob::kGain, 3, "nan", "setBandGain 0", 0.5},
      {CMyEditKnob::kGain, 3, "", "setBandGain 0", 0.5},
      {CMyEditKnob::kQ, 2, "1.414", "setBandQ 0", (std::log10(1.414) / std::log10(2.0) + 1.5) * 0.5},
      {CMyEditKnob::kQ, 2, "2", "setBandQ 0", 1.0},
      // Not a number: Q 0, so 0.35, a hair below the range's bottom: 0.
      {CMyEditKnob::kQ, 2, "x", "setBandQ 0", 0.0},
      {CMyEditKnob::kQ, 3, "1", "setBandQ 0", 0.5},
      {CMyEditKnob::kQ, 3, "0.01", "setBandQ 0", 0.0},
      {CMyEditKnob::kQ, 3, "400", "setBandQ 0", 1.0},
      {CMyEditKnob::kQ, 10, "1", "setBandQ 0", (std::log10(1.0) / std::log10(2.0) + 1.5) * 0.5},
  };
  for (const Case& c : cases) {
    CMyEditKnob* knob = c.kind == CMyEditKnob::kFreq ? freqKnob() : c.kind == CMyEditKnob::kGain ? gainKnob() : qKnob();
    knob->setFilterType(c.type);
    knob->setValue(0.3f);
    // Exactly one setBand call must follow Return, carrying the clamped value, and the knob itself
    // must hold that value.
    const Log calls = only(typeInto(knob, c.text), {"setBand"});
    ASSERT_EQ(calls.size(), 1u) << c.text;
    EXPECT_EQ(calls[0].substr(0, std::string(c.call).size()), c.call) << c.text;
    EXPECT_NEAR(lastNumber(calls[0]), c.value, 1e-6) << c.text;
    EXPECT_NEAR(knob->getValue(), c.value, 1e-6) << c.text;
    f.frame->removeView(knob);
  }
  // Pins the derived value, so a change in the frequency mapping shows up as a plain number here.
  EXPECT_NEAR(hz1500, 0.6250204, 1e-6);
}

TEST_F(KnobTest, ATypedValueIsAnnouncedAsOneEditOfTheKnobsParameterAndRedrawsTheWindow) {
  CMyEditKnob* knob = gainKnob();
  knob->setEditChannels(1);
  knob->setFilterType(3);
  knob->setValue(0.3f);
  doubleClick(knob);
  retype(knob, "6");
  f.editor.log.clear();
  f.frame->getPlatformFrame()->pumpEvents();
  key(VKEY_RETURN);
  // The field's own report of its changed text comes first, with the value
  // not yet changed; then the typed value.
  EXPECT_EQ(only(f.editor.log, {"beginEdit", "endEdit", "valueChanged", "setBand"}),
            (Log{"beginEdit 54", "valueChanged 54 0.300000", "endEdit 54", "beginEdit 54", "setBandGain 0 0.625000",
                 "endEdit 54"}));
  // Accepting a typed value invalidates the whole editor, not only the knob.
  const CRect invalid = f.frame->getPlatformFrame()->getInvalidArea();
  EXPECT_TRUE(invalid == CRect(0, 0, kEditorWidth, kEditorHeight));
}

TEST_F(KnobTest, TypedOutputGainsReportThroughTheListener) {
  struct Case {
    const char* text;
    double value;
  };
  // Output reads dB as v = (dB+12)/24: "+6" gives 0.75, "-20" and "12.5" clamp to 0 and 1, "x"
  // reads as 0 dB (0.5), and "-6,0" accepts the comma.
  const Case cases[] = {{"+6", 0.75}, {"-20", 0.0}, {"x", 0.5}, {"12.5", 1.0}, {"-6,0", 0.25}};
  for (const Case& c : cases) {
    CMyEditKnob* knob = outputKnob();
    knob->setValue(0.1f);
    const Log calls = only(typeInto(knob, c.text), {"valueChanged"});
    // The first valueChanged is the field's notice of its changed text; the second carries the
    // typed result.
    ASSERT_EQ(calls.size(), 2u) << c.text;
    EXPECT_NEAR(lastNumber(calls[1]), c.value, 1e-6) << c.text;
    EXPECT_NEAR(knob->getValue(), c.value, 1e-6);
    f.frame->removeView(knob);
  }
}

TEST_F(KnobTest, EscapeClosesTheFieldAndLeavesTheParameterAsItWas) {
  CMyEditKnob* knob = gainKnob();
  knob->setFilterType(3);
  knob->setValue(0.625f);
  doubleClick(knob);
  retype(knob, "-12");
  f.editor.log.clear();
  key(VKEY_ESCAPE);
  EXPECT_FALSE(knob->isEditing());
  EXPECT_EQ(f.frame->getFocusView(), nullptr);
  EXPECT_EQ(knob->getValue(), 0.625f);
  // The knob's text still shows the value from before, not the typed "-12".
  EXPECT_STREQ(knob->getText(), "6.00");
  EXPECT_TRUE(only(f.editor.log, {"beginEdit", "endEdit", "valueChanged", "setBand"}).empty());
}

TEST_F(KnobTest, AClickElsewhereTakesTheTypedValue) {
  CMyEditKnob* knob = freqKnob();
  knob->setFilterType(3);
  doubleClick(knob);
  retype(knob, "1k");
  f.editor.log.clear();
  // A press elsewhere in the window ends editing and takes "1k" as 1000 Hz, which is log10(50)/3.
  f.press(400, 200);
  EXPECT_FALSE(knob->isEditing());
  const Log calls = only(f.editor.log, {"setBandFrequency"});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(lastNumber(calls[0]), std::log10(1000.0 / 20.0) / 3.0, 1e-6);
}

TEST_F(KnobTest, WhileTypingADoubleClickOnTheKnobDragsInsteadOfOpeningAnotherField) {
  CMyEditKnob* knob = gainKnob();
  knob->setFilterType(3);
  knob->setValue(0.5f);
  doubleClick(knob);
  ASSERT_TRUE(knob->isEditing());
  f.editor.log.clear();
  const CPoint p = centre(kGainRect);
  // With the field open, a double-click on the knob is an ordinary drag. Both presses answer
  // handled, each press begins parameter 54, the 10-pixel move adds 0.02 to reach 0.52, and the
  // field stays open.
  EXPECT_EQ(f.press(p.x, p.y), kMouseEventHandled);
  f.release(p.x, p.y);
  EXPECT_EQ(f.pressAgainQuickly(p.x, p.y), kMouseEventHandled);
  f.move(p.x, p.y - 10);
  f.release(p.x, p.y - 10);
  EXPECT_TRUE(knob->isEditing());
  EXPECT_NEAR(knob->getValue(), 0.52, 1e-6);
  EXPECT_EQ(only(f.editor.log, {"beginEdit 54"}).size(), 2u);
  key(VKEY_ESCAPE);
}

TEST_F(KnobTest, UnderACommaDecimalLocaleTypedPointsReadAsPointsAndTheFieldShowsPoints) {
  CommaLocale locale;
  // The test is skipped where no decimal-comma locale can be set.
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  CMyEditKnob* gain = gainKnob();
  gain->setFilterType(3);
  gain->setValue(0.3f);
  // Under the comma locale a typed point still reads as a decimal point, so 1.5 dB gives 25.5/48.
  Log calls = only(typeInto(gain, "1.5"), {"setBandGain"});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(lastNumber(calls[0]), 25.5 / 48.0, 1e-6);

  doubleClick(gain);
  // The field's text is written with points whatever the locale.
  EXPECT_STREQ(gain->getEditText(), "1.50");
  key(VKEY_ESCAPE);

  CMyEditKnob* q = qKnob();
  q->setFilterType(2);
  q->setValue(0.5f);
  doubleClick(q);
  EXPECT_STREQ(q->getEditText(), "0.71");
  key(VKEY_ESCAPE);

  CMyEditKnob* output = outputKnob();
  output->setValue(0.5625f);
  doubleClick(output);
  // 0.5625 is 24*0.5625 - 12 = +1.5 dB. Typing -2.5 then gives (12 - 2.5)/24 = 9.5/24.
  EXPECT_STREQ(output->getEditText(), "+1.5");
  retype(output, "-2.5");
  f.editor.log.clear();
  key(VKEY_RETURN);
  calls = only(f.editor.log, {"valueChanged"});
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(output->getValue(), 9.5 / 24.0, 1e-6);

  CMyEditKnob* freq = freqKnob();
  freq->setFilterType(3);
  // "1.5k" reads as 1500 Hz.
  calls = only(typeInto(freq, "1.5k"), {"setBandFrequency"});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(freq->getValue(), std::log10(1500.0 / 20.0) / 3.0, 1e-6);
}

namespace {

// Whether the image shows `text` in the kit's font, in `colour`, on one line
// starting at x (6 pixels a character) somewhere between top and bottom.
bool showsText(const PixelImage& image, const std::string& text, int32_t x, int32_t top, int32_t bottom,
               uint32_t colour) {
  // Tries every row at which a whole glyph height fits between top and bottom. The text is found
  // if one row matches all of its glyphs.
  for (int32_t y = top; y + BuiltinFont::kGlyphHeight <= bottom; ++y) {
    bool all = true;
    for (size_t i = 0; i < text.size() && all; ++i) {
      const uint8_t* rows = BuiltinFont::glyph(static_cast<unsigned char>(text[i]));
      for (int32_t r = 0; r < BuiltinFont::kGlyphHeight && all; ++r) {
        for (int32_t c = 0; c < BuiltinFont::kGlyphWidth && all; ++c) {
          // Column c of a glyph is bit 4-c of its row byte. An inked bit must show exactly
          // `colour` and an empty one any other colour, so a solid box of that colour does not
          // match.
          const bool ink = (rows[r] >> (4 - c) & 1) != 0;
          const int32_t px = x + 6 * static_cast<int32_t>(i) + c;
          if (ink != (image.at(px, y + r) == colour)) all = false;
        }
      }
    }
    if (all) return true;
  }
  return false;
}

}  // namespace

TEST_F(KnobTest, TheFieldOfABandKnobShowsItsLongestValuesInFull) {
  struct Case {
    int32_t kind;
    float value;
    const char* text;
  };
  // The longest band-knob texts: six characters for gain and five for frequency.
  const Case cases[] = {{CMyEditKnob::kGain, 0.2395833f, "-12.50"}, {CMyEditKnob::kFreq, 1.0f, "20000"}};
  for (const Case& c : cases) {
    CMyEditKnob* knob = c.kind == CMyEditKnob::kGain ? gainKnob() : freqKnob();
    knob->setFilterType(3);
    // Black on white, so the selected text shows white glyphs on a black box, which is the colour
    // showsText looks for.
    knob->setFontColor(CColor{0, 0, 0, 255});
    knob->setBackColor(CColor{255, 255, 255, 255});
    knob->setValue(c.value);
    doubleClick(knob);
    ASSERT_STREQ(knob->getEditText(), c.text);
    // The field reaches two pixels beyond each side of the 37-pixel knob.
    const CRect field = knob->getFieldRect();
    const CRect own = knob->getViewSize();
    EXPECT_TRUE(field == CRect(own.left - 2, own.top, own.right + 2, own.bottom));
    const PixelImage& image = f.paint();
    // The field opens with its text selected, drawn inverted: the glyphs in
    // the back colour on a box of the font colour.
    EXPECT_TRUE(showsText(image, c.text, static_cast<int32_t>(field.left) + 2, static_cast<int32_t>(field.top),
                          static_cast<int32_t>(field.bottom), 0xFFFFFFFFu))
        << c.text;
    key(VKEY_ESCAPE);
    f.frame->removeView(knob);
  }
}
