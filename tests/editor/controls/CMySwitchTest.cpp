// The band type switch in the editor's own frame (offscreen, with its pop-up
// view) and a recording editor: the lamp, the pop-up column and its rows
// (placed as worked out here from the window's position and the open kind),
// the wheel, hovering, and the pictures of the closed window and the open
// column.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "editor/controls/CMySwitch.h"
#include "editor/frame/MyFrame.h"
#include "platform/gui/core/CBitmap.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"
#include "tests/editor/controls/KnobTestSupport.h"

namespace {

// Band 0's switch in the editor: 45 x 23 at (75, 248).
constexpr CCoord kL = 75;
// With kL, this is the top-left corner that every expected position in this file is measured from.
constexpr CCoord kT = 248;
// The rect every addSwitch uses, so the window and column positions below are fixed offsets from
// kL and kT.
const CRect kSwitchRect(kL, kT, kL + 45, kT + 23);
// One resource id serves twice: as the switch's bitmap and, through loadResource, as the pixels
// the pictures are compared against.
constexpr int32_t kStrip = 145;

// The centre of step k of 14: k / 14 + 0.5 / 14 in single precision.
float kindValue(int32_t k) {
  // Each volatile step forces a store as float, so every intermediate is rounded to single
  // precision whatever precision the compiler would otherwise keep. The tests compare these values
  // with EXPECT_EQ, so the bits must match exactly. Worked: k = 3 gives 3.5 / 14 = 0.25, and k =
  // 10 gives 10.5 / 14 = 0.75.
  volatile float step = static_cast<float>(k) / 14.0f;
  volatile float half = 0.5f / 14.0f;
  volatile float sum = step + half;
  return sum;
}

// The log line the recording editor writes when tag 6 is set to kind k's centre, formatted by the
// recorder's own number().
std::string changedTo(int32_t k) { return "valueChanged 6 " + RecordingListener::number(kindValue(k)); }

// A MyFrame the size of the editor whose tick count is the field now, so the tests control the
// time.
class ClockedMyFrame : public MyFrame {
 public:
  explicit ClockedMyFrame(EditorInterface* editor) : MyFrame(CRect(0, 0, kEditorWidth, kEditorHeight), nullptr, editor) {}
  uint32_t getTicks() const override { return now; }
  // press adds 1000 to this before every press, so two presses in a test are always 1000 ticks
  // apart.
  uint32_t now = 10000;
};

// A view that counts the presses it gets.
class PressProbe : public CView {
 public:
  explicit PressProbe(const CRect& size) : CView(size) {}
  // Answers handled, so any press that reaches this view is counted.
  CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override {
    ++presses;
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  int presses = 0;
};

class SwitchTest : public ::testing::Test {
 protected:
  // The background bitmap is filled pixel by pixel from backgroundPixel. That lets expected
  // pictures take the background at any point from the same function. The strip's pixels are
  // loaded once for the picture tests.
  SwitchTest() : frame(new ClockedMyFrame(&editor)) {
    PixelImage picture(kEditorWidth, kEditorHeight);
    for (int32_t y = 0; y < kEditorHeight; ++y)
      for (int32_t x = 0; x < kEditorWidth; ++x) picture.at(x, y) = backgroundPixel(x, y);
    CBitmap* background = new CBitmap(std::move(picture));
    frame->setBackground(background);
    background->forget();
    strip = loadResource(kStrip);
  }
  ~SwitchTest() override { frame->close(); }

  // Every switch gets tag 6 and the offset (11, 3), which puts its window at L + 11, T + 3 as the
  // picture tests expect. Its value starts at the centre of the given kind. withStrip = false
  // passes a null bitmap.
  CMySwitch* addSwitch(int32_t kind, bool withStrip = true) {
    CBitmap* bitmap = withStrip ? new CBitmap(kStrip) : nullptr;
    CMySwitch* s = new CMySwitch(kSwitchRect, &editor, 6, 16, 16, bitmap, CPoint(11, 3));
    if (bitmap != nullptr) bitmap->forget();
    s->setWheelInc(0.05f);
    s->setValue(kindValue(kind));
    // As the editor sets it in the channel mode LEFT.
    s->setEditChannels(1);
    frame->addView(s);
    return s;
  }
  // Each call is a whole click, mouse down then mouse up, and only the mouse-down result is
  // returned.
  CMouseEventResult press(CCoord x, CCoord y, int32_t buttons = kLButton) {
    frame->now += 1000;
    CPoint p(x, y);
    const CMouseEventResult result = frame->platformOnMouseDown(p, CButtonState(buttons));
    // A separate point goes to mouse up, so whatever mouse down did to p through its reference
    // does not carry over.
    CPoint q(x, y);
    frame->platformOnMouseUp(q, CButtonState(buttons));
    return result;
  }
  bool wheel(CCoord x, CCoord y, float distance) {
    return frame->platformOnMouseWheel(CPoint(x, y), distance, CButtonState(0));
  }
  void move(CCoord x, CCoord y) {
    CPoint p(x, y);
    frame->platformOnMouseMoved(p, CButtonState(0));
  }
  const PixelImage& paint() { return frame->platformDrawRect(CRect(0, 0, kEditorWidth, kEditorHeight)); }
  // Keeps only the edit lines, so lines such as selectBand do not disturb the comparisons.
  Log changes() const { return only(editor.log, {"beginEdit", "valueChanged", "endEdit"}); }
  // x = L + 20 falls inside the window (L + 11 .. L + 33). The log is cleared afterwards, so later
  // checks see only what follows the opening.
  void openOn(CMySwitch* s) {
    press(kL + 20, kT + 10);
    ASSERT_TRUE(s->isPopupOpen());
    editor.log.clear();
  }

  RecordingListener editor;
  ClockedMyFrame* frame;
  PixelImage strip;
};

}  // namespace

// The bits given to setEditChannels choose the tags that are edited: 1 gives tag 6, 2 gives tag
// 14, and 3 gives both. With both, the two begins come in order before the value and the two ends
// after it. The value itself is always sent on tag 6, and the lamp, the wheel and a pick from the
// column all follow this same pattern.
TEST_F(SwitchTest, EveryChangeAnnouncesTheBandTypeOfEachEditedChannelSet) {
  struct Case {
    int32_t bits;
    Log lamp;
  };
  // The lamp press below turns kind 3 into kind 10, so 10 is the value every case expects.
  const std::string off = RecordingListener::number(kindValue(10));
  const Case cases[] = {
      {1, {"beginEdit 6", "valueChanged 6 " + off, "endEdit 6"}},
      {2, {"beginEdit 14", "valueChanged 6 " + off, "endEdit 14"}},
      {3, {"beginEdit 6", "beginEdit 14", "valueChanged 6 " + off, "endEdit 6", "endEdit 14"}},
  };
  for (const Case& c : cases) {
    CMySwitch* s = addSwitch(3);
    s->setEditChannels(c.bits);
    editor.log.clear();
    press(kL + 5, kT + 10);
    EXPECT_EQ(changes(), c.lamp) << c.bits;
    // The wheel (kind 10 to 11) and a pick from the column (kind 11 again)
    // the same.
    const Log lamp = c.lamp;
    // Keeps the begin and end lines of the lamp's pattern and swaps in the given valueChanged
    // line.
    auto sameEdits = [&](const std::string& picked) {
      Log expected = lamp;
      for (std::string& line : expected) {
        if (line.compare(0, 12, "valueChanged") == 0) line = picked;
      }
      return expected;
    };
    editor.log.clear();
    wheel(kL + 20, kT + 10, 1);
    EXPECT_EQ(changes(), sameEdits(changedTo(11))) << c.bits;
    openOn(s);
    // Opened on kind 11, the window's own row is kind 11 again, yet picking it is still reported
    // as a change.
    press(kL + 20, kT + 10);
    EXPECT_EQ(changes(), sameEdits(changedTo(11))) << c.bits;
    frame->removeView(s);
  }
}

// Kinds 0..6 and 7..13 are the same seven kinds, on and off. The lamp adds or takes away 7: kind 3
// (0.25) becomes kind 10 (0.75) and then kind 3 again.
TEST_F(SwitchTest, TheLampSwitchesTheSameKindOffAndOnAgain) {
  CMySwitch* s = addSwitch(3);  // Peaking, on
  EXPECT_EQ(press(kL + 5, kT + 10), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(s->getValue(), 0.75f);  // kind 10, Peaking off
  EXPECT_EQ(changes(), (Log{"beginEdit 6", "valueChanged 6 0.750000", "endEdit 6"}));
  editor.log.clear();
  press(kL + 12, kT + 10);  // the lamp reaches to x = L + 12
  EXPECT_EQ(s->getValue(), 0.25f);
  EXPECT_EQ(changes(), (Log{"beginEdit 6", "valueChanged 6 0.250000", "endEdit 6"}));
  EXPECT_FALSE(s->isPopupOpen());
  press(kL + 13, kT + 10);  // the window starts at x = L + 13
  EXPECT_TRUE(s->isPopupOpen());
}

// Opening makes no edit. The switch becomes the frame's pop-up view, its open index is the current
// kind, and the whole editor is marked invalid.
TEST_F(SwitchTest, APressOnTheWindowOpensTheColumnAsTheFramesPopUpView) {
  CMySwitch* s = addSwitch(3);
  paint();
  frame->getPlatformFrame()->pumpEvents();
  EXPECT_EQ(press(kL + 20, kT + 10), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_TRUE(s->isPopupOpen());
  EXPECT_EQ(s->getOpenIndex(), 3);
  EXPECT_EQ(frame->getPopupView(), s);
  EXPECT_TRUE(changes().empty());
  EXPECT_TRUE(frame->getPlatformFrame()->getInvalidArea() == CRect(0, 0, kEditorWidth, kEditorHeight));
}

// The column's top is T - 16 * place, where place is the kind's position within its group of
// seven. Row j covers top + 3 + 16j .. top + 19 + 16j. Worked: opened on kind 10 (place 3, top T -
// 48), a press at T - 40 is in row 0 and picks kind 7, the first of the off group. A press outside
// every row closes the column without a change.
TEST_F(SwitchTest, TheColumnsRowsLieAboveAndBelowTheWindowByTheOpenKindsPlace) {
  struct Case {
    int32_t openKind;
    CCoord dx, dy;
    int32_t picked;  // kind, or -1 for none
  };
  // Opened on Peaking (place 3): row 0 covers y T - 45 .. T - 29, row 6
  // T + 51 .. T + 67, x L + 11 .. L + 33, ends included.
  const Case cases[] = {
      {3, 11, -45, 0},  {3, 20, -40, 0},  {3, 33, 67, 6},   {3, 20, 60, 6},  {3, 20, 10, 3},
      {3, 10, 0, -1},   {3, 34, 0, -1},   {3, 20, 68, -1},  {3, 20, -46, -1}, {3, 20, 200, -1},
      {0, 20, 10, 0},   {0, 20, 100, 6},  {0, 20, -10, -1}, {6, 20, -90, 0},  {6, 20, 12, 6},
      {6, 20, 20, -1},  {10, 20, -40, 7}, {10, 20, 60, 13}, {13, 20, 10, 13}, {7, 20, 30, 8},
  };
  for (const Case& c : cases) {
    CMySwitch* s = addSwitch(c.openKind);
    openOn(s);
    EXPECT_EQ(press(kL + c.dx, kT + c.dy), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_FALSE(s->isPopupOpen());
    EXPECT_EQ(frame->getPopupView(), nullptr);
    // With no row picked, the value stays the kind that was open.
    const int32_t shown = c.picked >= 0 ? c.picked : c.openKind;
    EXPECT_EQ(s->getValue(), kindValue(shown)) << c.openKind << " at " << c.dx << ", " << c.dy;
    if (c.picked >= 0) {
      EXPECT_EQ(changes(), (Log{"beginEdit 6", changedTo(c.picked), "endEdit 6"}));
    } else {
      EXPECT_TRUE(changes().empty());
    }
    frame->removeView(s);
  }
}

// Row 0 ends and row 1 starts at T - 29, so one press there makes two complete edits, row 0 first.
// Row 1's kind is the one that stays.
TEST_F(SwitchTest, APressOnTheLineBetweenTwoRowsPicksBothAndTheLowerStays) {
  CMySwitch* s = addSwitch(3);
  openOn(s);
  press(kL + 20, kT - 29);
  EXPECT_EQ(changes(), (Log{"beginEdit 6", changedTo(0), "endEdit 6", "beginEdit 6", changedTo(1), "endEdit 6"}));
  EXPECT_EQ(s->getValue(), kindValue(1));
}

// The press that closes the column is used up by it, so the probe under the pointer only gets the
// next press.
TEST_F(SwitchTest, WhileTheColumnIsOpenAPressElsewhereOnlyClosesIt) {
  PressProbe* probe = new PressProbe(CRect(600, 10, 720, 100));
  frame->addView(probe);
  CMySwitch* s = addSwitch(4);
  openOn(s);
  press(650, 50);
  EXPECT_EQ(probe->presses, 0);
  EXPECT_FALSE(s->isPopupOpen());
  EXPECT_TRUE(changes().empty());
  press(650, 50);
  EXPECT_EQ(probe->presses, 1);
}

// A right press neither opens the column nor, while it is open, picks a row or closes it, and it
// is reported as not handled.
TEST_F(SwitchTest, ARightPressDoesNothingOpenOrClosed) {
  CMySwitch* s = addSwitch(2);
  press(kL + 20, kT + 10, kRButton);
  EXPECT_FALSE(s->isPopupOpen());
  openOn(s);
  EXPECT_EQ(press(kL + 20, kT - 10, kRButton), kMouseEventNotHandled);
  EXPECT_TRUE(s->isPopupOpen());
  EXPECT_EQ(s->getValue(), kindValue(2));
  EXPECT_TRUE(changes().empty());
}

// One notch moves one kind, and the value stops at the ends of its group. So 6 + 1 stays 6, 7 - 1
// stays 7, and 13 + 1 stays 13. The wheel reports true even when it cannot move, but then it makes
// no edit.
TEST_F(SwitchTest, TheWheelStepsOneKindANotchWithoutCrossingBetweenOnAndOff) {
  struct Case {
    int32_t from;
    float distance;
    int32_t to;
  };
  const Case cases[] = {{3, 1, 4}, {6, 1, 6}, {7, -1, 7}, {13, 1, 13}, {10, -1, 9},
                        {0, -1, 0}, {4, -1, 3}, {11, 1, 12}, {12, 1, 13}};
  for (const Case& c : cases) {
    CMySwitch* s = addSwitch(c.from);
    paint();
    editor.log.clear();
    EXPECT_TRUE(wheel(kL + 20, kT + 10, c.distance));
    EXPECT_EQ(s->getValue(), kindValue(c.to)) << c.from << " " << c.distance;
    if (c.to != c.from) {
      EXPECT_EQ(changes(), (Log{"beginEdit 6", changedTo(c.to), "endEdit 6"}));
    } else {
      EXPECT_TRUE(changes().empty()) << c.from;
    }
    frame->removeView(s);
  }
}

// While the column is open the wheel is refused (false) and the value stays.
TEST_F(SwitchTest, TheWheelDoesNothingWhileTheColumnIsOpen) {
  CMySwitch* s = addSwitch(3);
  openOn(s);
  EXPECT_FALSE(wheel(kL + 20, kT + 10, 1));
  EXPECT_EQ(s->getValue(), kindValue(3));
  EXPECT_TRUE(changes().empty());
}

// No strip is needed for this. Entering the switch logs selectBand 3 0 for this tag-9 switch, and
// leaving it logs selectBand -1 0.
TEST_F(SwitchTest, ThePointerOverTheSwitchShowsItsBand) {
  CMySwitch* s = new CMySwitch(CRect(282, 248, 327, 271), &editor, 9, 16, 16, nullptr, CPoint(11, 3));
  frame->addView(s);
  move(300, 260);
  move(300, 200);
  EXPECT_EQ(editor.log, (Log{"selectBand 3 0", "selectBand -1 0"}));
}

// The window is 22 x 16 and shows frame k of the strip at a 16-pixel pitch. Every other pixel of
// the switch rect is background, and one paint leaves the switch clean.
TEST_F(SwitchTest, ClosedItShowsTheKindsFrameInItsWindowAndNothingElse) {
  const CRect window(kL + 11, kT + 3, kL + 33, kT + 19);
  for (int32_t k = 0; k < 14; ++k) {
    CMySwitch* s = addSwitch(k);
    const PixelImage& image = paint();
    EXPECT_TRUE(showsStripFrame(image, window, strip, k, 16)) << k;
    // Window pixels are already checked by showsStripFrame, so here they are taken as they are and
    // only the rest must equal the background.
    EXPECT_TRUE(regionMatches(image, kSwitchRect, [&](int32_t x, int32_t y) {
      if (window.pointInside(x, y)) return image.at(x, y);
      return backgroundPixel(x, y);
    })) << k;
    EXPECT_FALSE(s->isDirty());
    frame->removeView(s);
  }
}

// The column is drawn over a view added after the switch. Its dark ground spans x L + 10 .. L + 34
// and y top + 1 .. top + 116. Picture j (20 x 14) sits at L + 12, top + 4 + 16j and is read from
// the strip at x 1, y group + 1 + 16j. Worked: k = 10 gives place 3, top T - 48 and group 112, so
// row 0 reads strip row 113.
TEST_F(SwitchTest, OpenItShowsTheGroupsSevenKindsOnADarkColumnAboveEverything) {
  for (int32_t k : {3, 10, 0, 13}) {
    CMySwitch* s = addSwitch(k);
    // A view that lies above the switch in the frame's order, where the
    // column will be.
    PressProbe* below = new PressProbe(CRect(kL, kT + 30, kL + 45, kT + 90));
    CBitmap* white = new CBitmap(PixelImage(45, 60, 0xFFFFFFFFu));
    below->setBackground(white);
    white->forget();
    frame->addView(below);
    openOn(s);
    const int32_t place = k < 7 ? k : k - 7;
    // 112 = 7 * 16, the strip offset of the off kinds' pictures.
    const int32_t group = k < 7 ? 0 : 112;
    const CCoord top = kT - 16 * place;
    const CRect column(kL + 10, top + 1, kL + 35, top + 116);
    const uint32_t ground = 0xFF222121u;  // 34, 33, 33
    const PixelImage& image = paint();
    EXPECT_TRUE(regionMatches(image, column, [&](int32_t x, int32_t y) {
      for (int32_t j = 0; j < 7; ++j) {
        const CRect picture(kL + 12, top + 4 + 16 * j, kL + 32, top + 18 + 16 * j);
        if (picture.pointInside(x, y)) {
          // Strip pixels are blended over the dark ground at full strength, so any transparency in
          // the strip shows the ground rather than what lies below.
          return blendSourceOver(ground, strip.at(1 + x - static_cast<int32_t>(picture.left),
                                                  group + 1 + 16 * j + y - static_cast<int32_t>(picture.top)),
                                 255);
        }
      }
      return ground;
    })) << k;
    // Just beside the column: what lies below.
    EXPECT_EQ(image.at(static_cast<int32_t>(kL + 9), static_cast<int32_t>(kT + 40)), 0xFFFFFFFFu);
    EXPECT_EQ(image.at(static_cast<int32_t>(kL + 35), static_cast<int32_t>(kT + 40)), 0xFFFFFFFFu);
    // A press far from the switch closes the column before the views are removed.
    press(700, 500);
    frame->removeView(below);
    frame->removeView(s);
  }
}

// Without a strip nothing is drawn, and the switch stays dirty after painting.
TEST_F(SwitchTest, WithoutAStripItDrawsNothingAndStaysDirty) {
  CMySwitch* s = addSwitch(3, false);
  EXPECT_TRUE(regionMatches(paint(), kSwitchRect, backgroundPixel));
  EXPECT_TRUE(s->isDirty());
}

// Removing the switch while its column is open clears the frame's pop-up view. A later press
// elsewhere then goes through normally and is simply not handled.
TEST_F(SwitchTest, TakenOutOfTheFrameWithTheColumnOpenItTakesTheColumnDown) {
  CMySwitch* s = addSwitch(3);
  openOn(s);
  frame->removeView(s);
  EXPECT_EQ(frame->getPopupView(), nullptr);
  // The frame goes on working.
  EXPECT_EQ(press(100, 100), kMouseEventNotHandled);
}

// The copy keeps the value, kind 5's centre.
TEST_F(SwitchTest, NamesItsClassAndCopiesItself) {
  CMySwitch* s = addSwitch(5);
  EXPECT_TRUE(s->isTypeOf("CMySwitch"));
  EXPECT_TRUE(s->isTypeOf("CControl"));
  CBaseObject* copy = s->newCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(static_cast<CMySwitch*>(copy)->getValue(), kindValue(5));
  copy->forget();
}

// Out-of-range values show the nearest kind: 1.7 shows 13, and both -1 and NaN show 0. The lamp
// works from the kind shown, so 13 becomes 6 and 0 becomes 7.
TEST_F(SwitchTest, AValueOutsideTheRangeShowsTheNearestKind) {
  const CRect window(kL + 11, kT + 3, kL + 33, kT + 19);
  const std::pair<float, int32_t> cases[] = {{1.7f, 13}, {-1.0f, 0}, {std::nanf(""), 0}};
  for (const auto& c : cases) {
    CMySwitch* s = addSwitch(0);
    s->setValue(c.first);
    EXPECT_TRUE(showsStripFrame(paint(), window, strip, c.second, 16)) << c.first;
    // The lamp switches the kind shown.
    press(kL + 5, kT + 10);
    EXPECT_EQ(s->getValue(), kindValue(c.second < 7 ? c.second + 7 : c.second - 7));
    frame->removeView(s);
  }
}
