// The four row-reset areas: invisible, and a left click reports the area to
// the editor inside an edit of its tag (95 to 98).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/controls/CResetArea.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"

namespace {

using Log = std::vector<std::string>;

// One reset area: the tag that is reported and its rect on screen.
struct AreaCase {
  int32_t tag;
  CRect rect;
};

// Four areas, each 21 wide and 56 high, at x 28..49. Rows 343 and the rest outside these rects
// belong to none of them.
const AreaCase kAreas[] = {{95, CRect(28, 229, 49, 285)},
                           {96, CRect(28, 286, 49, 342)},
                           {97, CRect(28, 344, 49, 400)},
                           {98, CRect(28, 401, 49, 457)}};

// A press 10 across and 20 down into each area must be fully handled at mouse down. It reports
// value 0 on that area's tag between beginEdit and endEdit, and the area is lastChanged.
TEST(ResetArea, ClickReportsTheAreaInsideAnEditOfItsTag) {
  EditorTestFrame ui;
  CResetArea* areas[4];
  for (int i = 0; i < 4; ++i) areas[i] = ui.add(new CResetArea(kAreas[i].rect, &ui.editor, kAreas[i].tag));
  for (int i = 0; i < 4; ++i) {
    ui.editor.log.clear();
    EXPECT_EQ(ui.press(kAreas[i].rect.left + 10, kAreas[i].rect.top + 20),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    const std::string tag = std::to_string(kAreas[i].tag);
    EXPECT_EQ(ui.editor.log, (Log{"beginEdit " + tag, "valueChanged " + tag + " 0.000000", "endEdit " + tag}));
    EXPECT_EQ(ui.editor.lastChanged, areas[i]);
  }
}

// A right press is not taken, but a left press with shift held still resets.
TEST(ResetArea, OnlyTheLeftButtonResets) {
  EditorTestFrame ui;
  CResetArea* area = ui.add(new CResetArea(kAreas[1].rect, &ui.editor, 96));
  CPoint p(30, 300);
  EXPECT_EQ(area->onMouseDown(p, CButtonState(kRButton)), kMouseEventNotHandled);
  EXPECT_EQ(area->onMouseDown(p, CButtonState(kLButton | kShift)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(ui.editor.log, (Log{"beginEdit 96", "valueChanged 96 0.000000", "endEdit 96"}));
}

// With a null listener the press is still taken, but nothing is recorded.
TEST(ResetArea, WithoutAListenerAClickIsTakenAndNothingHappens) {
  EditorTestFrame ui;
  ui.add(new CResetArea(kAreas[2].rect, nullptr, 97));
  EXPECT_EQ(ui.press(30, 350), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_TRUE(ui.editor.log.empty());
}

// All four areas are marked dirty and painted. The whole column they cover (21 x 228 from 28, 229)
// must still be background, and every view must be clean afterwards.
TEST(ResetArea, DrawsNothing) {
  EditorTestFrame ui;
  for (const AreaCase& a : kAreas) ui.add(new CResetArea(a.rect, &ui.editor, a.tag))->setDirty(true);
  ui.paint();
  EXPECT_TRUE(regionEquals(ui.frame->getImage(), 28, 229, backgroundArea(28, 229, 21, 228)));
  for (int32_t i = 0; i < ui.frame->getNbViews(); ++i) EXPECT_FALSE(ui.frame->getView(i)->isDirty());
}

// isTypeOf answers yes for the class and each kit base above it.
TEST(ResetArea, AnswersItsClassNameBeforeTheKitsNames) {
  CResetArea area(CRect(0, 0, 1, 1), nullptr, 95);
  for (const char* name : {"CResetArea", "CControl", "CView", "CBaseObject"}) EXPECT_TRUE(area.isTypeOf(name)) << name;
}

}  // namespace
