/*
 * Gets the test a display. On Windows there is nothing to start and no name. Elsewhere an
 * XvfbServer is made, its start() decides success, its error() supplies the reason, and its
 * display() gives the name.
 */
#include "tests/editorhost/TestDisplay.h"

#ifndef _WIN32
#include "tests/platform/gui/x11/XvfbServer.h"
#endif

#ifdef _WIN32
class XvfbServer {};
#endif

TestDisplay::TestDisplay() = default;

TestDisplay::~TestDisplay() = default;

bool TestDisplay::start(std::string& why) {
#ifdef _WIN32
  (void)why;
  return true;
#else
  server.reset(new XvfbServer);
  if (server->start()) return true;
  why = server->error();
  return false;
#endif
}

std::string TestDisplay::name() const {
#ifdef _WIN32
  return std::string();
#else
  return server ? server->display() : std::string();
#endif
}
