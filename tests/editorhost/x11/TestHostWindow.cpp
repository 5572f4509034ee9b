/*
 * Gives the editor-host tests a top-level X11 window to parent an editor in, plus helpers that
 * read the window tree and the keyboard focus. create opens the display connection that every
 * later member uses, and selects key presses on the window and on a 1 x 1 focus child. pump drains
 * that connection's queue and counts those presses into keys. waitForEditorKeyboard and the
 * title-based helpers each open a connection of their own and poll with short sleeps, for up to
 * about 10 and 30 seconds.
 */
#include <X11/Xlib.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdint>

#include "platform/gui/x11/X11ChildWindows.h"
#include "tests/editorhost/TestHostWindow.h"

struct TestHostWindow::Native {
  Display* display = nullptr;
  Window window = 0;
  Window focusChild = 0;
};

bool TestHostWindow::create(int width, int height) {
  destroy();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    problem = "no X display";
    return false;
  }
  native = new Native;
  native->display = display;
  native->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                       static_cast<unsigned>(height), 0, 0, 0);
  XStoreName(display, native->window, kTitle);
  // The host's own keys: it hears them on its window, and on a 1 x 1 child
  // just outside the visible area that takes the focus for it (as GTK's
  // focus proxy does); the editor's window is not inside that child.
  native->focusChild = XCreateSimpleWindow(display, native->window, -1, -1, 1, 1, 0, 0, 0);
  XSelectInput(display, native->window, KeyPressMask);
  XSelectInput(display, native->focusChild, KeyPressMask);
  // The child is mapped first so that mapping the parent makes both viewable at once.
  XMapWindow(display, native->focusChild);
  XMapWindow(display, native->window);
  keys = 0;
  // Waits until the server has handled the creation, input selection and map requests, so they
  // have taken effect when create returns.
  XSync(display, False);
  return true;
}

void TestHostWindow::destroy() {
  if (native == nullptr) return;
  // Destroying the window also destroys its subwindows, the editor's included; closing the
  // connection then frees whatever else it created.
  XDestroyWindow(native->display, native->window);
  XCloseDisplay(native->display);
  delete native;
  native = nullptr;
}

void* TestHostWindow::handle() const {
  // The window's XID travels as a pointer-sized integer, the form in which handle() hands it to
  // the effect.
  return native != nullptr ? reinterpret_cast<void*>(static_cast<uintptr_t>(native->window)) : nullptr;
}

std::vector<ChildWindow> TestHostWindow::children() {
  std::vector<ChildWindow> result;
  if (native == nullptr) return result;
  for (Window child : x11ChildWindows(native->display, native->window)) {
    if (child == native->focusChild) continue;  // the host's own
    XWindowAttributes a{};
    ChildWindow c;
    // A child that vanishes before its attributes are read still goes into the result as a
    // default-constructed ChildWindow, so it is counted.
    if (XGetWindowAttributes(native->display, child, &a) != 0) {
      // x and y are relative to the host window, the child's parent.
      c.x = a.x;
      c.y = a.y;
      c.width = a.width;
      c.height = a.height;
      // IsViewable needs the child and all its ancestors mapped, so a mapped child of an unmapped
      // host reads as hidden.
      c.visible = a.map_state == IsViewable;
    }
    result.push_back(c);
  }
  return result;
}

int TestHostWindow::topLevelWindows() {
  if (native == nullptr) return -1;
  // The root's windows belong to every client on the display, so this count is not this process's
  // alone.
  return static_cast<int>(x11ChildWindows(native->display, DefaultRootWindow(native->display)).size());
}

void TestHostWindow::pump() {
  if (native == nullptr) return;
  while (XPending(native->display) > 0) {
    XEvent event;
    XNextEvent(native->display, &event);
    // Only the key presses selected in create arrive here; XPending also flushes queued requests
    // before it reports the pending events.
    if (event.type == KeyPress) ++keys;
  }
}

void TestHostWindow::takeKeyboardFocus(FocusPlace place) {
  if (native == nullptr) return;
  XSetInputFocus(native->display, place == FocusPlace::kWindow ? native->window : native->focusChild, RevertToParent,
                 CurrentTime);
  // Waits until the server has applied the focus change before the caller checks where keys go.
  XSync(native->display, False);
}

bool TestHostWindow::waitForEditorKeyboard() const {
  if (native == nullptr) return false;
  // A connection of this thread's own.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  bool found = false;
  for (int turn = 0; turn < 1000 && !found; ++turn) {
    Window focus = 0, root = 0, parent = 0, *children = nullptr;
    int revert = 0;
    unsigned int n = 0;
    XGetInputFocus(display, &focus, &revert);
    // Values above PointerRoot rule out None and PointerRoot, which are not real windows; the
    // host's own focus child is skipped as well.
    if (focus > PointerRoot && focus != native->focusChild &&
        XQueryTree(display, focus, &root, &parent, &children, &n) != 0) {
      // Only a direct child of the host window counts, so focus on a window nested deeper inside
      // the editor does not end the wait.
      found = parent == native->window;
      if (children != nullptr) XFree(children);
    }
    // With 1000 turns of 10 ms, the wait gives up after about 10 seconds without focus.
    if (!found) usleep(10000);
  }
  XCloseDisplay(display);
  return found;
}

void* TestHostWindow::staleHandle() {
  if (native == nullptr) return nullptr;
  const Window gone = XCreateSimpleWindow(native->display, native->window, 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(native->display, gone);
  // The sync makes the destruction take effect on the server, so the returned XID names no window.
  XSync(native->display, False);
  return reinterpret_cast<void*>(static_cast<uintptr_t>(gone));
}

long processHandleCount() {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  long count = 0;
  while (readdir(dir) != nullptr) ++count;
  closedir(dir);
  return count;
}

namespace {

// The window, once it appears (0 when it does not within the turns).
Window awaitTitled(Display* display, const std::string& titlePrefix) {
  Window target = 0;
  for (int turn = 0; turn < 1500 && target == 0; ++turn) {
    for (Window w : x11ChildWindows(display, DefaultRootWindow(display))) {
      char* name = nullptr;
      if (XFetchName(display, w, &name) != 0 && name != nullptr) {
        // There is no break: when several windows match in one pass, the last one listed wins.
        if (std::string(name).compare(0, titlePrefix.size(), titlePrefix) == 0) target = w;
        XFree(name);
      }
    }
    if (target == 0) usleep(20000);
  }
  return target;
}

}  // namespace

bool waitForWindow(const std::string& titlePrefix) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const bool found = awaitTitled(display, titlePrefix) != 0;
  XCloseDisplay(display);
  return found;
}

bool requestWindowClose(const std::string& titlePrefix) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Window target = awaitTitled(display, titlePrefix);
  if (target != 0) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    // This WM_PROTOCOLS message with WM_DELETE_WINDOW is what a window manager sends when the user
    // closes a window; with NoEventMask it goes to the client that created the target.
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &e);
    // Flushes the event to the server before the connection closes; the return tells only that a
    // window was found, not that it closed.
    XSync(display, False);
  }
  XCloseDisplay(display);
  return target != 0;
}
