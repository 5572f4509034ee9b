// A scripted file selector for the preset bar's dialogs: the test says what
// the user chooses and reads what the dialog was given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/controls/CNewFileSelector.h"

struct SelectorScript {
  bool failCreate = false;        // create() answers null
  bool cancel = false;            // the user cancels
  std::vector<std::string> files; // what the user chooses
  // Runs while the dialog is up (what the window shows meanwhile).
  std::function<void()> whileOpen;
  // What the last selector was given.
  int created = 0;
  CNewFileSelector::Style style = CNewFileSelector::kSelectFile;
  std::string title, initialDirectory, defaultSaveName, extension, description;
  bool multiple = true;
};
SelectorScript& selectorScript();
void installScriptedSelector();
