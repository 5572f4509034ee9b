// A private X server for the window tests: Xvfb on a display number it picks
// itself (-displayfd), so tests never depend on a DISPLAY from outside and
// parallel test runs never collide; it does not reset when its last client
// leaves, so tests may connect one after the other. start() points DISPLAY at
// it; stop() ends it and restores DISPLAY.
#pragma once

#include <string>

class XvfbServer {
 public:
  // One server for the whole test program, started on first use and ended
  // when the program ends.
  static XvfbServer& shared();
  // The shared server, started here unless it runs already; false (with the
  // reason in shared().error()) when it did not come up.
  static bool startShared();

  XvfbServer() = default;
  ~XvfbServer() { stop(); }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Answers false (with the reason in error()) when the server did not come up.
  bool start();
  void stop();

  const std::string& display() const { return name; }
  const std::string& error() const { return problem; }

 private:
  int pid = -1;
  std::string name;
  std::string problem;
  bool hadDisplay = false;
  std::string previousDisplay;
};
