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

#include <string>
#include <utility>
#include <vector>

#include "tests/editorhost/HostLog.h"

// What a person does once the dialog that script line `line` opened is up:
// "key NAME", "type TEXT" or "click X Y", in order.
struct PersonStep {
  int line = 0;
  std::vector<std::string> actions;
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

  // The host starts through this command (a program with its arguments, then
  // the host's own command line), e.g. one that gives the host a file system
  // of its own; empty (the default): the host starts directly.
  void setLauncher(std::vector<std::string> command) { launcher = std::move(command); }

  // vsthost --log ... editor <library> --script ... <extra>, with the
  // variables of `environment` ("NAME=VALUE") added for the host alone.
  HostOutcome run(const std::string& library, const std::string& script, const std::vector<std::string>& extra = {},
                  const std::vector<std::string>& environment = {}, const std::vector<PersonStep>& person = {});

 private:
  std::string root;
  int runs = 0;
  std::vector<std::string> launcher;
};
