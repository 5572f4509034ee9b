// The editor's frame on an offscreen window: the pop-up view that takes
// every mouse event and is drawn above everything, and the keyboard focus it
// takes on presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/frame/MyFrame.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/os/KeyboardFocus.h"

namespace {

// Log shared by every LogView in a test; the fixture clears it in SetUp.
std::vector<std::string> events;

// Logs the events it gets and paints itself in one colour.
class LogView : public CView {
 public:
  // Each view logs under its own name and paints its own colour, so the log and the pixels show
  // which view got an event.
  LogView(const char* name, const CRect& size, const CColor& colour) : CView(size), name(name), colour(colour) {}
  CMouseEventResult onMouseDown(CPoint& p, const CButtonState& b) override { return log("down", p, b); }
  CMouseEventResult onMouseUp(CPoint& p, const CButtonState& b) override { return log("up", p, b); }
  CMouseEventResult onMouseMoved(CPoint& p, const CButtonState& b) override { return log("moved", p, b); }
  // The delta is truncated to an int, and the point and button state are logged as given.
  bool onWheel(const CPoint& p, const float& d, const CButtonState& b) override {
    events.push_back(name + " wheel " + std::to_string(static_cast<int>(d)) + " " + point(p) + " " +
                     std::to_string(static_cast<int32_t>(b)));
    return true;
  }
  // The whole view is filled with its colour, and every draw is counted. The dirty flag is cleared
  // afterwards so a later idle does not find the view dirty again.
  void draw(CDrawContext* context) override {
    context->setFillColor(colour);
    context->drawRect(size, kDrawFilled);
    ++draws;
    setDirty(false);
  }

  std::string name;
  CColor colour;
  int draws = 0;

 private:
  static std::string point(const CPoint& p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  CMouseEventResult log(const char* what, const CPoint& p, const CButtonState& b) {
    events.push_back(name + " " + what + " " + point(p) + " " + std::to_string(static_cast<int32_t>(b)));
    return kMouseEventHandled;
  }
};

// A frame that stands for one with a system window, for the focus tests.
class WindowedFrame : public MyFrame {
 public:
  // Same frame size as the fixture's frame. The flag chooses whether presses take the keyboard
  // focus from the start.
  explicit WindowedFrame(bool keyboardFocus) : MyFrame(CRect(0, 0, 750, 509), nullptr, nullptr, keyboardFocus) {}
  static char window;

 protected:
  // The address of a static char gives a non-null window that the focus log can be compared with.
  void* focusWindow() const override { return &window; }
};
char WindowedFrame::window = 0;

std::vector<void*> focusCalls;
// Installed as the keyboard focus hook, so each focus request is recorded instead of acting on a
// real window.
void recordFocus(void* window) { focusCalls.push_back(window); }

const CColor kRed(200, 0, 0, 255);
const CColor kBlue(0, 0, 200, 255);
const CColor kGreen(0, 150, 0, 255);

// The frame has a pop-up candidate, a view far from it, and a view added later that covers the
// pop-up's lower right quarter.
class MyFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    focusCalls.clear();
    // The hook is installed before the frame is built, so any focus request during the test is
    // recorded.
    setKeyboardFocusHook(recordFocus);
    frame = new MyFrame(CRect(0, 0, 750, 509), nullptr, nullptr);
    popup = new LogView("popup", CRect(100, 100, 200, 200), kRed);
    below = new LogView("below", CRect(400, 300, 500, 400), kBlue);
    frame->addView(popup);
    frame->addView(below);
    // Over the pop-up's lower right quarter, added after it.
    above = new LogView("above", CRect(150, 150, 250, 250), kGreen);
    frame->addView(above);
    // Flushes the invalidation caused by adding the views, so tests start with an empty invalid
    // area.
    pump();
  }
  void TearDown() override {
    frame->close();
    setKeyboardFocusHook(nullptr);
  }

  void pump() { frame->getPlatformFrame()->pumpEvents(); }
  CRect invalidArea() const { return frame->getPlatformFrame()->getInvalidArea(); }
  uint32_t pixel(int x, int y) const { return frame->getImage().at(x, y); }
  // Packs the colour as opaque 0xAARRGGBB with the alpha always 0xFF; for example, kGreen becomes
  // 0xFF009600.
  static uint32_t argb(const CColor& c) {
    return 0xFF000000u | (static_cast<uint32_t>(c.red) << 16) | (static_cast<uint32_t>(c.green) << 8) | c.blue;
  }

  MyFrame* frame = nullptr;
  LogView* popup = nullptr;
  LogView* below = nullptr;
  LogView* above = nullptr;
};

// The pointer is over the below view, yet the pop-up gets every event. The point reaches it
// unchanged, in frame coordinates.
TEST_F(MyFrameTest, WithAPopupEveryMouseEventGoesToItWhereverThePointerIs) {
  frame->setPopupView(popup);
  CPoint far(450, 350);
  EXPECT_EQ(frame->platformOnMouseDown(far, CButtonState(kLButton)), kMouseEventHandled);
  frame->platformOnMouseMoved(far, CButtonState(kLButton | kShift));
  frame->platformOnMouseUp(far, CButtonState(kLButton));
  EXPECT_TRUE(frame->platformOnMouseWheel(far, 2.0f, CButtonState(kControl)));
  const std::vector<std::string> expected = {
      "popup down 450,350 " + std::to_string(kLButton),
      "popup moved 450,350 " + std::to_string(kLButton | kShift),
      "popup up 450,350 " + std::to_string(kLButton),
      "popup wheel 2 450,350 " + std::to_string(kControl),
  };
  EXPECT_EQ(events, expected);
}

// Setting and then clearing the pop-up returns mouse routing to the view under the pointer.
TEST_F(MyFrameTest, WithoutAPopupTheViewUnderThePointerGetsThePress) {
  CPoint far(450, 350);
  frame->platformOnMouseDown(far, CButtonState(kLButton));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "below down 450,350 " + std::to_string(kLButton));
  frame->setPopupView(popup);
  frame->clearPopupView();
  events.clear();
  frame->platformOnMouseUp(far, CButtonState(kLButton));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "below up 450,350 " + std::to_string(kLButton));
}

// The point 175,175 lies in both the pop-up and the later view, so the later view wins until the
// pop-up is set. The point 225,225 is covered only by the later view, and 120,120 only by the
// pop-up.
TEST_F(MyFrameTest, ThePopupIsDrawnAboveTheViewsAddedAfterIt) {
  frame->platformDrawRect(CRect(0, 0, 750, 509));
  EXPECT_EQ(pixel(175, 175), argb(kGreen));
  frame->setPopupView(popup);
  frame->platformDrawRect(CRect(0, 0, 750, 509));
  EXPECT_EQ(pixel(175, 175), argb(kRed));
  EXPECT_EQ(pixel(225, 225), argb(kGreen));
  EXPECT_EQ(pixel(120, 120), argb(kRed));
}

struct RedrawCase {
  const char* name;
  CRect area;
  bool drawsPopup;
};

class PopupRedraw : public MyFrameTest, public ::testing::WithParamInterface<RedrawCase> {};

// A region that only shares an edge with the pop-up still draws it on top. A one-pixel gap does
// not.
TEST_P(PopupRedraw, ARedrawDrawsThePopupOnlyWhereItTouchesTheArea) {
  frame->setPopupView(popup);
  const int before = popup->draws;
  frame->platformDrawRect(GetParam().area);
  // Drawn once as a view when the area reaches into it, and once more on top
  // as the pop-up whenever the area touches it.
  int expected = before;
  // Whether the area overlaps the view decides the first, ordinary draw. The pop-up pass on top is
  // counted separately by the case flag.
  if (GetParam().area.rectOverlap(popup->getViewSize())) ++expected;
  if (GetParam().drawsPopup) ++expected;
  EXPECT_EQ(popup->draws, expected);
}

INSTANTIATE_TEST_SUITE_P(Areas, PopupRedraw,
                         ::testing::Values(RedrawCase{"FarAway", CRect(400, 300, 500, 400), false},
                                           RedrawCase{"Overlapping", CRect(150, 50, 300, 120), true},
                                           RedrawCase{"EdgesMeetOnTheLeft", CRect(50, 120, 100, 150), true},
                                           RedrawCase{"EdgesMeetBelow", CRect(120, 200, 180, 260), true},
                                           RedrawCase{"OnePixelApart", CRect(50, 120, 99, 150), false}),
                         [](const ::testing::TestParamInfo<RedrawCase>& info) { return std::string(info.param.name); });

// Setting a pop-up invalidates nothing. Clearing it invalidates the whole 750 by 509 window so the
// pop-up's pixels are removed.
TEST_F(MyFrameTest, ClearingThePopupRedrawsTheWholeWindowSettingItNothing) {
  ASSERT_TRUE(invalidArea().isEmpty());
  frame->setPopupView(popup);
  EXPECT_TRUE(invalidArea().isEmpty());
  EXPECT_EQ(frame->getPopupView(), popup);
  frame->clearPopupView();
  EXPECT_EQ(invalidArea(), CRect(0, 0, 750, 509));
  EXPECT_EQ(frame->getPopupView(), nullptr);
}

// Without a pop-up, idle invalidates only dirty views. With a pop-up, each idle invalidates the
// whole window, even right after a pump.
TEST_F(MyFrameTest, WhileAPopupIsUpEveryIdleRedrawsTheWholeWindow) {
  frame->idle();
  EXPECT_TRUE(invalidArea().isEmpty());
  below->setDirty(true);
  frame->idle();
  EXPECT_EQ(invalidArea(), below->getViewSize());
  pump();
  frame->setPopupView(popup);
  frame->idle();
  EXPECT_EQ(invalidArea(), CRect(0, 0, 750, 509));
  pump();
  frame->idle();
  EXPECT_EQ(invalidArea(), CRect(0, 0, 750, 509));
}

// The plain frame has no window to focus, so even with focus on, a press makes no request.
TEST_F(MyFrameTest, AFrameWithoutAWindowFocusesNothing) {
  frame->setKeyboardFocus(true);
  CPoint p(10, 10);
  frame->platformOnMouseDown(p, CButtonState(kLButton));
  EXPECT_TRUE(focusCalls.empty());
}

// Only presses take the focus, so one left press, a release and one right press give two requests.
TEST(MyFrameFocus, AFrameMadeToTakeTheFocusTakesItOnEveryPressUntilSwitchedOff) {
  focusCalls.clear();
  setKeyboardFocusHook(recordFocus);
  MyFrame* frame = new WindowedFrame(true);
  EXPECT_TRUE(frame->getKeyboardFocus());
  CPoint p(10, 10);
  frame->platformOnMouseDown(p, CButtonState(kLButton));
  frame->platformOnMouseUp(p, CButtonState(0));
  frame->platformOnMouseDown(p, CButtonState(kRButton));
  EXPECT_EQ(focusCalls, (std::vector<void*>{&WindowedFrame::window, &WindowedFrame::window}));

  focusCalls.clear();
  frame->setKeyboardFocus(false);
  EXPECT_FALSE(frame->getKeyboardFocus());
  frame->platformOnMouseDown(p, CButtonState(kLButton));
  EXPECT_TRUE(focusCalls.empty());

  // Switching it on takes the focus at once.
  frame->setKeyboardFocus(true);
  EXPECT_EQ(focusCalls, (std::vector<void*>{&WindowedFrame::window}));
  frame->close();
  setKeyboardFocusHook(nullptr);
}

// The two recorded requests are the one made when focus is switched on and the one from the press
// that follows.
TEST(MyFrameFocus, AFrameMadeWithoutItLeavesTheFocusOnPressesUntilSwitchedOn) {
  focusCalls.clear();
  setKeyboardFocusHook(recordFocus);
  MyFrame* frame = new WindowedFrame(false);
  EXPECT_FALSE(frame->getKeyboardFocus());
  CPoint p(10, 10);
  frame->platformOnMouseDown(p, CButtonState(kLButton));
  frame->platformOnMouseUp(p, CButtonState(0));
  EXPECT_TRUE(focusCalls.empty());
  frame->setKeyboardFocus(true);
  frame->platformOnMouseDown(p, CButtonState(kLButton));
  EXPECT_EQ(focusCalls, (std::vector<void*>{&WindowedFrame::window, &WindowedFrame::window}));
  frame->close();
  setKeyboardFocusHook(nullptr);
}

}  // namespace
