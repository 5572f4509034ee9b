// The document opener. Linux builds: a fake xdg-open on PATH records the
// arguments it receives. Windows builds: the shell's answer for a missing file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/shell_open.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/os/utf_conversion.h"
#endif

namespace {

#ifdef _WIN32

// Passes only when the answer is a failure code no greater than kShellOpenLastFailure and,
// precisely, the file-not-found code for a path whose folder is not expected to exist.
TEST(ShellOpen, MissingFileIsAFailure) {
  const intptr_t result = shellOpenDocument(nullptr, u"C:\\zefra-no-such-folder\\no-such-manual.pdf");
  EXPECT_LE(result, kShellOpenLastFailure);
  EXPECT_EQ(result, kShellFileNotFound);
}

#else

// The vector starts zeroed and is one unit longer than the byte count, and UTF-8 never needs more
// UTF-16 units than it has bytes, so a zero ends the text that the returned string is built from.
std::u16string utf16(const std::string& text) {
  std::vector<char16_t> buffer(text.size() + 1);
  utf8ToUtf16(text.c_str(), buffer.data(), buffer.size());
  return buffer.data();
}

class ShellOpenTest : public ::testing::Test {
 protected:
  // mkdtemp rewrites the XXXXXX in place, so pattern then names the created folder. "bin" goes
  // first on PATH so the fake xdg-open shadows any real one, and "empty" is a PATH with no opener
  // for the failure test. An unset PATH falls back to /usr/bin:/bin.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zefra-open-XXXXXX").string();
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    folder_ = pattern;
    std::filesystem::create_directory(folder_ + "/bin");
    std::filesystem::create_directory(folder_ + "/empty");
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "/usr/bin:/bin";
    setenv("PATH", (folder_ + "/bin:" + oldPath_).c_str(), 1);
  }

  // Removal errors are ignored, so a leftover file does not fail an otherwise passing test.
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A fake opener that writes its arguments, each ended by a zero byte, to
  // the file "argv" (complete or not at all). `before` runs first.
  void installFakeOpener(const std::string& before = "") {
    const std::string script = folder_ + "/bin/xdg-open";
    // printf '%s\0' keeps arguments that hold spaces, quotes or newlines intact, because the zero
    // byte is the only separator.
    std::ofstream(script) << "#!/bin/sh\n"
                          << before << "\n"
                          << "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << record() << ".tmp'\n"
                          << "mv '" << record() << ".tmp' '" << record() << "'\n";
    // Without the execute bits, a PATH lookup would not run the script.
    chmod(script.c_str(), 0755);
  }

  std::string record() const { return folder_ + "/argv"; }

  // The arguments the opener received; it runs on its own, so wait for it
  // (bounded, 30 s).
  std::vector<std::string> recordedArguments() const {
    // If the file never appears, the loop ends, the read finds nothing and no arguments come back,
    // so the comparison fails instead of hanging.
    for (int i = 0; i < 3000 && !std::filesystem::exists(record()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    size_t start = 0;
    // Every argument ends in a zero byte. For example, "a\0b c\0" splits into {"a", "b c"}.
    for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
      arguments.push_back(bytes.substr(start, end - start));
    }
    return arguments;
  }

  std::string createDocument(const std::string& name) const {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path) << "manual";
    return path;
  }

  std::string folder_;
  std::string oldPath_;
};

// The name holds quotes, a semicolon, command substitutions, backticks, redirections and a
// newline. The test passes only if the opener gets it back byte for byte as exactly one argument.
TEST_F(ShellOpenTest, PathReachesTheOpenerAsOneArgument) {
  installFakeOpener();
  const std::string path =
      createDocument("user manual \"quoted\" 'single' ; $(touch pwned) `touch pwned` & | > <\n\xC3\xA9.pdf");
  EXPECT_EQ(shellOpenDocument(nullptr, utf16(path).c_str()), kShellOpenStarted);
  EXPECT_EQ(recordedArguments(), std::vector<std::string>({path}));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/pwned")) << "the path went through a shell";
}

TEST_F(ShellOpenTest, RelativePathStartingWithDashIsNotAnOption) {
  installFakeOpener();
  createDocument("-manual.pdf");
  const std::string previous = std::filesystem::current_path().string();
  // The relative name resolves against the current folder. It is restored before the checks so
  // later tests start where they did.
  std::filesystem::current_path(folder_);
  const intptr_t result = shellOpenDocument(nullptr, u"-manual.pdf");
  std::filesystem::current_path(previous);
  EXPECT_EQ(result, kShellOpenStarted);
  // A "./" prefix keeps the leading dash from being read as an option.
  EXPECT_EQ(recordedArguments(), std::vector<std::string>({"./-manual.pdf"}));
}

TEST_F(ShellOpenTest, UrlIsHandedOverAsItIs) {
  installFakeOpener();
  // A URL gets no "./" prefix and no quoting or escaping.
  EXPECT_EQ(shellOpenDocument(nullptr, u"https://example.invalid/manual.pdf?a=1&b=$(x)"), kShellOpenStarted);
  EXPECT_EQ(recordedArguments(), std::vector<std::string>({"https://example.invalid/manual.pdf?a=1&b=$(x)"}));
}

TEST_F(ShellOpenTest, ReturnsWithoutWaitingForTheOpenerAndLeavesNoChild) {
  // The opener blocks until the test has checked that the call returned and
  // that this process has no child left, neither running nor a zombie.
  const std::string gate = folder_ + "/gate";
  // Opening a FIFO for reading blocks until a writer opens it, so the opener stays stopped at
  // "read" until the test releases it.
  ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
  installFakeOpener("read line < '" + gate + "'");
  const std::string path = createDocument("manual.pdf");
  EXPECT_EQ(shellOpenDocument(nullptr, utf16(path).c_str()), kShellOpenStarted);
  int status = 0;
  // With WNOHANG, waitpid answers -1 with ECHILD only when the process has no children at all. A
  // running child would give 0, and a zombie would give its pid.
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  // Opening the FIFO for writing lets the opener's read go on, and the opener then records its
  // arguments.
  std::ofstream(gate) << "go\n";
  EXPECT_EQ(recordedArguments(), std::vector<std::string>({path}));
}

TEST_F(ShellOpenTest, FailuresAnswerShellCodes) {
  installFakeOpener();
  // A null path, an empty path and a missing file each give file-not-found.
  EXPECT_EQ(shellOpenDocument(nullptr, u""), kShellFileNotFound);
  EXPECT_EQ(shellOpenDocument(nullptr, nullptr), kShellFileNotFound);
  EXPECT_EQ(shellOpenDocument(nullptr, utf16(folder_ + "/no-such-manual.pdf").c_str()), kShellFileNotFound);
  const std::string path = createDocument("manual.pdf");
  // With only the empty folder on PATH, no xdg-open can be found, which must give
  // kShellNoAssociation. TearDown restores PATH afterwards.
  setenv("PATH", (folder_ + "/empty").c_str(), 1);
  EXPECT_EQ(shellOpenDocument(nullptr, utf16(path).c_str()), kShellNoAssociation);
  EXPECT_FALSE(std::filesystem::exists(record())) << "an opener was started";
}

#endif

}  // namespace
