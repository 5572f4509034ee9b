// What the kit's in-window file browser shows and does, apart from drawing:
// one folder's entries (the parent, the sub-folders, the files whose
// extension is offered), moving between folders, and turning the user's
// choice into a full path.
//
// Listing a folder that cannot be read is refused and the previous listing
// stays. Names typed for saving must be plain file names (no folder
// separator of either platform, not "." or ".."), so a typed name never leads
// outside the folder shown.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class FileBrowserModel {
 public:
  struct Entry {
    std::string name;  // ".." for the parent folder
    bool folder;
  };

  // extensions: without their dots, matched ignoring case; empty offers every file.
  explicit FileBrowserModel(std::vector<std::string> extensions = {});

  // Lists path (made absolute and normal). False, and nothing changed, when it
  // is no readable folder.
  bool openFolder(const std::string& path);
  // Opens the first readable folder of: path, the current directory, the home
  // folder, the root.
  void openFolderOrFallback(const std::string& path);

  const std::string& getFolder() const { return folder; }
  // The parent first (unless at the root), then folders, then files, each
  // group sorted by name.
  const std::vector<Entry>& getEntries() const { return entries; }

  // Opens the folder of entry index (or the parent); false when the entry is a
  // file, out of range, or the folder cannot be read.
  bool enter(size_t index);
  // The full path of a name in the folder shown.
  std::string pathOf(const std::string& name) const;
  // True when the file's extension is one offered (always true with none).
  bool isOffered(const std::string& name) const;

  static bool isPlainName(const std::string& name);
  // The file name a typed save name stands for: trimmed of surrounding spaces,
  // with the default extension appended when the name has none of those
  // offered. Empty when the typed text is no plain name.
  std::string saveName(const std::string& typed, const std::string& defaultExtension) const;

 private:
  std::vector<std::string> extensions;
  std::string folder;
  std::vector<Entry> entries;
};
