/*
 * Replaces the file selector with one driven by a single process-wide script.
 * installScriptedSelector resets the script and installs the factory. The factory makes a
 * ScriptedSelector unless failCreate is set. When run, the selector copies what the dialog was
 * given into the script, runs whileOpen, then either cancels or returns the scripted files.
 */
#include "tests/presetsystem/TestFileSelector.h"

SelectorScript& selectorScript() {
  static SelectorScript script;
  return script;
}

namespace {

class ScriptedSelector : public CNewFileSelector {
 public:
  ScriptedSelector(CFrame* parent, Style style) : CNewFileSelector(parent, style) {}

 protected:
  bool runModalInternal() override {
    SelectorScript& s = selectorScript();
    s.style = getStyle();
    s.title = getTitle();
    s.initialDirectory = getInitialDirectory();
    s.defaultSaveName = getDefaultSaveName();
    s.multiple = getAllowMultiFileSelection();
    // Extension and description are written only when a default extension exists; otherwise the
    // reset values stay.
    if (const CFileExtension* e = getDefaultExtension()) {
      s.extension = e->getExtension();
      s.description = e->getDescription();
    }
    // whileOpen runs before cancel is checked, so it runs on cancelled dialogs too.
    if (s.whileOpen) s.whileOpen();
    if (s.cancel) return false;
    selectedFiles = s.files;
    return true;
  }
};

CNewFileSelector* makeScriptedSelector(CFrame* parent, CNewFileSelector::Style style) {
  SelectorScript& s = selectorScript();
  // A failed creation is not counted in created.
  if (s.failCreate) return nullptr;
  ++s.created;
  return new ScriptedSelector(parent, style);
}

}  // namespace

void installScriptedSelector() {
  // Resetting first keeps one test's choices and counts out of the next.
  selectorScript() = SelectorScript();
  CNewFileSelector::setFactory(makeScriptedSelector);
}
