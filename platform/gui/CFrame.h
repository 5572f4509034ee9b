// The frame: the top view of an open editor window, made by the editor in its
// open() inside the host's parent window and released in close(). Views,
// drawing and events are added by the kit's view classes; so far the frame
// carries its size and its window.
//
// Frames are reference counted like every kit object: made with a count of 1,
// remember() adds one, forget() drops one and deletes the frame at 0.
#pragma once

#include "platform/gui/CRect.h"

class CFrame {
 public:
  // parentWindow: the host's window (a HWND on Windows, an X11 window on Linux).
  CFrame(const CRect& size, void* parentWindow);

  CFrame(const CFrame&) = delete;
  CFrame& operator=(const CFrame&) = delete;

  void remember() { ++references; }
  void forget();

  const CRect& getViewSize() const { return size; }
  // The window the frame lives in; what dialogs and message boxes are owned by.
  void* getSystemWindow() const { return parentWindow; }

 protected:
  virtual ~CFrame();

 private:
  CRect size;
  void* parentWindow;
  int references;
};
