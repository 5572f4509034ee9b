// The file selector: a modal dialog that lets the user choose files to open or
// one file to save. The caller sets title, folder, default name and extension
// filters, runs it, and reads the chosen paths (full paths, UTF-8).
//
// create() asks the installed factory, or without one makes the platform's
// dialog (the system's dialog on Windows, the kit's in-window browser on
// Linux), and answers null when none can be made (no frame, or the factory
// failed), so callers always test the result. Tests install a factory whose
// selectors answer as a user would: one path, several, or a cancel.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/controls/CFileExtension.h"

class CFrame;

class CNewFileSelector {
 public:
  enum Style {
    kSelectFile,      // choose existing files
    kSelectSaveFile,  // choose one file to write
  };

  using Factory = CNewFileSelector* (*)(CFrame* parent, Style style);

  // The selector for a dialog owned by parent's window: the installed
  // factory's, else the platform's; null when none can be made.
  static CNewFileSelector* create(CFrame* parent, Style style = kSelectFile);
  // Installs the function create() asks instead of the platform; null
  // removes it.
  static void setFactory(Factory factory);

  CNewFileSelector(const CNewFileSelector&) = delete;
  CNewFileSelector& operator=(const CNewFileSelector&) = delete;

  // Runs the dialog until the user closes it. True when at least one file was
  // chosen; a cancel answers false and chooses nothing. The parent's window
  // holds the keyboard meanwhile and gives it back afterwards
  // (CFrame::lendKeyboard).
  bool runModal();

  void setTitle(const char* text) { title = text ? text : ""; }
  void setInitialDirectory(const char* path) { initialDirectory = path ? path : ""; }
  void setDefaultSaveName(const char* name) { defaultSaveName = name ? name : ""; }
  void setDefaultExtension(const CFileExtension& extension);
  void addFileExtension(const CFileExtension& extension) { extensions.push_back(extension); }
  void setAllowMultiFileSelection(bool state) { allowMultiFileSelection = state; }

  int getNumSelectedFiles() const { return static_cast<int>(selectedFiles.size()); }
  // Null for an index outside 0..getNumSelectedFiles()-1.
  const char* getSelectedFile(int index) const;

  Style getStyle() const { return style; }
  CFrame* getParent() const { return parent; }
  const std::string& getTitle() const { return title; }
  const std::string& getInitialDirectory() const { return initialDirectory; }
  const std::string& getDefaultSaveName() const { return defaultSaveName; }
  const CFileExtension* getDefaultExtension() const;
  const std::vector<CFileExtension>& getFileExtensions() const { return extensions; }
  bool getAllowMultiFileSelection() const { return allowMultiFileSelection; }

  // Kit objects are reference counted; a selector has one owner.
  void forget() { delete this; }

 protected:
  CNewFileSelector(CFrame* parent, Style style);
  virtual ~CNewFileSelector();

  // The platform's dialog: fills selectedFiles and answers whether the user
  // chose anything.
  virtual bool runModalInternal() = 0;

  std::vector<std::string> selectedFiles;

 private:
  CFrame* parent;
  Style style;
  std::string title;
  std::string initialDirectory;
  std::string defaultSaveName;
  std::vector<CFileExtension> extensions;
  int defaultExtension;
  bool allowMultiFileSelection;
};
