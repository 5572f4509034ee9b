// A text field drawn inside the window. It shows its text (aligned, in the
// font colour, over its background picture read from the back offset, or over
// its back colour); while it has the keyboard focus it edits a copy of the
// text with a caret. As a system text field does, it opens with the whole
// text selected, so that the first character typed replaces it: a typed
// character replaces the selection, Backspace and Delete clear it; without a
// selection characters are typed at the caret and Backspace and Delete remove
// one. Left and Right drop a selection with the caret at its start or end,
// and otherwise move the caret by one; Home and End drop it and move the
// caret to the start or end of the text; a click in the open field drops it
// and places the caret (the click that opens the field leaves it). Return (or Enter) ends the editing and keeps the text,
// Escape ends it and restores the text. Ending by losing the focus (a click
// elsewhere) keeps the text too. wasCancelled() tells afterwards whether
// Escape ended it.
//
// When an editing that ends changed the text and was not cancelled, the field
// tells its listener (valueChanged) inside its own begin and end of edit; its
// value does not change. The field wants the focus: a click on it starts
// editing.
//
// While editing, the field shows the text in the kit's font, 6 pixels per
// character, 2 pixels in from the field's left edge, with the caret at its
// place; a text longer than the field scrolls so that the caret stays in
// view. Selected characters are drawn inverted (in the back colour on a box
// of the font colour, the height of a character cell) and the caret is
// hidden while there is a selection. The field lies over the view's own rectangle unless
// setFieldRect gives it another one, which may be larger than the view: the
// frame then draws it above all views (as a system text field laid over the
// window would be) and gives it the clicks inside it.
//
// Typed entry on a small control: a control that derives from this class
// only for its typed entry (a knob, 37 pixels wide) keeps its own size and
// gives the field room for the longest text it opens with, e.g. for values
// printed as "-12.50" or "20000":
//   setFieldRect(CTextEdit::fitFieldRect(getViewSize(), 6));
// which widens the field evenly to 41 pixels (2 beyond each side of the
// knob), the knob's height, so that all six characters and the caret show.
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
  // The selected characters are [getSelectionStart(), getSelectionEnd()) of
  // the edited text; both are the caret when nothing is selected.
  bool hasSelection() const { return anchor != caret; }
  size_t getSelectionStart() const { return anchor < caret ? anchor : caret; }
  size_t getSelectionEnd() const { return anchor < caret ? caret : anchor; }
  // True when the last editing was ended with Escape (its text was thrown
  // away and the listener was not told); false after any other end, and
  // from the next start of editing on. A derived looseFocus reads it after
  // calling this class's looseFocus, to leave its value alone.
  bool wasCancelled() const { return cancelled; }

  // Starts editing with the whole text selected and the caret at its end
  // (nothing when already editing).
  void takeFocus() override;
  // Ends editing, keeping the edited text (unless Escape ended it).
  void looseFocus() override;

  // Where the field lies while editing, in frame coordinates; an empty
  // rectangle (the default) is the view's own rectangle.
  void setFieldRect(const CRect& rect);
  CRect getFieldRect() const;
  // The owner's rectangle widened evenly on both sides (never narrowed; an
  // odd extra pixel goes to the right) so that a text of `characters`
  // characters and the caret after it show whole in the field.
  static CRect fitFieldRect(const CRect& owner, int32_t characters);
  // How many characters, with the caret after them, a field of this width shows.
  static int32_t visibleCharacters(CCoord fieldWidth);

  // While editing in a field rectangle of its own, the field is the view's
  // overlay area; invalid() repaints it together with the view.
  CRect getOverlayArea() const override;
  void drawOverlay(CDrawContext* context, const CRect& updateRect) override;
  void invalid() override;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  int32_t onKeyDown(KeyEvent& keyCode) override;

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CTextEdit(*this); }

 protected:
  // Draws the background picture (or the back colour) into the rectangle.
  void drawBack(CDrawContext* context);
  // Draws the open field: its box, the text it shows and the caret.
  void drawField(CDrawContext* context);
  // Ends the editing from a key: through the frame's focus when it has it.
  void finishEditing(bool keep);
  // Removes the selected characters (the caret takes their place); false
  // when nothing was selected.
  bool eraseSelection();
  // Places the caret and drops any selection.
  void moveCaret(size_t to);

  std::string text;
  std::string editText;
  size_t caret = 0;
  // The other end of the selection (the caret when nothing is selected).
  size_t anchor = 0;
  size_t firstShown = 0;
  bool editing = false;
  bool cancelled = false;
  // From the opening until the first click or key: a click then at the
  // pointer's place at the opening is the one that opened the field, and
  // keeps the selection.
  bool openingClick = false;
  CPoint openingPoint;
  CRect fieldRect;
  CFontDesc* font = nullptr;
  CColor fontColor{0, 0, 0, 255};
  CColor backColor{255, 255, 255, 255};
  CColor frameColor{0, 0, 0, 255};
  CHoriTxtAlign horiAlign = kCenterText;
  int32_t style;
};
