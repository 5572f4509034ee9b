// The host's window for the in-process editor tests, and the means to look
// at what the editor made inside it: on Linux an X11 window on the test's own
// Xvfb server (a connection of the host's, separate from the editor's), on
// Windows a Win32 top-level window.
#pragma once

#include <string>
#include <vector>

struct ChildWindow {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool visible = false;
};

class TestHostWindow {
 public:
  // The window's title, by which a person (ScreenPerson) finds it.
  static constexpr const char* kTitle = "editor host test";

  // Makes the window (on the display that DISPLAY names, on Linux); false
  // with the reason in error() when there is none.
  bool create(int width, int height);
  void destroy();
  ~TestHostWindow() { destroy(); }

  // What effEditOpen receives.
  void* handle() const;
  // The direct children of the window, with their place in it (the host's
  // own focus child left out).
  std::vector<ChildWindow> children();
  // Windows of the whole screen (Linux: the root's children) or of the test's
  // thread (Windows): what a parent that is no window might leave behind.
  int topLevelWindows();
  // Handles the host's own pending window events.
  void pump();
  // A window handle that named a window once and names none now.
  void* staleHandle();

  // The keyboard. Where the window system puts the focus when a person
  // works in the host's window: on the window itself, or (as GTK hosts do)
  // on a small child of the host's beside the editor's window.
  enum class FocusPlace { kWindow, kFocusChild };
  void takeKeyboardFocus(FocusPlace place);
  // The key presses that reached the host's window or its focus child, as
  // of the last pump().
  int keysReceived() const { return keys; }
#ifndef _WIN32
  // Waits, a bounded time, until a window inside this one other than the
  // host's own focus child has the keyboard: the editor's window, which a
  // dialog of the editor (the file browser) takes. False when none ever does.
  // Safe from another thread than the host's.
  bool waitForEditorKeyboard() const;
#endif

  const std::string& error() const { return problem; }

 private:
  struct Native;
  Native* native = nullptr;
  std::string problem;
  int keys = 0;
};

// Open descriptors (Linux; each X connection is one) or window-manager
// objects (Windows) of the test process: a window or connection that an
// editor leaks shows here. -1 where it cannot be counted.
long processHandleCount();

// Asks the top-level window whose title begins with `titlePrefix` to close,
// as a person's click on its close button does (WM_DELETE_WINDOW on X11,
// WM_CLOSE on Windows). Waits, a bounded number of turns, for the window to
// appear first; false when it never did.
bool requestWindowClose(const std::string& titlePrefix);
// Only waits, the same way, for such a window to appear.
bool waitForWindow(const std::string& titlePrefix);
