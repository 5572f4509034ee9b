// Preset and bank files: splitting a chosen path into folder and name,
// reading a whole file read-only, and writing one so that the target is
// replaced only by a complete file. Paths are UTF-8; nothing here changes the
// process's working directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The path buffers of the editor: at most 256 bytes and a terminator.
constexpr size_t kPathBufferSize = 257;

// True for the platform's path separators ('\\' and '/' on Windows, '/'
// elsewhere).
bool isPathSeparator(char c);

// Splits path at its last separator: the text after it goes to name, the text
// up to and including it to folder (both zero-terminated, kPathBufferSize
// bytes each). A path without a separator, with nothing after it, or whose
// parts do not fit the buffers changes neither and answers false.
bool splitFilePath(const char* path, char* name, char* folder);

// Reads the whole file read-only. False when it does not open, cannot be read
// or is larger than maxBytes (nothing is allocated for such a file).
bool readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// Writes bytes to a temporary file beside path and moves it over path once it
// is complete. False, with an existing file at path unchanged, when any step
// fails.
bool writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);

// The process's current directory as UTF-8 into out (capacity bytes); empty
// when it does not fit.
void currentDirectory(char* out, size_t capacity);
