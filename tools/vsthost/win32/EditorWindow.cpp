// The host's editor window on Windows, and a person's input as window
// messages: mouse messages go to the window that holds the mouse capture, else
// to the deepest visible window under the pointer; key messages go to the
// window with the keyboard focus, else to the editor's window. They are
// posted, and the queue is emptied before the next input is made, so each
// message meets the capture, focus and modifier state its predecessors left,
// as a person's would. The modifiers are also set in the thread's keyboard
// state, where the window procedures read what the messages do not carry
// (Alt).
//
// A scripted run dispatches its messages without TranslateMessage (the
// script's key input comes with its characters); a person's run translates.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <string>

#include "tools/vsthost/EditorWindow.h"
#include "tools/vsthost/FileIo.h"
#include "tools/vsthost/HostError.h"

namespace {

const wchar_t kClassName[] = L"VsthostEditorWindow";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Ctrl+C in the console while a person looks at the editor closes the
// window as its close button does: the editor is closed before the host ends.
volatile LONG stopRequested = 0;
BOOL WINAPI onConsoleStop(DWORD) {
  InterlockedExchange(&stopRequested, 1);
  return TRUE;
}

LRESULT CALLBACK hostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    if (auto* closed = reinterpret_cast<bool*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) *closed = true;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct NamedKey {
  const char* name;
  WORD vk;
  wchar_t character;  // what a keyboard types with it, 0 for none
  bool extended;
};

const NamedKey kNamedKeys[] = {
    {"Return", VK_RETURN, L'\r', false}, {"Enter", VK_RETURN, L'\r', true},   {"Escape", VK_ESCAPE, 0x1b, false},
    {"Tab", VK_TAB, L'\t', false},       {"BackSpace", VK_BACK, L'\b', false}, {"Delete", VK_DELETE, 0, true},
    {"Insert", VK_INSERT, 0, true},      {"Home", VK_HOME, 0, true},           {"End", VK_END, 0, true},
    {"Page_Up", VK_PRIOR, 0, true},      {"Page_Down", VK_NEXT, 0, true},      {"Left", VK_LEFT, 0, true},
    {"Right", VK_RIGHT, 0, true},        {"Up", VK_UP, 0, true},               {"Down", VK_DOWN, 0, true},
    {"space", VK_SPACE, L' ', false},
};

class Win32EditorWindow : public EditorWindow {
 public:
  Win32EditorWindow(int width, int height, const std::string& title, bool scripted)
      : width_(width), height_(height), scripted_(scripted) {
    instance_ = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = hostProcedure;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClassName;
    if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      throw HostError(kExitUsage, "cannot register the host's window class");
    }
    RECT outer = outerRect(width, height);
    window_ = CreateWindowExW(0, kClassName, widenUtf8(title).c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance_,
                              nullptr);
    if (window_ == nullptr) throw HostError(kExitUsage, "cannot make a window here (no desktop?)");
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&closed_));
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    if (scripted_) {
      SetFocus(window_);
    } else {
      SetConsoleCtrlHandler(onConsoleStop, TRUE);
    }
  }

  ~Win32EditorWindow() override {
    setKeyState(0);
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    drain();
    UnregisterClassW(kClassName, instance_);
  }

  void* parentHandle() const override { return window_; }

  void resize(int width, int height) override {
    width_ = width;
    height_ = height;
    RECT outer = outerRect(width, height);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  bool pumpEvents() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!scripted_) TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (stopRequested != 0) closed_ = true;
    return !closed_;
  }

  void holdModifiers(unsigned modifiers) override {
    drain();
    static const struct {
      unsigned bit;
      WORD vk;
    } kModifierKeys[] = {{kModShift, VK_SHIFT}, {kModControl, VK_CONTROL}, {kModAlt, VK_MENU}};
    for (const auto& m : kModifierKeys) {
      const bool want = (modifiers & m.bit) != 0;
      if (want == ((modifiers_ & m.bit) != 0)) continue;
      // The state first: the key's own message already sees it, as with a
      // keyboard.
      setKeyState(want ? (modifiers_ | m.bit) : (modifiers_ & ~m.bit));
      modifiers_ = want ? (modifiers_ | m.bit) : (modifiers_ & ~m.bit);
      postKey(m.vk, want, false, 0);
      drain();
    }
  }

  void movePointer(int x, int y) override {
    drain();
    x_ = x;
    y_ = y;
    postMouse(WM_MOUSEMOVE);
    drain();
  }

  void setButton(MouseButton button, bool down) override {
    drain();
    static const UINT kDown[] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static const UINT kUp[] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    const int b = static_cast<int>(button);
    held_[b] = down;
    postMouse(down ? kDown[b] : kUp[b]);
    drain();
  }

  void wheel(int notches) override {
    drain();
    POINT screen{x_, y_};
    ClientToScreen(window_, &screen);
    // One message a notch, as a wheel with notches sends them.
    const SHORT step = notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
    const WPARAM wParam = MAKEWPARAM(mouseKeys(), static_cast<WORD>(step));
    const LPARAM lParam = MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(screen.x)),
                                     static_cast<WORD>(static_cast<SHORT>(screen.y)));
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
      POINT local{};
      PostMessageW(mouseTarget(local), WM_MOUSEWHEEL, wParam, lParam);
      drain();
    }
  }

  void key(const std::string& name) override {
    drain();
    WORD vk = 0;
    wchar_t character = 0;
    bool extended = false;
    bool shift = false;
    if (name.size() == 1) {
      character = static_cast<wchar_t>(static_cast<unsigned char>(name[0]));
      const SHORT scan = VkKeyScanW(character);
      if (scan == -1) throw HostError(kExitUsage, "the keyboard layout cannot type '" + name + "'");
      vk = static_cast<WORD>(scan & 0xFF);
      shift = (scan & 0x100) != 0;
    } else if (name.size() >= 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
      vk = static_cast<WORD>(VK_F1 + std::stoi(name.substr(1)) - 1);
    } else {
      for (const NamedKey& k : kNamedKeys) {
        if (name == k.name) {
          vk = k.vk;
          character = k.character;
          extended = k.extended;
        }
      }
    }
    if (vk == 0) throw HostError(kExitUsage, "no key named '" + name + "'");
    const unsigned before = modifiers_;
    if (shift && !(before & kModShift)) holdModifiers(before | kModShift);
    // Control or Alt with a key types no character into a field.
    const bool types = character != 0 && (modifiers_ & (kModControl | kModAlt)) == 0;
    postKey(vk, true, extended, types ? character : 0);
    postKey(vk, false, extended, 0);
    drain();
    if (shift && !(before & kModShift)) holdModifiers(before);
  }

  void typeText(const std::string& text) override {
    for (char c : text) key(std::string(1, c));
  }

  void flushInput() override { drain(); }

  PixelImage capture() override {
    drain();
    UpdateWindow(window_);
    PixelImage image(width_, height_);
    HDC screen = GetDC(window_);
    if (screen == nullptr) throw HostError(kExitUsage, "the window's pixels cannot be read");
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool read = false;
    if (memory != nullptr && bitmap != nullptr) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      read = BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY) != FALSE;
      SelectObject(memory, old);
      // GetDIBits is the documented way to the bits once the bitmap is
      // out of the memory context.
      if (read) {
        read = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height_), image.pixels.data(), &info, DIB_RGB_COLORS) ==
               height_;
      }
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    ReleaseDC(window_, screen);
    if (!read) throw HostError(kExitUsage, "the window's pixels cannot be read");
    for (uint32_t& p : image.pixels) p |= 0xFF000000u;
    return image;
  }

 private:
  static RECT outerRect(int width, int height) {
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    return outer;
  }

  // Delivers what was posted (and anything else pending) now.
  void drain() { pumpEvents(); }

  WORD mouseKeys() const {
    WORD keys = 0;
    if (held_[0]) keys |= MK_LBUTTON;
    if (held_[1]) keys |= MK_MBUTTON;
    if (held_[2]) keys |= MK_RBUTTON;
    if (modifiers_ & kModShift) keys |= MK_SHIFT;
    if (modifiers_ & kModControl) keys |= MK_CONTROL;
    return keys;
  }

  // The window a mouse message at the pointer goes to, and the pointer in
  // its client coordinates.
  HWND mouseTarget(POINT& local) const {
    POINT p{x_, y_};
    HWND captured = GetCapture();
    if (captured != nullptr && (captured == window_ || IsChild(window_, captured))) {
      MapWindowPoints(window_, captured, &p, 1);
      local = p;
      return captured;
    }
    HWND target = window_;
    for (;;) {
      HWND child = ChildWindowFromPointEx(target, p, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT);
      if (child == nullptr || child == target) break;
      MapWindowPoints(target, child, &p, 1);
      target = child;
    }
    local = p;
    return target;
  }

  void postMouse(UINT message) {
    POINT local{};
    HWND target = mouseTarget(local);
    PostMessageW(target, message, mouseKeys(),
                 MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(local.x)), static_cast<WORD>(static_cast<SHORT>(local.y))));
  }

  HWND keyTarget() const {
    HWND focus = GetFocus();
    if (focus != nullptr && focus != window_ && IsChild(window_, focus)) return focus;
    HWND editor = GetWindow(window_, GW_CHILD);
    return editor != nullptr ? editor : window_;
  }

  void postKey(WORD vk, bool down, bool extended, wchar_t character) {
    const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    LPARAM lParam = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if (extended) lParam |= LPARAM(1) << 24;
    if (modifiers_ & kModAlt) lParam |= LPARAM(1) << 29;
    if (!down) lParam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    const bool system = (modifiers_ & kModAlt) != 0 || vk == VK_MENU;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    HWND target = keyTarget();
    PostMessageW(target, message, vk, lParam);
    if (down && character != 0) PostMessageW(target, WM_CHAR, character, lParam);
  }

  // The thread's keyboard state, where GetKeyState reads the modifiers.
  static void setKeyState(unsigned modifiers) {
    BYTE state[256];
    if (!GetKeyboardState(state)) return;
    const auto set = [&](int vk, bool down) { state[vk] = down ? 0x80 : 0; };
    set(VK_SHIFT, modifiers & kModShift);
    set(VK_LSHIFT, modifiers & kModShift);
    set(VK_CONTROL, modifiers & kModControl);
    set(VK_LCONTROL, modifiers & kModControl);
    set(VK_MENU, modifiers & kModAlt);
    set(VK_LMENU, modifiers & kModAlt);
    SetKeyboardState(state);
  }

  HINSTANCE instance_ = nullptr;
  HWND window_ = nullptr;
  int width_;
  int height_;
  bool scripted_;
  bool closed_ = false;
  int x_ = 0;
  int y_ = 0;
  unsigned modifiers_ = 0;
  bool held_[3] = {false, false, false};
};

}  // namespace

std::unique_ptr<EditorWindow> EditorWindow::create(int width, int height, const std::string& title, bool scripted) {
  return std::unique_ptr<EditorWindow>(new Win32EditorWindow(width, height, title, scripted));
}
