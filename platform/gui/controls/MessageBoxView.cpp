/*
 * Builds and runs the modal message box. The constructor wraps the text to the widest panel that
 * fits, then sizes and centres the panel around the lines. show lays the box over a frame as its
 * modal view and borrows the keyboard; close takes it out of the frame, and removed returns the
 * keyboard however the box leaves. The OK button works as press, drag and release: the press arms
 * it, moves redraw it pressed only while the pointer is over it, and a release over it closes the
 * box.
 */
#include "platform/gui/controls/MessageBoxView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gui/controls/DialogPalette.h"
#include "platform/gui/core/BuiltinFont.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/VirtualKey.h"

namespace {

// The widest panel, and the narrowest, in pixels.
constexpr CCoord kMaxPanelWidth = 440;
constexpr CCoord kMinPanelWidth = 160;

using namespace DialogPalette;

// The text cut into lines of at most `cells` characters: at line breaks, and
// at the last space that keeps a line within the limit (a word longer than a
// line is cut where the line ends).
std::vector<std::string> wrap(const std::string& text, size_t cells) {
  std::vector<std::string> lines;
  // Zero cells would never shorten a paragraph, so at least one character goes on each line.
  if (cells == 0) cells = 1;
  size_t start = 0;
  // The <= gives a text ending in a line break, or an empty text, a final empty line. For example,
  // "a\n" gives "a" and "".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    // A line break written as "\r\n" loses its carriage return too.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    while (paragraph.size() > cells) {
      // The search starts at index cells, so a space just after a full line still counts. With 5
      // cells, "hello world" becomes "hello" and "world".
      size_t cut = paragraph.rfind(' ', cells);
      if (cut == std::string::npos || cut == 0) {
        lines.push_back(paragraph.substr(0, cells));
        paragraph.erase(0, cells);
      } else {
        lines.push_back(paragraph.substr(0, cut));
        // The space at the cut is dropped, not carried to the next line.
        paragraph.erase(0, cut + 1);
      }
    }
    lines.push_back(paragraph);
    start = end + 1;
  }
  return lines;
}

// The kit's font gives every character the same width, so the width follows from the count.
CCoord textWidth(const std::string& s) { return BuiltinFont::textWidth(static_cast<int>(s.size())); }

}  // namespace

MessageBoxView::MessageBoxView(const CRect& area, const std::string& text, const std::string& caption)
    : CView(area), text(text), caption(caption) {
  // The room is the frame's width less the margins, limited to 160..440. A 300-pixel frame gives
  // 280.
  const CCoord room = std::max<CCoord>(kMinPanelWidth, std::min(kMaxPanelWidth, area.getWidth() - 2 * kMargin));
  const size_t cells = static_cast<size_t>(std::max<CCoord>(1, (room - 2 * kMargin) / BuiltinFont::kCellWidth));
  lines = wrap(text, cells);
  // The panel is as wide as the widest line or the caption, never narrower than the OK button, and
  // never wider than the room.
  CCoord content = std::max(kButtonWidth, textWidth(caption));
  for (const std::string& line : lines) content = std::max(content, textWidth(line));
  const CCoord w = std::min(room, std::max(kMinPanelWidth, content + 2 * kMargin));
  const CCoord h = kTitleHeight + kMargin + static_cast<CCoord>(lines.size()) * kLineHeight + kMargin +
                   kButtonHeight + kMargin;
  const CCoord left = std::floor(area.left + (area.getWidth() - w) / 2);
  // A box taller than the frame keeps its title bar on screen, aligned with the frame's top.
  const CCoord top = std::max(area.top, std::floor(area.top + (area.getHeight() - h) / 2));
  panel = CRect(left, top, left + w, top + h);
}

MessageBoxView* MessageBoxView::show(CFrame* frame, const char* text, const char* caption) {
  // A second modal view is refused, so an open list or dialog is never covered.
  if (frame == nullptr || frame->getModalView() != nullptr) return nullptr;
  auto* box = new MessageBoxView(frame->getViewSize(), text != nullptr ? text : "", caption != nullptr ? caption : "");
  frame->addView(box);  // the frame takes the box's reference
  frame->setModalView(box);
  frame->lendKeyboard();
  // Recorded so removed gives the keyboard back only once, and only if it was lent.
  box->keyboardLent = true;
  box->invalid();
  return box;
}

bool MessageBoxView::removed(CView* parentView) {
  // However the box goes (closed, or with the frame), the keyboard goes back.
  if (keyboardLent && frame != nullptr) frame->returnKeyboard();
  keyboardLent = false;
  return CView::removed(parentView);
}

void MessageBoxView::close() {
  // Kept in a local because removeView may release this box, after which no member may be read.
  CFrame* owner = frame;
  if (owner == nullptr) return;
  // The modal view is cleared only when it is this box.
  if (owner->getModalView() == this) owner->setModalView(nullptr);
  owner->invalid();
  owner->removeView(this);  // releases the box
}

CRect MessageBoxView::getTitleBar() const { return CRect(panel.left, panel.top, panel.right, panel.top + kTitleHeight); }

CRect MessageBoxView::getLineRect(int32_t line) const {
  const CCoord top = panel.top + kTitleHeight + kMargin + line * kLineHeight;
  return CRect(panel.left + kMargin, top, panel.right - kMargin, top + kLineHeight);
}

CRect MessageBoxView::getOkButton() const {
  const CCoord left = std::floor(panel.left + (panel.getWidth() - kButtonWidth) / 2);
  const CCoord bottom = panel.bottom - kMargin;
  return CRect(left, bottom - kButtonHeight, left + kButtonWidth, bottom);
}

void MessageBoxView::draw(CDrawContext* context) {
  if (context != nullptr) {
    const CDrawContext::SavedState saved(*context);
    drawFrame(context, size, panel, getTitleBar(), caption.c_str(), kMargin);
    context->setFontColor(kTextColor);
    for (size_t i = 0; i < lines.size(); ++i) {
      context->drawString(lines[i].c_str(), getLineRect(static_cast<int32_t>(i)), kLeftText);
    }
    const CRect ok = getOkButton();
    context->setFillColor(okPressed ? kButtonPressedColor : kButtonColor);
    context->setFrameColor(kEdgeColor);
    context->drawRect(ok, kDrawFilledAndStroked);
    context->drawString("OK", ok, kCenterText);
  }
  setDirty(false);
}

CMouseEventResult MessageBoxView::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (buttons.isLeftButton() && getOkButton().pointInside(where.x, where.y)) {
    okArmed = true;
    okPressed = true;
    invalid();
    return kMouseEventHandled;  // the release decides
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult MessageBoxView::onMouseMoved(CPoint& where, const CButtonState&) {
  const bool inside = okArmed && getOkButton().pointInside(where.x, where.y);
  if (inside != okPressed) {
    okPressed = inside;
    invalid();
  }
  return kMouseEventHandled;
}

CMouseEventResult MessageBoxView::onMouseUp(CPoint& where, const CButtonState&) {
  // A press that began off OK, or a release off it, does not close the box. The flags are reset
  // before close because close may release the box.
  const bool confirmed = okArmed && getOkButton().pointInside(where.x, where.y);
  okArmed = false;
  okPressed = false;
  invalid();
  if (confirmed) close();
  return kMouseEventHandled;
}

// The wheel is swallowed so nothing behind the box scrolls.
bool MessageBoxView::onWheel(const CPoint&, const float&, const CButtonState&) { return true; }

int32_t MessageBoxView::onKeyDown(KeyEvent& keyCode) {
  switch (keyCode.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
    case VKEY_ESCAPE:
      close();
      return 1;
    default:
      return 1;  // the box keeps the keys while it is up
  }
}

int32_t MessageBoxView::onKeyUp(KeyEvent&) { return 1; }

bool MessageBoxView::isTypeOf(const char* className) const {
  // Answers for its own name first, then for CView's.
  return (className != nullptr && std::strcmp(className, "MessageBoxView") == 0) || CView::isTypeOf(className);
}
