// The frame's window on Windows: a child window of the host's HWND.
//
// The host's message loop delivers our messages; the window procedure hands
// mouse, wheel and key messages to the frame and paints WM_PAINT's area from
// the frame's image with SetDIBitsToDevice (the image's 0xAARRGGBB pixels are
// the bytes of a top-down 32-bit DIB). pumpEvents() paints what is invalid at
// once, so an editor idle shows its changes without waiting for the host.
//
// The keyboard goes only to the window that has the focus, so a click leaves
// it with the host's window unless the frame takes it. The window remembers
// which window gave it the focus, to give it back; a lend (an open text field
// or file dialog) remembers the holder when it began and restores it at its
// end.
//
// The window class belongs to the module that contains this code (each
// plug-in library registers its own, named after its module handle) and is
// unregistered when that module's last window is gone, so a library can be
// unloaded and loaded again.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "platform/gui/core/NativePlatformFrame.h"
#include "platform/gui/core/PixelArea.h"
#include "platform/gui/core/VirtualKey.h"

namespace {

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

HINSTANCE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&windowProcedure), &module);
  return module;
}

// The window class of this module, registered while windows exist.
class WindowClass {
 public:
  const wchar_t* acquire() {
    if (users == 0) {
      module = thisModule();
      std::swprintf(name, sizeof name / sizeof name[0], L"ZefraKitFrame%p", static_cast<void*>(module));
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = windowProcedure;
      wc.hInstance = module;
      wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
      wc.lpszClassName = name;
      if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    }
    ++users;
    return name;
  }
  void release() {
    if (users > 0 && --users == 0) UnregisterClassW(name, module);
  }
  HINSTANCE instance() const { return module; }

 private:
  int users = 0;
  HINSTANCE module = nullptr;
  wchar_t name[64] = {};
};

WindowClass windowClass;

struct KeyMapping {
  WPARAM key;
  unsigned char virt;
};

constexpr KeyMapping kKeyMappings[] = {
    {VK_BACK, VKEY_BACK},     {VK_TAB, VKEY_TAB},       {VK_CLEAR, VKEY_CLEAR},     {VK_RETURN, VKEY_RETURN},
    {VK_PAUSE, VKEY_PAUSE},   {VK_ESCAPE, VKEY_ESCAPE}, {VK_END, VKEY_END},         {VK_HOME, VKEY_HOME},
    {VK_LEFT, VKEY_LEFT},     {VK_UP, VKEY_UP},         {VK_RIGHT, VKEY_RIGHT},     {VK_DOWN, VKEY_DOWN},
    {VK_PRIOR, VKEY_PAGEUP},  {VK_NEXT, VKEY_PAGEDOWN}, {VK_SELECT, VKEY_SELECT},   {VK_PRINT, VKEY_PRINT},
    {VK_SNAPSHOT, VKEY_SNAPSHOT}, {VK_INSERT, VKEY_INSERT}, {VK_DELETE, VKEY_DELETE}, {VK_HELP, VKEY_HELP},
    {VK_NUMLOCK, VKEY_NUMLOCK}, {VK_SCROLL, VKEY_SCROLL}, {VK_SHIFT, VKEY_SHIFT},   {VK_CONTROL, VKEY_CONTROL},
    {VK_MENU, VKEY_ALT},
};

unsigned char virtualKeyOf(WPARAM key) {
  if (key >= VK_F1 && key <= VK_F12) return static_cast<unsigned char>(VKEY_F1 + (key - VK_F1));
  for (const KeyMapping& m : kKeyMappings) {
    if (m.key == key) return m.virt;
  }
  return 0;
}

bool keyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Held at this moment, whatever the messages already taken say.
bool keyDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// Shift and Control as the mouse message carries them; Alt from the keyboard.
int32_t modifierButtons(WPARAM flags) {
  int32_t bits = 0;
  if (flags & MK_SHIFT) bits |= kShift;
  if (flags & MK_CONTROL) bits |= kControl;
  if (keyHeld(VK_MENU)) bits |= kAlt;
  return bits;
}

int32_t heldButtons(WPARAM flags) {
  int32_t bits = modifierButtons(flags);
  if (flags & MK_LBUTTON) bits |= kLButton;
  if (flags & MK_MBUTTON) bits |= kMButton;
  if (flags & MK_RBUTTON) bits |= kRButton;
  return bits;
}

unsigned char keyModifiers() {
  unsigned char bits = 0;
  if (keyHeld(VK_SHIFT)) bits |= MODIFIER_SHIFT;
  if (keyHeld(VK_CONTROL)) bits |= MODIFIER_CONTROL;
  if (keyHeld(VK_MENU)) bits |= MODIFIER_ALTERNATE;
  return bits;
}

class Win32PlatformFrame : public PlatformFrame {
 public:
  Win32PlatformFrame(int32_t width, int32_t height, PlatformFrameCallback* frame)
      : width(width), height(height), frame(frame) {}

  ~Win32PlatformFrame() override {
    if (hwnd != nullptr) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      if (GetCapture() == hwnd) ReleaseCapture();
      // A window that goes while it holds the keyboard gives it back.
      if (GetFocus() == hwnd) giveFocusTo(lends > 0 && lender != hwnd ? lender : lastGiver);
      DestroyWindow(hwnd);
    }
    if (registered) windowClass.release();
  }

  bool make(HWND parent) {
    if (!IsWindow(parent)) return false;
    const wchar_t* className = windowClass.acquire();
    if (className == nullptr) return false;
    registered = true;
    hwnd = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, width, height, parent,
                           nullptr, windowClass.instance(), this);
    if (hwnd == nullptr) return false;
    invalid = CRect(0, 0, width, height);
    return true;
  }

  void invalidRect(const CRect& area) override {
    const CRect a = pixelArea(area, width, height);
    if (a.isEmpty()) return;
    invalid.unite(a);
    if (hwnd != nullptr) {
      RECT r{static_cast<LONG>(a.left), static_cast<LONG>(a.top), static_cast<LONG>(a.right), static_cast<LONG>(a.bottom)};
      InvalidateRect(hwnd, &r, FALSE);
    }
  }

  void pumpEvents() override {
    if (pumping || hwnd == nullptr) return;
    pumping = true;
    UpdateWindow(hwnd);  // sends WM_PAINT now when something is invalid
    pumping = false;
  }

  void setCursor(CCursorType type) override {
    cursor = type;
    if (hwnd == nullptr) return;
    POINT p;
    RECT client;
    if (GetCursorPos(&p) && ScreenToClient(hwnd, &p) && GetClientRect(hwnd, &client) && PtInRect(&client, p)) {
      SetCursor(currentCursor());
    }
  }

  void takeFocus() override {
    if (hwnd != nullptr) SetFocus(hwnd);
  }

  void giveFocusBack() override {
    if (hwnd == nullptr || lends > 0 || GetFocus() != hwnd) return;
    giveFocusTo(lastGiver);
  }

  void lendFocus() override {
    if (lends++ > 0 || hwnd == nullptr) return;
    lender = GetFocus();
    if (lender != hwnd) SetFocus(hwnd);
  }

  void returnFocus() override {
    if (lends == 0 || --lends > 0) return;
    const HWND holder = lender;
    lender = nullptr;
    if (hwnd == nullptr) return;
    // Only while the keyboard is still ours, or with the top-level window
    // that a closing system dialog hands it to; a person who has put it
    // elsewhere meanwhile keeps it there.
    const HWND now = GetFocus();
    if (now != hwnd && now != GetAncestor(hwnd, GA_ROOT)) return;
    if (holder == hwnd) {
      if (now != hwnd) SetFocus(hwnd);
    } else {
      giveFocusTo(holder);
    }
  }

  void* getNativeHandle() const override { return hwnd; }

  CRect getInvalidArea() const override { return invalid; }

  // The buttons and modifier keys held now. GetAsyncKeyState reads the
  // physical buttons: with the buttons swapped for a left hand, the right
  // one is the primary (left) button.
  bool queryButtonState(CButtonState& state) const override {
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    int32_t bits = 0;
    if (keyDown(swapped ? VK_RBUTTON : VK_LBUTTON)) bits |= kLButton;
    if (keyDown(VK_MBUTTON)) bits |= kMButton;
    if (keyDown(swapped ? VK_LBUTTON : VK_RBUTTON)) bits |= kRButton;
    if (keyDown(VK_SHIFT)) bits |= kShift;
    if (keyDown(VK_CONTROL)) bits |= kControl;
    if (keyDown(VK_MENU)) bits |= kAlt;
    state = CButtonState(bits);
    return true;
  }

  // Answers false for messages left to the default procedure.
  bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
      case WM_ERASEBKGND:
        result = 1;  // everything is painted from the image
        return true;
      case WM_PAINT:
        paint();
        return true;
      case WM_LBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_RBUTTONDOWN: {
        SetCapture(hwnd);
        CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        const int32_t button = message == WM_LBUTTONDOWN ? kLButton : message == WM_MBUTTONDOWN ? kMButton : kRButton;
        frame->platformOnMouseDown(where, CButtonState(button | modifierButtons(wParam)),
                                   static_cast<uint32_t>(GetMessageTime()));
        return true;
      }
      case WM_LBUTTONUP:
      case WM_MBUTTONUP:
      case WM_RBUTTONUP: {
        if ((wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) == 0 && GetCapture() == hwnd) ReleaseCapture();
        CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        const int32_t button = message == WM_LBUTTONUP ? kLButton : message == WM_MBUTTONUP ? kMButton : kRButton;
        frame->platformOnMouseUp(where, CButtonState(button | modifierButtons(wParam)));
        return true;
      }
      case WM_MOUSEMOVE: {
        if (!tracking) {
          TRACKMOUSEEVENT track{};
          track.cbSize = sizeof track;
          track.dwFlags = TME_LEAVE;
          track.hwndTrack = hwnd;
          tracking = TrackMouseEvent(&track) != FALSE;
        }
        CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        frame->platformOnMouseMoved(where, CButtonState(heldButtons(wParam)));
        return true;
      }
      case WM_MOUSELEAVE: {
        tracking = false;
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd, &p);
        CPoint where(p.x, p.y);
        WPARAM keys = 0;
        if (keyHeld(VK_SHIFT)) keys |= MK_SHIFT;
        if (keyHeld(VK_CONTROL)) keys |= MK_CONTROL;
        frame->platformOnMouseExited(where, CButtonState(modifierButtons(keys)));
        return true;
      }
      case WM_MOUSEWHEEL: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // screen coordinates
        ScreenToClient(hwnd, &p);
        const float steps = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA;
        if (frame->platformOnMouseWheel(CPoint(p.x, p.y), steps, CButtonState(heldButtons(GET_KEYSTATE_WPARAM(wParam)))))
          return true;
        break;
      }
      case WM_CAPTURECHANGED:
        return true;
      case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
          SetCursor(currentCursor());
          result = TRUE;
          return true;
        }
        break;
      case WM_SETFOCUS: {
        const HWND giver = reinterpret_cast<HWND>(wParam);
        if (giver != nullptr && giver != hwnd) lastGiver = giver;
        return true;
      }
      case WM_GETDLGCODE:
        result = DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
        return true;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        KeyEvent key{0, virtualKeyOf(wParam), keyModifiers()};
        if (key.virt != 0 && frame->platformOnKeyDown(key)) return true;
        break;
      }
      case WM_CHAR: {
        if (wParam >= 32 && wParam != 127) {
          KeyEvent key{static_cast<int32_t>(wParam), 0, keyModifiers()};
          if (frame->platformOnKeyDown(key)) return true;
        }
        break;
      }
      case WM_NCDESTROY:
        // The host destroyed its window and ours with it.
        hwnd = nullptr;
        break;
      default:
        break;
    }
    return false;
  }

  void attach(HWND window) { hwnd = window; }

 private:
  HCURSOR currentCursor() const {
    return LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(cursor == kCursorCrosshair ? IDC_CROSS : IDC_ARROW));
  }

  // Hands the keyboard to `holder`; to the host's window when it had none or
  // is gone.
  void giveFocusTo(HWND holder) {
    if (holder == nullptr || !IsWindow(holder)) holder = GetParent(hwnd);
    if (holder != nullptr) SetFocus(holder);
  }

  // Touches no member after the frame's call: the frame may close (and
  // delete this window) from inside a handler.
  void paint() {
    HWND target = hwnd;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(target, &ps);
    if (dc != nullptr) {
      const CRect area(ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
      invalid = CRect();
      const PixelImage& image = frame->platformDrawRect(area);
      const int32_t x0 = std::max<int32_t>(0, ps.rcPaint.left);
      const int32_t y0 = std::max<int32_t>(0, ps.rcPaint.top);
      const int32_t x1 = std::min<int32_t>(ps.rcPaint.right, image.width);
      const int32_t y1 = std::min<int32_t>(ps.rcPaint.bottom, image.height);
      if (x1 > x0 && y1 > y0) {
        // A top-down DIB of the rows y0..y1 of the image, full width.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = image.width;
        info.bmiHeader.biHeight = -(y1 - y0);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        const uint32_t* rows = image.pixels.data() + static_cast<size_t>(y0) * static_cast<size_t>(image.width);
        SetDIBitsToDevice(dc, x0, y0, static_cast<DWORD>(x1 - x0), static_cast<DWORD>(y1 - y0), x0, 0, 0,
                          static_cast<UINT>(y1 - y0), rows, &info, DIB_RGB_COLORS);
      }
    }
    EndPaint(target, &ps);
  }

  int32_t width;
  int32_t height;
  PlatformFrameCallback* frame;
  HWND hwnd = nullptr;
  bool registered = false;
  bool pumping = false;
  bool tracking = false;
  // The window that last gave this one the focus, the open lends and the
  // holder when the first of them began.
  HWND lastGiver = nullptr;
  int lends = 0;
  HWND lender = nullptr;
  CCursorType cursor = kCursorDefault;
  CRect invalid;
};

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* window = static_cast<Win32PlatformFrame*>(create->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    if (window != nullptr) window->attach(hwnd);
  }
  auto* window = reinterpret_cast<Win32PlatformFrame*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (window != nullptr) {
    LRESULT result = 0;
    if (window->handle(message, wParam, lParam, result)) return result;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

PlatformFrame* createNativePlatformFrame(void* parent, int32_t width, int32_t height, PlatformFrameCallback* frame) {
  if (parent == nullptr || frame == nullptr || width <= 0 || height <= 0) return nullptr;
  Win32PlatformFrame* window = new Win32PlatformFrame(width, height, frame);
  if (!window->make(static_cast<HWND>(parent))) {
    delete window;
    return nullptr;
  }
  return window;
}
