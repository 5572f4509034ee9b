// The frame's window on Linux: an Xlib child window of the host's X11 window.
//
// Each window opens its own Display connection, so the host's connections and
// their event queues are never touched; the connection is read only from
// pumpEvents(), which the editor's idle calls on the host's GUI thread (no
// thread of our own). The frame's image is presented with XPutImage, only over
// the area that became invalid.
//
// The keyboard belongs to the host's windows: X hands the keys of a focused
// top-level window to the child window under the pointer when that child
// selects them, so ours selects key events only while it holds the keyboard
// (the frame took it on a click, or lent it for an open text field) and
// otherwise lets them pass on to the host's window. It learns that the focus
// has gone elsewhere from its focus events.
//
// Xlib reports protocol errors through a process-wide handler whose default
// ends the process. Every batch of our calls runs under an error trap that
// installs a handler of ours, records the errors of our connections, hands the
// errors of other connections on to the handler it replaced, and restores that
// handler afterwards. A window that cannot be made (no display, a parent id
// that names no window, a visual we cannot paint) is no window: create answers
// null and the frame works without one.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/controls/MessageBoxView.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/NativePlatformFrame.h"
#include "platform/gui/core/PixelArea.h"
#include "platform/gui/core/VirtualKey.h"
#include "platform/gui/x11/X11Pixels.h"
#include "platform/os/KeyboardFocus.h"
#include "platform/os/MessageBox.h"
#include "platform/os/UtfConversion.h"

namespace {

// ---- error trap ----

// The connections of our windows: their errors are ours to take.
std::vector<Display*>& ourDisplays() {
  static std::vector<Display*> displays;
  return displays;
}

int trapDepth = 0;
int trappedErrors = 0;
XErrorHandler previousHandler = nullptr;

int trapHandler(Display* display, XErrorEvent* error) {
  const std::vector<Display*>& ours = ourDisplays();
  if (std::find(ours.begin(), ours.end(), display) != ours.end()) {
    ++trappedErrors;
    return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

// Scoped: nested traps (a callback that sets the cursor while events are
// pumped) share the outermost one. count() synchronises with the server so
// that the errors of the requests made so far have arrived.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display(display) {
    if (trapDepth++ == 0) {
      trappedErrors = 0;
      previousHandler = XSetErrorHandler(trapHandler);
    }
  }
  ~ErrorTrap() {
    XSync(display, False);
    if (--trapDepth == 0) {
      XSetErrorHandler(previousHandler);
      previousHandler = nullptr;
    }
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  int count() {
    XSync(display, False);
    return trappedErrors;
  }

 private:
  Display* display;
};

// ---- keys ----

struct KeyMapping {
  KeySym sym;
  unsigned char virt;
};

constexpr KeyMapping kKeyMappings[] = {
    {XK_BackSpace, VKEY_BACK},   {XK_Tab, VKEY_TAB},          {XK_ISO_Left_Tab, VKEY_TAB},
    {XK_Clear, VKEY_CLEAR},      {XK_Return, VKEY_RETURN},    {XK_Pause, VKEY_PAUSE},
    {XK_Escape, VKEY_ESCAPE},    {XK_End, VKEY_END},          {XK_Home, VKEY_HOME},
    {XK_Left, VKEY_LEFT},        {XK_Up, VKEY_UP},            {XK_Right, VKEY_RIGHT},
    {XK_Down, VKEY_DOWN},        {XK_Page_Up, VKEY_PAGEUP},   {XK_Page_Down, VKEY_PAGEDOWN},
    {XK_Select, VKEY_SELECT},    {XK_Print, VKEY_PRINT},      {XK_KP_Enter, VKEY_ENTER},
    {XK_Insert, VKEY_INSERT},    {XK_Delete, VKEY_DELETE},    {XK_Help, VKEY_HELP},
    {XK_KP_Home, VKEY_HOME},     {XK_KP_End, VKEY_END},       {XK_KP_Left, VKEY_LEFT},
    {XK_KP_Up, VKEY_UP},         {XK_KP_Right, VKEY_RIGHT},   {XK_KP_Down, VKEY_DOWN},
    {XK_KP_Page_Up, VKEY_PAGEUP}, {XK_KP_Page_Down, VKEY_PAGEDOWN}, {XK_KP_Delete, VKEY_DELETE},
    {XK_KP_Insert, VKEY_INSERT}, {XK_Num_Lock, VKEY_NUMLOCK}, {XK_Scroll_Lock, VKEY_SCROLL},
    {XK_Shift_L, VKEY_SHIFT},    {XK_Shift_R, VKEY_SHIFT},    {XK_Control_L, VKEY_CONTROL},
    {XK_Control_R, VKEY_CONTROL}, {XK_Alt_L, VKEY_ALT},       {XK_Alt_R, VKEY_ALT},
};

unsigned char virtualKeyOf(KeySym sym) {
  if (sym >= XK_F1 && sym <= XK_F12) return static_cast<unsigned char>(VKEY_F1 + (sym - XK_F1));
  for (const KeyMapping& m : kKeyMappings) {
    if (m.sym == sym) return m.virt;
  }
  return 0;
}

int32_t modifierButtons(unsigned int state) {
  int32_t bits = 0;
  if (state & ShiftMask) bits |= kShift;
  if (state & ControlMask) bits |= kControl;
  if (state & Mod1Mask) bits |= kAlt;
  return bits;
}

int32_t heldButtons(unsigned int state) {
  int32_t bits = modifierButtons(state);
  if (state & Button1Mask) bits |= kLButton;
  if (state & Button2Mask) bits |= kMButton;
  if (state & Button3Mask) bits |= kRButton;
  return bits;
}

int32_t buttonBit(unsigned int button) {
  switch (button) {
    case Button1: return kLButton;
    case Button2: return kMButton;
    case Button3: return kRButton;
    default: return 0;
  }
}

// X resource ids have their top three bits clear; anything else is not a window.
constexpr uintptr_t kXidMask = 0x1FFFFFFF;

constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            EnterWindowMask | LeaveWindowMask | FocusChangeMask | StructureNotifyMask;
// Added while the window holds the keyboard.
constexpr long kKeyEventMask = KeyPressMask;

// A holder of the keyboard focus as XGetInputFocus answers it: a window,
// PointerRoot or None, with its revert mode.
struct FocusHolder {
  Window window = None;
  int revertTo = RevertToParent;
  bool known = false;
};

class X11PlatformFrame;

// The windows alive, so that the keyboard-focus service (which knows only a
// window id) reaches the one connection that owns it.
std::vector<X11PlatformFrame*>& liveWindows() {
  static std::vector<X11PlatformFrame*> windows;
  return windows;
}

// The window and its connection. Shared between the PlatformFrame that owns
// it and a pump in progress, so that a frame closed from inside one of its own
// event handlers leaves the pump a connection to finish with.
class X11Window {
 public:
  X11Window(Display* display, int32_t width, int32_t height, PlatformFrameCallback* frame)
      : display(display), width(width), height(height), frame(frame) {
    ourDisplays().push_back(display);
  }

  ~X11Window() {
    {
      ErrorTrap trap(display);
      if (image != nullptr) XDestroyImage(image);  // frees the pixel buffer too
      if (gc != nullptr) XFreeGC(display, gc);
      if (window != 0 && alive) XDestroyWindow(display, window);
      if (crosshair != 0) XFreeCursor(display, crosshair);
    }
    XCloseDisplay(display);
    std::vector<Display*>& ours = ourDisplays();
    ours.erase(std::remove(ours.begin(), ours.end(), display), ours.end());
  }

  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  // The frame is gone: no more calls to it, and the window leaves the screen
  // now; the connection closes with the last owner.
  void detach() {
    frame = nullptr;
    if (window != 0 && alive) {
      ErrorTrap trap(display);
      // A window that goes while it holds the keyboard gives it back.
      if (holding) giveFocusTo(lends > 0 && !(lender.known && lender.window == window) ? lender : lastGiver);
      XDestroyWindow(display, window);
    }
    alive = false;
  }

  bool make(Window parent) {
    ErrorTrap trap(display);
    XWindowAttributes parentAttributes;
    if (XGetWindowAttributes(display, parent, &parentAttributes) == 0 || trap.count() != 0) return false;
    Visual* visual = parentAttributes.visual;
    if (visual == nullptr || visual->c_class != TrueColor) return false;
    pixels = X11Pixels(visual->red_mask, visual->green_mask, visual->blue_mask);
    const unsigned long rgb = visual->red_mask | visual->green_mask | visual->blue_mask;
    // Bits of the pixel outside the three channels (the alpha of a 32-bit
    // visual) are set: the window is opaque.
    const unsigned long all = parentAttributes.depth >= 32 ? 0xFFFFFFFFul : ((1ul << parentAttributes.depth) - 1);
    opaqueBits = all & ~rgb;

    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // no flashing: we paint everything
    attributes.border_pixel = 0;
    attributes.event_mask = kEventMask;
    attributes.colormap = parentAttributes.colormap;
    parentWindow = parent;
    window = XCreateWindow(display, parent, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                           parentAttributes.depth, InputOutput, visual,
                           CWBackPixmap | CWBorderPixel | CWEventMask | CWColormap, &attributes);
    if (trap.count() != 0 || window == 0) return false;
    alive = true;

    gc = XCreateGC(display, window, 0, nullptr);
    image = XCreateImage(display, visual, static_cast<unsigned>(parentAttributes.depth), ZPixmap, 0, nullptr,
                         static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (gc == nullptr || image == nullptr) return false;
    image->data = static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height), 1));
    if (image->data == nullptr) return false;
    // We write pixels in the machine's order; XPutImage converts for the server.
    const uint32_t probe = 1;
    image->byte_order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
    direct32 = image->bits_per_pixel == 32;

    crosshair = XCreateFontCursor(display, XC_crosshair);
    XMapWindow(display, window);
    invalid = CRect(0, 0, width, height);
    return trap.count() == 0;
  }

  void invalidRect(const CRect& area) {
    const CRect a = pixelArea(area, width, height);
    if (a.isEmpty()) return;
    invalid.unite(a);
  }

  void pumpEvents() {
    if (pumping) return;
    pumping = true;
    deliver();
    pumping = false;
  }

  void pumpModalEvents() {
    if (pumpingModal) return;
    pumpingModal = true;
    deliver();
    pumpingModal = false;
  }

  void setCursor(CCursorType cursor) {
    if (!alive || cursor == currentCursor) return;
    currentCursor = cursor;
    ErrorTrap trap(display);
    if (cursor == kCursorCrosshair && crosshair != 0) {
      XDefineCursor(display, window, crosshair);
    } else {
      XUndefineCursor(display, window);
    }
  }

  void takeFocus() {
    if (!alive) return;
    ErrorTrap trap(display);
    const FocusHolder holder = focusHolder();
    if (holder.known && holder.window != window) lastGiver = holder;
    // Keys are asked for before the focus arrives, so that none typed at
    // once passes on to the host.
    holdKeyboard(true);
    const int before = trap.count();
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // Refused (BadMatch) while the window is not viewable.
    if (trap.count() != before) holdKeyboard(false);
  }

  void giveFocusBack() {
    if (!alive || lends > 0 || !holding) return;
    giveFocusTo(lastGiver);
  }

  void lendFocus() {
    if (lends++ > 0 || !alive) return;
    ErrorTrap trap(display);
    lender = focusHolder();
    if (!(lender.known && lender.window == window)) takeFocus();
  }

  void returnFocus() {
    if (lends == 0 || --lends > 0) return;
    const FocusHolder holder = lender;
    lender = FocusHolder();
    // A person who has put the keyboard elsewhere meanwhile keeps it there.
    if (alive && holding && !(holder.known && holder.window == window)) giveFocusTo(holder);
  }

  void* getNativeHandle() const {
    return alive ? reinterpret_cast<void*>(static_cast<uintptr_t>(window)) : nullptr;
  }

  CRect getInvalidArea() const { return invalid; }
  PlatformFrameCallback* getFrame() const { return frame; }

  // The pointer's buttons and the modifier keys as the server holds them now.
  bool queryButtonState(CButtonState& state) {
    if (!alive) return false;
    ErrorTrap trap(display);
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // False only means the pointer is on another screen; the mask holds all
    // the same.
    XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask);
    if (trap.count() != 0) return false;
    state = CButtonState(heldButtons(mask));
    return true;
  }

 private:
  // Hands the queued events to the frame, then paints what is invalid.
  void deliver() {
    ErrorTrap trap(display);
    while (alive && frame != nullptr && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      dispatch(event);
    }
    if (alive && frame != nullptr) paint();
    XFlush(display);
  }

  void dispatch(XEvent& event) {
    switch (event.type) {
      case Expose: {
        const XExposeEvent& e = event.xexpose;
        invalidRect(CRect(e.x, e.y, e.x + e.width, e.y + e.height));
        break;
      }
      case ButtonPress: {
        const XButtonEvent& e = event.xbutton;
        CPoint where(e.x, e.y);
        if (e.button == Button4 || e.button == Button5) {
          frame->platformOnMouseWheel(where, e.button == Button4 ? 1.0f : -1.0f, CButtonState(heldButtons(e.state)));
        } else if (buttonBit(e.button) != 0) {
          frame->platformOnMouseDown(where, CButtonState(buttonBit(e.button) | modifierButtons(e.state)),
                                     static_cast<uint32_t>(e.time));
        }
        break;
      }
      case ButtonRelease: {
        const XButtonEvent& e = event.xbutton;
        if (buttonBit(e.button) != 0) {
          CPoint where(e.x, e.y);
          frame->platformOnMouseUp(where, CButtonState(buttonBit(e.button) | modifierButtons(e.state)));
        }
        break;
      }
      case MotionNotify: {
        // Only the latest position of a run of moves matters.
        XEvent next;
        while (XCheckTypedWindowEvent(display, window, MotionNotify, &next)) event = next;
        const XMotionEvent& e = event.xmotion;
        CPoint where(e.x, e.y);
        frame->platformOnMouseMoved(where, CButtonState(heldButtons(e.state)));
        break;
      }
      case LeaveNotify: {
        const XCrossingEvent& e = event.xcrossing;
        if (e.mode == NotifyNormal && e.detail != NotifyInferior) {
          CPoint where(e.x, e.y);
          frame->platformOnMouseExited(where, CButtonState(heldButtons(e.state)));
        }
        break;
      }
      case KeyPress: {
        char text[8] = {};
        KeySym sym = NoSymbol;
        const int n = XLookupString(&event.xkey, text, sizeof text, &sym, nullptr);
        KeyEvent key{0, 0, 0};
        key.virt = virtualKeyOf(sym);
        if (key.virt == 0 && n == 1 && static_cast<unsigned char>(text[0]) >= 32 &&
            static_cast<unsigned char>(text[0]) != 127) {
          key.character = static_cast<unsigned char>(text[0]);
        }
        const unsigned int state = event.xkey.state;
        if (state & ShiftMask) key.modifier |= MODIFIER_SHIFT;
        if (state & ControlMask) key.modifier |= MODIFIER_CONTROL;
        if (state & Mod1Mask) key.modifier |= MODIFIER_ALTERNATE;
        if (key.virt != 0 || key.character != 0) frame->platformOnKeyDown(key);
        break;
      }
      case FocusIn:
      case FocusOut: {
        // Focus that follows the pointer (PointerRoot) is not ours to hold:
        // its keys reach us only when we select them.
        const XFocusChangeEvent& e = event.xfocus;
        if (e.window == window && e.detail != NotifyPointer) holdKeyboard(event.type == FocusIn);
        break;
      }
      case DestroyNotify:
        // The host destroyed its window and ours with it.
        if (event.xdestroywindow.window == window) alive = false;
        break;
      default:
        break;
    }
  }

  FocusHolder focusHolder() {
    FocusHolder holder;
    ErrorTrap trap(display);
    const int before = trap.count();
    XGetInputFocus(display, &holder.window, &holder.revertTo);
    holder.known = trap.count() == before;
    return holder;
  }

  // Key events are selected exactly while the window holds the keyboard.
  void holdKeyboard(bool on) {
    if (on == holding || !alive) return;
    holding = on;
    ErrorTrap trap(display);
    XSelectInput(display, window, on ? kEventMask | kKeyEventMask : kEventMask);
  }

  // Hands the keyboard to `holder` (PointerRoot included); to the host's
  // window when it had none or is gone.
  void giveFocusTo(const FocusHolder& holder) {
    ErrorTrap trap(display);
    const int before = trap.count();
    if (holder.known && holder.window != None) XSetInputFocus(display, holder.window, holder.revertTo, CurrentTime);
    if (!holder.known || holder.window == None || trap.count() != before) {
      XSetInputFocus(display, parentWindow, RevertToParent, CurrentTime);
    }
    holdKeyboard(false);
  }

  // Presents the invalid area from the frame's image.
  void paint() {
    if (invalid.isEmpty()) return;
    const CRect area = invalid;
    invalid = CRect();
    const PixelImage& source = frame->platformDrawRect(area);
    const int32_t x0 = static_cast<int32_t>(area.left);
    const int32_t y0 = static_cast<int32_t>(area.top);
    const int32_t x1 = std::min(static_cast<int32_t>(area.right), std::min(width, source.width));
    const int32_t y1 = std::min(static_cast<int32_t>(area.bottom), std::min(height, source.height));
    if (x1 <= x0 || y1 <= y0) return;
    for (int32_t y = y0; y < y1; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(image->data + static_cast<size_t>(y) * static_cast<size_t>(image->bytes_per_line));
      for (int32_t x = x0; x < x1; ++x) {
        const uint32_t argb = source.at(x, y);
        const unsigned long pixel = pixels.pixelOf(argb) | opaqueBits;
        if (direct32) {
          row[x] = static_cast<uint32_t>(pixel);
        } else {
          XPutPixel(image, x, y, pixel);
        }
      }
    }
    XPutImage(display, window, gc, image, x0, y0, x0, y0, static_cast<unsigned>(x1 - x0),
              static_cast<unsigned>(y1 - y0));
  }

  Display* display;
  int32_t width;
  int32_t height;
  PlatformFrameCallback* frame;
  Window window = 0;
  Window parentWindow = 0;
  bool alive = false;
  // The keyboard: whether the window holds it (and selects key events), the
  // window that had it before the last takeFocus, the open lends and the
  // window that had it when the first of them began.
  bool holding = false;
  FocusHolder lastGiver;
  int lends = 0;
  FocusHolder lender;
  GC gc = nullptr;
  XImage* image = nullptr;
  bool direct32 = false;
  X11Pixels pixels;
  unsigned long opaqueBits = 0;
  Cursor crosshair = 0;
  CCursorType currentCursor = kCursorDefault;
  CRect invalid;
  bool pumping = false;
  bool pumpingModal = false;
};

class X11PlatformFrame : public PlatformFrame {
 public:
  explicit X11PlatformFrame(std::shared_ptr<X11Window> window) : window(std::move(window)) {
    liveWindows().push_back(this);
  }
  ~X11PlatformFrame() override {
    std::vector<X11PlatformFrame*>& live = liveWindows();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    window->detach();
  }

  void invalidRect(const CRect& area) override { window->invalidRect(area); }
  void pumpEvents() override {
    const std::shared_ptr<X11Window> keep = window;  // the frame may close meanwhile
    keep->pumpEvents();
  }
  void pumpModalEvents() override {
    const std::shared_ptr<X11Window> keep = window;
    keep->pumpModalEvents();
  }
  void setCursor(CCursorType cursor) override { window->setCursor(cursor); }
  void takeFocus() override { window->takeFocus(); }
  void giveFocusBack() override { window->giveFocusBack(); }
  void lendFocus() override { window->lendFocus(); }
  void returnFocus() override { window->returnFocus(); }
  void* getNativeHandle() const override { return window->getNativeHandle(); }
  CRect getInvalidArea() const override { return window->getInvalidArea(); }
  bool queryButtonState(CButtonState& state) const override { return window->queryButtonState(state); }
  PlatformFrameCallback* getFrame() const { return window->getFrame(); }

 private:
  std::shared_ptr<X11Window> window;
};

void takeFocusOf(void* window) {
  if (window == nullptr) return;
  for (X11PlatformFrame* w : liveWindows()) {
    if (w->getNativeHandle() == window) w->takeFocus();
  }
}

std::string utf8Of(const char16_t* text) {
  if (text == nullptr) return std::string();
  // At most three UTF-8 bytes per UTF-16 unit.
  std::string out(3 * utf16Length(text) + 1, '\0');
  const TextConversion done = utf16ToUtf8(text, &out[0], out.size());
  out.resize(done.length);
  return out;
}

// The message box of the operating-system layer on Linux: the kit's
// in-window box over the frame whose window is named; nothing for any other.
int presentInWindow(void* window, const char16_t* text, const char16_t* caption, uint32_t) {
  if (window == nullptr) return kMessageBoxIdOk;
  for (X11PlatformFrame* w : liveWindows()) {
    if (w->getNativeHandle() != window) continue;
    if (auto* frame = dynamic_cast<CFrame*>(w->getFrame())) {
      MessageBoxView::show(frame, utf8Of(text).c_str(), utf8Of(caption).c_str());
    }
    break;
  }
  return kMessageBoxIdOk;
}

}  // namespace

PlatformFrame* createNativePlatformFrame(void* parent, int32_t width, int32_t height, PlatformFrameCallback* frame) {
  const uintptr_t id = reinterpret_cast<uintptr_t>(parent);
  if (id == 0 || (id & ~kXidMask) != 0 || frame == nullptr || width <= 0 || height <= 0) return nullptr;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  auto window = std::make_shared<X11Window>(display, width, height, frame);
  if (!window->make(static_cast<Window>(id))) return nullptr;  // the display closes with it
  // On Linux the keyboard-focus and message-box services reach windows
  // through the kit.
  static const bool hookInstalled = (setKeyboardFocusHook(takeFocusOf), setMessageBoxPresenter(presentInWindow), true);
  (void)hookInstalled;
  return new X11PlatformFrame(std::move(window));
}
