/*
 * Lists one folder for a file browser. openFolder reads the directory, keeps its visible
 * subfolders and the files whose extension is offered, sorts each group by name, and stores
 * folders then files in entries, with ".." first when the folder is not a root. enter and
 * openFolderOrFallback move between folders only through openFolder, which leaves the previous
 * listing and path as they were whenever it fails. pathOf joins a name to the current folder, and
 * saveName turns typed text into a plain file name with an extension.
 */
#include "platform/gui/controls/FileBrowserModel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The extension of a file name without its dot; empty when none.
std::string extensionOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return std::string();
  return name.substr(dot + 1);
}

}  // namespace

FileBrowserModel::FileBrowserModel(std::vector<std::string> offered) : extensions(std::move(offered)) {
  // The offered extensions are lowered once here, so isOffered matches them in any case.
  for (std::string& e : extensions) e = lowered(e);
}

bool FileBrowserModel::openFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::path where = fs::absolute(fs::u8path(path), ec);
  if (ec) return false;
  where = where.lexically_normal();
  // Every failure returns before entries is cleared, so the old listing stays.
  if (!fs::is_directory(where, ec) || ec) return false;
  fs::directory_iterator it(where, fs::directory_options::skip_permission_denied, ec);
  if (ec) return false;

  std::vector<Entry> folders, files;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return false;
    const std::string name = it->path().filename().u8string();
    // Names starting with a dot are treated as hidden and left out.
    if (name.empty() || name[0] == '.') continue;  // hidden
    std::error_code kind;
    if (it->is_directory(kind)) {
      folders.push_back(Entry{name, true});
    } else if (!kind && isOffered(name)) {
      files.push_back(Entry{name, false});
    }
  }
  // Plain byte order, so "Zeta" sorts before "alpha".
  const auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);

  entries.clear();
  // A root such as "/" has no relative path, so it gets no ".." entry.
  if (where.has_relative_path()) entries.push_back(Entry{"..", true});
  entries.insert(entries.end(), folders.begin(), folders.end());
  entries.insert(entries.end(), files.begin(), files.end());
  std::string text = where.u8string();
  // A trailing slash is dropped, except when the path is "/" alone.
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  folder = text;
  return true;
}

void FileBrowserModel::openFolderOrFallback(const std::string& path) {
  if (openFolder(path)) return;
  std::error_code ec;
  // The current directory, then HOME, then "/" are tried in turn.
  if (openFolder(fs::current_path(ec).u8string())) return;
  const char* home = std::getenv("HOME");
  if (home != nullptr && openFolder(home)) return;
  openFolder("/");
}

bool FileBrowserModel::enter(size_t index) {
  if (index >= entries.size() || !entries[index].folder) return false;
  if (entries[index].name == "..") {
    return openFolder(fs::u8path(folder).parent_path().u8string());
  }
  return openFolder(pathOf(entries[index].name));
}

std::string FileBrowserModel::pathOf(const std::string& name) const {
  return (fs::u8path(folder) / fs::u8path(name)).u8string();
}

bool FileBrowserModel::isOffered(const std::string& name) const {
  // An empty list offers every file.
  if (extensions.empty()) return true;
  const std::string e = lowered(extensionOf(name));
  return !e.empty() && std::find(extensions.begin(), extensions.end(), e) != extensions.end();
}

bool FileBrowserModel::isPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 keeps the NUL character in the set; the literal alone would stop before it.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string FileBrowserModel::saveName(const std::string& typed, const std::string& defaultExtension) const {
  // Only spaces are trimmed, not tabs. Text made only of spaces gives an empty name.
  const size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  const size_t last = typed.find_last_not_of(' ');
  std::string name = typed.substr(first, last - first + 1);
  if (!isPlainName(name)) return std::string();
  // With "wav" offered and as the default, "song.WAV" stays as it is, while "song" and "song.txt"
  // become "song.wav" and "song.txt.wav".
  if (!defaultExtension.empty() && !(isOffered(name) && !extensionOf(name).empty())) {
    name += "." + defaultExtension;
  }
  return name;
}
