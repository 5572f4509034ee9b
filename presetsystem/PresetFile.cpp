/*
 * Reads preset and bank files whole and saves them by writing a temporary file beside the target,
 * then renaming it over the target. There is a Windows branch that works on wide paths and a POSIX
 * branch that works on UTF-8 paths. writeFileReplacing first resolves the save target through a
 * symbolic link (saveTarget); replaceWith then creates a uniquely named temporary file, writeAll
 * writes and flushes it, and a rename replaces the target. On any failure the temporary file is
 * deleted. System error codes become FileProblem values through writeProblem, and the process-wide
 * temporaryCount keeps the temporary names of concurrent saves in one process apart.
 */
#include "presetsystem/PresetFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/UtfConversion.h"

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Temporary files of saves get names of their own, numbered per process.
std::atomic<unsigned> temporaryCount{0};
// Attempts at a temporary name before the save gives up (names left by a
// process that died while saving are skipped).
constexpr int kTemporaryAttempts = 100;

#ifdef _WIN32

// The buffer holds one UTF-16 unit per UTF-8 byte plus a terminator, which is always enough
// because no UTF-8 sequence yields more units than it has bytes; a conversion that does not
// complete refuses the path.
bool widePath(const std::string& path, std::wstring& wide) {
  std::u16string text(path.size() + 1, u'\0');
  const TextConversion c = utf8ToUtf16(path.c_str(), &text[0], text.size());
  if (!c.complete) return false;
  wide.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(c.length));
  return true;
}

// Paths of MAX_PATH characters or more reach the system only in their
// extended form ("\\?\C:\..." or "\\?\UNC\server\..."), which takes them as
// they stand: the chosen paths are absolute and whole.
std::wstring systemForm(const std::wstring& path) {
  // Short paths and paths already in extended form pass unchanged. For example, a 300-character
  // "C:/x/..." becomes "\\?\C:\x\...", and its slashes are turned into backslashes first because
  // the extended form takes them literally.
  if (path.size() < MAX_PATH || path.compare(0, 4, L"\\\\?\\") == 0) return path;
  std::wstring whole = path;
  for (wchar_t& c : whole) {
    if (c == L'/') c = L'\\';
  }
  if (whole.size() > 2 && whole[1] == L':' && whole[2] == L'\\') return L"\\\\?\\" + whole;
  if (whole.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + whole.substr(2);
  // A long path that is neither drive-absolute nor UNC is passed on exactly as given.
  return path;
}

// Any Win32 error not named here is reported as CannotWrite.
FileProblem writeProblem(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileProblem::DiskFull;
    case ERROR_FILENAME_EXCED_RANGE:
      return FileProblem::PathTooLong;
    default:
      return FileProblem::CannotWrite;
  }
}

// The file a save replaces: path itself, or the file a symbolic link at path
// leads to, so that the link stays. A link that leads nowhere is refused.
FileProblem saveTarget(const std::wstring& path, std::wstring& target) {
  target = path;
  const DWORD attributes = GetFileAttributesW(systemForm(path).c_str());
  // A missing path, or one that is no reparse point, is itself the target, so a new file is
  // created at path.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return FileProblem::None;
  }
  // The open asks for no access and uses backup semantics, so it reaches folders too; it follows
  // the link, so a link that leads nowhere fails here with the mapped error.
  HANDLE file = CreateFileW(systemForm(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return writeProblem(GetLastError());
  std::vector<wchar_t> text(32768);
  // When the buffer is too small the call answers the size it needs rather than a count, which the
  // n >= size check below catches.
  const DWORD n = GetFinalPathNameByHandleW(file, text.data(), static_cast<DWORD>(text.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  // The error is captured before CloseHandle, which could overwrite it.
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (n == 0) return writeProblem(error);
  if (n >= text.size()) return FileProblem::PathTooLong;
  target.assign(text.data(), n);
  return FileProblem::None;
}

// Keeps everything up to and including the last separator, or nothing for a bare name, so the
// temporary file lands in the target's own folder.
std::wstring folderOf(const std::wstring& path) {
  const size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

FileProblem writeAll(HANDLE file, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // WriteFile takes a DWORD count, so large blobs go in pieces of at most 1 MiB; a write that
    // reports zero bytes is taken as a full disk instead of looping forever.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return writeProblem(GetLastError());
    if (written == 0) return FileProblem::DiskFull;
    done += written;
  }
  // The flush puts the data on the disk before the move, so a full disk is reported while the
  // target is still untouched.
  return FlushFileBuffers(file) ? FileProblem::None : writeProblem(GetLastError());
}

FileProblem replaceWith(const std::wstring& target, const std::vector<uint8_t>& bytes) {
  const std::wstring folder = folderOf(target);
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  // A name is the process ID plus the counter, and CREATE_NEW fails on an existing name. A
  // leftover name is therefore skipped by taking the next counter value, while any other error
  // ends the save at once.
  for (int attempt = 0; attempt < kTemporaryAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = folder + L"zefra-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(temporaryCount++) + L".saving";
    file = CreateFileW(systemForm(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return writeProblem(GetLastError());
  }
  // Every one of the attempted names already existed.
  if (file == INVALID_HANDLE_VALUE) return FileProblem::CannotWrite;
  FileProblem problem = writeAll(file, bytes);
  // A close failure counts only when writing succeeded, so the first reason found is the one
  // reported.
  if (!CloseHandle(file) && problem == FileProblem::None) problem = writeProblem(GetLastError());
  // MOVEFILE_WRITE_THROUGH makes the call return only once the move itself has reached the disk.
  if (problem == FileProblem::None &&
      !MoveFileExW(systemForm(temporary).c_str(), systemForm(target).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    problem = writeProblem(GetLastError());
  }
  // The target was not yet replaced, so removing the temporary file leaves everything as it was.
  if (problem != FileProblem::None) DeleteFileW(systemForm(temporary).c_str());
  return problem;
}

#else

FileProblem writeProblem(int error) {
  switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    // EDQUOT exists only on some systems; a full quota is shown to the user as a full disk.
    case EDQUOT:
#endif
      return FileProblem::DiskFull;
    case ENAMETOOLONG:
      return FileProblem::PathTooLong;
    default:
      return FileProblem::CannotWrite;
  }
}

std::string folderOf(const std::string& path) {
  const size_t cut = path.rfind('/');
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The file a save replaces: path itself, or the file a symbolic link at path
// leads to (through further links), so that the link stays. A link that
// leads nowhere yet leads to the file the save creates.
FileProblem saveTarget(const std::string& path, std::string& target) {
  // As many links as the system itself follows in one path.
  constexpr int kMaxLinks = 40;
  target = path;
  // A path that is not a link, or that does not exist (the end of a dangling link), is the target,
  // so a dangling link leads to the file the save creates.
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat status;
    if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return FileProblem::None;
    std::vector<char> text(PATH_MAX);
    const ssize_t n = readlink(target.c_str(), text.data(), text.size());
    if (n < 0) return writeProblem(errno);
    // readlink neither terminates nor reports truncation, so a result that fills the buffer may be
    // cut and is refused.
    if (static_cast<size_t>(n) >= text.size()) return FileProblem::PathTooLong;
    const std::string link(text.data(), static_cast<size_t>(n));
    // A relative link is resolved against the link's own folder; for example, /a/b pointing to
    // ../c gives /a/../c.
    target = link[0] == '/' ? link : folderOf(target) + link;
  }
  // More hops than the limit are treated as a link loop, which maps to CannotWrite.
  return writeProblem(ELOOP);
}

// Answers 0 or the errno that stopped it, so replaceWith can map one code.
int writeAll(int file, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(file, bytes.data() + done, bytes.size() - done);
    // An interrupted write is simply retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A write that makes no progress is taken as a full disk.
    if (n == 0) return ENOSPC;
    done += static_cast<size_t>(n);
  }
  // A disk that fills up may say so only when the data goes to it.
  return fsync(file) == 0 ? 0 : errno;
}

FileProblem replaceWith(const std::string& target, const std::vector<uint8_t>& bytes) {
  const std::string folder = folderOf(target);
  std::string temporary;
  int file = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && file < 0; ++attempt) {
    temporary = folder + "zefra-" + std::to_string(getpid()) + "-" + std::to_string(temporaryCount++) + ".saving";
    // O_EXCL fails on an existing name, so the file is always a new one; 0666 is further narrowed
    // by the process umask.
    file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0 && errno != EEXIST) return writeProblem(errno);
  }
  if (file < 0) return FileProblem::CannotWrite;
  int error = writeAll(file, bytes);
  if (close(file) != 0 && error == 0) error = errno;
  // On one file system rename replaces the target in one step, so readers see either the old file
  // or the whole new one.
  if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error == 0) return FileProblem::None;
  unlink(temporary.c_str());
  return writeProblem(error);
}

#endif

}  // namespace

bool isPathSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

// Scans back from the end; cut is the index just past the last separator. For example, "/p/x.fxb"
// (length 8) gives cut 3, folder "/p/" and name "x.fxb".
bool splitFilePath(const char* path, char* name, char* folder) {
  if (path == nullptr) return false;
  const size_t length = std::strlen(path);
  size_t cut = length;
  for (size_t i = length; i > 0; --i) {
    if (isPathSeparator(path[i - 1])) {
      cut = i;
      break;
    }
  }
  if (cut == length) return false;  // no separator, or nothing after the last one
  const size_t nameLength = length - cut;
  // Each part plus its terminator must fit kPathBufferSize bytes; this is checked before copying,
  // so a refusal changes neither buffer.
  if (cut >= kPathBufferSize || nameLength >= kPathBufferSize) return false;
  std::memcpy(folder, path, cut);
  folder[cut] = 0;
  std::memcpy(name, path + cut, nameLength);
  name[nameLength] = 0;
  return true;
}

FileProblem readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  bytes.clear();
#ifdef _WIN32
  std::wstring wide;
  if (!widePath(path, wide)) return FileProblem::CannotRead;
  FILE* file = _wfopen(systemForm(wide).c_str(), L"rb");
  if (file == nullptr) return FileProblem::CannotRead;
#else
  FILE* file = std::fopen(path.c_str(), "rb");
  // Only this branch tells an overlong path apart from other open failures.
  if (file == nullptr) return errno == ENAMETOOLONG ? FileProblem::PathTooLong : FileProblem::CannotRead;
#endif
  FileProblem problem = FileProblem::None;
  long size = -1;
  // The size comes from seeking to the end and is checked against maxBytes before anything is
  // allocated.
  if (std::fseek(file, 0, SEEK_END) != 0 || (size = std::ftell(file)) < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    problem = FileProblem::CannotRead;
  } else if (static_cast<unsigned long>(size) > maxBytes) {
    problem = FileProblem::TooLarge;
  } else {
    bytes.assign(static_cast<size_t>(size), 0);
    // An empty file reads as None with no bytes; a read that comes up short counts as CannotRead.
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      problem = FileProblem::CannotRead;
    }
  }
  std::fclose(file);
  if (problem != FileProblem::None) bytes.clear();
  return problem;
}

FileProblem writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
#ifdef _WIN32
  std::wstring systemPath, target;
  // A path that does not convert to UTF-16 cannot be written at all.
  if (!widePath(path, systemPath)) return FileProblem::CannotWrite;
#else
  const std::string& systemPath = path;
  std::string target;
#endif
  const FileProblem problem = saveTarget(systemPath, target);
  // saveTarget and replaceWith resolve to the current platform's overloads above.
  return problem != FileProblem::None ? problem : replaceWith(target, bytes);
}

void currentDirectory(char* out, size_t capacity) {
  if (capacity == 0) return;
  // out is emptied first, so every failure below leaves an empty text.
  out[0] = 0;
#ifdef _WIN32
  wchar_t wide[1024];
  if (_wgetcwd(wide, 1024) == nullptr) return;
  std::u16string text(wide, wide + wcslen(wide));
  const TextConversion c = utf16ToUtf8(text.c_str(), out, capacity);
  // A text that does not fully convert is left empty rather than cut.
  if (!c.complete) out[0] = 0;
#else
  if (getcwd(out, capacity) == nullptr) out[0] = 0;
#endif
}
