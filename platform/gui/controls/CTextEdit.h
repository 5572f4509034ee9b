// A text field drawn inside the window. It shows its text (aligned, in the
// font colour, over its background picture read from the back offset, or over
// its back colour); while it has the keyboard focus it edits a copy of the
// text with a caret: characters are typed at the caret, Backspace and Delete
// remove, the arrows, Home and End move the caret, Return (or Enter) ends the
// editing and keeps the text, Escape ends it and restores the text. Ending by
// losing the focus (a click elsewhere) keeps the text too.
//
// When an editing that ends changed the text, the field tells its listener
// (valueChanged) inside its own begin and end of edit; its value does not
// change. The field wants the focus: a click on it starts editing.
#pragma once

#include <cstddef>
#include <string>

#include "platform/gui/core/CColor.h"
#include "platform/gui/core/CControl.h"
#include "platform/gui/core/CDrawContext.h"

class CFontDesc;

class CTextEdit : public CControl {
 public:
  static constexpr size_t kMaxLength = 255;

  CTextEdit(const CRect& size, CControlListener* listener, int32_t tag, const char* text = nullptr,
            CBitmap* background = nullptr, int32_t style = 0);
  CTextEdit(const CTextEdit& other);
  ~CTextEdit() override;

  // The shown text (cut to kMaxLength bytes); while editing, the text it will
  // take when the editing ends is getEditText().
  virtual void setText(const char* text);
  const char* getText() const { return text.c_str(); }

  void setFont(CFontDesc* font);
  CFontDesc* getFont() const { return font; }
  void setFontColor(const CColor& color) { fontColor = color; }
  const CColor& getFontColor() const { return fontColor; }
  void setBackColor(const CColor& color) { backColor = color; }
  const CColor& getBackColor() const { return backColor; }
  void setFrameColor(const CColor& color) { frameColor = color; }
  const CColor& getFrameColor() const { return frameColor; }
  void setHoriAlign(CHoriTxtAlign align) { horiAlign = align; }
  CHoriTxtAlign getHoriAlign() const { return horiAlign; }
  void setStyle(int32_t s) { style = s; }
  int32_t getStyle() const { return style; }

  // Editing state.
  bool isEditing() const { return editing; }
  const char* getEditText() const { return editText.c_str(); }
  size_t getCaret() const { return caret; }

  // Starts editing (nothing when already editing).
  void takeFocus() override;
  // Ends editing, keeping the edited text (unless Escape ended it).
  void looseFocus() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  int32_t onKeyDown(VstKeyCode& keyCode) override;

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CTextEdit(*this); }

 protected:
  // Draws the background picture (or the back colour) into the rectangle.
  void drawBack(CDrawContext* context);
  // Ends the editing from a key: through the frame's focus when it has it.
  void finishEditing(bool keep);

  std::string text;
  std::string editText;
  size_t caret = 0;
  size_t firstShown = 0;
  bool editing = false;
  bool cancelled = false;
  CFontDesc* font = nullptr;
  CColor fontColor{0, 0, 0, 255};
  CColor backColor{255, 255, 255, 255};
  CColor frameColor{0, 0, 0, 255};
  CHoriTxtAlign horiAlign = kCenterText;
  int32_t style;
};
