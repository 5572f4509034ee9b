/*
 * Builds file selectors through an installed factory or the platform, and runs them modally.
 * runModal clears earlier results, lends the parent frame's keyboard to the dialog, and keeps the
 * frame alive while it runs. It reports success only when the dialog says so and at least one path
 * was filled in.
 */
#include "platform/gui/controls/CNewFileSelector.h"

#include "platform/gui/controls/PlatformFileSelector.h"
#include "platform/gui/core/CFrame.h"

namespace {
// One factory shared by every create() call; null means the platform's dialog.
CNewFileSelector::Factory installedFactory = nullptr;
}

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style) {
  if (installedFactory != nullptr) return installedFactory(parent, style);
  return createPlatformFileSelector(parent, style);
}

void CNewFileSelector::setFactory(Factory factory) { installedFactory = factory; }

CNewFileSelector::CNewFileSelector(CFrame* parent, Style style)
    : parent(parent), style(style), defaultExtension(-1), allowMultiFileSelection(false) {}

CNewFileSelector::~CNewFileSelector() = default;

bool CNewFileSelector::runModal() {
  // Results from an earlier run never leak into this one.
  selectedFiles.clear();
  // The dialog types: the frame's window holds the keyboard while it is up
  // and gives it back afterwards.
  CFrame* frame = parent;
  if (frame != nullptr) {
    // The extra reference keeps the frame alive across the dialog, whatever happens meanwhile.
    frame->remember();
    frame->lendKeyboard();
  }
  const bool chosen = runModalInternal();
  if (frame != nullptr) {
    frame->returnKeyboard();
    frame->forget();
  }
  // A cancelled dialog leaves no paths behind, even if it filled some.
  if (!chosen) selectedFiles.clear();
  return chosen && !selectedFiles.empty();
}

void CNewFileSelector::setDefaultExtension(const CFileExtension& extension) {
  extensions.push_back(extension);
  // The default is appended and its index stored; after two addFileExtension calls it becomes
  // index 2.
  defaultExtension = static_cast<int>(extensions.size()) - 1;
}

const CFileExtension* CNewFileSelector::getDefaultExtension() const {
  // A negative index (the -1 set at construction) means no default extension.
  return defaultExtension >= 0 ? &extensions[static_cast<size_t>(defaultExtension)] : nullptr;
}

const char* CNewFileSelector::getSelectedFile(int index) const {
  if (index < 0 || index >= getNumSelectedFiles()) return nullptr;
  return selectedFiles[static_cast<size_t>(index)].c_str();
}
