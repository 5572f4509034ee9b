// The host's top-level window for an effect's editor: an X11 window on Linux
// (x11/EditorWindow.cpp), a Win32 window in the Windows build
// (win32/EditorWindow.cpp). The editor makes its own child window inside it
// when the host hands the window over with effEditOpen.
//
// The window also plays a person at the screen: input goes in as the system's
// own events (XTest on X11: the server moves the pointer, presses buttons and
// keys, and delivers the events to whichever window a person's would reach;
// on Windows, mouse and key messages posted to the window under the pointer,
// or to the one that holds the mouse or the keyboard), and shots read the
// window's pixels as shown (XGetImage; BitBlt and GetDIBits).
#pragma once

#include <memory>
#include <string>

#include "EditorScript.h"
#include "platform/gui/core/PixelImage.h"

class EditorWindow {
 public:
  // A window with a client area of width x height pixels. `scripted`: input
  // comes from a script, not from a person. Throws HostError(kExitUsage) when
  // there is no display to make it on.
  static std::unique_ptr<EditorWindow> create(int width, int height, const std::string& title, bool scripted);

  virtual ~EditorWindow() = default;

  // What effEditOpen receives: the X11 Window id or the HWND, as a pointer.
  virtual void* parentHandle() const = 0;
  virtual void resize(int width, int height) = 0;

  // Handles the window's own pending events; answers false once a person has
  // asked to close the window.
  virtual bool pumpEvents() = 0;

  // Input, at points of the client area. Throws HostError(kExitUsage) when
  // input cannot be sent (no XTest on the display).
  //
  // The modifier keys held from now on (ModifierKey bits).
  virtual void holdModifiers(unsigned modifiers) = 0;
  virtual void movePointer(int x, int y) = 0;
  virtual void setButton(MouseButton button, bool down) = 0;
  // Notches at the pointer, positive away from the user.
  virtual void wheel(int notches) = 0;
  // A named key (isNamedKey) or one printable character, pressed and released.
  virtual void key(const std::string& name) = 0;
  // Printable ASCII text, character by character (Shift as the layout needs).
  virtual void typeText(const std::string& text) = 0;
  // Waits until the input sent so far has reached the display.
  virtual void flushInput() = 0;

  // The client area's pixels as shown (0xFFRRGGBB). Throws HostError when
  // the window cannot be read.
  virtual PixelImage capture() = 0;
};
