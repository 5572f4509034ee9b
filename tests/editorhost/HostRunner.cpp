#include "tests/editorhost/HostRunner.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/editorhost/ChildProcess.h"
#include "tests/editorhost/ScreenPerson.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Generous bounds: a run under emulation (the x86 build) is many times slower
// than a native one, and a host stuck in a dialog must not hang the test.
constexpr std::chrono::seconds kRunLimit{180};
constexpr std::chrono::seconds kDialogLimit{60};

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Whether the log shows the editor's own loop (a modal dialog) giving the
// host idle turns after script line `line` began.
bool dialogIsUp(const std::string& log, int line) {
  std::istringstream in(log);
  std::string text;
  bool after = false;
  while (std::getline(in, text)) {
    const int n = hostLogScriptLine(text);
    if (n >= 0) after = n == line;
    if (after && text.compare(0, 30, "callback name=audioMasterIdle ") == 0) return true;
  }
  return false;
}

// Variables set for the host alone, put back when the run ends.
class EnvironmentForHost {
 public:
  void set(const std::string& assignment) {
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos) return;
    const std::string name = assignment.substr(0, eq);
    const char* before = std::getenv(name.c_str());
    saved.push_back({name, before != nullptr, before != nullptr ? before : ""});
    setenv(name.c_str(), assignment.c_str() + eq + 1, 1);
  }
  ~EnvironmentForHost() {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->had) {
        setenv(it->name.c_str(), it->value.c_str(), 1);
      } else {
        unsetenv(it->name.c_str());
      }
    }
  }

 private:
  struct Saved {
    std::string name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved;
};

// Waits for the child at most until `deadline`; -2 while it still runs.
int reap(int pid, Clock::time_point deadline, std::string& problem) {
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    if (done == static_cast<pid_t>(pid)) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      problem = "the host ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : -1);
      return -1;
    }
    if (done < 0) {
      problem = "lost the host process";
      return -1;
    }
    if (Clock::now() >= deadline) return -2;
    pause(10);
  }
}

void act(ScreenPerson& person, const std::string& action) {
  std::istringstream in(action);
  std::string verb;
  in >> verb;
  if (verb == "key") {
    std::string name;
    in >> name;
    person.key(name);
  } else if (verb == "type") {
    std::string text;
    std::getline(in >> std::ws, text);
    person.type(text);
  } else if (verb == "click") {
    int x = 0, y = 0;
    in >> x >> y;
    person.click(x, y);
  }
  // The dialog's loop takes the input at its own pace (every 10 ms).
  pause(30);
}

}  // namespace

HostRunner::HostRunner() {
  char pattern[] = "/tmp/editorhost-input-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  root = pattern;
  std::error_code ec;
  fs::create_directories(workFolder(), ec);
  if (ec) root.clear();
}

HostRunner::~HostRunner() {
  if (root.empty()) return;
  std::error_code ec;
  fs::remove_all(root, ec);
}

HostOutcome HostRunner::run(const std::string& library, const std::string& script,
                            const std::vector<std::string>& extra, const std::vector<std::string>& environment,
                            const std::vector<PersonStep>& person) {
  HostOutcome outcome;
  const std::string tag = std::to_string(++runs);
  const std::string scriptPath = root + "/script-" + tag + ".txt";
  const std::string logPath = root + "/callbacks-" + tag + ".log";
  const std::string outPath = root + "/stdout-" + tag + ".txt";
  const std::string errPath = root + "/stderr-" + tag + ".txt";
  if (!writeTextFile(scriptPath, script)) {
    outcome.problem = "cannot write the script";
    return outcome;
  }
  std::vector<std::string> args = {"--log", logPath, "editor", library, "--script", scriptPath};
  args.insert(args.end(), extra.begin(), extra.end());
  std::string program = ZEFRA_VSTHOST;
  if (!launcher.empty()) {
    args.insert(args.begin(), program);
    args.insert(args.begin(), launcher.begin() + 1, launcher.end());
    program = launcher[0];
  }

  int pid = -1;
  {
    // The host's settings store and working folder are this runner's; the
    // store starts empty, so no default bank, preset or folder is stored.
    EnvironmentForHost env;
    env.set("XDG_CONFIG_HOME=" + root + "/settings-" + tag);
    for (const std::string& assignment : environment) env.set(assignment);
    std::error_code ec;
    const fs::path before = fs::current_path(ec);
    fs::current_path(workFolder(), ec);
    pid = startProgram(program, args, outPath, errPath);
    fs::current_path(before, ec);
  }
  if (pid < 0) {
    outcome.problem = "cannot start the host";
    return outcome;
  }

  const Clock::time_point deadline = Clock::now() + kRunLimit;
  int code = -2;
  if (!person.empty()) {
    ScreenPerson someone;
    if (!someone.attach("vsthost: ")) outcome.problem = someone.error();
    for (const PersonStep& step : person) {
      if (!outcome.problem.empty()) break;
      const Clock::time_point dialogDeadline = Clock::now() + kDialogLimit;
      bool up = false;
      while (!up && code == -2 && Clock::now() < dialogDeadline) {
        up = dialogIsUp(readTextFile(logPath), step.line);
        if (!up) code = reap(pid, Clock::now(), outcome.problem);
        if (!up && code == -2) pause(20);
      }
      if (!up) {
        if (outcome.problem.empty())
          outcome.problem = "no dialog came up after script line " + std::to_string(step.line);
        break;
      }
      for (const std::string& action : step.actions) act(someone, action);
    }
  }
  // A host whose dialog the person could not close waits for nobody.
  if (code == -2) code = reap(pid, outcome.problem.empty() ? deadline : Clock::now(), outcome.problem);
  if (code == -2) {
    // Stuck (in a dialog nobody closed): end it, and say so.
    kill(static_cast<pid_t>(pid), SIGKILL);
    std::string ignored;
    reap(pid, Clock::now() + std::chrono::seconds(10), ignored);
    if (outcome.problem.empty()) outcome.problem = "the host did not finish in time";
    code = -1;
  }
  outcome.code = outcome.problem.empty() ? code : -1;
  outcome.out = readTextFile(outPath);
  outcome.err = readTextFile(errPath);
  outcome.log = readTextFile(logPath);
  return outcome;
}
