// Runs `vsthost editor` on an edition with an input script, in a folder of
// its own (its working folder, where the file browser opens, and its
// settings store), and reads back what the host was told: the begin and end
// of each edit, each automated value and each display update, in order,
// with every other callback (idle turns, time and pin queries) left out.
//
// A modal dialog (the kit's file browser) stops the host's script inside
// the editor's idle; for those, person steps say what a person does once the
// dialog shows (ScreenPerson), and the host's script goes on after it.
// Linux only.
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

// What a person does once the dialog that script line `line` opened is up:
// "key NAME", "type TEXT" or "click X Y", in order.
struct PersonStep {
  int line = 0;
  std::vector<std::string> actions;
};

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

class HostRunner {
 public:
  HostRunner();
  ~HostRunner();
  HostRunner(const HostRunner&) = delete;
  HostRunner& operator=(const HostRunner&) = delete;

  bool ready() const { return !root.empty(); }
  // The host's working folder: the file browser opens here.
  std::string workFolder() const { return root + "/work"; }

  // vsthost --log ... editor <library> --script ... <extra>, with the
  // variables of `environment` ("NAME=VALUE") added for the host alone.
  HostOutcome run(const std::string& library, const std::string& script, const std::vector<std::string>& extra = {},
                  const std::vector<std::string>& environment = {}, const std::vector<PersonStep>& person = {});

 private:
  std::string root;
  int runs = 0;
};
