// What a host told of an editor run: its report, its callback log, and the
// host calls read from the log (the begin and end of each edit, each
// automated value and each display update), with the script line during
// which each came. Portable: the Linux runner (HostRunner.h) and tests that
// run the host themselves read runs alike.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One call of the host callback that a gesture causes.
struct HostLine {
  enum Kind { kBeginEdit, kEndEdit, kAutomate, kUpdateDisplay };
  Kind kind = kUpdateDisplay;
  int index = 0;
  float value = 0.0f;  // automate only

  bool operator==(const HostLine& other) const {
    return kind == other.kind && index == other.index && value == other.value;
  }
};

inline HostLine beginEdit(int index) { return {HostLine::kBeginEdit, index, 0.0f}; }
inline HostLine endEdit(int index) { return {HostLine::kEndEdit, index, 0.0f}; }
inline HostLine automate(int index, float value) { return {HostLine::kAutomate, index, value}; }
inline HostLine updateDisplay() { return {HostLine::kUpdateDisplay, 0, 0.0f}; }

std::ostream& operator<<(std::ostream& out, const HostLine& line);
void PrintTo(const HostLine& line, std::ostream* out);

struct HostOutcome {
  int code = -1;
  std::string problem;  // why it did not run, ended abnormally or timed out
  std::string out;      // the host's report
  std::string err;
  std::string log;  // the whole callback log

  std::string describe() const;
  // The begin/end/automate/update lines caused from script line `fromLine` on.
  std::vector<HostLine> linesFrom(int fromLine) const;
  // Every such line with the script line during which it came (0 before the
  // first), in order.
  std::vector<std::pair<int, HostLine>> linesByScriptLine() const;
};

// The script line a log line marks the start of ("script line=N ..."), or -1.
int hostLogScriptLine(const std::string& line);
