#include "platform/gui/controls/CTextEdit.h"

#include <cmath>
#include <cstring>

#include "platform/gui/core/BuiltinFont.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFontDesc.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/VirtualKey.h"

namespace {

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
  caret = editText.size();
  firstShown = 0;
  setDirty(true);
  invalid();
}

void CTextEdit::looseFocus() {
  if (!editing) return;
  editing = false;
  const bool changed = !cancelled && editText != text;
  cancelled = false;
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

void CTextEdit::drawBack(CDrawContext* context) {
  if (background != nullptr) {
    background->draw(context, size, backOffset);
  } else {
    context->setFillColor(backColor);
    context->drawRect(size, kDrawFilled);
  }
}

void CTextEdit::draw(CDrawContext* context) {
  if (context != nullptr) {
    CRect inner = size;
    inner.inset(kPadding, 0);
    const CDrawContext::SavedState saved(*context);
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    if (!editing) {
      drawBack(context);
      context->setFontColor(fontColor);
      context->drawString(text.c_str(), inner, horiAlign);
    } else {
      context->setFillColor(backColor);
      context->setFrameColor(frameColor);
      context->drawRect(size, kDrawFilledAndStroked);
      // Show the caret: scroll the text so that it stays inside the field.
      const int64_t room = static_cast<int64_t>(std::floor(inner.getWidth())) / BuiltinFont::kCellWidth;
      const size_t visible = room > 1 ? static_cast<size_t>(room - 1) : 1;
      if (caret < firstShown) firstShown = caret;
      if (caret > firstShown + visible) firstShown = caret - visible;
      if (firstShown > editText.size()) firstShown = editText.size();
      const std::string shown = editText.substr(firstShown, visible + 1);
      context->setFontColor(fontColor);
      context->drawString(shown.c_str(), inner, kLeftText);
      const CCoord x = std::floor(inner.left) + static_cast<CCoord>((caret - firstShown) * BuiltinFont::kCellWidth);
      const CCoord mid = std::floor((size.top + size.bottom) / 2);
      context->setFrameColor(fontColor);
      context->drawLine(CPoint(x, mid - 5), CPoint(x, mid + 4));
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
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  // Place the caret at the character boundary nearest the click.
  const CCoord offset = where.x - (std::floor(size.left + kPadding));
  int64_t index = static_cast<int64_t>(std::floor(offset / BuiltinFont::kCellWidth + 0.5));
  index += static_cast<int64_t>(firstShown);
  if (index < 0) index = 0;
  if (index > static_cast<int64_t>(editText.size())) index = static_cast<int64_t>(editText.size());
  caret = static_cast<size_t>(index);
  invalid();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32_t CTextEdit::onKeyDown(VstKeyCode& keyCode) {
  if (!editing) return -1;
  switch (keyCode.virt) {
    case VKEY_RETURN:
    case VKEY_ENTER:
      finishEditing(true);
      return 1;
    case VKEY_ESCAPE:
      finishEditing(false);
      return 1;
    case VKEY_BACK:
      if (caret > 0) editText.erase(--caret, 1);
      break;
    case VKEY_DELETE:
      if (caret < editText.size()) editText.erase(caret, 1);
      break;
    case VKEY_LEFT:
      if (caret > 0) --caret;
      break;
    case VKEY_RIGHT:
      if (caret < editText.size()) ++caret;
      break;
    case VKEY_HOME:
      caret = 0;
      break;
    case VKEY_END:
      caret = editText.size();
      break;
    case VKEY_SPACE:
    case 0: {
      const int32_t c = keyCode.virt == VKEY_SPACE ? ' ' : keyCode.character;
      // The built-in font has the printable ASCII characters only.
      if (c < 32 || c > 126) return -1;
      if (editText.size() >= kMaxLength) return 1;
      editText.insert(caret++, 1, static_cast<char>(c));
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
