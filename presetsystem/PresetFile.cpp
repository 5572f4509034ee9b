#include "presetsystem/PresetFile.h"

#include <cstdio>
#include <cstring>

#include "platform/os/UtfConversion.h"

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
bool widePath(const std::string& path, std::wstring& wide) {
  std::u16string text(path.size() + 1, u'\0');
  const TextConversion c = utf8ToUtf16(path.c_str(), &text[0], text.size());
  if (!c.complete) return false;
  wide.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(c.length));
  return true;
}
#endif

FILE* openFile(const std::string& path, bool write) {
#ifdef _WIN32
  std::wstring wide;
  if (!widePath(path, wide)) return nullptr;
  return _wfopen(wide.c_str(), write ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}

bool replaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
  std::wstring wideFrom, wideTo;
  if (!widePath(from, wideFrom) || !widePath(to, wideTo)) return false;
  return MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

void removeFile(const std::string& path) {
#ifdef _WIN32
  std::wstring wide;
  if (widePath(path, wide)) _wremove(wide.c_str());
#else
  std::remove(path.c_str());
#endif
}

}  // namespace

bool isPathSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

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
  if (cut >= kPathBufferSize || nameLength >= kPathBufferSize) return false;
  std::memcpy(folder, path, cut);
  folder[cut] = 0;
  std::memcpy(name, path + cut, nameLength);
  name[nameLength] = 0;
  return true;
}

bool readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  FILE* file = openFile(path, false);
  if (file == nullptr) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && static_cast<unsigned long>(size) <= maxBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.assign(static_cast<size_t>(size), 0);
    ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  if (!ok) bytes.clear();
  return ok;
}

bool writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temporary = path + ".saving";
  FILE* file = openFile(temporary, true);
  if (file == nullptr) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  ok = ok && replaceFile(temporary, path);
  if (!ok) removeFile(temporary);
  return ok;
}

void currentDirectory(char* out, size_t capacity) {
  if (capacity == 0) return;
  out[0] = 0;
#ifdef _WIN32
  wchar_t wide[1024];
  if (_wgetcwd(wide, 1024) == nullptr) return;
  std::u16string text(wide, wide + wcslen(wide));
  const TextConversion c = utf16ToUtf8(text.c_str(), out, capacity);
  if (!c.complete) out[0] = 0;
#else
  if (getcwd(out, capacity) == nullptr) out[0] = 0;
#endif
}
