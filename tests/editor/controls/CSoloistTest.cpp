// The solo row: clicks on the band numbers toggle the mask handed to the
// editor, clearing clicks, the mask the editor mirrors back, and the blink of
// the soloed numbers in the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/controls/CSoloist.h"
#include "effect/model/ParameterSteps.h"
#include "platform/gui/core/CBitmap.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"

namespace {

using Log = std::vector<std::string>;

// Top-left corner of the solo row, so kLeft + kButtonX[i] is button i's left edge on screen.
constexpr int32_t kLeft = 79, kTop = 465;
// Left edge of each number button within the row. Each button is 21 wide, and the gaps between
// them take no clicks.
constexpr int32_t kButtonX[8] = {8, 78, 147, 215, 285, 355, 423, 493};

class SoloistTest : public ::testing::Test {
 protected:
  // The 523 x 21 row uses strip 161, whose upper 21 rows are grey and lower 21 rows are lit.
  SoloistTest() : strip(loadResource(161)) {
    CBitmap* bitmap = new CBitmap(161);
    soloist = ui.add(new CSoloist(CRect(79, 465, 602, 486), &ui.editor, bitmap));
    bitmap->forget();
  }
  CMouseEventResult click(CCoord x, CCoord y, int32_t buttons = kLButton) {
    CPoint p(x, y);
    return soloist->onMouseDown(p, CButtonState(buttons));
  }
  // Button i shows lit (true) or grey.
  ::testing::AssertionResult buttonShows(int32_t i, bool lit) {
    // The picture for button i is taken from the same x in the strip as on screen: y 0 for grey, y
    // 21 for lit.
    return regionEquals(ui.frame->getImage(), kLeft + kButtonX[i], kTop,
                        cropImage(strip, kButtonX[i], lit ? 21 : 0, 21, 21));
  }

  EditorTestFrame ui;
  PixelImage strip;
  CSoloist* soloist;
};

// x = 90 falls inside button 0 (87..108), so two presses set bit 0 and then clear it.
TEST_F(SoloistTest, ClickOnANumberTogglesThatBand) {
  EXPECT_EQ(ui.press(90, 470), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(ui.press(90, 470), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(ui.editor.log, (Log{"setSoloMask 1", "setSoloMask 0"}));
}

// x = 110 lies between button 0 (ends at 108) and button 1 (starts at 157). The press is taken but
// changes nothing.
TEST_F(SoloistTest, ClickBetweenNumbersDoesNothing) {
  EXPECT_EQ(ui.press(110, 470), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_TRUE(ui.editor.log.empty());
  EXPECT_EQ(soloist->getMask(), 0);
}

// All four corners, left..left + 21 by top..top + 21, set only bit i. One pixel beyond the left
// edge, the right edge or the bottom edge reports nothing.
TEST_F(SoloistTest, EachButtonTakesClicksUpToAndIncludingItsEdges) {
  for (int32_t i = 0; i < 8; ++i) {
    const CCoord left = kLeft + kButtonX[i], right = left + 21;
    for (CCoord x : {left, right}) {
      for (CCoord y : {CCoord{kTop}, CCoord{kTop + 21}}) {
        soloist->setValue(0.0f);
        ui.editor.log.clear();
        click(x, y);
        EXPECT_EQ(ui.editor.log, (Log{"setSoloMask " + std::to_string(1 << i)})) << i << " " << x << " " << y;
      }
    }
    soloist->setValue(0.0f);
    ui.editor.log.clear();
    click(left - 1, kTop + 5);
    click(right + 1, kTop + 5);
    click(left + 5, kTop + 22);
    EXPECT_TRUE(ui.editor.log.empty()) << i;
  }
}

// The mask comes from the value, but getValue still reads 0. Clicks toggle bits on top of that
// mask: 5 | 2 = 7, 7 | 128 = 135, and 135 with bit 0 cleared = 134.
TEST_F(SoloistTest, TheMaskBuildsOnWhatTheEditorMirroredBack) {
  soloist->setValue(indexToValue(5, 256));
  EXPECT_EQ(soloist->getMask(), 5);
  EXPECT_EQ(soloist->getValue(), 0.0f);  // the value itself is not kept
  click(kLeft + kButtonX[1] + 3, kTop + 3);
  click(kLeft + kButtonX[7] + 3, kTop + 3);
  click(kLeft + kButtonX[0] + 3, kTop + 3);
  EXPECT_EQ(ui.editor.log, (Log{"setSoloMask 7", "setSoloMask 135", "setSoloMask 134"}));
}

// Each of these presses clears a mask of 0x81 to 0 and reports it, even at x 110, which is on no
// button.
TEST_F(SoloistTest, RightClickModifiersAndDoubleClicksClearTheMask) {
  const int32_t clearing[] = {kRButton, kLButton | kShift, kLButton | kControl, kLButton | kAlt, kLButton | kApple,
                              kLButton | kDoubleClick, kRButton | kShift};
  for (int32_t buttons : clearing) {
    soloist->setValue(indexToValue(0x81, 256));
    ui.editor.log.clear();
    // Anywhere, on a number or not.
    EXPECT_EQ(click(110, 470, buttons), kMouseDownEventHandledButDontNeedMovedOrUpEvents) << buttons;
    EXPECT_EQ(ui.editor.log, (Log{"setSoloMask 0"})) << buttons;
    EXPECT_EQ(soloist->getMask(), 0);
  }
}

// The first click of a double click toggles band 0 on, and the quick second click clears the whole
// mask.
TEST_F(SoloistTest, ADoubleClickThroughTheWindowClearsAfterTheFirstClickToggled) {
  ui.press(90, 470);
  ui.pressAgainQuickly(90, 470);
  EXPECT_EQ(ui.editor.log, (Log{"setSoloMask 1", "setSoloMask 0"}));
}

// A press with neither left nor right button is refused, even with shift held.
TEST_F(SoloistTest, PressesWithoutLeftOrRightButtonAreNotTaken) {
  EXPECT_EQ(click(90, 470, 0), kMouseEventNotHandled);
  EXPECT_EQ(click(90, 470, kShift), kMouseEventNotHandled);
  EXPECT_TRUE(ui.editor.log.empty());
}

// With no editor, a left click still sets bit 0 and a right click still clears the mask.
TEST_F(SoloistTest, WithoutAnEditorClicksOnlyChangeTheMask) {
  CSoloist lone(CRect(79, 465, 602, 486), nullptr, nullptr);
  CPoint p(90, 470);
  EXPECT_EQ(lone.onMouseDown(p, CButtonState(kLButton)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(lone.getMask(), 1);
  EXPECT_EQ(lone.onMouseDown(p, CButtonState(kRButton)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(lone.getMask(), 0);
}

// The value is read as a step out of 256 and clamped: -0.5 gives 0, while 1.0 and 7.0 both give
// 255. Every set marks the row dirty, even one that leaves the mask the same.
TEST_F(SoloistTest, SetValueTakesTheStepOf256AndMarksTheRowDirty) {
  ui.paint();
  ASSERT_FALSE(soloist->isDirty());
  const struct {
    float v;
    int32_t mask;
  } cases[] = {{0.0f, 0}, {indexToValue(1, 256), 1}, {indexToValue(255, 256), 255}, {1.0f, 255},
               {-0.5f, 0},  {7.0f, 255}};
  for (const auto& c : cases) {
    soloist->setValue(c.v);
    EXPECT_EQ(soloist->getMask(), c.mask) << c.v;
    EXPECT_TRUE(soloist->isDirty());
    soloist->setDirty(false);
  }
}

// The first tick turns the blink on and marks the row dirty. The next flip waits until 500 ms have
// passed, so 1499 does nothing and 1500 turns it off. Only soloed buttons (bits 0 and 2 here) show
// lit, and only while the blink is on.
TEST_F(SoloistTest, SoloedNumbersBlinkHalfASecondLitAndHalfASecondGrey) {
  soloist->setValue(indexToValue(0x05, 256));  // bands 0 and 2
  ui.paint();
  for (int32_t i = 0; i < 8; ++i) EXPECT_TRUE(buttonShows(i, false)) << i;
  // The whole row is the strip's upper frame.
  EXPECT_TRUE(regionEquals(ui.frame->getImage(), kLeft, kTop, cropImage(strip, 0, 0, 523, 21)));

  soloist->blinkTick(1000);
  EXPECT_EQ(soloist->getBlinkOn(), 1);
  EXPECT_TRUE(soloist->isDirty());
  ui.paint();
  EXPECT_FALSE(soloist->isDirty());
  for (int32_t i = 0; i < 8; ++i) EXPECT_TRUE(buttonShows(i, i == 0 || i == 2)) << i;

  soloist->blinkTick(1499);  // not yet
  EXPECT_EQ(soloist->getBlinkOn(), 1);
  EXPECT_FALSE(soloist->isDirty());
  soloist->blinkTick(1500);
  EXPECT_EQ(soloist->getBlinkOn(), 0);
  EXPECT_TRUE(soloist->isDirty());
  ui.paint();
  for (int32_t i = 0; i < 8; ++i) EXPECT_TRUE(buttonShows(i, false)) << i;
}

// With a mask of 0, the row stays grey even while the blink is on.
TEST_F(SoloistTest, WithoutSoloedBandsNothingLightsEvenWhileTheBlinkIsOn) {
  soloist->blinkTick(1000);
  ASSERT_EQ(soloist->getBlinkOn(), 1);
  ui.paint();
  EXPECT_TRUE(regionEquals(ui.frame->getImage(), kLeft, kTop, cropImage(strip, 0, 0, 523, 21)));
}

// Ticks wrap as 32-bit values. At 2147483600 + 600, 600 ms have passed, so the blink flips. The
// value 4294967295 passed as int32 is -1, and is a further flip back on. Then 300 is only 301 ms
// later, so nothing happens. 499 is 500 ms later, so the blink turns off.
TEST_F(SoloistTest, BlinkTimingSurvivesTheTickCountWrappingAround) {
  soloist->blinkTick(2147483600);
  ASSERT_EQ(soloist->getBlinkOn(), 1);
  soloist->blinkTick(static_cast<int32_t>(2147483600u + 499u));
  EXPECT_EQ(soloist->getBlinkOn(), 1);
  soloist->blinkTick(static_cast<int32_t>(2147483600u + 600u));
  EXPECT_EQ(soloist->getBlinkOn(), 0);
  soloist->blinkTick(static_cast<int32_t>(4294967295u));
  EXPECT_EQ(soloist->getBlinkOn(), 1);
  soloist->blinkTick(300);  // 301 ms after the last flip
  EXPECT_EQ(soloist->getBlinkOn(), 1);
  soloist->blinkTick(499);
  EXPECT_EQ(soloist->getBlinkOn(), 0);
}

// Without a strip nothing is drawn, and the row stays dirty after painting.
TEST_F(SoloistTest, WithoutAStripNothingIsDrawnAndTheRowStaysDirty) {
  CSoloist* bare = ui.add(new CSoloist(CRect(79, 440, 602, 461), &ui.editor, nullptr));
  bare->setValue(indexToValue(3, 256));
  ui.paint();
  EXPECT_TRUE(bare->isDirty());
  EXPECT_TRUE(regionEquals(ui.frame->getImage(), 79, 440, backgroundArea(79, 440, 523, 21)));
}

// The editor given at construction is not kept as the control's listener: the tag is 0 and
// getListener is null, yet the mask still reaches the editor through setSoloMask.
TEST_F(SoloistTest, AnswersItsClassNameBeforeTheKitsNames) {
  for (const char* name : {"CSoloist", "CControl", "CView", "CBaseObject"}) EXPECT_TRUE(soloist->isTypeOf(name)) << name;
  EXPECT_EQ(soloist->getTag(), 0);
  EXPECT_EQ(soloist->getListener(), nullptr);
}

}  // namespace
