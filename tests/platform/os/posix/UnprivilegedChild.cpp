/*
 * Runs test work in a forked child and returns the child's answer text, which the child sends back
 * through a pipe. When the tests run as root, the child first drops to a fixed unprivileged user
 * and group id. FolderForChild makes a temporary folder that such a child can write to, giving it
 * to that id when running as root. On destruction it resets permissions so the folder can be
 * removed. becomesUnreadable strips every permission from a path and reports whether the path can
 * no longer be opened.
 */
#include "tests/platform/os/posix/UnprivilegedChild.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

// Used as both the user id and the group id the child takes.
constexpr uid_t kUnprivilegedId = 65534;

bool isRoot() { return geteuid() == 0; }

// Loops over partial writes and retries after EINTR. On any other error it stops quietly, leaving
// the answer short.
void writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

FolderForChild::FolderForChild() {
  char pattern[] = "/tmp/zefra-user-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  // When chown fails, the folder is removed and path_ stays empty, which the destructor takes as
  // nothing to clean up.
  if (isRoot() && chown(pattern, kUnprivilegedId, kUnprivilegedId) != 0) {
    rmdir(pattern);
    return;
  }
  path_ = pattern;
}

FolderForChild::~FolderForChild() {
  if (path_.empty()) return;
  // Whatever the work left without permissions is made removable again.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    chmod(it->path().c_str(), it->is_directory() ? 0700 : 0600);
  }
  chmod(path_.c_str(), 0700);
  std::filesystem::remove_all(path_, ec);
}

std::string runAsUnprivilegedUser(const std::function<std::string()>& work) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe for the child";
  const pid_t pid = fork();
  if (pid < 0) {
    close(channel[0]);
    close(channel[1]);
    return "cannot fork";
  }
  if (pid == 0) {
    close(channel[0]);
    std::string answer;
    // Supplementary groups and the group id are dropped before setuid, since after the user id
    // changes the process may no longer change its groups.
    if (isRoot() && (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0)) {
      answer = "the child cannot take the unprivileged user's ids";
    } else {
      answer = work();
    }
    writeAll(channel[1], answer);
    close(channel[1]);
    // The exit status is 0 whatever work answered; failures travel in the text.
    _exit(0);  // none of the test program's own exit work in the child
  }
  // The parent closes its own write end, or read would never see end of file after the child
  // closes its copy.
  close(channel[1]);
  std::string answer;
  char buffer[512];
  for (;;) {
    const ssize_t n = read(channel[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
  }
  close(channel[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal or ending with a non-zero status counts as failure, and keeps any
  // text it sent.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child did not end normally: " + answer;
  return answer;
}

bool becomesUnreadable(const std::string& path) {
  // Mode 0 removes every permission. The result is true only if opening for reading is then
  // refused.
  if (chmod(path.c_str(), 0) != 0) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  close(fd);
  return false;
}
