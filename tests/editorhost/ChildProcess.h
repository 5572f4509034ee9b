// Runs a program of the build (the host) as a child of the test and waits
// for it: its standard output and error go to files, and the environment is
// the test's (on Linux with DISPLAY as the test has set it, or removed).
#pragma once

#include <string>
#include <vector>

// Answers the exit code, or -1 when the program could not be started or did
// not exit normally (a signal, a crash: the reason goes to `error`).
int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath,
               const std::string& stderrPath, std::string& error);

#ifndef _WIN32
// The same in two halves, for a test that acts on the program while it runs:
// answers the process id, or -1.
int startProgram(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath,
                 const std::string& stderrPath);
int waitProgram(int pid, std::string& error);
#endif

// A fresh folder for one test's files, removed by the destructor.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const;
  bool ok() const { return !path.empty(); }

 private:
  std::string path;
  mutable std::vector<std::string> made;
};

std::string readTextFile(const std::string& path);
bool writeTextFile(const std::string& path, const std::string& text);
