// The Win32 child window of a frame, in a test host's top-level window: it has
// the size asked, presents the frame's image, repaints only what is invalid,
// hands mouse and key messages to the frame, and goes with its owner. Run under
// wine on a private X server (with-xvfb.sh) in the Windows x64 build.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/core/NativePlatformFrame.h"
#include "platform/gui/core/VirtualKey.h"
#include "tests/platform/gui/RecordingFrame.h"

namespace {

// Each test gets a visible 800 x 600 top-level host window whose class uses only the default
// window procedure; the frame's child window opens inside it and reports what it draws and
// receives into frame.
class Win32Window : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZefraTestHost";
    // Registering a name that already exists fails, so from the second test on this call fails and
    // the class from the first is reused; the result is not checked.
    RegisterClassExW(&wc);
    host = CreateWindowExW(0, wc.lpszClassName, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                           nullptr, wc.hInstance, nullptr);
    // A fatal failure here skips the test body, and TearDown still runs with host null.
    ASSERT_NE(host, nullptr) << "no window station (run under with-xvfb.sh)";
    pumpMessages();
  }
  void TearDown() override {
    // TheHostMayDestroyItsWindowFirst destroys the host itself and sets host to null, so this
    // guard keeps it from being destroyed twice.
    if (host != nullptr) DestroyWindow(host);
  }

  // Drains every queued message of this thread without blocking: PeekMessageW with PM_REMOVE
  // returns false once the queue is empty.
  static void pumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  std::unique_ptr<PlatformFrame> open() {
    return std::unique_ptr<PlatformFrame>(createNativePlatformFrame(host, kWidth, kHeight, &frame));
  }
  // Counts sampled pixels whose screen colour differs from the image's RGB, with alpha ignored.
  // With step 5, one pixel in five is checked in each direction; with step 1, every pixel is
  // checked.
  long wrongPixels(HWND child, int x0, int y0, int x1, int y1, int step) {
    HDC dc = GetDC(child);
    long wrong = 0;
    for (int y = y0; y < y1; y += step)
      for (int x = x0; x < x1; x += step) {
        const uint32_t argb = frame.image.at(x, y);
        if (GetPixel(dc, x, y) != RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)) ++wrong;
      }
    ReleaseDC(child, dc);
    return wrong;
  }

  HWND host = nullptr;
  RecordingFrame frame;
};


}  // namespace

TEST_F(Win32Window, OpensAChildOfTheSizeAskedAndPresentsTheImage) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  HWND child = static_cast<HWND>(window->getNativeHandle());
  EXPECT_EQ(GetWindow(host, GW_CHILD), child);
  EXPECT_EQ(GetParent(child), host);
  RECT client{};
  ASSERT_TRUE(GetClientRect(child, &client));
  EXPECT_EQ(client.right, kWidth);
  EXPECT_EQ(client.bottom, kHeight);
  window->pumpEvents();
  ASSERT_FALSE(frame.drawn.empty());
  // The first pump paints the whole client area.
  EXPECT_TRUE(sameRect(frame.drawn.back(), CRect(0, 0, kWidth, kHeight)));
  EXPECT_EQ(wrongPixels(child, 0, 0, kWidth, kHeight, 5), 0);

  // Only the invalid area is painted again.
  for (int y = 6; y < 12; ++y)
    for (int x = 5; x < 11; ++x) frame.image.at(x, y) = 0xFF123456u;
  frame.drawn.clear();
  // Fractional edges widen outward to whole pixels: 5.5 becomes 5, 6.2 becomes 6, 10.1 becomes 11,
  // and 12 stays 12.
  window->invalidRect(CRect(5.5, 6.2, 10.1, 12));
  EXPECT_TRUE(sameRect(window->getInvalidArea(), CRect(5, 6, 11, 12)));
  window->pumpEvents();
  ASSERT_EQ(frame.drawn.size(), 1u);
  EXPECT_TRUE(sameRect(frame.drawn[0], CRect(5, 6, 11, 12)));
  // Every pixel of the top-left 40 x 40 area is checked, so the changed 6 x 6 block is covered.
  EXPECT_EQ(wrongPixels(child, 0, 0, 40, 40, 1), 0);

  window.reset();
  EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);
}

TEST_F(Win32Window, HandsMessagesToTheFrame) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  HWND child = static_cast<HWND>(window->getNativeHandle());
  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 20));
  SendMessageW(child, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(30, 40));
  SendMessageW(child, WM_LBUTTONUP, 0, MAKELPARAM(31, 41));
  SendMessageW(child, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 6));
  POINT screen{7, 8};
  ClientToScreen(child, &screen);
  // WM_MOUSEWHEEL carries screen coordinates, so the point is converted first; the frame should
  // see client 7,8 and one notch (WHEEL_DELTA) as 1.
  SendMessageW(child, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
  SendMessageW(child, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageW(child, WM_KEYDOWN, VK_LEFT, 0);
  SendMessageW(child, WM_CHAR, 'a', 0);
  // No event is expected for this character, so the list below has eight entries, not nine.
  SendMessageW(child, WM_CHAR, '\r', 0);  // the Return above already went as a key
  const std::vector<std::string> expected = {
      "down 10,20 " + std::to_string(kLButton | kShift),
      "moved 30,40 " + std::to_string(kLButton | kControl),
      "up 31,41 " + std::to_string(kLButton),
      "down 5,6 " + std::to_string(kRButton),
      "wheel 1 7,8 0",
      "key 0 " + std::to_string(VKEY_RETURN) + " 0",
      "key 0 " + std::to_string(VKEY_LEFT) + " 0",
      "key 97 0 0",
  };
  EXPECT_EQ(frame.events, expected);
  window->setCursor(kCursorCrosshair);
  window->takeFocus();
  EXPECT_EQ(GetFocus(), child);
}

TEST_F(Win32Window, ABadParentIsNoWindow) {
  int local = 0;
  // A pointer to a local int is not a window handle; null is refused the same way, and neither
  // call leaves a child behind.
  EXPECT_EQ(createNativePlatformFrame(&local, kWidth, kHeight, &frame), nullptr);
  EXPECT_EQ(createNativePlatformFrame(nullptr, kWidth, kHeight, &frame), nullptr);
  EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);
}

TEST_F(Win32Window, TheHostMayDestroyItsWindowFirst) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  DestroyWindow(host);
  host = nullptr;
  // The child goes with its destroyed parent; the calls that follow must still return normally on
  // the dead window.
  EXPECT_EQ(window->getNativeHandle(), nullptr);
  window->invalidRect(CRect(0, 0, 10, 10));
  window->pumpEvents();
  window->takeFocus();
  window.reset();
}

TEST_F(Win32Window, HeldModifiersAndButtonsAreAskedOfTheSystem) {
  // Keys pressed as a keyboard would (SendInput), no message handed to the
  // window: the state the window reports has them at once.
  auto window = open();
  ASSERT_NE(window, nullptr);
  // Starting from -1, with every bit set, the zero check below passes only if the query overwrote
  // the state.
  CButtonState state(-1);
  ASSERT_TRUE(window->queryButtonState(state));
  EXPECT_EQ(state & (kLButton | kShift | kControl | kAlt), 0);
  struct Case {
    WORD key;
    int32_t bit;
  };
  for (const Case& c : {Case{VK_CONTROL, kControl}, Case{VK_SHIFT, kShift}, Case{VK_MENU, kAlt}}) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = c.key;
    // The key goes into the system's input stream, not to the window; SendInput returns 1 when it
    // is inserted.
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
    pumpMessages();
    ASSERT_TRUE(window->queryButtonState(state));
    EXPECT_EQ(state & (kShift | kControl | kAlt), c.bit) << c.key;
    // Releasing the key before the next case means that only one modifier bit is held at a time.
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
    pumpMessages();
    ASSERT_TRUE(window->queryButtonState(state));
    EXPECT_EQ(state & (kShift | kControl | kAlt), 0) << c.key;
  }
}
