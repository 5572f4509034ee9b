// File permissions as an ordinary user meets them, in tests that may run as
// root (CI does), for whom a file without permissions still reads: the work
// runs in a child process that, when the test runs as root, takes the ids of
// an unprivileged user (65534, "nobody") first. Linux only.
#pragma once

#include <functional>
#include <string>

// A fresh folder that the child's user owns (mode 0700); removed by the
// destructor.
class FolderForChild {
 public:
  FolderForChild();
  ~FolderForChild();
  FolderForChild(const FolderForChild&) = delete;
  FolderForChild& operator=(const FolderForChild&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs `work` in a forked child as the unprivileged user (root drops to 65534
// first; any other user stays who it is) and answers what `work` answered:
// empty for success, else what went wrong; a text beginning with kSkipMark
// asks the test to be skipped. A child that could not take the ids, or ended
// without answering, answers why.
std::string runAsUnprivilegedUser(const std::function<std::string()>& work);

constexpr const char* kSkipMark = "skip: ";

// What the work found wrong, as the one text it answers (the child cannot
// report through the test framework).
class ChildChecks {
 public:
  void expect(bool holds, const std::string& what) {
    if (!holds) found += what + "; ";
  }
  const std::string& result() const { return found; }

 private:
  std::string found;
};

// Takes every permission from `path` and answers whether reading it is then
// refused to the caller, which `work` uses to ask for a skip when it is not
// (a user who may read everything, where permissions cannot be tested).
bool becomesUnreadable(const std::string& path);
