// A person at the test's X display, acting on a host's window while the host
// itself is busy: a modal dialog inside the editor (the kit's file browser)
// runs its own loop inside the host's editor idle, so the host cannot play
// the next lines of its script until the dialog ends. The person clicks and
// types through the server (XTest) on a connection of its own, exactly as the
// host's script would, and the dialog's loop reads the events.
//
// Linux only; points are in the pixels of the window found by its title.
#pragma once

#include <string>

class ScreenPerson {
 public:
  ScreenPerson();
  ~ScreenPerson();
  ScreenPerson(const ScreenPerson&) = delete;
  ScreenPerson& operator=(const ScreenPerson&) = delete;

  // Connects to the display DISPLAY names and finds the top-level window whose
  // title begins with titlePrefix. False, with the reason in error(), when
  // either fails or the server has no XTest.
  bool attach(const std::string& titlePrefix);

  // The pointer to a point of the window, nothing pressed.
  void moveTo(int x, int y);
  // A left click at a point of the window.
  void click(int x, int y);
  // The left button pressed at a point of the window and held; released
  // where the pointer is.
  void press(int x, int y);
  void release();
  // Wheel notches at a point of the window: up for positive, down for
  // negative.
  void wheel(int x, int y, int notches);
  // A named key (Return, Escape, Up, Down, BackSpace, ...) or one printable
  // character, with Shift held where the keyboard needs it.
  void key(const std::string& name);
  // Printable ASCII characters, one key after the other.
  void type(const std::string& text);

  const std::string& error() const { return problem; }

 private:
  struct Native;
  Native* native = nullptr;
  std::string problem;
};
