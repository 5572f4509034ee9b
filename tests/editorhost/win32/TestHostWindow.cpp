/*
 * Gives the editor-host tests a top-level Win32 window to parent an editor in, plus helpers that
 * run this thread's message queue and inspect windows. One window class is registered, and its
 * procedure counts key presses into a shared counter. The main window and a 1 x 1 focus child both
 * use that class, and pump copies the count into keys after it drains the queue. children and
 * topLevelWindows read the window tree. The title-based helpers poll every top-level window on the
 * desktop for up to about 30 seconds.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "tests/editorhost/TestHostWindow.h"

struct TestHostWindow::Native {
  HWND window = nullptr;
  HWND focusChild = nullptr;
};

namespace {

const wchar_t kClass[] = L"ZefraEditorHostTestWindow";

// The key presses of the host's windows (the GUI thread's only).
int hostKeys = 0;

// Every window of this class adds to the counter, including the focus child and the one
// staleHandle makes; the default procedure then handles the message.
LRESULT CALLBACK hostWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) ++hostKeys;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool registerClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = hostWindowProcedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  // A class already registered by an earlier create counts as success, so a second create in the
  // same process still works.
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

BOOL CALLBACK countWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

}  // namespace

bool TestHostWindow::create(int width, int height) {
  destroy();
  if (!registerClass()) {
    problem = "cannot register the window class";
    return false;
  }
  RECT outer{0, 0, width, height};
  // Grows the rectangle by the frame and caption so that the client area, where the editor goes,
  // is exactly width x height.
  AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
  HWND window = CreateWindowExW(0, kClass, L"editor host test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    problem = "cannot make a window (no desktop?)";
    return false;
  }
  // Native is allocated only once the window exists, so a failed create leaves handle() returning
  // null.
  native = new Native;
  native->window = window;
  // A 1 x 1 child that takes the focus for the host, beside the editor's.
  native->focusChild = CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE, -1, -1, 1, 1, window, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
  hostKeys = 0;
  // Runs the creation and show messages before keys takes its starting value from the counter just
  // reset.
  pump();
  keys = hostKeys;
  return true;
}

void TestHostWindow::destroy() {
  if (native == nullptr) return;
  // Destroying the parent also destroys the editor's window and the focus child inside it; the
  // pump that follows drains the messages this destruction queues.
  DestroyWindow(native->window);
  delete native;
  native = nullptr;
  pump();
}

void* TestHostWindow::handle() const { return native != nullptr ? native->window : nullptr; }

std::vector<ChildWindow> TestHostWindow::children() {
  std::vector<ChildWindow> result;
  if (native == nullptr) return result;
  pump();
  for (HWND child = GetWindow(native->window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == native->focusChild) continue;  // the host's own
    RECT r{};
    GetWindowRect(child, &r);
    // GetWindowRect gives screen coordinates; mapping the RECT as two points makes them relative
    // to the host's client area, the origin the editor was placed in.
    MapWindowPoints(HWND_DESKTOP, native->window, reinterpret_cast<POINT*>(&r), 2);
    ChildWindow c;
    c.x = r.left;
    c.y = r.top;
    c.width = r.right - r.left;
    c.height = r.bottom - r.top;
    c.visible = IsWindowVisible(child) != FALSE;
    result.push_back(c);
  }
  return result;
}

int TestHostWindow::topLevelWindows() {
  int count = 0;
  // Counts every top-level window of the calling thread, hidden ones and the host window included,
  // and works even before create.
  EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

void TestHostWindow::pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  keys = hostKeys;
}

void TestHostWindow::takeKeyboardFocus(FocusPlace place) {
  if (native == nullptr) return;
  SetFocus(place == FocusPlace::kWindow ? native->window : native->focusChild);
  pump();
}

void* TestHostWindow::staleHandle() {
  HWND gone = CreateWindowExW(0, kClass, L"gone", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  DestroyWindow(gone);
  pump();
  return gone;
}

long processHandleCount() {
  // Counts the process's USER objects (windows, menus and the like), not kernel handles.
  return static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
}

namespace {

struct CloseSearch {
  std::wstring prefix;
  HWND found = nullptr;
};

BOOL CALLBACK findTitled(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<CloseSearch*>(data);
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  // True when the title starts with the prefix; titles are read up to 255 characters.
  if (std::wstring(title).compare(0, search->prefix.size(), search->prefix) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND waitForTitled(const std::string& titlePrefix) {
  CloseSearch search;
  search.prefix.assign(titlePrefix.begin(), titlePrefix.end());
  // Polls the top-level windows of every process on the desktop 1500 times with 20 ms pauses, so
  // it gives up after about 30 seconds.
  for (int turn = 0; turn < 1500 && search.found == nullptr; ++turn) {
    EnumWindows(findTitled, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Sleep(20);
  }
  return search.found;
}

}  // namespace

bool waitForWindow(const std::string& titlePrefix) { return waitForTitled(titlePrefix) != nullptr; }

bool requestWindowClose(const std::string& titlePrefix) {
  HWND found = waitForTitled(titlePrefix);
  if (found == nullptr) return false;
  // Only posts the close request; the return tells that a window was found, not that it closed.
  PostMessageW(found, WM_CLOSE, 0, 0);
  return true;
}
