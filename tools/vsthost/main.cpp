// vsthost: a command-line VST 2.4 host for tests and inspection. It loads one
// library, creates its effect through the entry point and drives it only
// through the effect record (see usageText() for the commands).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CallbackLog.h"
#include "CommandLine.h"
#include "Commands.h"
#include "HostError.h"
#include "Report.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "FileIo.h"
#endif

namespace {

// The arguments as UTF-8 (on Windows from the wide command line, so that any
// path survives).
std::vector<std::string> argumentsAsUtf8(int argc, char** argv) {
  std::vector<std::string> args;
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide) {
    for (int i = 1; i < count; ++i) args.push_back(narrowToUtf8(wide[i]));
    LocalFree(wide);
  }
#else
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
#endif
  return args;
}

void run(const HostOptions& options, Report& report, CallbackLog& log) {
  switch (options.command) {
    case HostCommand::Info:
      runInfo(options, report, log);
      break;
    case HostCommand::Process:
      runProcess(options, report, log);
      break;
    case HostCommand::ChunkGet:
      runChunkGet(options, report, log);
      break;
    case HostCommand::ChunkSet:
      runChunkSet(options, report, log);
      break;
    case HostCommand::Analyse:
      runAnalyse(options, report, log);
      break;
    case HostCommand::Editor:
      runEditor(options, report, log);
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  try {
    options = parseCommandLine(argumentsAsUtf8(argc, argv));
  } catch (const HostError& error) {
    std::fprintf(stderr, "vsthost: %s\n%s", error.what(), usageText());
    return error.code();
  }
  if (options.help) {
    std::fputs(usageText(), stdout);
    return kExitSuccess;
  }

  Report report(stdout, options.json);
  int code = kExitSuccess;
  try {
    CallbackLog log(options.logPath);
    run(options, report, log);
  } catch (const HostError& error) {
    report.addText("error", error.what());
    std::fprintf(stderr, "vsthost: %s\n", error.what());
    code = error.code();
  } catch (const std::exception& error) {
    report.addText("error", error.what());
    std::fprintf(stderr, "vsthost: %s\n", error.what());
    code = kExitUsage;
  }
  report.addInteger("exit_code", code);
  report.finish();
  return code;
}
