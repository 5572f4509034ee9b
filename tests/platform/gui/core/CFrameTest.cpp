// The frame on an offscreen window, driven by synthetic window events:
// capture, entered and exited, double clicks, wheel, focus, modal views,
// idle and drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CControl.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/OffscreenPlatformFrame.h"
#include "platform/gui/controls/CKickButton.h"
#include "platform/gui/controls/COnOffButton.h"
#include "platform/gui/controls/CRockerSwitch.h"
#include "platform/gui/core/PngWriter.h"
#include "tests/platform/gui/TestBitmaps.h"

namespace {

std::vector<std::string> events;

// A frame whose clock the test sets.
class TestFrame : public CFrame {
 public:
  explicit TestFrame(EditorInterface* editor = nullptr) : CFrame(CRect(0, 0, 100, 60), nullptr, editor) {}
  uint32_t getTicks() const override { return now; }
  uint32_t now = 1000;
};

// Logs every event it gets as "<name> <event> <x>,<y> <buttons>".
class LogView : public CView {
 public:
  LogView(const char* name, const CRect& size, CMouseEventResult pressResult = kMouseEventHandled)
      : CView(size), name(name), pressResult(pressResult) {}
  CMouseEventResult onMouseDown(CPoint& p, const CButtonState& b) override {
    log("down", p, b);
    return pressResult;
  }
  CMouseEventResult onMouseUp(CPoint& p, const CButtonState& b) override {
    log("up", p, b);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseMoved(CPoint& p, const CButtonState& b) override {
    log("moved", p, b);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseEntered(CPoint& p, const CButtonState& b) override {
    log("entered", p, b);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseExited(CPoint& p, const CButtonState& b) override {
    log("exited", p, b);
    return kMouseEventHandled;
  }
  bool onWheel(const CPoint& p, const float& d, const CButtonState& b) override {
    log("wheel" + std::to_string(static_cast<int>(d)), p, b);
    return takesWheel;
  }
  int32_t onKeyDown(KeyEvent& key) override {
    events.push_back(name + " key " + std::to_string(key.character));
    return 1;
  }
  void takeFocus() override { events.push_back(name + " takeFocus"); }
  void looseFocus() override { events.push_back(name + " looseFocus"); }
  void draw(CDrawContext* context) override {
    // Paints more than its rectangle: the frame's clip keeps it inside.
    context->setFillColor(colour);
    CRect big = size;
    big.inset(-5, -5);
    context->drawRect(big, kDrawFilled);
    ++draws;
    setDirty(false);
  }

  std::string name;
  CMouseEventResult pressResult;
  bool takesWheel = true;
  CColor colour{255, 0, 0};
  int draws = 0;

 private:
  void log(const std::string& what, const CPoint& p, const CButtonState& b) {
    events.push_back(name + " " + what + " " + std::to_string(static_cast<int>(p.x)) + "," +
                     std::to_string(static_cast<int>(p.y)) + " " + std::to_string(static_cast<int32_t>(b)));
  }
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    frame = new TestFrame();
    a = new LogView("a", CRect(10, 10, 40, 30));
    b = new LogView("b", CRect(50, 10, 90, 30));
    frame->addView(a);
    frame->addView(b);
  }
  void TearDown() override { frame->forget(); }

  CMouseEventResult down(CCoord x, CCoord y, int32_t buttons = kLButton) {
    CPoint p(x, y);
    return frame->platformOnMouseDown(p, CButtonState(buttons));
  }
  CMouseEventResult up(CCoord x, CCoord y, int32_t buttons = kLButton) {
    CPoint p(x, y);
    return frame->platformOnMouseUp(p, CButtonState(buttons));
  }
  CMouseEventResult move(CCoord x, CCoord y, int32_t buttons = 0) {
    CPoint p(x, y);
    return frame->platformOnMouseMoved(p, CButtonState(buttons));
  }
  std::vector<std::string> take() {
    std::vector<std::string> e = events;
    events.clear();
    return e;
  }

  TestFrame* frame = nullptr;
  LogView* a = nullptr;
  LogView* b = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(FrameTest, ViewsInAddOrder) {
  EXPECT_EQ(frame->getNbViews(), 2);
  EXPECT_EQ(frame->getView(0), a);
  EXPECT_EQ(frame->getView(1), b);
  EXPECT_EQ(frame->getView(2), nullptr);
  EXPECT_EQ(a->getFrame(), frame);
  EXPECT_FALSE(frame->addView(a));
  // A view added over a lies above it.
  LogView* c = new LogView("c", CRect(20, 20, 60, 40));
  frame->addView(c);
  EXPECT_EQ(frame->getViewAt(CPoint(25, 25)), c);
  EXPECT_EQ(frame->getViewAt(CPoint(15, 15)), a);
  EXPECT_EQ(frame->getViewAt(CPoint(40, 15)), nullptr);  // right edges are outside
  c->setMouseEnabled(false);
  EXPECT_EQ(frame->getViewAt(CPoint(25, 25)), a);
  EXPECT_TRUE(frame->removeView(c));
  EXPECT_FALSE(frame->isChild(c));
}

TEST_F(FrameTest, PressedViewCapturesMovesAndRelease) {
  move(20, 20);
  EXPECT_EQ(take(), (Log{"a entered 20,20 0", "a moved 20,20 0"}));
  EXPECT_EQ(down(20, 20), kMouseEventHandled);
  EXPECT_EQ(take(), (Log{"a down 20,20 2"}));
  // Dragging over b: a keeps the moves; the pointer's entering b is told.
  move(60, 20, kLButton);
  EXPECT_EQ(take(), (Log{"a exited 60,20 2", "b entered 60,20 2", "a moved 60,20 2"}));
  up(60, 20);
  EXPECT_EQ(take(), (Log{"a up 60,20 2"}));
  move(61, 20);
  EXPECT_EQ(take(), (Log{"b moved 61,20 0"}));
  EXPECT_EQ(frame->getCurrentMouseButtons(), CButtonState(0));
}

TEST_F(FrameTest, ASecondButtonDuringADragGoesToTheDraggedViewWhereverThePointerIs) {
  down(20, 20);
  move(60, 20, kLButton);
  take();
  // Over b, the right button: a, which holds the mouse, gets the press; b
  // starts nothing.
  EXPECT_EQ(down(60, 20, kRButton), kMouseEventHandled);
  EXPECT_EQ(take(), (Log{"a down 60,20 8"}));
  // The first release ends a's hold; the second goes to nobody.
  up(60, 20, kRButton);
  EXPECT_EQ(take(), (Log{"a up 60,20 8"}));
  up(60, 20);
  EXPECT_EQ(take(), Log{});
  frame->now += 1000;
  EXPECT_EQ(down(60, 20), kMouseEventHandled);
  EXPECT_EQ(take(), (Log{"b down 60,20 2"}));
  up(60, 20);
}

TEST_F(FrameTest, APressOfTheButtonAlreadyHeldEndsTheOldHoldWhoseReleaseWasLost) {
  down(20, 20);
  take();
  // The window lost the mouse and the release never came: the same button
  // pressed again over b first ends a's gesture, then starts b's.
  frame->now += 1000;
  EXPECT_EQ(down(60, 20), kMouseEventHandled);
  EXPECT_EQ(take(), (Log{"a up 60,20 2", "b down 60,20 2"}));
  up(60, 20);
  EXPECT_EQ(take(), (Log{"b up 60,20 2", "b entered 60,20 2"}));
}

TEST_F(FrameTest, PressWithoutMovesOrReleaseAndPressesNotHandled) {
  a->pressResult = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  down(20, 20);
  move(22, 20, kLButton);
  up(22, 20);
  // The pointer enters with its first move (a press alone enters nothing);
  // a took no capture, so the move carries no button.
  EXPECT_EQ(take(), (Log{"a down 20,20 2", "a entered 22,20 2", "a moved 22,20 0"}));
  // A press the top view does not handle goes on to the view below.
  a->pressResult = kMouseEventHandled;
  frame->now += 1000;
  LogView* over = new LogView("over", CRect(0, 0, 100, 60), kMouseEventNotHandled);
  frame->addView(over);
  events.clear();
  EXPECT_EQ(down(25, 25), kMouseEventHandled);
  EXPECT_EQ(take(), (Log{"over down 25,25 2", "a down 25,25 2"}));
  up(25, 25);
  EXPECT_EQ(take(), (Log{"a up 25,25 2", "a exited 25,25 2", "over entered 25,25 2"}));
  EXPECT_EQ(down(95, 50), kMouseEventNotHandled);
}

TEST_F(FrameTest, MovesWithoutACaptureCarryTheModifiersButNoButton) {
  // A drag that no view captured crosses b: b must not see a held button
  // (which would make a knob or a strip drag with stale state), only the
  // modifiers. The view that took a capture still sees the buttons.
  struct Case {
    const char* what;
    CCoord pressX;
    CMouseEventResult aAnswers;
    int32_t held;
  };
  const Case cases[] = {
      {"a press on no view", 5, kMouseEventHandled, kLButton | kShift},
      {"a press a took alone", 20, kMouseDownEventHandledButDontNeedMovedOrUpEvents, kLButton | kControl},
      {"a press a did not handle", 20, kMouseEventNotHandled, kRButton | kAlt},
      {"a right press on no view", 5, kMouseEventHandled, kRButton | kMButton | kShift | kControl},
  };
  for (const Case& c : cases) {
    a->pressResult = c.aAnswers;
    frame->now += 1000;
    move(c.pressX, 20);
    down(c.pressX, 20, c.held & (kLButton | kMButton | kRButton));
    events.clear();
    move(60, 20, c.held);
    move(70, 25, c.held);
    const std::string modifiers = std::to_string(c.held & (kShift | kControl | kAlt));
    const std::vector<std::string> log = take();
    ASSERT_GE(log.size(), 2u) << c.what;
    EXPECT_EQ(log[log.size() - 2], "b moved 60,20 " + modifiers) << c.what;
    EXPECT_EQ(log.back(), "b moved 70,25 " + modifiers) << c.what;
    up(70, 25, c.held & (kLButton | kMButton | kRButton));
    move(5, 5);
  }
  // With a capture the buttons go to the captor, wherever the pointer is.
  a->pressResult = kMouseEventHandled;
  frame->now += 1000;
  move(20, 20);
  down(20, 20, kLButton);
  events.clear();
  move(60, 20, kLButton | kShift);
  EXPECT_EQ(take().back(), "a moved 60,20 " + std::to_string(kLButton | kShift));
  up(60, 20);
}

TEST_F(FrameTest, CurrentButtonsAreAskedOfTheWindowNotTakenFromTheLastEvent) {
  auto* window = dynamic_cast<OffscreenPlatformFrame*>(frame->getPlatformFrame());
  ASSERT_NE(window, nullptr);
  // A window that cannot tell: the last event's state.
  move(20, 20, kShift);
  EXPECT_EQ(frame->getCurrentMouseButtons(), CButtonState(kShift));
  // A modifier pressed (or released) over the window without a move sends
  // the frame no event; the window's answer counts at once.
  for (int32_t held : {int32_t{kControl}, int32_t{kAlt}, int32_t{kShift}, kControl | kAlt, 0, kLButton | kControl}) {
    window->setButtonState(CButtonState(held));
    EXPECT_EQ(frame->getCurrentMouseButtons(), CButtonState(held)) << held;
  }
  window->clearButtonState();
  EXPECT_EQ(frame->getCurrentMouseButtons(), CButtonState(kShift));
  // A frame without a window answers its last event's state.
  int fakeParent = 0;
  CFrame* windowless = new CFrame(CRect(0, 0, 100, 60), &fakeParent);
  ASSERT_EQ(windowless->getPlatformFrame(), nullptr);
  CPoint p(10, 10);
  windowless->platformOnMouseMoved(p, CButtonState(kAlt));
  EXPECT_EQ(windowless->getCurrentMouseButtons(), CButtonState(kAlt));
  windowless->forget();
}

TEST_F(FrameTest, LeavingTheWindowExitsTheView) {
  move(20, 20);
  move(45, 20);
  move(55, 20);
  CPoint outside(120, 20);
  frame->platformOnMouseExited(outside, CButtonState(0));
  EXPECT_EQ(take(), (Log{"a entered 20,20 0", "a moved 20,20 0", "a exited 45,20 0", "b entered 55,20 0",
                         "b moved 55,20 0", "b exited 120,20 0"}));
}

TEST_F(FrameTest, DoubleClicksAreSynthesised) {
  struct Step {
    uint32_t after;  // ms since the previous press
    CCoord x;
    int32_t button;
    bool doubleClick;
  };
  const Step steps[] = {
      {1000, 20, kLButton, false},
      {100, 22, kLButton, true},   // second press: a double click
      {100, 22, kLButton, false},  // a third press starts over
      {500, 22, kLButton, true},   // exactly the double-click time
      {100, 22, kLButton, false},
      {501, 22, kLButton, false},  // too late
      {100, 27, kLButton, false},  // too far (5 pixels)
      {100, 27, kRButton, false},  // another button
      {100, 24, kRButton, true},
  };
  for (const Step& s : steps) {
    frame->now += s.after;
    events.clear();
    down(s.x, 20, s.button | kShift);
    up(s.x, 20, s.button | kShift);
    const int32_t expected = s.button | kShift | (s.doubleClick ? kDoubleClick : 0);
    const std::string press = "a down " + std::to_string(static_cast<int>(s.x)) + ",20 " + std::to_string(expected);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[events[0].find("entered") != std::string::npos ? 1 : 0], press) << s.after << " " << s.x;
  }
}

TEST_F(FrameTest, WheelGoesToTheViewsUnderThePointer) {
  LogView* over = new LogView("over", CRect(0, 0, 100, 60));
  over->takesWheel = false;
  frame->addView(over);
  events.clear();
  EXPECT_TRUE(frame->platformOnMouseWheel(CPoint(20, 20), 2.0f, CButtonState(kShift)));
  EXPECT_EQ(take(), (Log{"over wheel2 20,20 16", "a wheel2 20,20 16"}));
  EXPECT_FALSE(frame->platformOnMouseWheel(CPoint(45, 50), -1.0f, CButtonState(0)));
  EXPECT_EQ(take(), (Log{"over wheel-1 45,50 0"}));
  // The horizontal axis reaches no single-axis handler.
  EXPECT_FALSE(frame->onWheel(CPoint(20, 20), kMouseWheelAxisX, 1.0f, CButtonState(0)));
}

TEST_F(FrameTest, KeysGoToTheFocusView) {
  KeyEvent key{'x', 0, 0};
  EXPECT_FALSE(frame->platformOnKeyDown(key));
  EXPECT_TRUE(frame->setFocusView(a));
  EXPECT_TRUE(frame->platformOnKeyDown(key));
  EXPECT_TRUE(frame->setFocusView(b));
  EXPECT_EQ(take(), (Log{"a takeFocus", "a key 120", "a looseFocus", "b takeFocus"}));
  // A press outside the focus view takes the focus away.
  down(20, 20);
  EXPECT_EQ(frame->getFocusView(), nullptr);
  EXPECT_EQ(take(), (Log{"b looseFocus", "a down 20,20 2"}));
  // A view that wants the focus gets it with a press.
  up(20, 20);
  a->setWantsFocus(true);
  frame->now += 1000;
  events.clear();
  down(20, 20);
  EXPECT_EQ(frame->getFocusView(), a);
  EXPECT_EQ(take(), (Log{"a takeFocus", "a down 20,20 2"}));
  // Removing the focus view ends its focus.
  frame->removeView(a);
  EXPECT_EQ(frame->getFocusView(), nullptr);
  LogView stranger("stranger", CRect());
  stranger.remember();
  EXPECT_FALSE(frame->setFocusView(&stranger));
}

TEST_F(FrameTest, ModalViewTakesEveryMouseEvent) {
  LogView popup("popup", CRect(0, 0, 30, 30));
  popup.remember();  // owned by the test, not the frame
  frame->setModalView(&popup);
  down(60, 20);
  move(61, 20, kLButton);
  up(61, 20);
  EXPECT_TRUE(frame->platformOnMouseWheel(CPoint(60, 20), 1.0f, CButtonState(0)));
  EXPECT_EQ(take(), (Log{"popup down 60,20 2", "popup moved 61,20 2", "popup up 61,20 2", "popup wheel1 60,20 0"}));
  frame->setModalView(nullptr);
  frame->now += 1000;
  down(60, 20);
  EXPECT_EQ(take(), (Log{"b down 60,20 2"}));
}

TEST_F(FrameTest, IdleInvalidatesDirtyViewsAndPumpingDrawsThem) {
  PlatformFrame* window = frame->getPlatformFrame();
  ASSERT_NE(window, nullptr);
  window->pumpEvents();
  EXPECT_TRUE(window->getInvalidArea().isEmpty());
  const int before = a->draws;
  a->setDirty(true);
  frame->idle();
  EXPECT_EQ(window->getInvalidArea(), CRect(10, 10, 40, 30));
  window->pumpEvents();
  EXPECT_EQ(a->draws, before + 1);
  EXPECT_FALSE(a->isDirty());
  EXPECT_TRUE(window->getInvalidArea().isEmpty());
  // A dirty frame is repainted whole.
  frame->setDirty(true);
  frame->idle();
  EXPECT_EQ(window->getInvalidArea(), CRect(0, 0, 100, 60));
}

TEST_F(FrameTest, DrawsBackgroundAndViewsClippedToTheirRectangles) {
  CBitmap* ground = new CBitmap(makeTestPattern(100, 60));
  frame->setBackground(ground);
  ground->forget();
  b->colour = CColor(0, 0, 255);
  const PixelImage& image = frame->platformDrawRect(CRect(0, 0, 100, 60));
  EXPECT_EQ(image.at(5, 5), testPatternPixel(5, 5));
  EXPECT_EQ(image.at(10, 10), 0xFFFF0000u);
  EXPECT_EQ(image.at(39, 29), 0xFFFF0000u);
  EXPECT_EQ(image.at(40, 29), testPatternPixel(40, 29));  // a's paint beyond its rectangle is clipped
  EXPECT_EQ(image.at(9, 10), testPatternPixel(9, 10));
  EXPECT_EQ(image.at(50, 10), 0xFF0000FFu);
  // An update of part of the frame draws only there and only the views it touches.
  const int drawsB = b->draws;
  a->colour = CColor(0, 255, 0);
  frame->platformDrawRect(CRect(0, 0, 20, 20));
  EXPECT_EQ(image.at(19, 19), 0xFF00FF00u);
  EXPECT_EQ(image.at(20, 20), 0xFFFF0000u);
  EXPECT_EQ(b->draws, drawsB);
}

namespace {

// Sets clips of its own while it draws, as views that print labels beside
// their area do: first one wider than its rectangle, then the whole window,
// then one it takes back with resetClipRect, filling all of it each time.
class OwnClipView : public CView {
 public:
  explicit OwnClipView(const CRect& size) : CView(size) {}
  void draw(CDrawContext* context) override {
    context->setFillColor(colour);
    CRect wide = size;
    wide.inset(-8, -8);
    context->setClipRect(wide);
    context->drawRect(wide, kDrawFilled);
    context->setClipRect(CRect(0, 0, 100, 60));
    context->drawRect(CRect(0, 0, 100, 60), kDrawFilled);
    context->resetClipRect();
    context->drawRect(CRect(0, 0, 100, 60), kDrawFilled);
    setDirty(false);
  }
  CColor colour{0, 200, 0};
};

}  // namespace

TEST(CFrame, AViewSettingItsOwnClipNeverPaintsOutsideTheRegionBeingRedrawn) {
  struct Case {
    const char* name;
    CRect update;
  };
  // The view covers (30, 20)-(60, 40); each update covers part of it.
  const Case cases[] = {
      {"the view's left half", CRect(20, 10, 45, 50)},
      {"a strip through the view", CRect(0, 25, 100, 30)},
      {"a corner inside the view", CRect(50, 35, 60, 40)},
      {"an area beside the view", CRect(70, 0, 100, 60)},
  };
  for (const Case& c : cases) {
    TestFrame* frame = new TestFrame();
    CBitmap* ground = new CBitmap(makeTestPattern(100, 60));
    frame->setBackground(ground);
    ground->forget();
    OwnClipView* view = new OwnClipView(CRect(30, 20, 60, 40));
    frame->addView(view);
    frame->platformDrawRect(CRect(0, 0, 100, 60));
    const PixelImage before = frame->getImage();
    view->colour = CColor(0, 0, 250);
    const PixelImage& after = frame->platformDrawRect(c.update);
    for (int32_t y = 0; y < 60; ++y) {
      for (int32_t x = 0; x < 100; ++x) {
        const bool redrawn = c.update.pointInside(x, y);
        if (!redrawn) {
          ASSERT_EQ(after.at(x, y), before.at(x, y)) << c.name << ": (" << x << ", " << y << ") changed";
        } else if (c.update.rectOverlap(view->getViewSize())) {
          // The view is redrawn: its last fill covers the whole region.
          ASSERT_EQ(after.at(x, y), 0xFF0000FAu) << c.name << ": (" << x << ", " << y << ")";
        } else {
          // The view lies outside the region and is not drawn at all.
          ASSERT_EQ(after.at(x, y), testPatternPixel(x, y)) << c.name << ": (" << x << ", " << y << ")";
        }
      }
    }
    frame->forget();
  }
}

namespace {

struct Editor : EditorInterface {
  void beginEdit(int32_t index) override { events.push_back("begin " + std::to_string(index)); }
  void endEdit(int32_t index) override { events.push_back("end " + std::to_string(index)); }
  void doIdleStuff() override { events.push_back("idle"); }
};

struct Listener : CControlListener {
  void valueChanged(CControl* c) override { events.push_back("changed " + std::to_string(c->getTag())); }
};

}  // namespace

TEST(CControl, ValueRangeDirtyAndEditsThroughTheFrame) {
  events.clear();
  Editor editor;
  Listener listener;
  TestFrame* frame = new TestFrame(&editor);
  CControl* control = new CControl(CRect(0, 0, 10, 10), &listener, 42);
  frame->addView(control);
  EXPECT_EQ(control->getDefaultValue(), 0.5f);
  EXPECT_EQ(control->getMin(), 0.0f);
  EXPECT_EQ(control->getMax(), 1.0f);
  EXPECT_FALSE(control->isDirty());
  control->setValue(1.5f);
  EXPECT_TRUE(control->isDirty());
  EXPECT_TRUE(control->bounceValue());
  EXPECT_EQ(control->getValue(), 1.0f);
  EXPECT_FALSE(control->bounceValue());
  control->setDirty(false);
  EXPECT_FALSE(control->isDirty());
  control->setDirty(true);
  EXPECT_TRUE(control->isDirty());
  control->setDirty(false);
  control->setValue(1.0f);
  EXPECT_FALSE(control->isDirty());
  control->beginEdit();
  control->valueChanged();
  control->endEdit();
  control->doIdleStuff();
  EXPECT_EQ(events, (Log{"begin 42", "changed 42", "end 42", "idle"}));
  frame->close();
}

TEST(CControl, BasesReportNothingAndDrawTheirFrames) {
  events.clear();
  Listener listener;
  TestFrame* frame = new TestFrame();
  CBitmap* strip = new CBitmap(kTestStripId);
  CKickButton* kick = new CKickButton(CRect(0, 0, 10, 10), &listener, 1, 10, strip);
  COnOffButton* onOff = new COnOffButton(CRect(20, 0, 30, 20), &listener, 2, strip);
  CRockerSwitch* rocker = new CRockerSwitch(CRect(40, 0, 50, 10), &listener, 3, 10, strip);
  strip->forget();
  frame->addView(kick);
  frame->addView(onOff);
  frame->addView(rocker);
  EXPECT_EQ(rocker->getMin(), -1.0f);
  for (CCoord x : {5.0, 25.0, 45.0}) {
    CPoint p(x, 5);
    frame->platformOnMouseDown(p, CButtonState(kLButton));
    frame->platformOnMouseUp(p, CButtonState(kLButton));
    frame->platformOnMouseWheel(p, 1.0f, CButtonState(0));
  }
  EXPECT_TRUE(events.empty());
  kick->setValue(1.0f);
  onOff->setValue(1.0f);
  rocker->setValue(1.0f);
  const PixelImage& image = frame->platformDrawRect(CRect(0, 0, 100, 60));
  auto grey = [](uint32_t g) { return 0xFF000000u | g << 16 | g << 8 | g; };
  EXPECT_EQ(image.at(5, 5), grey(20));   // frame 1 of the kick button
  EXPECT_EQ(image.at(25, 5), grey(30));  // the lower half of the on/off strip
  EXPECT_EQ(image.at(45, 5), grey(30));  // frame 2 of the rocker: +1
  EXPECT_FALSE(kick->isDirty());
  frame->forget();
}

TEST(CFrame, OffscreenFrameRendersToPng) {
  TestFrame* frame = new TestFrame();
  CBitmap* ground = new CBitmap(makeTestPattern(100, 60));
  frame->setBackground(ground);
  ground->forget();
  frame->addView(new LogView("a", CRect(10, 10, 40, 30)));
  frame->invalid();
  frame->getPlatformFrame()->pumpEvents();
  EXPECT_EQ(frame->getImage().at(20, 20), 0xFFFF0000u);
  EXPECT_EQ(frame->getImage().at(50, 50), testPatternPixel(50, 50));
  ASSERT_TRUE(writePng(frame->getImage(), "gui_frame_offscreen.png"));
  std::FILE* file = std::fopen("gui_frame_offscreen.png", "rb");
  ASSERT_NE(file, nullptr);
  std::vector<uint8_t> bytes(encodePng(frame->getImage()).size() + 1);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size() - 1);
  std::fclose(file);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), encodePng(frame->getImage()));
  frame->close();
}

namespace {

// A frame that adds a pop-up slot the way an editor's own frame does: while
// a pop-up view is set it gets every mouse event and is drawn on top.
class PopupFrame : public TestFrame {
 public:
  void drawRect(CDrawContext* context, const CRect& updateRect) override {
    CFrame::drawRect(context, updateRect);
    CRect touched = updateRect;
    if (popup != nullptr && !touched.bound(popup->getViewSize()).isEmpty()) popup->drawRect(context, updateRect);
  }
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    return popup != nullptr ? popup->onMouseDown(where, buttons) : CFrame::onMouseDown(where, buttons);
  }
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override {
    return popup != nullptr ? popup->onMouseUp(where, buttons) : CFrame::onMouseUp(where, buttons);
  }
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override {
    return popup != nullptr ? popup->onMouseMoved(where, buttons) : CFrame::onMouseMoved(where, buttons);
  }
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const CButtonState& buttons) override {
    return popup != nullptr ? popup->onWheel(where, axis, distance, buttons)
                            : CFrame::onWheel(where, axis, distance, buttons);
  }
  void idle() override {
    if (popup != nullptr) setDirty(true);
    CFrame::idle();
  }
  using CFrame::platformOnMouseDown;
  CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons, uint32_t time) override {
    ++windowPresses;
    return CFrame::platformOnMouseDown(where, buttons, time);
  }

  CView* popup = nullptr;
  int windowPresses = 0;
};

}  // namespace

TEST(CFrame, DerivedFrameOverridesTheStandardHandling) {
  events.clear();
  PopupFrame* frame = new PopupFrame();
  LogView* a = new LogView("a", CRect(10, 10, 40, 30));
  LogView* pop = new LogView("pop", CRect(60, 40, 90, 55));
  frame->addView(a);
  frame->addView(pop);
  frame->popup = pop;
  CPoint p(20, 20);
  frame->platformOnMouseDown(p, CButtonState(kLButton));
  EXPECT_EQ(frame->windowPresses, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"pop down 20,20 2"}));
  const int drawn = pop->draws;
  frame->platformDrawRect(CRect(0, 0, 50, 35));  // does not touch the pop-up
  EXPECT_EQ(pop->draws, drawn);
  frame->platformDrawRect(CRect(0, 0, 61, 41));  // its corner pixel: drawn by the frame, then again on top
  EXPECT_EQ(pop->draws, drawn + 2);
  frame->getPlatformFrame()->pumpEvents();
  frame->idle();
  EXPECT_EQ(frame->getPlatformFrame()->getInvalidArea(), CRect(0, 0, 100, 60));
  frame->close();
}
