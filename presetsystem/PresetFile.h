// Preset and bank files: splitting a chosen path into folder and name,
// reading a whole file read-only, and writing one so that the target is
// replaced only by a complete file. Paths are UTF-8; nothing here changes the
// process's working directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The path buffers of the editor: at most 256 bytes and a terminator. The
// last folder and file names are stored in the settings store with this
// limit, so longer ones are refused rather than cut.
constexpr size_t kPathBufferSize = 257;

// Why a file was not read, written or taken: what the user is told.
enum class FileProblem {
  None,
  CannotRead,     // missing, or the system refuses to read it
  CannotWrite,    // the folder or file refuses writing (read-only, no permission, gone)
  DiskFull,       // no room left on the disk (or in the user's quota)
  PathTooLong,    // the system refuses a path or name that long
  PathOverLimit,  // folder or name longer than kPathBufferSize - 1 bytes
  TooLarge,       // larger than any stored blob: not one of ours
  Empty,          // zero bytes
  Damaged,        // one of ours, but cut short or holding values no loader takes
  NotOurs,        // another effect's or another edition's file (its ID)
  WrongKind,      // a bank in the preset dialog, or a preset in the bank dialog
};

// True for the platform's path separators ('\\' and '/' on Windows, '/'
// elsewhere).
bool isPathSeparator(char c);

// Splits path at its last separator: the text after it goes to name, the text
// up to and including it to folder (both zero-terminated, kPathBufferSize
// bytes each). A path without a separator, with nothing after it, or whose
// parts do not fit the buffers changes neither and answers false.
bool splitFilePath(const char* path, char* name, char* folder);

// Reads the whole file read-only: None, or CannotRead, PathTooLong, or
// TooLarge when it is larger than maxBytes (nothing is allocated for such a
// file). bytes is empty unless it answers None.
FileProblem readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// Writes bytes to a temporary file in the target's folder and moves it over
// the target once it is complete and flushed to the disk. When path is a
// symbolic link, the target is the file it leads to, and the link stays.
// Answers None, or why nothing was written (CannotWrite, DiskFull,
// PathTooLong); an existing file is then unchanged and no temporary file is
// left.
FileProblem writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);

// The process's current directory as UTF-8 into out (capacity bytes); empty
// when it does not fit.
void currentDirectory(char* out, size_t capacity);
