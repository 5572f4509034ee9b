#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/os/ShellOpen.h"
#include "platform/os/UtfConversion.h"

extern char** environ;

namespace {

// "scheme://..." (RFC 3986 scheme characters) is handed over as it is.
bool isUrl(const std::string& target) {
  size_t i = 0;
  while (i < target.size() &&
         ((target[i] >= 'a' && target[i] <= 'z') || (target[i] >= 'A' && target[i] <= 'Z') ||
          (i > 0 && ((target[i] >= '0' && target[i] <= '9') || target[i] == '+' || target[i] == '-' ||
                     target[i] == '.')))) {
    ++i;
  }
  return i > 0 && target.compare(i, 3, "://") == 0;
}

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Whether a program is on PATH, as execvp would look for it (empty entries,
// which would mean the current folder, are not searched).
bool isOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    if (end > start && isExecutableFile(folders.substr(start, end - start) + "/" + program)) return true;
    start = end + 1;
  }
  return false;
}

intptr_t spawnFailure(int error) {
  return (error == ENOMEM || error == EAGAIN) ? kShellOutOfMemory : kShellOpenFailed;
}

intptr_t spawnDetached(const std::string& target) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return kShellOutOfMemory;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return kShellOutOfMemory;
  }
  // The opener reads nothing from the host's input and inherits none of its
  // other descriptors, signal mask or handlers.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  char launcher[] = "setsid";
  char forkOption[] = "--fork";
  char opener[] = "xdg-open";
  std::string argument = target;
  char* argv[] = {launcher, forkOption, opener, &argument[0], nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, launcher, &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return spawnFailure(error);

  // setsid exits as soon as it has forked the opener off.
  int status = 0;
  pid_t reaped;
  do {
    reaped = waitpid(child, &status, 0);
  } while (reaped < 0 && errno == EINTR);
  // A host that ignores SIGCHLD has its children reaped by the kernel:
  // waitpid then finds none, and the start cannot be checked.
  if (reaped < 0) return errno == ECHILD ? kShellOpenStarted : kShellOpenFailed;
  return (WIFEXITED(status) && WEXITSTATUS(status) == 0) ? kShellOpenStarted : kShellOpenFailed;
}

}  // namespace

intptr_t shellOpenDocument(void* /*window*/, const char16_t* path) {
  if (path == nullptr || path[0] == 0) return kShellFileNotFound;
  // Four UTF-8 bytes per UTF-16 unit at most, plus the terminator.
  std::string target(utf16Length(path) * 4 + 1, '\0');
  target.resize(utf16ToUtf8(path, &target[0], target.size()).length);
  if (!isUrl(target)) {
    struct stat info {};
    if (stat(target.c_str(), &info) != 0) return errno == EACCES ? kShellAccessDenied : kShellFileNotFound;
    if (target[0] == '-') target.insert(0, "./");
  }
  if (!isOnPath("xdg-open")) return kShellNoAssociation;
  return spawnDetached(target);
}
