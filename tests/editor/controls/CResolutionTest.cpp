// The Resolution selector: the lit picture for each step, and clicks on its
// three buttons (the top 18 rows, edges included) inside an edit of tag 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/controls/CResolution.h"
#include "platform/gui/core/CBitmap.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"

namespace {

using Log = std::vector<std::string>;

// The selector is 108 x 33 at (591, 169), uses strip resource 159 and tag 4.
class ResolutionTest : public ::testing::Test {
 protected:
  ResolutionTest() {
    CBitmap* strip = new CBitmap(159);
    selector = ui.add(new CResolution(CRect(591, 169, 699, 202), &ui.editor, strip, 4));
    strip->forget();
  }
  CMouseEventResult click(CCoord x, CCoord y, int32_t buttons = kLButton) {
    CPoint p(x, y);
    return selector->onMouseDown(p, CButtonState(buttons));
  }

  EditorTestFrame ui;
  CResolution* selector;
};

// The 99-row strip holds three 33-row pictures, and the value picks one by thirds. Both 0 and 1/6
// show row 0, both 0.34 and 0.5 show row 33, and both 5/6 and 1 show row 66.
TEST_F(ResolutionTest, ShowsThePictureOfItsStep) {
  const PixelImage strip = loadResource(159);
  ASSERT_EQ(strip.width, 108);
  ASSERT_EQ(strip.height, 99);
  const struct {
    float v;
    int32_t row;
  } cases[] = {{0.0f, 0}, {1.0f / 6, 0}, {0.34f, 33}, {0.5f, 33}, {5.0f / 6, 66}, {1.0f, 66}};
  for (const auto& c : cases) {
    selector->setValue(c.v);
    ui.paint();
    EXPECT_TRUE(regionEquals(ui.frame->getImage(), 591, 169, cropImage(strip, 0, c.row, 108, 33))) << c.v;
  }
}

TEST_F(ResolutionTest, ClicksPickTheButtonUnderThePointer) {
  const struct {
    CCoord x, y;
    int32_t zone;  // -1: none
  } cases[] = {{600, 180, 0}, {630, 180, 1}, {690, 187, 2}, {690, 188, -1}, {591, 169, 0}, {627, 180, 0},
               {628, 180, 1}, {663, 180, 1}, {664, 180, 2}, {699, 169, 2}, {600, 201, -1}};
  const char* const values[] = {"0.166667", "0.500000", "0.833333"};
  for (const auto& c : cases) {
    ui.editor.log.clear();
    selector->setValue(0.5f);
    EXPECT_EQ(click(c.x, c.y), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    if (c.zone < 0) {
      EXPECT_EQ(ui.editor.log, (Log{"beginEdit 4", "endEdit 4"})) << c.x << ", " << c.y;
      EXPECT_EQ(selector->getValue(), 0.5f);
    } else {
      EXPECT_EQ(ui.editor.log,
                (Log{"beginEdit 4", "doIdleStuff", std::string("valueChanged 4 ") + values[c.zone], "endEdit 4"}))
          << c.x << ", " << c.y;
    }
  }
}

// Through the frame, the middle button reaches the editor, and the value becomes 1/2.
TEST_F(ResolutionTest, AClickThroughTheWindowReachesTheListener) {
  EXPECT_EQ(ui.press(630, 180), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(ui.editor.lastChanged, selector);
  EXPECT_FLOAT_EQ(selector->getValue(), 0.5f);
}

TEST_F(ResolutionTest, OnlyTheLeftButtonClicks) {
  EXPECT_EQ(click(600, 180, kRButton), kMouseEventNotHandled);
  EXPECT_TRUE(ui.editor.log.empty());
}

// With neither a listener nor a strip, the right button still sets 5/6.
TEST_F(ResolutionTest, WithoutAListenerTheStepStillChanges) {
  CResolution lone(CRect(591, 169, 699, 202), nullptr, nullptr, 4);
  CPoint p(690, 180);
  EXPECT_EQ(lone.onMouseDown(p, CButtonState(kLButton)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_FLOAT_EQ(lone.getValue(), 5.0f / 6);
}

// isTypeOf accepts the class and its kit bases but not another class's name.
TEST_F(ResolutionTest, AnswersItsClassNameBeforeTheKitsNames) {
  for (const char* name : {"CResolution", "CControl", "CView", "CBaseObject"})
    EXPECT_TRUE(selector->isTypeOf(name)) << name;
  EXPECT_FALSE(selector->isTypeOf("CMyOnOffButton"));
}

}  // namespace
