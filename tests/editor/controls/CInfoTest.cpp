// The info area: invisible, and a left click steps the plot's page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/controls/CInfo.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"

namespace {

using Log = std::vector<std::string>;

// The second press is on the last pixel inside the rect, as right 695 and bottom 235 are
// exclusive, so both corners of the area count and each click logs one cyclePlotPage on the
// editor. The control keeps the editor as its listener and tag 0.
TEST(Info, LeftClickCyclesThePlotPage) {
  EditorTestFrame ui;
  CInfo* info = ui.add(new CInfo(CRect(616, 203, 695, 235), &ui.editor));
  EXPECT_EQ(ui.press(650, 210), kMouseEventHandled);
  ui.release(650, 210);
  EXPECT_EQ(ui.press(694, 234), kMouseEventHandled);
  ui.release(694, 234);
  EXPECT_EQ(ui.editor.log, (Log{"cyclePlotPage", "cyclePlotPage"}));
  EXPECT_EQ(info->getListener(), &ui.editor);
  EXPECT_EQ(info->getTag(), 0);
}

// Only the left button is taken: a right press and a press with no button both come back unhandled
// and log nothing.
TEST(Info, OtherButtonsAreNotTaken) {
  EditorTestFrame ui;
  CInfo* info = ui.add(new CInfo(CRect(616, 203, 695, 235), &ui.editor));
  CPoint p(650, 210);
  EXPECT_EQ(info->onMouseDown(p, CButtonState(kRButton)), kMouseEventNotHandled);
  EXPECT_EQ(info->onMouseDown(p, CButtonState(0)), kMouseEventNotHandled);
  EXPECT_TRUE(ui.editor.log.empty());
}

// With a null editor the left click is still reported as handled; there is just no one to tell.
TEST(Info, WithoutAnEditorAClickIsTakenAndNothingHappens) {
  CInfo info(CRect(616, 203, 695, 235), nullptr);
  CPoint p(650, 210);
  EXPECT_EQ(info.onMouseDown(p, CButtonState(kLButton)), kMouseEventHandled);
}

// Painting clears the dirty flag and leaves the whole 79 by 32 area showing only the background.
TEST(Info, DrawsNothing) {
  EditorTestFrame ui;
  CInfo* info = ui.add(new CInfo(CRect(616, 203, 695, 235), &ui.editor));
  info->setDirty(true);
  ui.paint();
  EXPECT_FALSE(info->isDirty());
  EXPECT_TRUE(regionEquals(ui.frame->getImage(), 616, 203, backgroundArea(616, 203, 79, 32)));
}

// isTypeOf is true for its own name and for each of the kit's base class names.
TEST(Info, AnswersItsClassNameBeforeTheKitsNames) {
  CInfo info(CRect(0, 0, 1, 1), nullptr);
  for (const char* name : {"CInfo", "CControl", "CView", "CBaseObject"}) EXPECT_TRUE(info.isTypeOf(name)) << name;
}

}  // namespace
