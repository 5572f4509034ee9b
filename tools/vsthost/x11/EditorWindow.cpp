// The host's editor window on X11, and a person's input through XTest: the
// server itself moves the pointer and presses buttons and keys, so the events
// reach the editor's window (on the editor's own connection) exactly as a
// person's would, with the server's button and modifier state in them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/vsthost/EditorWindow.h"
#include "tools/vsthost/HostError.h"
#include "platform/gui/x11/X11Pixels.h"

namespace {

Display* hostDisplay = nullptr;
int hostErrors = 0;

// Ctrl+C or a plain kill while a person looks at the editor closes the
// window as its close button does: the editor is closed before the host ends.
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void onStopSignal(int) { stopRequested = 1; }

// Errors on the host's own connection are counted and survived (the default
// handler would end the process); the editor traps its own. Anything else
// reaching here belongs to a connection that set no handler of its own: it is
// reported and survived too, so that the host lives to log what happened.
int onXError(Display* display, XErrorEvent* error) {
  if (display == hostDisplay) {
    ++hostErrors;
    return 0;
  }
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "vsthost: X error on another connection: %s (request %d)\n", text,
               static_cast<int>(error->request_code));
  return 0;
}

unsigned int buttonNumber(MouseButton button) {
  switch (button) {
    case MouseButton::Middle: return Button2;
    case MouseButton::Right: return Button3;
    default: return Button1;
  }
}

KeySym keysymOf(const std::string& name) {
  if (name.size() == 1) return static_cast<KeySym>(static_cast<unsigned char>(name[0]));  // Latin-1 keysyms
  if (name == "Enter") return XK_KP_Enter;
  return XStringToKeysym(name.c_str());
}

class X11EditorWindow : public EditorWindow {
 public:
  X11EditorWindow(int width, int height, const std::string& title, bool scripted)
      : width_(width), height_(height) {
    // Before the window shows, so that whoever sees it may stop the host.
    if (!scripted) {
      std::signal(SIGINT, onStopSignal);
      std::signal(SIGTERM, onStopSignal);
    }
    const char* name = std::getenv("DISPLAY");
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) {
      throw HostError(kExitUsage, std::string("cannot open the X display '") + (name ? name : "") + "'");
    }
    hostDisplay = display_;
    XSetErrorHandler(onXError);
    const int screen = DefaultScreen(display_);
    root_ = RootWindow(display_, screen);
    window_ = XCreateSimpleWindow(display_, root_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  0, BlackPixel(display_, screen), BlackPixel(display_, screen));
    XSelectInput(display_, window_, StructureNotifyMask);
    XStoreName(display_, window_, title.c_str());
    closeRequest_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display_, window_, &closeRequest_, 1);
    fixSize();
    XMapWindow(display_, window_);
    // The editor opens into a window that is on the screen.
    for (;;) {
      XEvent event;
      XWindowEvent(display_, window_, StructureNotifyMask, &event);
      if (event.type == MapNotify) break;
    }
    if (scripted) {
      // Keys go where a person's would once this window has the focus: to
      // the editor's window under the pointer when it asks for them (while
      // it holds the keyboard), or to one that takes the focus.
      XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    }
    XSync(display_, False);
  }

  ~X11EditorWindow() override {
    // Nothing stays pressed on the server after the host has gone.
    if (xtest_) {
      for (MouseButton b : {MouseButton::Left, MouseButton::Middle, MouseButton::Right}) {
        if (held_[static_cast<int>(b)]) XTestFakeButtonEvent(display_, buttonNumber(b), False, CurrentTime);
      }
      holdModifiers(0);
    }
    XDestroyWindow(display_, window_);
    XSync(display_, False);
    XCloseDisplay(display_);
    hostDisplay = nullptr;
  }

  void* parentHandle() const override { return reinterpret_cast<void*>(static_cast<uintptr_t>(window_)); }

  void resize(int width, int height) override {
    width_ = width;
    height_ = height;
    XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    fixSize();
    XSync(display_, False);
  }

  bool pumpEvents() override {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == closeRequest_) closed_ = true;
    }
    if (stopRequested) closed_ = true;
    return !closed_;
  }

  void holdModifiers(unsigned modifiers) override {
    requireXTest();
    static const struct {
      unsigned bit;
      KeySym sym;
    } kModifierKeys[] = {{kModShift, XK_Shift_L}, {kModControl, XK_Control_L}, {kModAlt, XK_Alt_L}};
    for (const auto& m : kModifierKeys) {
      const bool want = (modifiers & m.bit) != 0;
      if (want == ((modifiers_ & m.bit) != 0)) continue;
      KeyCode code = XKeysymToKeycode(display_, m.sym);
      if (code == 0) throw HostError(kExitUsage, "the X keyboard has no modifier key for this");
      XTestFakeKeyEvent(display_, code, want ? True : False, CurrentTime);
    }
    modifiers_ = modifiers;
  }

  void movePointer(int x, int y) override {
    requireXTest();
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window_, root_, x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
  }

  void setButton(MouseButton button, bool down) override {
    requireXTest();
    XTestFakeButtonEvent(display_, buttonNumber(button), down ? True : False, CurrentTime);
    held_[static_cast<int>(button)] = down;
  }

  void wheel(int notches) override {
    requireXTest();
    const unsigned int button = notches > 0 ? Button4 : Button5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
      XTestFakeButtonEvent(display_, button, True, CurrentTime);
      XTestFakeButtonEvent(display_, button, False, CurrentTime);
    }
  }

  void key(const std::string& name) override {
    requireXTest();
    const KeySym sym = keysymOf(name);
    if (sym == NoSymbol) throw HostError(kExitUsage, "no X key named '" + name + "'");
    const KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0) throw HostError(kExitUsage, "the X keyboard has no key for '" + name + "'");
    // The level of the key that gives the symbol: the second one needs Shift.
    bool shift = false;
    if (XkbKeycodeToKeysym(display_, code, 0, 0) != sym) {
      if (XkbKeycodeToKeysym(display_, code, 0, 1) != sym) {
        throw HostError(kExitUsage, "the X keyboard cannot type '" + name + "'");
      }
      shift = true;
    }
    const unsigned before = modifiers_;
    if (shift && !(before & kModShift)) holdModifiers(before | kModShift);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift && !(before & kModShift)) holdModifiers(before);
  }

  void typeText(const std::string& text) override {
    for (char c : text) key(std::string(1, c));
  }

  void flushInput() override { XSync(display_, False); }

  PixelImage capture() override {
    XSync(display_, False);
    const int errorsBefore = hostErrors;
    XImage* shot = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                             AllPlanes, ZPixmap);
    XSync(display_, False);
    if (shot == nullptr || hostErrors != errorsBefore) {
      if (shot != nullptr) XDestroyImage(shot);
      throw HostError(kExitUsage, "the window's pixels cannot be read (is it all on the screen?)");
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window_, &attributes);
    const Visual* visual = attributes.visual;
    const X11Pixels pixels(visual->red_mask, visual->green_mask, visual->blue_mask);
    PixelImage image(width_, height_);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) image.at(x, y) = pixels.argbOf(XGetPixel(shot, x, y));
    }
    XDestroyImage(shot);
    return image;
  }

 private:
  void requireXTest() {
    if (xtest_) return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
      throw HostError(kExitUsage, "the X display has no XTest extension: input cannot be sent");
    }
    xtest_ = true;
  }

  // A person cannot resize the window: the editor has one size.
  void fixSize() {
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return;
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width_;
    hints->min_height = hints->max_height = height_;
    XSetWMNormalHints(display_, window_, hints);
    XFree(hints);
  }

  Display* display_ = nullptr;
  Window root_ = 0;
  Window window_ = 0;
  Atom closeRequest_ = 0;
  int width_;
  int height_;
  bool closed_ = false;
  bool xtest_ = false;
  unsigned modifiers_ = 0;
  bool held_[3] = {false, false, false};
};

}  // namespace

std::unique_ptr<EditorWindow> EditorWindow::create(int width, int height, const std::string& title, bool scripted) {
  return std::unique_ptr<EditorWindow>(new X11EditorWindow(width, height, title, scripted));
}
