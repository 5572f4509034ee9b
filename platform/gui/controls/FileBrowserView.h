// The kit's in-window file browser: a panel laid over the whole frame as its
// modal view, drawn with the kit's font. It shows the folder, its sub-folders
// and the offered files (FileBrowserModel), a name field when saving, and OK
// and Cancel.
//
// Mouse: a click selects an entry (saving: a file's name goes into the name
// field); a double click opens a folder or chooses a file; the wheel scrolls.
// Keys: up and down move the selection, Return is OK, Escape is Cancel; while
// saving, characters, backspace, delete, left, right, home and end edit the
// name. OK on a folder opens it; saving over an existing file asks for a
// second OK.
#pragma once

#include <cstddef>
#include <string>

#include "platform/gui/core/CView.h"
#include "platform/gui/controls/FileBrowserModel.h"

class FileBrowserView : public CView {
 public:
  enum Result {
    kRunning,
    kChosen,
    kCancelled,
  };

  // area: the frame's rectangle (the view covers it all).
  FileBrowserView(const CRect& area, bool saving, const std::string& title, FileBrowserModel model,
                  const std::string& defaultName, const std::string& defaultExtension);

  Result getResult() const { return result; }
  // The full path chosen; empty unless the result is kChosen.
  const std::string& getChosenPath() const { return chosenPath; }
  void cancel();
  // OK as the button does it.
  void confirm();

  const FileBrowserModel& getModel() const { return model; }
  // Index into the model's entries; -1 for none.
  int32_t getSelection() const { return selection; }
  const std::string& getName() const { return name; }
  const std::string& getStatus() const { return status; }

  // Layout, in frame coordinates.
  const CRect& getPanel() const { return panel; }
  CRect getOkButton() const;
  CRect getCancelButton() const;
  CRect getNameField() const;
  CRect getList() const;
  // The rectangle of the entry shown in list row `row` (0 the top row).
  CRect getRowRect(int32_t row) const;
  int32_t getFirstRow() const { return firstRow; }
  int32_t getVisibleRows() const;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
  int32_t onKeyDown(KeyEvent& keyCode) override;
  int32_t onKeyUp(KeyEvent& keyCode) override;

  static constexpr CCoord kRowHeight = 12;

 private:
  void select(int32_t index);
  void activate(int32_t index);
  void openEntry(int32_t index);
  void scrollTo(int32_t row);
  void entriesChanged();

  bool saving;
  std::string title;
  FileBrowserModel model;
  std::string defaultExtension;
  std::string name;
  size_t caret;
  std::string status;
  std::string chosenPath;
  std::string pendingReplace;  // the path a second OK replaces
  CRect panel;
  int32_t selection = -1;
  int32_t firstRow = 0;
  Result result = kRunning;
};
