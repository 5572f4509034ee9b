// The display of one test: on Linux a private Xvfb server of its own
// (tests/platform/gui/x11/XvfbServer), started for the test and ended after it,
// with DISPLAY pointing at it meanwhile; on Windows the desktop the test
// program runs on (under wine, the one its wrapper made).
#pragma once

#include <memory>
#include <string>

class XvfbServer;

class TestDisplay {
 public:
  TestDisplay();
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

  // False, with the reason in `why`, when no display could be had.
  bool start(std::string& why);
  // What DISPLAY names while the test runs (empty on Windows).
  std::string name() const;

 private:
  std::unique_ptr<XvfbServer> server;
};
