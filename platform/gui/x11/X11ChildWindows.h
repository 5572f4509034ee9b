// The child windows of an X11 window, bottom first, as the server has them
// once the requests made so far have been carried out (empty when the window
// is gone). Hosts and their tests use it to find the window an editor opened
// inside theirs.
#pragma once

#include <X11/Xlib.h>

#include <vector>

inline std::vector<Window> x11ChildWindows(Display* display, Window window) {
  XSync(display, False);
  Window root = 0, parent = 0, *list = nullptr;
  unsigned int n = 0;
  std::vector<Window> result;
  if (XQueryTree(display, window, &root, &parent, &list, &n) != 0 && list != nullptr) result.assign(list, list + n);
  if (list != nullptr) XFree(list);
  return result;
}
