// Files named by UTF-8 paths (wide-character calls on Windows), and whole-file
// reads and writes for chunk files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

FILE* openFile(const std::string& path, const char* mode);

// Throws HostError(kExitUsage) when the file cannot be read or is larger than
// maxBytes.
std::vector<uint8_t> readWholeFile(const std::string& path, size_t maxBytes);

// Throws HostError(kExitUsage) when the file cannot be written completely.
void writeWholeFile(const std::string& path, const void* data, size_t size);

#ifdef _WIN32
std::wstring widenUtf8(const std::string& text);
std::string narrowToUtf8(const wchar_t* text);
#endif
