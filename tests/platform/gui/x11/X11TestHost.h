// What the window tests play: a host on the private Xvfb server, with its own
// connection and a top-level window that it hands to editors as their parent,
// and the means to look at and poke the windows made inside it.
#pragma once

// GoogleTest before Xlib: Xlib defines None and Bool as macros.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gui/core/PixelImage.h"

class X11TestHost {
 public:
  // Starts (or reuses) the private server and opens the host's window; false
  // with the reason in error() when there is no server.
  bool open();
  void close();
  ~X11TestHost() { close(); }

  Display* display() const { return connection; }
  Window window() const { return parent; }
  void* parentPointer() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(parent)); }
  // The host destroys its window and makes another (for the teardown).
  void replaceWindow();

  std::vector<Window> children();
  // Sends an event to target as the server would deliver it.
  void send(Window target, XEvent event, long mask);
  // time: the event's server time in ms (CurrentTime: none).
  XEvent button(int type, unsigned int which, int x, int y, unsigned int state, Time time = CurrentTime);
  XEvent motion(int x, int y, unsigned int state);
  XEvent key(unsigned long keysym, unsigned int state);
  // Calls pump (an editor's idle, a window's pump) until done holds; events
  // travel through the server, so they may need a few turns.
  bool pumpUntil(const std::function<void()>& pump, const std::function<bool()>& done);
  // Pixels of target's area (x0, y0)-(x1, y1) that differ from image there;
  // -1 when the window cannot be read.
  long wrongPixels(Window target, const PixelImage& image, int x0, int y0, int x1, int y1);

  static Window asWindow(void* handle) { return static_cast<Window>(reinterpret_cast<uintptr_t>(handle)); }

 private:
  Display* connection = nullptr;
  Window parent = 0;
};
