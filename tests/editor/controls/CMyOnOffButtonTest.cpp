// The Power, KEX and LinPhase buttons: the picture for each step, and a click
// that flips the value between 0.25 and 0.75 inside an edit of the tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/controls/CMyOnOffButton.h"
#include "platform/gui/core/CBitmap.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"

namespace {

using Log = std::vector<std::string>;

// One on/off button as placed in the editor: the name only labels failure messages, the tag is
// what the listener hears, and bitmap is the resource id of its two-picture strip.
struct ButtonCase {
  const char* name;
  int32_t tag;
  int32_t bitmap;
  CRect rect;
};

// Tests that check a single button index into this array: 0 is KEX, 1 is LinPhase, 2 is Power.
const ButtonCase kButtons[] = {{"KEX", 1, 153, CRect(644, 254, 681, 293)},
                               {"LinPhase", 3, 157, CRect(650, 309, 689, 347)},
                               {"Power", 0, 158, CRect(660, 444, 696, 481)}};

// The strip is built from its resource id and handed to the button, then this helper gives up its
// own reference with forget.
CMyOnOffButton* addButton(EditorTestFrame& ui, const ButtonCase& c, CControlListener* listener) {
  CBitmap* strip = new CBitmap(c.bitmap);
  CMyOnOffButton* button = ui.add(new CMyOnOffButton(c.rect, listener, c.tag, strip));
  strip->forget();
  return button;
}

// 0.49 and 0.5 sit on either side of the switch point. Every value below 0.5 must show the strip's
// top-left w x h area, and every value from 0.5 up must show the area starting at half the strip's
// height. One paint must also leave the button clean.
TEST(MyOnOffButton, ShowsTheUpperPictureWhenOffAndTheLowerWhenOn) {
  for (const ButtonCase& c : kButtons) {
    EditorTestFrame ui;
    CMyOnOffButton* button = addButton(ui, c, &ui.editor);
    const PixelImage strip = loadResource(c.bitmap);
    // The crop is exactly the button's size on screen: for KEX, 681 - 644 = 37 wide and 293 - 254
    // = 39 high.
    const int32_t w = static_cast<int32_t>(c.rect.getWidth()), h = static_cast<int32_t>(c.rect.getHeight());
    const int32_t left = static_cast<int32_t>(c.rect.left), top = static_cast<int32_t>(c.rect.top);
    for (float v : {0.0f, 0.25f, 0.49f}) {
      button->setValue(v);
      ui.paint();
      EXPECT_TRUE(regionEquals(ui.frame->getImage(), left, top, cropImage(strip, 0, 0, w, h))) << c.name << v;
    }
    for (float v : {0.5f, 0.75f, 1.0f}) {
      button->setValue(v);
      ui.paint();
      EXPECT_TRUE(regionEquals(ui.frame->getImage(), left, top, cropImage(strip, 0, strip.height / 2, w, h)))
          << c.name << v;
    }
    EXPECT_FALSE(button->isDirty());
  }
}

// The press goes through the frame and must be fully handled at mouse down. The recorded order is
// beginEdit, valueChanged, endEdit, all for the button's own tag. The value goes from 0.75 to
// 0.25, and the second press takes it back to 0.75.
TEST(MyOnOffButton, ClickFlipsTheValueInsideAnEditOfItsTag) {
  for (const ButtonCase& c : kButtons) {
    EditorTestFrame ui;
    CMyOnOffButton* button = addButton(ui, c, &ui.editor);
    button->setValue(0.75f);
    // Five pixels in from the top-left corner, so the press falls on the button whichever case is
    // running.
    const CCoord x = c.rect.left + 5, y = c.rect.top + 5;
    EXPECT_EQ(ui.press(x, y), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    const std::string tag = std::to_string(c.tag);
    EXPECT_EQ(ui.editor.log, (Log{"beginEdit " + tag, "valueChanged " + tag + " 0.250000", "endEdit " + tag}))
        << c.name;
    // lastChanged tells which control reported the change, so a stray control answering the press
    // would fail here.
    EXPECT_EQ(ui.editor.lastChanged, button);
    // Cleared so that the second press's log is compared on its own.
    ui.editor.log.clear();
    ui.press(x, y);
    EXPECT_EQ(ui.editor.log, (Log{"beginEdit " + tag, "valueChanged " + tag + " 0.750000", "endEdit " + tag}))
        << c.name;
  }
}

// The new value does not depend on how far the old one was into its half: below 0.5 it becomes
// 0.75, and from 0.5 up it becomes 0.25. So 0.49 gives 0.75 and 0.5 gives 0.25.
TEST(MyOnOffButton, AnyValueFlipsToTheCentreOfTheOtherStep) {
  EditorTestFrame ui;
  CMyOnOffButton* button = addButton(ui, kButtons[0], &ui.editor);
  const struct {
    float from, to;
  } cases[] = {{0.0f, 0.75f}, {0.49f, 0.75f}, {0.5f, 0.25f}, {1.0f, 0.25f}};
  for (const auto& c : cases) {
    button->setValue(c.from);
    // (650, 260) lies inside KEX's rect (644..681, 254..293). The press is sent to the button
    // directly, not through the frame.
    CPoint p(650, 260);
    button->onMouseDown(p, CButtonState(kLButton));
    EXPECT_EQ(button->getValue(), c.to) << c.from;
  }
}

// Neither the right button nor no button at all is taken, and neither changes the value or writes
// to the log.
TEST(MyOnOffButton, OnlyTheLeftButtonClicks) {
  EditorTestFrame ui;
  CMyOnOffButton* button = addButton(ui, kButtons[2], &ui.editor);
  button->setValue(0.25f);
  CPoint p(670, 450);
  EXPECT_EQ(button->onMouseDown(p, CButtonState(kRButton)), kMouseEventNotHandled);
  EXPECT_EQ(button->onMouseDown(p, CButtonState(0)), kMouseEventNotHandled);
  EXPECT_EQ(button->getValue(), 0.25f);
  EXPECT_TRUE(ui.editor.log.empty());
}

// With a null listener the press is still handled and the value still flips from 0.25 to 0.75. The
// editor's log stays empty because nothing passes the change on to it.
TEST(MyOnOffButton, WithoutAListenerTheValueFlipsAndNobodyIsTold) {
  EditorTestFrame ui;
  CMyOnOffButton* button = addButton(ui, kButtons[1], nullptr);
  button->setValue(0.25f);
  EXPECT_EQ(ui.press(660, 320), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(button->getValue(), 0.75f);
  EXPECT_TRUE(ui.editor.log.empty());
}

// With a null strip, painting draws nothing over the 30 x 30 area, yet it still clears the dirty
// flag set by setValue.
TEST(MyOnOffButton, WithoutAStripDrawingOnlyMarksItClean) {
  EditorTestFrame ui;
  CMyOnOffButton* button = ui.add(new CMyOnOffButton(CRect(10, 10, 40, 40), &ui.editor, 0, nullptr));
  button->setValue(0.75f);
  ASSERT_TRUE(button->isDirty());
  ui.paint();
  EXPECT_FALSE(button->isDirty());
  EXPECT_TRUE(regionEquals(ui.frame->getImage(), 10, 10, backgroundArea(10, 10, 30, 30)));
}

// isTypeOf answers yes for the class and each kit base up the chain, and no for the kit's own
// COnOffButton. newCopy answers with the same class name and must be released with forget.
TEST(MyOnOffButton, AnswersItsClassNameBeforeTheKitsNames) {
  CMyOnOffButton button(CRect(0, 0, 10, 10), nullptr, 0, nullptr);
  for (const char* name : {"CMyOnOffButton", "CControl", "CView", "CBaseObject"})
    EXPECT_TRUE(button.isTypeOf(name)) << name;
  EXPECT_FALSE(button.isTypeOf("COnOffButton"));
  CBaseObject* copy = button.newCopy();
  EXPECT_TRUE(copy->isTypeOf("CMyOnOffButton"));
  copy->forget();
}

}  // namespace
