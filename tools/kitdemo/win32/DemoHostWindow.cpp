/*
 * Hosts the effect's editor in a top-level Win32 window sized from effEditGetRect, and pumps
 * messages with an effEditIdle call about every 20 ms until the window is closed or the time runs
 * out. Then it checks, in order, that there is a child window of the editor's exact size, that its
 * sampled pixels match the frame image, and that no child is left after effEditClose. A close
 * request only sets a flag, so the loop decides when to stop and the window lives on until the
 * checks are done.
 */
#include "tools/kitdemo/win32/DemoHostWindow.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "tools/kitdemo/DemoHostSize.h"

namespace {

// Shared between the window procedure, which sets it, and runWin32Window's loop, which reads it.
bool closeRequested = false;

LRESULT CALLBACK hostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // Returning 0 instead of passing to DefWindowProcW keeps the window from being destroyed, so
    // the editor's child can still be checked.
    closeRequested = true;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Pixels on a grid of the child window that differ from the image.
long wrongPixels(HWND child, const PixelImage& image) {
  HDC dc = GetDC(child);
  if (dc == nullptr) return -1;
  long wrong = 0;
  // Samples every seventh pixel in each direction, since GetPixel is one call per pixel: for 750 x
  // 509 that is 108 x 73 = 7884 reads.
  for (int y = 0; y < image.height; y += 7) {
    for (int x = 0; x < image.width; x += 7) {
      const COLORREF c = GetPixel(dc, x, y);
      const uint32_t argb = image.at(x, y);
      // COLORREF holds red in its low byte, so the image's 0xAARRGGBB value is rebuilt with RGB
      // before comparing, and alpha is dropped.
      const COLORREF expected = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
      if (c != expected) ++wrong;
    }
  }
  ReleaseDC(child, dc);
  return wrong;
}

}  // namespace

int runWin32Window(AEffect* effect, double seconds, const std::function<const PixelImage*()>& frameImage) {
  int width = 0, height = 0;
  if (!editorSize(effect, width, height)) {
    std::fprintf(stderr, "kitdemo: the editor has no size\n");
    return 1;
  }
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = hostProcedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = L"ZefraKitDemoHost";
  RegisterClassExW(&wc);
  RECT outer{0, 0, width, height};
  // Grows the rectangle by the frame and title bar so that the client area, not the outer window,
  // is width x height.
  AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
  HWND top = CreateWindowExW(0, wc.lpszClassName, L"Zefra kit demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                             CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                             instance, nullptr);
  if (top == nullptr) {
    std::fprintf(stderr, "kitdemo: cannot make a window here\n");
    return 1;
  }
  effect->dispatcher(effect, effEditOpen, 0, 0, top, 0);
  const DWORD start = GetTickCount();
  int idles = 0;
  while (!closeRequested) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0);
    ++idles;
    // The time is tested after the idle call, so any positive duration runs at least one idle
    // turn. Unsigned subtraction keeps the difference right across a GetTickCount wrap.
    if (seconds > 0 && (GetTickCount() - start) >= static_cast<DWORD>(seconds * 1000)) break;
    Sleep(20);
  }
  effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0);

  int failures = 0;
  HWND child = GetWindow(top, GW_CHILD);
  RECT client{};
  // Client coordinates start at 0, 0, so right and bottom are the child's width and height.
  if (child == nullptr || !GetClientRect(child, &client) || client.right != width || client.bottom != height) {
    std::fprintf(stderr, "kitdemo: expected one %dx%d editor window in the host window\n", width, height);
    ++failures;
  } else {
    const PixelImage* image = frameImage();
    const long wrong = image != nullptr ? wrongPixels(child, *image) : -1;
    std::printf("kitdemo: editor window %dx%d inside the host window, %d idle turns, %ld sampled pixels differ\n",
                static_cast<int>(client.right), static_cast<int>(client.bottom), idles, wrong);
    // A -1 (no image or no device context) counts as a failure too.
    if (wrong != 0) ++failures;
  }
  effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0);
  if (GetWindow(top, GW_CHILD) != nullptr) {
    std::fprintf(stderr, "kitdemo: the editor window outlived the editor\n");
    ++failures;
  }
  DestroyWindow(top);
  return failures == 0 ? 0 : 1;
}
