/*
 * Drives the host's window as a person would, faking pointer, wheel and key events through the
 * XTest extension on the default X display. attach must come first: it opens the display, checks
 * for XTest and waits for a top-level window whose title starts with a prefix. Until that window
 * is found, every pointer method except release does nothing. Window coordinates are turned into
 * screen ones before each motion, and each action ends with XSync so the events reach the server
 * before it returns.
 */
#include "tests/editorhost/ScreenPerson.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

struct ScreenPerson::Native {
  Display* display = nullptr;
  Window window = 0;
};

namespace {

// The window, as a person sees it, is one the host mapped at the top level.
Window findTitled(Display* display, const std::string& prefix) {
  // Only direct children of the root are searched; the first whose name begins with the prefix
  // wins, and 0 means none.
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (std::string(name).compare(0, prefix.size(), prefix) == 0) found = children[i];
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

KeySym keysymOf(const std::string& name) {
  // A single character is taken as its own keysym, which holds for printable ASCII; longer names
  // such as Return or Up go through XStringToKeysym.
  if (name.size() == 1) return static_cast<KeySym>(static_cast<unsigned char>(name[0]));
  return XStringToKeysym(name.c_str());
}

void pressKey(Display* display, KeySym sym, bool down) {
  const KeyCode code = XKeysymToKeycode(display, sym);
  if (code != 0) XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
}

}  // namespace

ScreenPerson::ScreenPerson() : native(new Native) {}

ScreenPerson::~ScreenPerson() {
  if (native->display != nullptr) XCloseDisplay(native->display);
  delete native;
}

bool ScreenPerson::attach(const std::string& titlePrefix) {
  // The display is opened only once, so a second attach reuses it.
  if (native->display == nullptr) native->display = XOpenDisplay(nullptr);
  if (native->display == nullptr) {
    problem = "cannot open the X display";
    return false;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(native->display, &event, &error, &major, &minor)) {
    problem = "the X display has no XTest extension";
    return false;
  }
  // The host maps its window before it opens the editor; a few seconds is
  // ample even under emulation.
  for (int turn = 0; turn < 500 && native->window == 0; ++turn) {
    // 500 turns of 20 ms make ten seconds at most.
    native->window = findTitled(native->display, titlePrefix);
    if (native->window == 0) usleep(20000);
  }
  if (native->window == 0) problem = "no window titled '" + titlePrefix + "...'";
  return native->window != 0;
}

void ScreenPerson::moveTo(int x, int y) {
  Display* d = native->display;
  if (d == nullptr || native->window == 0) return;
  int rootX = 0, rootY = 0;
  Window child = 0;
  // The given coordinates are relative to the found window, while XTest moves the pointer in root
  // coordinates.
  XTranslateCoordinates(d, native->window, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, CurrentTime);
  XSync(d, False);
}

void ScreenPerson::click(int x, int y) {
  if (native->display == nullptr || native->window == 0) return;
  press(x, y);
  release();
}

void ScreenPerson::press(int x, int y) {
  Display* d = native->display;
  if (d == nullptr || native->window == 0) return;
  moveTo(x, y);
  XTestFakeButtonEvent(d, Button1, True, CurrentTime);
  XSync(d, False);
}

void ScreenPerson::release() {
  Display* d = native->display;
  if (d == nullptr) return;
  XTestFakeButtonEvent(d, Button1, False, CurrentTime);
  XSync(d, False);
}

void ScreenPerson::wheel(int x, int y, int notches) {
  Display* d = native->display;
  if (d == nullptr || native->window == 0) return;
  moveTo(x, y);
  // Positive notches press button 4 and negative ones button 5, each notch a press and release;
  // zero notches only move the pointer.
  const unsigned button = notches > 0 ? Button4 : Button5;
  for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
    XTestFakeButtonEvent(d, button, True, CurrentTime);
    XTestFakeButtonEvent(d, button, False, CurrentTime);
  }
  XSync(d, False);
}

void ScreenPerson::key(const std::string& name) {
  Display* d = native->display;
  if (d == nullptr) return;
  const KeySym sym = keysymOf(name);
  // A name with no keysym, or a keysym with no key on this keyboard, is dropped without a word.
  const KeyCode code = sym != NoSymbol ? XKeysymToKeycode(d, sym) : 0;
  if (code == 0) return;
  // The key's second level needs Shift (capitals, most punctuation).
  const bool shift = XkbKeycodeToKeysym(d, code, 0, 0) != sym && XkbKeycodeToKeysym(d, code, 0, 1) == sym;
  if (shift) pressKey(d, XK_Shift_L, true);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  if (shift) pressKey(d, XK_Shift_L, false);
  XSync(d, False);
}

void ScreenPerson::type(const std::string& text) {
  // Each character goes through key, so capitals get Shift and a character with no key is skipped.
  for (char c : text) key(std::string(1, c));
}
