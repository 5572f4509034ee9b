/*
 * Shows a message box with an OK button. Texts are converted from UTF-8 to UTF-16. The owner is
 * the frame's native window, or else the window the frame lives in. Outside Windows, an installed
 * hook takes the call before the in-window view.
 */
#include "platform/gui/controls/CMessageBox.h"

#include <cstring>
#include <vector>

#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/PlatformFrame.h"
#include "platform/os/MessageBox.h"
#include "platform/os/UtfConversion.h"
#ifndef _WIN32
#include "platform/gui/controls/MessageBoxView.h"
#endif

namespace {

std::vector<char16_t> utf16Of(const char* text) {
  // Null text becomes empty, giving a one-unit buffer.
  if (text == nullptr) text = "";
  // Never more UTF-16 units than UTF-8 bytes.
  std::vector<char16_t> out(std::strlen(text) + 1);
  utf8ToUtf16(text, out.data(), out.size());
  return out;
}

// The frame's own window, else the window it lives in.
void* ownerOf(CFrame* frame) {
  if (frame == nullptr) return nullptr;
  // A frame with no platform window or no native handle falls back to the host window.
  if (PlatformFrame* window = frame->getPlatformFrame()) {
    if (void* handle = window->getNativeHandle()) return handle;
  }
  return frame->getSystemWindow();
}

}  // namespace

void showMessageBox(CFrame* frame, const char* text, const char* caption) {
#ifdef _WIN32
  ::showMessageBox(ownerOf(frame), utf16Of(text).data(), utf16Of(caption).data(), kMessageBoxOk);
#else
  // The hook receives the same owner, texts and OK style as the system box would.
  if (MessageBoxHook hook = getMessageBoxHook()) {
    hook(ownerOf(frame), utf16Of(text).data(), utf16Of(caption).data(), kMessageBoxOk);
    return;
  }
  MessageBoxView::show(frame, text, caption);
#endif
}
