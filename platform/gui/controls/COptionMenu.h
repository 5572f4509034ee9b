// A menu button with a pop-up list drawn inside the window. The control shows
// its background picture (read from the back offset) or its back colour and
// the title of its current entry; a left click opens the list, in columns of
// getNbItemsPerColumn() entries, placed below the control (or at its top-left
// corner with kMenuPopupAtControl) and moved to stay inside the window. While
// the list is open it takes every mouse event: a click on an entry makes it
// the current one (value = its index) and tells the listener; a click
// anywhere else, or Escape, closes the list and changes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/core/CColor.h"
#include "platform/gui/core/CControl.h"
#include "platform/gui/controls/CMenuItem.h"

class COptionMenuPopup;

// Style bits of option menus.
enum COptionMenuStyle : int32_t {
  kMenuPopupAtControl = 0x200,  // open the list at the control's top-left corner
  kMenuCheckCurrent = 0x400,    // a check mark on the current entry
  kMenuNoTitle = 0x800,         // show no title on the control
};

class COptionMenu : public CControl {
 public:
  static constexpr CCoord kRowHeight = 12;

  COptionMenu(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background = nullptr,
              CBitmap* backgroundWhenClicked = nullptr, int32_t style = 0);
  ~COptionMenu() override;

  // Appends an entry (or inserts it before index); answers it.
  CMenuItem* addEntry(const char* title, int32_t index = -1);
  int32_t getNbEntries() const { return static_cast<int32_t>(entries.size()); }
  // Null for an index outside the entries.
  CMenuItem* getEntry(int32_t index) const;
  CMenuItem* getCurrent() const { return getEntry(current); }
  int32_t getCurrentIndex() const { return current; }
  // Makes entry index current (its value becomes index); false outside.
  bool setCurrent(int32_t index);
  void setValue(float value) override;
  void setNbItemsPerColumn(int32_t n) { itemsPerColumn = n; }
  int32_t getNbItemsPerColumn() const { return itemsPerColumn; }
  int32_t getStyle() const { return style; }
  // New style bits apply at once (the check mark follows kMenuCheckCurrent).
  void setStyle(int32_t s) {
    style = s;
    setCurrent(current);
  }
  void setFontColor(const CColor& color) { fontColor = color; }
  void setBackColor(const CColor& color) { backColor = color; }
  void setFrameColor(const CColor& color) { frameColor = color; }

  // The pop-up list.
  bool isPopupOpen() const { return popup != nullptr; }
  // Where the list lies (frame coordinates) and where its entry index lies.
  CRect getPopupRect() const { return popupRect; }
  CRect getEntryRect(int32_t index) const;
  void openPopup();
  void closePopup();

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  bool removed(CView* parentView) override;

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return nullptr; }

 private:
  friend class COptionMenuPopup;
  void updateRange();
  void layoutPopup();
  void pick(int32_t index);
  void drawPopup(CDrawContext* context, int32_t hovered);
  int32_t entryAt(const CPoint& where) const;

  std::vector<CMenuItem> entries;
  int32_t current = -1;
  int32_t itemsPerColumn = 0;
  int32_t style;
  CBitmap* backgroundWhenClicked;
  CColor fontColor{0, 0, 0, 255};
  CColor backColor{240, 240, 240, 255};
  CColor frameColor{79, 79, 79, 255};
  COptionMenuPopup* popup = nullptr;
  CRect popupRect;
  CCoord columnWidth = 0;
  int32_t rowsPerColumn = 0;
};
