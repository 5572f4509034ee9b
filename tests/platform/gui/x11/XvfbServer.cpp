/*
 * Runs Xvfb as a child process and learns its display number through a pipe passed with
 * -displayfd. start() spawns the first installed candidate and reads the number up to a newline.
 * It then saves the current DISPLAY and points DISPLAY at the new server. stop() terminates and
 * reaps the child, then restores or unsets DISPLAY. shared() keeps one instance in a
 * function-local static, so its destructor stops the server when the program exits.
 */
#include "tests/platform/gui/x11/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

// The spawned server inherits this process's environment.
extern char** environ;

namespace {

// The candidates are tried in order, and the first one that is executable is used.
const char* const kCandidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};

}  // namespace

XvfbServer& XvfbServer::shared() {
  static XvfbServer server;
  return server;
}

bool XvfbServer::startShared() {
  XvfbServer& server = shared();
  // A non-empty name means a start succeeded and no stop has followed, so start() is skipped.
  return !server.display().empty() || server.start();
}

bool XvfbServer::start() {
  // A positive pid means a server is already running, so a repeated start spawns nothing.
  if (pid > 0) return true;
  const char* program = nullptr;
  for (const char* candidate : kCandidates) {
    if (access(candidate, X_OK) == 0) {
      program = candidate;
      break;
    }
  }
  if (program == nullptr) {
    problem = "Xvfb is not installed (scripts/setup installs it)";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    problem = "pipe failed";
    return false;
  }
  // The write end's descriptor number goes on the command line, and the server inherits that
  // descriptor.
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {program,  "-displayfd", fd,    "-screen", "0",
                                   "1024x768x24", "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // argv points into the strings in args, so args must outlive the posix_spawn call.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // The server's chatter stays out of the test log.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end right away. If the server exits without writing, read then
  // sees end of file instead of blocking.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    problem = "cannot start Xvfb";
    return false;
  }
  pid = child;

  // The server writes its display number and a newline once it accepts clients.
  std::string number;
  // The number is read one byte at a time until a newline, end of file, an error, or 20 seconds
  // without data. For example, "42\n" gives the name ":42".
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0) break;
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  // The pid is already set, so stop() can kill the silent server. The name is still empty, so
  // DISPLAY is left untouched.
  if (number.empty()) {
    problem = "Xvfb did not report a display";
    stop();
    return false;
  }
  name = ":" + number;
  const char* old = std::getenv("DISPLAY");
  // hadDisplay tells an unset DISPLAY apart from a set one, so stop() knows whether to restore it
  // or unset it.
  hadDisplay = old != nullptr;
  if (hadDisplay) previousDisplay = old;
  setenv("DISPLAY", name.c_str(), 1);
  return true;
}

void XvfbServer::stop() {
  if (pid <= 0) return;
  // waitpid blocks until the server has exited and reaps it.
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
  // An empty name means start() failed before DISPLAY was changed, so there is nothing to restore.
  if (!name.empty()) {
    if (hadDisplay) {
      setenv("DISPLAY", previousDisplay.c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  name.clear();
}
