/*
 * Draws and drives the modal file browser over a FileBrowserModel. The constructor centres a panel
 * in the frame, and every layout getter derives its rectangle from that panel. The mouse and key
 * handlers turn input into select, activate, confirm or cancel; each path that changes selection,
 * firstRow, name, caret or status ends in invalid() so the next draw repaints. The outcome is held
 * in result and chosenPath, and confirm, onMouseDown and onKeyDown ignore input once result leaves
 * kRunning. pendingReplace carries an existing file's path from the first OK to the second, and
 * any new selection, listing or key edit clears it.
 */
#include "platform/gui/controls/FileBrowserView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/gui/controls/DialogPalette.h"
#include "platform/gui/core/BuiltinFont.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/VirtualKey.h"

namespace {

// The panel's largest size; the constructor shrinks it to fit a smaller frame.
constexpr CCoord kPanelWidth = 460;
constexpr CCoord kPanelHeight = 330;
constexpr CCoord kMargin = 8;
constexpr CCoord kTitleHeight = 18;
constexpr CCoord kLineHeight = 14;
constexpr CCoord kButtonWidth = 64;
constexpr CCoord kButtonHeight = 18;
// A strip taken from the right of the list: rows stop short of it (getRowRect), and clicks in it
// page the list (onMouseDown).
constexpr CCoord kScrollWidth = 8;

using namespace DialogPalette;

const CColor kListColor(255, 255, 255);
const CColor kSelectionColor(52, 101, 164);
const CColor kFolderColor(40, 70, 130);
const CColor kStatusColor(170, 30, 30);

// Only ASCII 32 to 126 can be typed into the name.
bool isPrintable(int32_t c) { return c >= 32 && c < 127; }

// The end of a text that fits width pixels, shown with a leading "..." when cut.
std::string fitFromTheEnd(const std::string& text, CCoord width) {
  // With room for 10 cells, a 25-character path keeps its last 7 characters behind "...". With 3
  // cells or fewer the text comes back whole, because "..." alone would fill the room.
  const int cells = static_cast<int>(width / BuiltinFont::kCellWidth);
  if (cells <= 3 || static_cast<int>(text.size()) <= cells) return text;
  return "..." + text.substr(text.size() - static_cast<size_t>(cells - 3));
}

}  // namespace

// The name field starts from defaultName only when saving, with the caret after its last
// character.
FileBrowserView::FileBrowserView(const CRect& area, bool saving, const std::string& title, FileBrowserModel model,
                                 const std::string& defaultName, const std::string& defaultExtension)
    : CView(area),
      saving(saving),
      title(title),
      model(std::move(model)),
      defaultExtension(defaultExtension),
      name(saving ? defaultName : std::string()),
      caret(name.size()) {
  // Centres a panel leaving kMargin on each side. A 400-pixel-wide frame gives w = min(460, 384) =
  // 384 and left = floor(8) = 8; floor keeps the edges on whole pixels.
  const CCoord w = std::min(kPanelWidth, area.getWidth() - 2 * kMargin);
  const CCoord h = std::min(kPanelHeight, area.getHeight() - 2 * kMargin);
  const CCoord left = std::floor(area.left + (area.getWidth() - w) / 2);
  const CCoord top = std::floor(area.top + (area.getHeight() - h) / 2);
  panel = CRect(left, top, left + w, top + h);
  // Lets the view take keyboard focus, so key events reach onKeyDown.
  setWantsFocus(true);
}

// Clears chosenPath so getChosenPath is empty for a cancelled browser.
void FileBrowserView::cancel() {
  result = kCancelled;
  chosenPath.clear();
  invalid();
}

CRect FileBrowserView::getOkButton() const {
  const CCoord right = panel.right - kMargin;
  const CCoord bottom = panel.bottom - kMargin;
  // OK sits one button width and a margin left of Cancel, which sits at the panel's right margin.
  // With panel.right 468, OK spans 324 to 388 and Cancel spans 396 to 460.
  return CRect(right - 2 * kButtonWidth - kMargin, bottom - kButtonHeight, right - kButtonWidth - kMargin, bottom);
}

CRect FileBrowserView::getCancelButton() const {
  const CCoord right = panel.right - kMargin;
  const CCoord bottom = panel.bottom - kMargin;
  return CRect(right - kButtonWidth, bottom - kButtonHeight, right, bottom);
}

CRect FileBrowserView::getNameField() const {
  // Six pixels above the buttons, starting 40 pixels in to leave room for the "Name:" label that
  // draw puts there.
  const CCoord bottom = getOkButton().top - 6;
  return CRect(panel.left + kMargin + 40, bottom - kLineHeight, panel.right - kMargin, bottom);
}

CRect FileBrowserView::getList() const {
  const CCoord top = panel.top + kTitleHeight + kLineHeight + 6;
  // The list sits below the title bar and the folder line, and ends a line plus 6 pixels above the
  // name field (saving) or the buttons. std::max keeps its height from going negative in a small
  // panel.
  const CCoord bottom = (saving ? getNameField().top : getOkButton().top) - 6 - kLineHeight;
  return CRect(panel.left + kMargin, top, panel.right - kMargin, std::max(top, bottom));
}

int32_t FileBrowserView::getVisibleRows() const {
  // At least one row, so paging and scrolling still move in a list shorter than a row. A 200-pixel
  // list holds 200 / 12 = 16 whole rows.
  return std::max<int32_t>(1, static_cast<int32_t>(getList().getHeight() / kRowHeight));
}

CRect FileBrowserView::getRowRect(int32_t row) const {
  const CRect list = getList();
  // row counts from firstRow's row at the top of the list; it is not checked against the list's
  // height.
  const CCoord top = list.top + row * kRowHeight;
  return CRect(list.left, top, list.right - kScrollWidth, top + kRowHeight);
}

void FileBrowserView::scrollTo(int32_t row) {
  const int32_t count = static_cast<int32_t>(model.getEntries().size());
  // The last first row leaves the final page full. With 40 entries and 16 rows, firstRow stays in
  // 0..24; with fewer entries than rows it is always 0.
  const int32_t last = std::max<int32_t>(0, count - getVisibleRows());
  firstRow = std::clamp(row, int32_t{0}, last);
  invalid();
}

// Clamps rather than rejects, so page keys past either end land on the first or last entry. An
// empty listing leaves nothing selected.
void FileBrowserView::select(int32_t index) {
  const int32_t count = static_cast<int32_t>(model.getEntries().size());
  if (count == 0) {
    selection = -1;
    invalid();
    return;
  }
  selection = std::clamp(index, int32_t{0}, count - 1);
  const FileBrowserModel::Entry& e = model.getEntries()[static_cast<size_t>(selection)];
  // Clicking a file while saving copies its name into the field; folders leave the typed name
  // alone.
  if (saving && !e.folder) {
    name = e.name;
    caret = name.size();
  }
  // A different selection must ask again before replacing a file.
  pendingReplace.clear();
  // Scrolls only as far as needed to bring the selection into view, at the top or at the bottom.
  if (selection < firstRow) scrollTo(selection);
  if (selection >= firstRow + getVisibleRows()) scrollTo(selection - getVisibleRows() + 1);
  invalid();
}

// Indexes into the old listing mean nothing in the new one, so the selection and scroll start
// over.
void FileBrowserView::entriesChanged() {
  selection = -1;
  firstRow = 0;
  pendingReplace.clear();
  invalid();
}

void FileBrowserView::openEntry(int32_t index) {
  if (index < 0) return;
  // When enter fails, the model keeps its listing, so only the status line changes.
  if (model.enter(static_cast<size_t>(index))) {
    status.clear();
    entriesChanged();
  } else {
    status = "Cannot open this folder";
    invalid();
  }
}

// A folder (or the parent) opens. A file is selected and then confirmed, as if OK were pressed on
// it.
void FileBrowserView::activate(int32_t index) {
  const int32_t count = static_cast<int32_t>(model.getEntries().size());
  if (index < 0 || index >= count) return;
  const FileBrowserModel::Entry& e = model.getEntries()[static_cast<size_t>(index)];
  if (e.folder) {
    openEntry(index);
    return;
  }
  select(index);
  confirm();
}

void FileBrowserView::confirm() {
  if (result != kRunning) return;
  const int32_t count = static_cast<int32_t>(model.getEntries().size());
  const bool hasSelection = selection >= 0 && selection < count;
  // OK on a selected folder opens it, unless a name is typed while saving; then the name is saved
  // in the folder shown.
  if (hasSelection && model.getEntries()[static_cast<size_t>(selection)].folder &&
      (!saving || name.empty())) {
    openEntry(selection);
    return;
  }
  if (!saving) {
    // Opening needs a selected entry; OK with nothing selected does nothing.
    if (!hasSelection) return;
    chosenPath = model.pathOf(model.getEntries()[static_cast<size_t>(selection)].name);
    result = kChosen;
    invalid();
    return;
  }
  const std::string file = model.saveName(name, defaultExtension);
  // saveName gives an empty string for text that is not a plain file name, such as "a/b" or "..".
  if (file.empty()) {
    status = "Type a file name (no folders)";
    invalid();
    return;
  }
  const std::string path = model.pathOf(file);
  std::error_code ec;
  // The error_code form reports failures instead of throwing, and a path that cannot be examined
  // counts as not existing.
  const std::filesystem::file_status st = std::filesystem::status(std::filesystem::u8path(path), ec);
  if (std::filesystem::is_directory(st)) {
    status = "A folder has this name";
    invalid();
    return;
  }
  // The first OK on an existing file only records it. A second OK with the same path chooses it,
  // because any key edit or selection in between clears pendingReplace.
  if (std::filesystem::exists(st) && pendingReplace != path) {
    pendingReplace = path;
    status = "The file exists: OK again replaces it";
    invalid();
    return;
  }
  chosenPath = path;
  result = kChosen;
  invalid();
}

void FileBrowserView::draw(CDrawContext* context) {
  if (context == nullptr) return;
  // The frame shows through, shaded: the browser is modal.
  const CRect titleBar(panel.left, panel.top, panel.right, panel.top + kTitleHeight);
  drawFrame(context, size, panel, titleBar, title.c_str(), kMargin);

  const CRect list = getList();
  const CRect folderLine(list.left, panel.top + kTitleHeight + 3, list.right, panel.top + kTitleHeight + 3 + kLineHeight);
  context->setFontColor(kTextColor);
  // Cut from the front so the innermost folder stays visible.
  context->drawString(fitFromTheEnd(model.getFolder(), folderLine.getWidth()).c_str(), folderLine, kLeftText);

  context->setFillColor(kListColor);
  context->drawRect(list, kDrawFilledAndStroked);
  const std::vector<FileBrowserModel::Entry>& entries = model.getEntries();
  const int32_t rows = getVisibleRows();
  // Clips drawing to the inside of the list, within whatever clip is already set, so long names do
  // not spill over its edges; the old clip is restored after the rows.
  CRect savedClip;
  context->getClipRect(savedClip);
  CRect listClip = CRect(list).inset(1, 1);
  listClip.bound(savedClip);
  context->setClipRect(listClip);
  for (int32_t row = 0; row < rows; ++row) {
    const int32_t index = firstRow + row;
    if (index >= static_cast<int32_t>(entries.size())) break;
    const FileBrowserModel::Entry& e = entries[static_cast<size_t>(index)];
    const CRect r = getRowRect(row);
    if (index == selection) {
      context->setFillColor(kSelectionColor);
      context->drawRect(r, kDrawFilled);
      context->setFontColor(kLightText);
    } else {
      context->setFontColor(e.folder ? kFolderColor : kTextColor);
    }
    // The parent entry reads "../  (up)", and folders get a trailing slash.
    const std::string text = e.name == ".." ? std::string("../  (up)") : e.folder ? e.name + "/" : e.name;
    context->drawString(text.c_str(), CRect(r).inset(3, 0), kLeftText);
  }
  context->setClipRect(savedClip);

  // Scroll bar: the share of the entries shown, at its place.
  const CRect track(list.right - kScrollWidth, list.top + 1, list.right - 1, list.bottom - 1);
  const int32_t count = static_cast<int32_t>(entries.size());
  if (count > rows) {
    const CCoord h = track.getHeight();
    // Thumb from the shown share. With a 190-pixel track, 40 entries, 16 rows and firstRow 24, the
    // top is floor(190 * 24 / 40) = 114 and the bottom is ceil(190 * 40 / 40) = 190.
    const CCoord thumbTop = track.top + std::floor(h * firstRow / count);
    const CCoord thumbBottom = track.top + std::ceil(h * (firstRow + rows) / count);
    context->setFillColor(kButtonColor);
    context->drawRect(track, kDrawFilled);
    context->setFillColor(kEdgeColor);
    context->drawRect(CRect(track.left + 1, thumbTop, track.right - 1, std::min(thumbBottom, track.bottom)), kDrawFilled);
  }

  if (saving) {
    const CRect field = getNameField();
    context->setFontColor(kTextColor);
    context->drawString("Name:", CRect(panel.left + kMargin, field.top, field.left, field.bottom), kLeftText);
    context->setFillColor(kListColor);
    context->drawRect(field, kDrawFilledAndStroked);
    const CRect inner = CRect(field).inset(3, 0);
    // Show the end of a long name so the caret stays visible.
    const int cells = static_cast<int>(inner.getWidth() / BuiltinFont::kCellWidth) - 1;
    const size_t from = caret > static_cast<size_t>(std::max(cells, 0)) ? caret - static_cast<size_t>(cells) : 0;
    const std::string shown = name.substr(from);
    context->drawString(shown.c_str(), inner, kLeftText);
    const CCoord x = inner.left + BuiltinFont::textWidth(static_cast<int>(caret - from));
    context->setFrameColor(kTextColor);
    context->drawLine(CPoint(x, field.top + 2), CPoint(x, field.bottom - 3));
  }

  // The status message shares the button row, to the left of OK.
  const CRect statusLine(panel.left + kMargin, getOkButton().top, getOkButton().left - kMargin, getOkButton().bottom);
  context->setFontColor(kStatusColor);
  context->drawString(status.c_str(), statusLine, kLeftText);

  context->setFrameColor(kEdgeColor);
  context->setFillColor(kButtonColor);
  context->setFontColor(kTextColor);
  context->drawRect(getOkButton(), kDrawFilledAndStroked);
  context->drawString(saving ? "Save" : "Open", getOkButton(), kCenterText);
  context->drawRect(getCancelButton(), kDrawFilledAndStroked);
  context->drawString("Cancel", getCancelButton(), kCenterText);
  // The whole view was just painted.
  setDirty(false);
}

CMouseEventResult FileBrowserView::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // After a result, and for buttons other than the left, presses are swallowed without effect.
  if (result != kRunning || !buttons.isLeftButton()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (getOkButton().pointInside(where.x, where.y)) {
    confirm();
  } else if (getCancelButton().pointInside(where.x, where.y)) {
    cancel();
  } else if (getList().pointInside(where.x, where.y)) {
    const CRect list = getList();
    // A click in the scroll strip moves a whole page, up above the list's middle and down below
    // it.
    if (where.x >= list.right - kScrollWidth) {
      // The scroll bar pages up or down.
      const CCoord middle = list.top + list.getHeight() / 2;
      scrollTo(firstRow + (where.y < middle ? -getVisibleRows() : getVisibleRows()));
    } else {
      // The row comes from the click's height; rows below the last entry are ignored.
      const int32_t index = firstRow + static_cast<int32_t>((where.y - list.top) / kRowHeight);
      if (index < static_cast<int32_t>(model.getEntries().size())) {
        if (buttons.isDoubleClick()) {
          activate(index);
        } else {
          select(index);
        }
      }
    }
  } else if (saving && getNameField().pointInside(where.x, where.y)) {
    // A click in the field only moves the caret to the end; it cannot place it inside the name.
    caret = name.size();
    invalid();
  }
  // Presses anywhere else are swallowed: the browser is modal.
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult FileBrowserView::onMouseUp(CPoint&, const CButtonState&) { return kMouseEventHandled; }

CMouseEventResult FileBrowserView::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventHandled; }

bool FileBrowserView::onWheel(const CPoint&, const float& distance, const CButtonState&) {
  // Three rows per unit of wheel distance, and positive distance scrolls toward the top: a
  // distance of 1 moves firstRow back by 3.
  scrollTo(firstRow - static_cast<int32_t>(std::lround(distance * 3)));
  return true;
}

int32_t FileBrowserView::onKeyDown(KeyEvent& key) {
  // Once a result is set, keys are passed on (-1) instead of being kept.
  if (result != kRunning) return -1;
  const int32_t count = static_cast<int32_t>(model.getEntries().size());
  switch (key.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
      confirm();
      return 1;
    case VKEY_ESCAPE:
      cancel();
      return 1;
    case VKEY_UP:
      // With nothing selected, up starts at the last entry and down at the first.
      select(selection < 0 ? count - 1 : selection - 1);
      return 1;
    case VKEY_DOWN:
      select(selection < 0 ? 0 : selection + 1);
      return 1;
    case VKEY_PAGEUP:
      select(selection - getVisibleRows());
      return 1;
    case VKEY_PAGEDOWN:
      select(selection + getVisibleRows());
      return 1;
    default:
      break;
  }
  if (!saving) return 1;  // every key stays with the modal browser
  switch (key.virt) {
    case VKEY_BACK:
      if (caret > 0) name.erase(--caret, 1);
      break;
    case VKEY_DELETE:
      if (caret < name.size()) name.erase(caret, 1);
      break;
    case VKEY_LEFT:
      if (caret > 0) --caret;
      break;
    case VKEY_RIGHT:
      if (caret < name.size()) ++caret;
      break;
    case VKEY_HOME:
      caret = 0;
      break;
    case VKEY_END:
      caret = name.size();
      break;
    default:
      // Typed characters arrive with no virtual key; the name is capped at 255 characters.
      if (key.virt == 0 && isPrintable(key.character) && name.size() < 255) {
        name.insert(caret++, 1, static_cast<char>(key.character));
      }
      break;
  }
  // Any key that reaches here while saving, edit or not, drops a pending replace and the status
  // message.
  pendingReplace.clear();
  status.clear();
  invalid();
  return 1;
}

// Key releases are kept only while the browser is running.
int32_t FileBrowserView::onKeyUp(KeyEvent&) { return result == kRunning ? 1 : -1; }
