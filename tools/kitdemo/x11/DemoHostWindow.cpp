/*
 * Hosts the effect's editor in a plain X11 top-level window. It opens the display, sizes the
 * window from effEditGetRect, passes the window's id to effEditOpen, and calls effEditIdle about
 * every 20 ms until the window manager's close message arrives or the time limit passes. With
 * poke, idle turns 10 to 22 also send synthetic mouse and key events to the first child window.
 * Afterwards it checks that exactly one child of the editor's size exists and matches the frame
 * image, that the status ends with the typed text when poking, and that effEditClose removed the
 * child.
 */
#include "tools/kitdemo/x11/DemoHostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gui/x11/X11ChildWindows.h"
#include "tools/kitdemo/DemoHostSize.h"

namespace {

// Pixels of the window that differ from the image (-1 when unreadable).
long wrongPixels(Display* display, Window window, const PixelImage& image) {
  // Reads a rectangle of the image's size from the window's top-left corner and compares every
  // pixel.
  XImage* shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(image.width),
                           static_cast<unsigned>(image.height), AllPlanes, ZPixmap);
  if (shot == nullptr) return -1;
  long wrong = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (XGetPixel(shot, x, y) != (image.at(x, y) & 0xFFFFFFu)) ++wrong;
  XDestroyImage(shot);
  return wrong;
}

// Events as the server would deliver them to the editor's window.
void sendTo(Display* display, Window target, XEvent event, long mask) {
  event.xany.window = target;
  // Propagation is off, so the event goes only to clients that selected the given mask on the
  // target window.
  event.xany.send_event = True;
  XSendEvent(display, target, False, mask, &event);
}

void click(Display* display, Window target, int x, int y, unsigned int button) {
  XEvent e{};
  e.xbutton.type = ButtonPress;
  e.xbutton.x = x;
  e.xbutton.y = y;
  e.xbutton.button = button;
  e.xbutton.same_screen = True;
  sendTo(display, target, e, ButtonPressMask);
  // Buttons 4 and 5 are the wheel and get a press only. A release carries Button1Mask in its
  // state, as a release of the first button reports that button still held.
  if (button == Button4 || button == Button5) return;
  e.xbutton.type = ButtonRelease;
  e.xbutton.state = Button1Mask;
  sendTo(display, target, e, ButtonReleaseMask);
}

void type(Display* display, Window target, KeySym key) {
  XEvent e{};
  e.xkey.type = KeyPress;
  // The keycode comes from the server's current keyboard map. No state bits are set, so letters
  // arrive unshifted.
  e.xkey.keycode = XKeysymToKeycode(display, key);
  e.xkey.same_screen = True;
  sendTo(display, target, e, KeyPressMask);
}

// A user's turns, at host idle `turn`: the wheel on the first Freq knob, the
// manual button's message box closed with Return, then a new name. Keys come
// a few turns after the click that opens what takes them, as a person's do:
// the editor's window asks for keys only once it holds the keyboard.
void playUser(Display* display, Window editor, int turn) {
  // The turns are four apart, inside the loop's window of 10 to 22, which leaves time for each
  // opened field or box to take the keyboard before keys arrive.
  if (turn == 10) {
    click(display, editor, 98, 319, Button4);
    click(display, editor, 734, 500, Button1);
  } else if (turn == 14) {
    type(display, editor, XK_Return);
  } else if (turn == 18) {
    click(display, editor, 300, 501, Button1);
  } else if (turn == 22) {
    for (KeySym k : {XK_m, XK_i, XK_x, XK_Return}) type(display, editor, k);
  }
  // Pushes the sent events to the server and waits, so the editor can find them on its next idle
  // turn.
  XSync(display, False);
}

}  // namespace

int runX11Window(AEffect* effect, double seconds, const std::function<const PixelImage*()>& frameImage, bool poke,
                 const std::function<std::string()>& statusText) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "kitdemo: no X display (set DISPLAY)\n");
    return 1;
  }
  int width = 0, height = 0;
  if (!editorSize(effect, width, height)) {
    std::fprintf(stderr, "kitdemo: the editor has no size\n");
    XCloseDisplay(display);
    return 1;
  }
  const Window top = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                         static_cast<unsigned>(height), 0, 0, 0);
  XStoreName(display, top, "Zefra kit demo");
  Atom closeRequest = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, top, &closeRequest, 1);
  XMapWindow(display, top);
  XSync(display, False);

  // The X window id travels in the pointer argument, widened through uintptr_t.
  effect->dispatcher(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(top)), 0);
  const auto start = std::chrono::steady_clock::now();
  const timespec tick{0, 20 * 1000 * 1000};  // a host's idle rate of about 50 Hz
  bool running = true;
  int idles = 0;
  while (running) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      // Only the WM_DELETE_WINDOW client message stops the loop; any other event is drained and
      // dropped.
      if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == closeRequest) running = false;
    }
    effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0);
    ++idles;
    // The editor's window is found afresh each turn as the host window's first child; with no
    // child, the turn sends nothing.
    if (poke && idles >= 10 && idles <= 22) {
      const std::vector<Window> editor = x11ChildWindows(display, top);
      if (!editor.empty()) playUser(display, editor[0], idles);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Poking needs 22 idle turns, at least 22 x 20 ms = 0.44 s plus idle time, so a shorter limit
    // ends before the typing is done. The sleep is skipped on the last turn.
    if (seconds > 0 && elapsed.count() >= seconds) running = false;
    if (running) nanosleep(&tick, nullptr);
  }
  effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0);

  int failures = 0;
  const std::vector<Window> open = x11ChildWindows(display, top);
  XWindowAttributes a{};
  // Short-circuit order means open[0] is read only when there is exactly one child.
  if (open.size() != 1 || XGetWindowAttributes(display, open[0], &a) == 0 || a.width != width || a.height != height) {
    std::fprintf(stderr, "kitdemo: expected one %dx%d editor window in the host window\n", width, height);
    ++failures;
  } else {
    const PixelImage* image = frameImage();
    const long wrong = image != nullptr ? wrongPixels(display, open[0], *image) : -1;
    std::printf("kitdemo: editor window %dx%d inside the host window, %d idle turns, %ld pixels differ from the frame\n",
                a.width, a.height, idles, wrong);
    if (wrong != 0) ++failures;
  }
  if (poke) {
    const std::string status = statusText();
    std::printf("kitdemo: after the user's turns the editor says \"%s\"\n", status.c_str());
    // The size test comes first: with fewer than three characters, size() - 3 would wrap around
    // and compare would throw out_of_range.
    if (status.size() < 3 || status.compare(status.size() - 3, 3, "mix") != 0) {
      std::fprintf(stderr, "kitdemo: the typed name did not reach the name field\n");
      ++failures;
    }
  }
  effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0);
  // Children are queried again after effEditClose; any that remain mean the editor did not remove
  // its window.
  if (!x11ChildWindows(display, top).empty()) {
    std::fprintf(stderr, "kitdemo: the editor window outlived the editor\n");
    ++failures;
  }
  XDestroyWindow(display, top);
  XCloseDisplay(display);
  return failures == 0 ? 0 : 1;
}
