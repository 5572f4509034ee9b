/*
 * Runs a program as a child process with its standard output and error sent to files, waits for
 * it, and turns its end into an exit code, or -1 with a reason. On Windows it builds one UTF-16
 * command line and passes inheritable file handles to CreateProcessW; elsewhere it uses
 * posix_spawn with the test's environment, split into startProgram and waitProgram. ScratchFolder
 * makes a fresh temporary folder, records every path that file() hands out, and its destructor
 * removes those files before the folder itself.
 */
#include "tests/editorhost/ChildProcess.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so that the child sees the test's environment.
extern char** environ;
#endif

namespace {

#ifdef _WIN32
// The first conversion call only measures the length; the second fills a string of that size.
std::wstring widen(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
  return wide;
}

// One argument as the C runtime's command-line parser reads it back.
std::wstring quoted(const std::wstring& arg) {
  // An argument with no space, tab or quote passes unchanged; an empty one is quoted so that it
  // still counts as an argument.
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      // Backslashes before a quote are doubled, plus one more to escape the quote itself: a\"b
      // becomes a\\\"b inside the quotes.
      out.append(backslashes * 2 + 1, L'\\');
    } else {
      out.append(backslashes, L'\\');
    }
    backslashes = 0;
    out += c;
  }
  // Trailing backslashes are doubled so the closing quote stays a quote: the argument "C:\my dir\"
  // is written as "C:\my dir\\".
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

HANDLE openForChild(const std::string& path) {
  // An inheritable handle, so that CreateProcessW with inheritance on hands it to the child as its
  // standard stream; CREATE_ALWAYS empties any earlier file.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif

}  // namespace

int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath,
               const std::string& stderrPath, std::string& error) {
#ifdef _WIN32
  std::wstring line = quoted(widen(program));
  for (const std::string& a : args) line += L" " + quoted(widen(a));
  HANDLE out = openForChild(stdoutPath);
  HANDLE err = openForChild(stderrPath);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION info{};
  // CreateProcessW may modify the command line, so it gets the string's writable buffer.
  const BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info);
  // The child holds its own copies, so the parent closes its copies whether or not the start
  // succeeded.
  CloseHandle(out);
  CloseHandle(err);
  if (!started) {
    error = "cannot start " + program + " (error " + std::to_string(GetLastError()) + ")";
    return -1;
  }
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  // Codes of a crash (an exception's code) are far from the host's 0..3.
  if (code > 255) {
    error = "the program ended with code " + std::to_string(code);
    return -1;
  }
  return static_cast<int>(code);
#else
  const int pid = startProgram(program, args, stdoutPath, stderrPath);
  if (pid < 0) {
    error = "cannot start " + program;
    return -1;
  }
  return waitProgram(pid, error);
#endif
}

#ifndef _WIN32
int startProgram(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath,
                 const std::string& stderrPath) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `all`, which must outlive the posix_spawn call.
  for (std::string& a : all) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 are opened in the child, created or truncated with mode 0644.
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? static_cast<int>(child) : -1;
}

int waitProgram(int pid, std::string& error) {
  int status = 0;
  // Retries waitpid until it reports the child, for example after an interruption by a signal.
  while (waitpid(static_cast<pid_t>(pid), &status, 0) < 0) {
  }
  if (!WIFEXITED(status)) {
    // A signal number is reported when the child was killed by a signal; otherwise -1 stands in
    // the message.
    error = "the program ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : -1);
    return -1;
  }
  return WEXITSTATUS(status);
}
#endif

ScratchFolder::ScratchFolder() {
#ifdef _WIN32
  wchar_t base[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, base);
  // Names combine the process id and the tick count plus the attempt number; if all 1000 attempts
  // fail, path stays empty and ok() is false.
  for (int attempt = 0; attempt < 1000 && path.empty(); ++attempt) {
    std::wstring candidate = std::wstring(base) + L"editorhost-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(GetTickCount() + static_cast<DWORD>(attempt));
    if (CreateDirectoryW(candidate.c_str(), nullptr)) {
      // With a length of -1 the conversion counts the terminating null, so the resize drops that
      // last character.
      const int n = WideCharToMultiByte(CP_UTF8, 0, candidate.c_str(), -1, nullptr, 0, nullptr, nullptr);
      std::string narrow(static_cast<size_t>(n), '\0');
      WideCharToMultiByte(CP_UTF8, 0, candidate.c_str(), -1, &narrow[0], n, nullptr, nullptr);
      narrow.resize(static_cast<size_t>(n - 1));
      path = narrow;
    }
  }
#else
  // mkdtemp replaces the XXXXXX in the array itself, so the array then holds the created folder's
  // name.
  char pattern[] = "/tmp/editorhost-XXXXXX";
  if (mkdtemp(pattern) != nullptr) path = pattern;
#endif
}

ScratchFolder::~ScratchFolder() {
  if (path.empty()) return;
  // Files go first, as rmdir and RemoveDirectoryW only remove an empty folder.
  for (const std::string& f : made) std::remove(f.c_str());
#ifdef _WIN32
  RemoveDirectoryW(widen(path).c_str());
#else
  rmdir(path.c_str());
#endif
}

std::string ScratchFolder::file(const std::string& name) const {
#ifdef _WIN32
  const std::string full = path + "\\" + name;
#else
  const std::string full = path + "/" + name;
#endif
  // The list is mutable so that a const file() can record the path; a path that was never created
  // just fails to be removed.
  made.push_back(full);
  return full;
}

std::string readTextFile(const std::string& path) {
  std::string text;
  FILE* file = std::fopen(path.c_str(), "rb");
  // A missing file reads as empty text, the same as an empty file.
  if (file == nullptr) return text;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return text;
}

bool writeTextFile(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Fails if the write came up short or if closing fails, since buffered data is only flushed at
  // close.
  return std::fclose(file) == 0 && written;
}
