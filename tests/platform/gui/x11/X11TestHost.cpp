/*
 * Gives window tests a top-level X window on the private Xvfb display and helpers around it.
 * open() starts the shared server before connecting, because XOpenDisplay(nullptr) reads the
 * DISPLAY that the server's start sets. send() and pumpUntil() sync the connection, so events
 * reach the server before the caller pumps. wrongPixels() reads a window back from the server to
 * compare it with an expected image.
 */
#include "tests/platform/gui/x11/X11TestHost.h"

#include <unistd.h>

#include "platform/gui/x11/X11ChildWindows.h"
#include "tests/platform/gui/x11/XvfbServer.h"

bool X11TestHost::open() {
  if (!XvfbServer::shared().start()) return false;
  connection = XOpenDisplay(nullptr);
  if (connection == nullptr) return false;
  // The host window is 800x600 and sits on the root window. XSync makes sure it exists and is
  // mapped on the server before any editor creates children in it.
  parent = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 800, 600, 0, 0, 0);
  XMapWindow(connection, parent);
  XSync(connection, False);
  return true;
}

void X11TestHost::close() {
  // A null connection means the host never opened or is already closed, so close() can run twice,
  // including once from the destructor.
  if (connection == nullptr) return;
  XDestroyWindow(connection, parent);
  XCloseDisplay(connection);
  connection = nullptr;
}

void X11TestHost::replaceWindow() {
  // The sync lets the server finish the destroy before the new 10x10 window is made; that window
  // is not mapped.
  XDestroyWindow(connection, parent);
  XSync(connection, False);
  parent = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 10, 10, 0, 0, 0);
}

std::vector<Window> X11TestHost::children() { return x11ChildWindows(connection, parent); }

void X11TestHost::send(Window target, XEvent event, long mask) {
  event.xany.window = target;
  event.xany.display = connection;
  event.xany.send_event = True;
  // Propagation is off, so only target receives the event. The sync returns once the server has
  // handled the request.
  XSendEvent(connection, target, False, mask, &event);
  XSync(connection, False);
}

XEvent X11TestHost::button(int type, unsigned int which, int x, int y, unsigned int state, Time time) {
  XEvent e{};
  e.xbutton.type = type;
  e.xbutton.time = time;
  e.xbutton.root = DefaultRootWindow(connection);
  e.xbutton.x = x;
  e.xbutton.y = y;
  e.xbutton.button = which;
  e.xbutton.state = state;
  e.xbutton.same_screen = True;
  return e;
}

XEvent X11TestHost::motion(int x, int y, unsigned int state) {
  XEvent e{};
  e.xmotion.type = MotionNotify;
  e.xmotion.root = DefaultRootWindow(connection);
  e.xmotion.x = x;
  e.xmotion.y = y;
  e.xmotion.state = state;
  e.xmotion.same_screen = True;
  return e;
}

XEvent X11TestHost::key(unsigned long keysym, unsigned int state) {
  XEvent e{};
  e.xkey.type = KeyPress;
  e.xkey.root = DefaultRootWindow(connection);
  // The keycode is looked up in this connection's key map; a keysym with no key there gives
  // keycode 0.
  e.xkey.keycode = XKeysymToKeycode(connection, keysym);
  e.xkey.state = state;
  e.xkey.same_screen = True;
  return e;
}

bool X11TestHost::pumpUntil(const std::function<void()>& pump, const std::function<bool()>& done) {
  XSync(connection, False);
  // With up to 2000 turns and a 2 ms sleep after each failed check, a wait gives up after at least
  // four seconds.
  for (int turn = 0; turn < 2000; ++turn) {
    pump();
    if (done()) return true;
    usleep(2000);
  }
  return false;
}

long X11TestHost::wrongPixels(Window target, const PixelImage& image, int x0, int y0, int x1, int y1) {
  // The shot covers only the area, so pixel (x, y) of the window is (x - x0, y - y0) of the shot.
  // For example, area (10, 10)-(12, 13) compares 2 × 3 = 6 pixels.
  XImage* shot = XGetImage(connection, target, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0),
                           AllPlanes, ZPixmap);
  if (shot == nullptr) return -1;
  long wrong = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (XGetPixel(shot, x - x0, y - y0) != (image.at(x, y) & 0xFFFFFFu)) ++wrong;
  XDestroyImage(shot);
  return wrong;
}
