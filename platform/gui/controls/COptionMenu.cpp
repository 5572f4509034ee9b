/*
 * Implements a drop-down menu control and its open list. openPopup lays out the list in columns
 * and hands a COptionMenuPopup to the frame as its modal view. The popup reports clicks, moves and
 * keys back through entryAt, pick and closePopup. closePopup detaches the popup (menu set to null)
 * before releasing it. pick closes the list, makes the entry current and then notifies the
 * listener. current, value and each entry's check mark are kept together by setCurrent.
 */
#include "platform/gui/controls/COptionMenu.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gui/core/BuiltinFont.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/VirtualKey.h"

// The open list: a view the frame holds as its modal view.
class COptionMenuPopup : public CView {
 public:
  COptionMenuPopup(COptionMenu* menu, const CRect& size) : CView(size), menu(menu) {}

  void draw(CDrawContext* context) override {
    if (menu != nullptr && context != nullptr) menu->drawPopup(context, hovered);
    setDirty(false);
  }
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    if (menu == nullptr) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    // Only a left click on an entry picks it; any other click, or one outside every entry, closes
    // the list.
    const int32_t index = (buttons & kLButton) != 0 ? menu->entryAt(where) : -1;
    // pick and closePopup set this view's menu to null and may release the view, so the menu is
    // copied first and no member is read afterwards.
    COptionMenu* owner = menu;
    if (index >= 0) {
      owner->pick(index);
    } else {
      owner->closePopup();
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState&) override {
    const int32_t index = menu != nullptr ? menu->entryAt(where) : -1;
    // The list is redrawn only when the lit row changes.
    if (index != hovered) {
      hovered = index;
      invalid();
    }
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override { return kMouseEventHandled; }
  // Wheel events are swallowed while the list is open.
  bool onWheel(const CPoint&, const float&, const CButtonState&) override { return true; }
  int32_t onKeyDown(KeyEvent& key) override {
    if (menu == nullptr) return -1;
    const int32_t n = menu->getNbEntries();
    switch (key.virt) {
      case VKEY_ESCAPE:
        menu->closePopup();
        return 1;
      case VKEY_RETURN:
      case VKEY_ENTER:
        if (hovered >= 0) {
          menu->pick(hovered);
        } else {
          menu->closePopup();
        }
        return 1;
      case VKEY_UP:
        // Up from no row or from row 0 lights row 0.
        hovered = hovered <= 0 ? 0 : hovered - 1;
        invalid();
        return 1;
      case VKEY_DOWN:
        // Down from no row lights row 0; otherwise it stops at the last row, so with 3 entries row
        // 2 stays 2.
        hovered = hovered < 0 ? 0 : std::min(hovered + 1, n - 1);
        invalid();
        return 1;
      default:
        return 1;  // the list keeps the keys while it is open
    }
  }

  COptionMenu* menu;
  // -1 means no row is lit, so Return closes without picking.
  int32_t hovered = -1;
};

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                         CBitmap* backgroundWhenClicked, int32_t style)
    : CControl(size, listener, tag, background), style(style), backgroundWhenClicked(backgroundWhenClicked) {
  // The menu holds a reference on the clicked picture until its destructor.
  if (backgroundWhenClicked != nullptr) backgroundWhenClicked->remember();
  updateRange();
}

COptionMenu::~COptionMenu() {
  // Any open list is detached and released before the menu goes away.
  closePopup();
  if (backgroundWhenClicked != nullptr) backgroundWhenClicked->forget();
}

void COptionMenu::updateRange() {
  vmin = 0;
  // The range follows the entries: 3 entries give 0..2, and none give 0..0.
  vmax = entries.empty() ? 0.0f : static_cast<float>(entries.size() - 1);
}

CMenuItem* COptionMenu::addEntry(const char* title, int32_t index) {
  // Any out-of-range index appends at the end.
  if (index < 0 || index > getNbEntries()) index = getNbEntries();
  entries.insert(entries.begin() + index, CMenuItem(title));
  // Inserting at or before the current entry shifts it, so the same entry stays current: current 1
  // and an insert at 0 give 2.
  if (current >= index) ++current;
  updateRange();
  if (current < 0) setCurrent(0);
  setDirty(true);
  // The pointer points into the vector and is invalidated by a later insertion.
  return &entries[static_cast<size_t>(index)];
}

CMenuItem* COptionMenu::getEntry(int32_t index) const {
  if (index < 0 || index >= getNbEntries()) return nullptr;
  return const_cast<CMenuItem*>(&entries[static_cast<size_t>(index)]);
}

bool COptionMenu::setCurrent(int32_t index) {
  if (index < 0 || index >= getNbEntries()) return false;
  current = index;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Only the current entry is checked, and only with kMenuCheckCurrent; every other check is
    // cleared.
    entries[i].setChecked((style & kMenuCheckCurrent) != 0 && static_cast<int32_t>(i) == index);
  }
  value = static_cast<float>(index);
  setDirty(true);
  return true;
}

void COptionMenu::setValue(float v) {
  // The negated test also maps NaN to 0.
  if (!(v >= 0)) v = 0;
  // Rounds to nearest: 1.4 gives 1 and 1.6 gives 2. A value past the last entry is refused and
  // leaves current as it was.
  setCurrent(static_cast<int32_t>(v + 0.5f));
}

void COptionMenu::layoutPopup() {
  const int32_t n = getNbEntries();
  // itemsPerColumn 0 puts every entry in one column. 10 entries at 4 per column give 4 rows and 3
  // columns.
  const int32_t perColumn = itemsPerColumn > 0 ? itemsPerColumn : std::max(n, 1);
  rowsPerColumn = std::min(perColumn, std::max(n, 1));
  const int32_t columns = (n + perColumn - 1) / perColumn;
  size_t longest = 0;
  for (const CMenuItem& e : entries) longest = std::max(longest, std::strlen(e.getTitle()));
  // A check-mark column, the title and a margin.
  columnWidth = 12 + static_cast<CCoord>(longest * BuiltinFont::kCellWidth) + 6;
  // The extra 2 is a one-pixel border on each side, matching the +1 in getEntryRect.
  const CCoord width = std::max<CCoord>(1, columns) * columnWidth + 2;
  const CCoord height = rowsPerColumn * kRowHeight + 2;
  CCoord left = std::floor(size.left);
  // The list opens below the control unless kMenuPopupAtControl puts it over the control.
  CCoord top = (style & kMenuPopupAtControl) != 0 ? std::floor(size.top) : std::floor(size.bottom);
  if (frame != nullptr) {
    const CCoord frameWidth = frame->getViewSize().getWidth(), frameHeight = frame->getViewSize().getHeight();
    // The list is pulled back inside the frame. The later clamps to 0 win when the list is larger
    // than the frame.
    if (left + width > frameWidth) left = frameWidth - width;
    if (top + height > frameHeight) top = frameHeight - height;
  }
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  popupRect = CRect(left, top, left + width, top + height);
}

CRect COptionMenu::getEntryRect(int32_t index) const {
  // An invalid index, or a layout not yet made, gives an empty rectangle.
  if (index < 0 || index >= getNbEntries() || rowsPerColumn <= 0) return CRect();
  // Entries fill columns top to bottom: with 4 rows, index 6 is column 1, row 2.
  const int32_t column = index / rowsPerColumn, row = index % rowsPerColumn;
  const CCoord x = popupRect.left + 1 + column * columnWidth, y = popupRect.top + 1 + row * kRowHeight;
  return CRect(x, y, x + columnWidth, y + kRowHeight);
}

int32_t COptionMenu::entryAt(const CPoint& where) const {
  for (int32_t i = 0; i < getNbEntries(); ++i) {
    if (getEntryRect(i).pointInside(where.x, where.y)) return i;
  }
  return -1;
}

void COptionMenu::openPopup() {
  // Does nothing if the list is already open, there is no frame, or there are no entries.
  if (popup != nullptr || frame == nullptr || entries.empty()) return;
  layoutPopup();
  popup = new COptionMenuPopup(this, popupRect);
  frame->setModalView(popup);
  // Redraws the control, which shows backgroundWhenClicked while the list is open.
  invalid();
}

void COptionMenu::closePopup() {
  if (popup == nullptr) return;
  COptionMenuPopup* closing = popup;
  // popup is cleared before release, so a nested closePopup returns at once.
  popup = nullptr;
  closing->menu = nullptr;
  // The modal view is cleared only if the frame still shows this list.
  if (frame != nullptr && frame->getModalView() == closing) frame->setModalView(nullptr);
  closing->forget();
  invalid();
}

void COptionMenu::pick(int32_t index) {
  closePopup();
  remember();  // the listener may remove the menu
  setCurrent(index);
  // The listener is notified after setCurrent, so it reads the new value.
  valueChanged();
  invalid();
  forget();
}

void COptionMenu::drawPopup(CDrawContext* context, int32_t hovered) {
  // The saved state restores the context's colours and modes when drawing ends.
  const CDrawContext::SavedState saved(*context);
  context->setDrawMode(kAliasing);
  context->setLineWidth(1);
  context->setFillColor(backColor);
  context->setFrameColor(frameColor);
  context->drawRect(popupRect, kDrawFilledAndStroked);
  for (int32_t i = 0; i < getNbEntries(); ++i) {
    const CRect r = getEntryRect(i);
    const bool lit = i == hovered;
    if (lit) {
      context->setFillColor(fontColor);
      context->drawRect(r, kDrawFilled);
    }
    // The lit row is inverted: its fill takes the font colour and its text the back colour.
    const CColor ink = lit ? backColor : fontColor;
    if (entries[static_cast<size_t>(i)].isChecked()) {
      // A check mark in the first column.
      context->setFrameColor(ink);
      const CCoord x = r.left + 2, y = r.top + 6;
      const CPoint mark[] = {CPoint(x, y), CPoint(x + 2, y + 2), CPoint(x + 7, y - 3)};
      context->drawLines(mark, 3);
    }
    context->setFontColor(ink);
    CRect text = r;
    // Titles start after the 12-pixel check-mark column counted in layoutPopup.
    text.left += 12;
    context->drawString(entries[static_cast<size_t>(i)].getTitle(), text, kLeftText);
  }
}

void COptionMenu::draw(CDrawContext* context) {
  if (context != nullptr) {
    // While the list is open, the clicked picture replaces the background when one was given.
    CBitmap* picture = popup != nullptr && backgroundWhenClicked != nullptr ? backgroundWhenClicked : background;
    const CDrawContext::SavedState saved(*context);
    if (picture != nullptr) {
      picture->draw(context, size, backOffset);
    } else {
      context->setFillColor(backColor);
      context->drawRect(size, kDrawFilled);
    }
    const CMenuItem* entry = getCurrent();
    if ((style & kMenuNoTitle) == 0 && entry != nullptr) {
      context->setFontColor(fontColor);
      CRect text = size;
      text.inset(2, 0);
      context->drawString(entry->getTitle(), text, kLeftText);
    }
  }
  setDirty(false);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons) {
  // Only the left button opens the list; other clicks are left unhandled.
  if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
  openPopup();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool COptionMenu::removed(CView* parentView) {
  // Closing the list first keeps it from outliving the menu's place in the view tree.
  closePopup();
  return CControl::removed(parentView);
}

bool COptionMenu::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "COptionMenu") == 0) || CControl::isTypeOf(className);
}
