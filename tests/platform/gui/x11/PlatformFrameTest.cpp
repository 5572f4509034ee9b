// The X11 child window of a frame, on a private Xvfb server: a test host makes
// a top-level window as a host would, the frame's window opens inside it,
// presents the frame's image, repaints what is exposed or invalidated, hands
// X events to the frame, and leaves nothing behind when closed.
#include "tests/platform/gui/x11/X11TestHost.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/core/NativePlatformFrame.h"
#include "platform/gui/core/VirtualKey.h"
#include "platform/os/KeyboardFocus.h"
#include "tests/platform/gui/RecordingFrame.h"
#include "tests/platform/gui/x11/XvfbServer.h"

namespace {


void* asParent(Window w) { return reinterpret_cast<void*>(static_cast<uintptr_t>(w)); }

class X11Window : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!host.open()) GTEST_FAIL() << XvfbServer::shared().error();
    parent = host.window();
  }

  std::unique_ptr<PlatformFrame> open() {
    return std::unique_ptr<PlatformFrame>(createNativePlatformFrame(host.parentPointer(), kWidth, kHeight, &frame));
  }
  std::vector<Window> children() { return host.children(); }
  bool pumpUntil(PlatformFrame& window, const std::function<bool()>& done) {
    return host.pumpUntil([&] { window.pumpEvents(); }, done);
  }
  void send(Window target, XEvent event, long mask) { host.send(target, event, mask); }
  XEvent button(int type, unsigned int which, int x, int y, unsigned int state) {
    return host.button(type, which, x, y, state);
  }
  long wrongPixels(Window w, int x0, int y0, int x1, int y1) { return host.wrongPixels(w, frame.image, x0, y0, x1, y1); }

  X11TestHost host;
  Display* display() const { return host.display(); }
  Window parent = 0;
  RecordingFrame frame;
};

}  // namespace

TEST_F(X11Window, OpensOneChildOfTheSizeAsked) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  const Window child = static_cast<Window>(reinterpret_cast<uintptr_t>(window->getNativeHandle()));
  ASSERT_EQ(children(), std::vector<Window>{child});
  XWindowAttributes a;
  ASSERT_NE(XGetWindowAttributes(display(), child, &a), 0);
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 0);
  EXPECT_EQ(a.width, kWidth);
  EXPECT_EQ(a.height, kHeight);
  EXPECT_EQ(a.map_state, IsViewable);
}

TEST_F(X11Window, PresentsTheImageAndRepaintsWhatIsExposed) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  const Window child = static_cast<Window>(reinterpret_cast<uintptr_t>(window->getNativeHandle()));
  ASSERT_TRUE(pumpUntil(*window, [&] { return !frame.drawn.empty(); }));
  EXPECT_TRUE(sameRect(frame.drawn[0], CRect(0, 0, kWidth, kHeight)));
  EXPECT_EQ(wrongPixels(child, 0, 0, kWidth, kHeight), 0);

  // Someone paints over part of the window, then the server exposes it.
  GC gc = XCreateGC(display(), child, 0, nullptr);
  XSetForeground(display(), gc, 0x000000);
  XFillRectangle(display(), child, gc, 100, 120, 50, 40);
  XFreeGC(display(), gc);
  XSync(display(), False);
  ASSERT_GT(wrongPixels(child, 100, 120, 150, 160), 0);
  frame.drawn.clear();
  XClearArea(display(), child, 100, 120, 50, 40, True);
  ASSERT_TRUE(pumpUntil(*window, [&] { return !frame.drawn.empty(); }));
  EXPECT_TRUE(sameRect(frame.drawn[0], CRect(100, 120, 150, 160)));
  EXPECT_EQ(wrongPixels(child, 0, 0, kWidth, kHeight), 0);
}

TEST_F(X11Window, RepaintsOnlyTheInvalidArea) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(pumpUntil(*window, [&] { return !frame.drawn.empty(); }));
  const Window child = static_cast<Window>(reinterpret_cast<uintptr_t>(window->getNativeHandle()));
  // The frame changes a small area; fractional edges widen to whole pixels,
  // areas outside the window are cut off.
  for (int y = 6; y < 12; ++y)
    for (int x = 5; x < 11; ++x) frame.image.at(x, y) = 0xFF123456u;
  frame.drawn.clear();
  window->invalidRect(CRect(5.5, 6.2, 10.1, 12));
  window->invalidRect(CRect(-20, -20, -1, -1));
  EXPECT_TRUE(sameRect(window->getInvalidArea(), CRect(5, 6, 11, 12)));
  window->pumpEvents();
  ASSERT_EQ(frame.drawn.size(), 1u);
  EXPECT_TRUE(sameRect(frame.drawn[0], CRect(5, 6, 11, 12)));
  EXPECT_TRUE(sameRect(window->getInvalidArea(), CRect()));
  EXPECT_EQ(wrongPixels(child, 0, 0, 40, 40), 0);
  window->pumpEvents();
  EXPECT_EQ(frame.drawn.size(), 1u);  // nothing invalid: nothing painted
}

TEST_F(X11Window, HandsXEventsToTheFrame) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  const Window child = static_cast<Window>(reinterpret_cast<uintptr_t>(window->getNativeHandle()));
  ASSERT_TRUE(pumpUntil(*window, [&] { return !frame.drawn.empty(); }));
  // Keys reach a window that holds the keyboard.
  window->takeFocus();

  send(child, button(ButtonPress, Button1, 10, 20, ShiftMask), ButtonPressMask);
  send(child, host.motion(30, 40, Button1Mask | ControlMask), PointerMotionMask);
  send(child, button(ButtonRelease, Button1, 31, 41, Button1Mask), ButtonReleaseMask);
  send(child, button(ButtonPress, Button3, 5, 6, Mod1Mask), ButtonPressMask);
  send(child, button(ButtonPress, Button4, 7, 8, 0), ButtonPressMask);
  send(child, button(ButtonPress, Button5, 7, 8, ShiftMask), ButtonPressMask);
  const struct {
    KeySym sym;
    unsigned int state;
  } keys[] = {{XK_a, 0}, {XK_Return, 0}, {XK_Left, ShiftMask}, {XK_BackSpace, ControlMask}, {XK_space, 0}};
  for (const auto& k : keys) {
    send(child, host.key(k.sym, k.state), KeyPressMask);
  }
  XEvent leave{};
  leave.xcrossing.type = LeaveNotify;
  leave.xcrossing.x = 749;
  leave.xcrossing.y = 3;
  leave.xcrossing.mode = NotifyNormal;
  leave.xcrossing.detail = NotifyAncestor;
  send(child, leave, LeaveWindowMask);

  const std::vector<std::string> expected = {
      "down 10,20 " + std::to_string(kLButton | kShift),
      "moved 30,40 " + std::to_string(kLButton | kControl),
      "up 31,41 " + std::to_string(kLButton),
      "down 5,6 " + std::to_string(kRButton | kAlt),
      "wheel 1 7,8 0",
      "wheel -1 7,8 " + std::to_string(kShift),
      "key 97 0 0",
      "key 0 " + std::to_string(VKEY_RETURN) + " 0",
      "key 0 " + std::to_string(VKEY_LEFT) + " " + std::to_string(MODIFIER_SHIFT),
      "key 0 " + std::to_string(VKEY_BACK) + " " + std::to_string(MODIFIER_CONTROL),
      "key 32 0 0",
      "exited 749,3 0",
  };
  ASSERT_TRUE(pumpUntil(*window, [&] { return frame.events.size() >= expected.size(); }));
  EXPECT_EQ(frame.events, expected);
}

TEST_F(X11Window, TakesTheKeyboardFocus) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(pumpUntil(*window, [&] { return !frame.drawn.empty(); }));
  window->setCursor(kCursorCrosshair);
  window->setCursor(kCursorDefault);
  window->takeFocus();
  window->pumpEvents();
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display(), &focus, &revert);
  EXPECT_EQ(asParent(focus), window->getNativeHandle());

  // The keyboard-focus service of the platform layer reaches the window by its id.
  XSetInputFocus(display(), parent, RevertToParent, CurrentTime);
  XSync(display(), False);
  takeKeyboardFocus(window->getNativeHandle());
  XGetInputFocus(display(), &focus, &revert);
  EXPECT_EQ(asParent(focus), window->getNativeHandle());
}

namespace {

// Whether the window asks for key events: X hands a focused window's keys to
// a child under the pointer only when the child asks for them.
bool selectsKeys(Display* display, Window window) {
  XWindowAttributes a{};
  return XGetWindowAttributes(display, window, &a) != 0 && (a.all_event_masks & KeyPressMask) != 0;
}

Window focusNow(Display* display) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

}  // namespace

TEST_F(X11Window, AsksForKeysOnlyWhileItHoldsTheKeyboard) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  const Window child = static_cast<Window>(reinterpret_cast<uintptr_t>(window->getNativeHandle()));
  ASSERT_TRUE(pumpUntil(*window, [&] { return !frame.drawn.empty(); }));
  XSetInputFocus(display(), parent, RevertToParent, CurrentTime);
  XSync(display(), False);
  window->pumpEvents();
  EXPECT_FALSE(selectsKeys(display(), child));

  window->takeFocus();
  EXPECT_EQ(focusNow(display()), child);
  EXPECT_TRUE(selectsKeys(display(), child));
  // The host takes it back (a click on another of its windows): ours hears
  // of it and stops asking.
  XSetInputFocus(display(), parent, RevertToParent, CurrentTime);
  XSync(display(), False);
  ASSERT_TRUE(pumpUntil(*window, [&] { return !selectsKeys(display(), child); }));

  // Taken, then given back to the window that had it.
  window->takeFocus();
  window->giveFocusBack();
  EXPECT_EQ(focusNow(display()), parent);
  EXPECT_FALSE(selectsKeys(display(), child));
  window->giveFocusBack();  // not holding it: nothing
  EXPECT_EQ(focusNow(display()), parent);
}

namespace {

struct LendCase {
  const char* name;
  Window (*holder)(Window parent, Window child);  // who has the keyboard when the lend begins
};

class X11WindowLend : public X11Window, public ::testing::WithParamInterface<LendCase> {};
}  // namespace

TEST_P(X11WindowLend, ALendTakesTheKeyboardAndItsReturnGivesItToTheWindowThatHadIt) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  const Window child = static_cast<Window>(reinterpret_cast<uintptr_t>(window->getNativeHandle()));
  ASSERT_TRUE(pumpUntil(*window, [&] { return !frame.drawn.empty(); }));
  const Window holder = GetParam().holder(parent, child);
  if (holder == child) {
    window->takeFocus();
  } else {
    XSetInputFocus(display(), holder, RevertToParent, CurrentTime);
    XSync(display(), False);
  }
  window->pumpEvents();

  window->lendFocus();
  window->lendFocus();  // lends nest
  EXPECT_EQ(focusNow(display()), child);
  EXPECT_TRUE(selectsKeys(display(), child));
  window->returnFocus();
  window->pumpEvents();
  EXPECT_EQ(focusNow(display()), child);
  window->returnFocus();
  window->pumpEvents();
  EXPECT_EQ(focusNow(display()), holder);
  EXPECT_EQ(selectsKeys(display(), child), holder == child);
  window->returnFocus();  // no lend open: nothing
  EXPECT_EQ(focusNow(display()), holder);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, X11WindowLend,
    ::testing::Values(LendCase{"TheHostsWindow", [](Window parent, Window) { return parent; }},
                      LendCase{"FocusFollowingThePointer", [](Window, Window) { return Window{PointerRoot}; }},
                      LendCase{"TheWindowItself", [](Window, Window child) { return child; }}),
    [](const ::testing::TestParamInfo<LendCase>& info) { return std::string(info.param.name); });

TEST_F(X11Window, ClosingLeavesNoWindowEvenAfterManyOpens) {
  for (int i = 0; i < 12; ++i) {
    auto window = open();
    ASSERT_NE(window, nullptr);
    window->pumpEvents();
    EXPECT_EQ(children().size(), 1u);
    window.reset();
    EXPECT_TRUE(children().empty());
  }
}

TEST_F(X11Window, ABadParentIsNoWindowAndNoExit) {
  // A window that existed and is gone, an id of no window, and pointers that
  // cannot be X ids (what tests pass as fake parents).
  const Window gone = XCreateSimpleWindow(display(), parent, 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(display(), gone);
  XSync(display(), False);
  int local = 0;
  void* const parents[] = {asParent(gone), reinterpret_cast<void*>(uintptr_t{0x1FFFFFF0}), &local,
                           reinterpret_cast<void*>(~uintptr_t{0})};
  for (void* p : parents) {
    EXPECT_EQ(createNativePlatformFrame(p, kWidth, kHeight, &frame), nullptr);
  }
  EXPECT_TRUE(children().empty());
  // The process keeps its own error handling: later windows still open.
  auto window = open();
  EXPECT_NE(window, nullptr);
}

TEST_F(X11Window, TheHostMayDestroyItsWindowFirst) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  window->pumpEvents();
  host.replaceWindow();
  ASSERT_TRUE(pumpUntil(*window, [&] { return window->getNativeHandle() == nullptr; }));
  window->invalidRect(CRect(0, 0, 10, 10));
  window->setCursor(kCursorCrosshair);
  window->takeFocus();
  window->pumpEvents();
  window.reset();  // no error ends the process
}

TEST_F(X11Window, WithoutADisplayThereIsNoWindow) {
  const std::string display = std::getenv("DISPLAY");
  setenv("DISPLAY", ":9999", 1);
  EXPECT_EQ(createNativePlatformFrame(asParent(parent), kWidth, kHeight, &frame), nullptr);
  unsetenv("DISPLAY");
  EXPECT_EQ(createNativePlatformFrame(asParent(parent), kWidth, kHeight, &frame), nullptr);
  setenv("DISPLAY", display.c_str(), 1);
}
