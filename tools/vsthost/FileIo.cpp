/*
 * Opens files by UTF-8 paths and reads or writes them whole. On Windows the path and mode are
 * widened to UTF-16 for _wfopen; elsewhere fopen takes the bytes as they are. Reads go in 64 KiB
 * blocks and check a size cap before each append. Every failure throws HostError(kExitUsage)
 * naming the path.
 */
#include "FileIo.h"

#include "HostError.h"

#ifdef _WIN32
#include <windows.h>
#endif

#ifdef _WIN32
// Two passes: the first call sizes the result, the second converts into it. Empty input, or a
// sizing failure (0), gives an empty string.
std::wstring widenUtf8(const std::string& text) {
  if (text.empty()) return std::wstring();
  int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  return wide;
}

// With a length of -1 the count includes the terminator, so a result of 1 or less means empty or
// failed, and the resize drops the terminator.
std::string narrowToUtf8(const wchar_t* text) {
  int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return std::string();
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &narrow[0], length, nullptr, nullptr);
  narrow.resize(static_cast<size_t>(length) - 1);
  return narrow;
}

FILE* openFile(const std::string& path, const char* mode) {
  return _wfopen(widenUtf8(path).c_str(), widenUtf8(mode).c_str());
}
#else
FILE* openFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }
#endif

std::vector<uint8_t> readWholeFile(const std::string& path, size_t maxBytes) {
  FILE* file = openFile(path, "rb");
  if (!file) throw HostError(kExitUsage, "cannot open '" + path + "' for reading");
  std::vector<uint8_t> data;
  uint8_t buffer[65536];
  bool failed = false;
  for (;;) {
    size_t got = std::fread(buffer, 1, sizeof buffer, file);
    // Written as a subtraction so data.size() + got cannot overflow; data.size() never exceeds
    // maxBytes, so the subtraction never underflows. A file of exactly 65536 bytes with maxBytes
    // 65536 passes, and its second read returns 0.
    if (got > maxBytes - data.size()) {
      std::fclose(file);
      throw HostError(kExitUsage, "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes");
    }
    data.insert(data.end(), buffer, buffer + got);
    // A short read means end of file or an error; ferror tells them apart.
    if (got < sizeof buffer) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  std::fclose(file);
  if (failed) throw HostError(kExitUsage, "cannot read '" + path + "'");
  return data;
}

void writeWholeFile(const std::string& path, const void* data, size_t size) {
  FILE* file = openFile(path, "wb");
  if (!file) throw HostError(kExitUsage, "cannot open '" + path + "' for writing");
  // With size 0, fwrite is skipped, so data may be null then. fclose is checked because buffered
  // bytes are flushed at close and can fail there.
  size_t written = size == 0 ? 0 : std::fwrite(data, 1, size, file);
  bool closed = std::fclose(file) == 0;
  if (written != size || !closed) throw HostError(kExitUsage, "cannot write '" + path + "'");
}
