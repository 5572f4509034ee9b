#include "platform/gui/controls/CTextEdit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gui/core/BuiltinFont.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFontDesc.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/VirtualKey.h"

namespace {

// The text starts this far in from the field's left edge; the box's line
// lies on the field's outermost pixels.
constexpr CCoord kPadding = 2;

}  // namespace

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, int32_t tag, const char* initial,
                     CBitmap* background, int32_t style)
    : CControl(size, listener, tag, background), style(style) {
  setText(initial);
  setWantsFocus(true);
}

CTextEdit::CTextEdit(const CTextEdit& other)
    : CControl(other),
      text(other.text),
      fieldRect(other.fieldRect),
      font(other.font),
      fontColor(other.fontColor),
      backColor(other.backColor),
      frameColor(other.frameColor),
      horiAlign(other.horiAlign),
      style(other.style) {
  if (font != nullptr) font->remember();
}

CTextEdit::~CTextEdit() {
  if (font != nullptr) font->forget();
}

void CTextEdit::setText(const char* newText) {
  text = newText != nullptr ? newText : "";
  if (text.size() > kMaxLength) text.resize(kMaxLength);
  setDirty(true);
}

void CTextEdit::setFont(CFontDesc* newFont) {
  if (newFont == font) return;
  if (newFont != nullptr) newFont->remember();
  if (font != nullptr) font->forget();
  font = newFont;
}

void CTextEdit::takeFocus() {
  if (editing) return;
  editing = true;
  cancelled = false;
  editText = text;
  // The whole text selected: the first character typed replaces it.
  anchor = 0;
  caret = editText.size();
  firstShown = 0;
  // The frame gives the focus to a field that wants it before it hands the
  // field the click: that click, at the pointer's place now, opens the field
  // and leaves the selection.
  openingClick = frame != nullptr && frame->getCurrentMouseLocation(openingPoint);
  setDirty(true);
  invalid();
}

void CTextEdit::looseFocus() {
  if (!editing) return;
  // The field as it was open is repainted without it.
  invalid();
  editing = false;
  anchor = caret;
  openingClick = false;
  // cancelled stays as it is until the next editing starts: wasCancelled().
  const bool changed = !cancelled && editText != text;
  if (changed) {
    text = editText;
    beginEdit();
    valueChanged();
    endEdit();
  }
  setDirty(true);
  invalid();
}

void CTextEdit::finishEditing(bool keep) {
  if (!keep) cancelled = true;
  if (frame != nullptr && frame->getFocusView() == this) {
    frame->setFocusView(nullptr);
  } else {
    looseFocus();
  }
}

bool CTextEdit::eraseSelection() {
  if (!hasSelection()) return false;
  const size_t start = getSelectionStart();
  editText.erase(start, getSelectionEnd() - start);
  moveCaret(start);
  return true;
}

void CTextEdit::moveCaret(size_t to) {
  caret = std::min(to, editText.size());
  anchor = caret;
}

void CTextEdit::drawBack(CDrawContext* context) {
  if (background != nullptr) {
    background->draw(context, size, backOffset);
  } else {
    context->setFillColor(backColor);
    context->drawRect(size, kDrawFilled);
  }
}

void CTextEdit::setFieldRect(const CRect& rect) {
  if (rect == fieldRect) return;
  invalid();
  fieldRect = rect;
  invalid();
}

CRect CTextEdit::getFieldRect() const { return fieldRect.isEmpty() ? size : fieldRect; }

int32_t CTextEdit::visibleCharacters(CCoord fieldWidth) {
  // The caret takes the pixel column after the last character shown.
  const CCoord room = std::floor(fieldWidth - 2 * kPadding) - 1;
  if (!(room >= BuiltinFont::kCellWidth)) return room > 0 ? 1 : 0;
  return static_cast<int32_t>(std::min<CCoord>(room / BuiltinFont::kCellWidth, kMaxLength));
}

CRect CTextEdit::fitFieldRect(const CRect& owner, int32_t characters) {
  if (characters < 1) characters = 1;
  const CCoord needed = static_cast<CCoord>(characters) * BuiltinFont::kCellWidth + 2 * kPadding + 1;
  const CCoord extra = std::ceil(needed - owner.getWidth());
  CRect field = owner;
  if (extra > 0) {
    const CCoord leftPart = std::floor(extra / 2);
    field.left -= leftPart;
    field.right += extra - leftPart;
  }
  return field;
}

CRect CTextEdit::getOverlayArea() const { return editing && !fieldRect.isEmpty() ? fieldRect : CRect(); }

void CTextEdit::drawOverlay(CDrawContext* context, const CRect&) {
  if (context != nullptr && editing) drawField(context);
}

void CTextEdit::invalid() {
  CControl::invalid();
  if (!fieldRect.isEmpty()) invalidRect(fieldRect);
}

void CTextEdit::drawField(CDrawContext* context) {
  const CRect field = getFieldRect();
  CRect inner = field;
  inner.inset(kPadding, 0);
  const CDrawContext::SavedState saved(*context);
  context->setDrawMode(kAliasing);
  context->setLineWidth(1);
  context->setFillColor(backColor);
  context->setFrameColor(frameColor);
  context->drawRect(field, kDrawFilledAndStroked);
  // Show the caret: scroll the text so that it stays inside the field.
  const size_t visible = static_cast<size_t>(std::max<int32_t>(1, visibleCharacters(field.getWidth())));
  if (caret < firstShown) firstShown = caret;
  if (caret > firstShown + visible) firstShown = caret - visible;
  if (firstShown > editText.size()) firstShown = editText.size();
  const std::string shown = editText.substr(firstShown, visible + 1);
  context->setFontColor(fontColor);
  context->drawString(shown.c_str(), inner, kLeftText);
  const CCoord textLeft = std::floor(inner.left);
  if (hasSelection()) {
    // The selected characters in view, inverted: a box of the font colour
    // over their cells, the characters in the back colour on it. The cells'
    // rows are where drawString puts them.
    const size_t from = std::max(getSelectionStart(), firstShown);
    const size_t to = std::min(getSelectionEnd(), firstShown + shown.size());
    if (from < to) {
      const CCoord top = std::floor(inner.top);
      const CCoord height = std::floor(inner.bottom) - top;
      const CCoord cellTop = top + std::floor((height - BuiltinFont::kCellHeight + 1) / 2);
      const CCoord left = textLeft + static_cast<CCoord>((from - firstShown) * BuiltinFont::kCellWidth);
      const CCoord right = std::min<CCoord>(textLeft + static_cast<CCoord>((to - firstShown) * BuiltinFont::kCellWidth),
                                            inner.right);
      context->setFillColor(fontColor);
      context->drawRect(CRect(left, cellTop, right, cellTop + BuiltinFont::kCellHeight), kDrawFilled);
      const std::string selected = editText.substr(from, to - from);
      context->setFontColor(backColor);
      context->drawString(selected.c_str(), CRect(left, inner.top, right, inner.bottom), kLeftText);
    }
    return;  // no caret while there is a selection
  }
  const CCoord x = textLeft + static_cast<CCoord>((caret - firstShown) * BuiltinFont::kCellWidth);
  const CCoord mid = std::floor((field.top + field.bottom) / 2);
  context->setFrameColor(fontColor);
  context->drawLine(CPoint(x, mid - 5), CPoint(x, mid + 4));
}

void CTextEdit::draw(CDrawContext* context) {
  if (context != nullptr) {
    if (!editing) {
      CRect inner = size;
      inner.inset(kPadding, 0);
      const CDrawContext::SavedState saved(*context);
      context->setDrawMode(kAliasing);
      drawBack(context);
      context->setFontColor(fontColor);
      context->drawString(text.c_str(), inner, horiAlign);
    } else {
      // Within the view's rectangle; a field of its own rectangle is drawn
      // whole again above all views (drawOverlay).
      drawField(context);
    }
  }
  setDirty(false);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if ((buttons & kLButton) == 0) return kMouseEventNotHandled;
  if (!editing) {
    if (frame != nullptr) {
      frame->setFocusView(this);
    } else {
      takeFocus();
    }
    openingClick = false;
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  if (openingClick) {
    openingClick = false;
    if (where == openingPoint) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  // Place the caret at the character boundary nearest the click.
  const CCoord offset = where.x - (std::floor(getFieldRect().left + kPadding));
  int64_t index = static_cast<int64_t>(std::floor(offset / BuiltinFont::kCellWidth + 0.5));
  index += static_cast<int64_t>(firstShown);
  if (index < 0) index = 0;
  if (index > static_cast<int64_t>(editText.size())) index = static_cast<int64_t>(editText.size());
  moveCaret(static_cast<size_t>(index));
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32_t CTextEdit::onKeyDown(KeyEvent& keyCode) {
  if (!editing) return -1;
  openingClick = false;
  switch (keyCode.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
      finishEditing(true);
      return 1;
    case VKEY_ESCAPE:
      finishEditing(false);
      return 1;
    case VKEY_BACK:
      if (!eraseSelection() && caret > 0) {
        moveCaret(caret - 1);
        editText.erase(caret, 1);
      }
      break;
    case VKEY_DELETE:
      if (!eraseSelection() && caret < editText.size()) editText.erase(caret, 1);
      break;
    case VKEY_LEFT:
      // A selection collapses to its start; else the caret moves back one.
      moveCaret(hasSelection() ? getSelectionStart() : (caret > 0 ? caret - 1 : 0));
      break;
    case VKEY_RIGHT:
      moveCaret(hasSelection() ? getSelectionEnd() : caret + 1);
      break;
    case VKEY_HOME:
      moveCaret(0);
      break;
    case VKEY_END:
      moveCaret(editText.size());
      break;
    case VKEY_SPACE:
    case 0: {
      const int32_t c = keyCode.virt == VKEY_SPACE ? ' ' : keyCode.character;
      // The built-in font has the printable ASCII characters only.
      if (c < 32 || c > 126) return -1;
      // The character takes the selection's place.
      eraseSelection();
      if (editText.size() < kMaxLength) {
        editText.insert(caret, 1, static_cast<char>(c));
        moveCaret(caret + 1);
      }
      break;
    }
    default:
      return -1;
  }
  invalid();
  return 1;
}

bool CTextEdit::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CTextEdit") == 0) || CControl::isTypeOf(className);
}
