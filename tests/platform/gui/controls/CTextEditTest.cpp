// The in-window text field and pop-up menu, driven through an offscreen frame
// with synthetic clicks and keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gui/core/BuiltinFont.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/controls/COptionMenu.h"
#include "platform/gui/controls/CTextEdit.h"
#include "platform/gui/core/VirtualKey.h"
#include "tests/platform/gui/TestBitmaps.h"

namespace {

std::vector<std::string> calls;

struct Editor : EditorInterface {
  void beginEdit(int32_t index) override { calls.push_back("begin " + std::to_string(index)); }
  void endEdit(int32_t index) override { calls.push_back("end " + std::to_string(index)); }
};

struct Listener : CControlListener {
  void valueChanged(CControl* c) override {
    std::string what = "changed " + std::to_string(c->getTag());
    if (auto* edit = dynamic_cast<CTextEdit*>(c)) what += " " + std::string(edit->getText());
    if (dynamic_cast<COptionMenu*>(c) != nullptr) what += " " + std::to_string(static_cast<int>(c->getValue()));
    calls.push_back(what);
  }
};

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    frame = new CFrame(CRect(0, 0, 200, 100), nullptr, &editor);
  }
  void TearDown() override { frame->forget(); }

  void click(CCoord x, CCoord y, int32_t buttons = kLButton) {
    CPoint p(x, y);
    frame->platformOnMouseDown(p, CButtonState(buttons));
    frame->platformOnMouseUp(p, CButtonState(buttons));
    // Far apart in time, so no two clicks make a double click.
    ticks += 1000;
  }
  bool key(unsigned char virt, char c = 0) {
    KeyEvent k{c, virt, 0};
    return frame->platformOnKeyDown(k);
  }
  void type(const char* s) {
    for (; *s != 0; ++s) key(0, *s);
  }

  Editor editor;
  Listener listener;
  CFrame* frame = nullptr;
  uint32_t ticks = 0;
};

using Calls = std::vector<std::string>;

}  // namespace

class TextEditTest : public Fixture {};

TEST_F(TextEditTest, TypingEditsAtTheCaretAndReturnCommits) {
  CTextEdit* field = new CTextEdit(CRect(10, 10, 110, 24), &listener, 7, "abc");
  frame->addView(field);
  EXPECT_FALSE(key(0, 'x'));  // no focus: keys are not taken
  click(50, 15);
  ASSERT_TRUE(field->isEditing());
  EXPECT_EQ(frame->getFocusView(), field);
  EXPECT_EQ(field->getCaret(), 3u);
  // It opens with the whole text selected; End keeps it and types after it.
  EXPECT_TRUE(field->hasSelection());
  key(VKEY_END);
  EXPECT_FALSE(field->hasSelection());
  type("de");
  EXPECT_STREQ(field->getEditText(), "abcde");
  EXPECT_STREQ(field->getText(), "abc");
  key(VKEY_LEFT);
  key(VKEY_LEFT);
  key(VKEY_BACK);  // removes c
  EXPECT_STREQ(field->getEditText(), "abde");
  key(VKEY_HOME);
  key(VKEY_DELETE);  // removes a
  key(0, 'X');
  key(VKEY_END);
  key(VKEY_SPACE);
  key(0, '!');
  EXPECT_STREQ(field->getEditText(), "Xbde !");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(key(VKEY_RETURN));
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(frame->getFocusView(), nullptr);
  EXPECT_STREQ(field->getText(), "Xbde !");
  EXPECT_EQ(calls, (Calls{"begin 7", "changed 7 Xbde !", "end 7"}));
  EXPECT_EQ(field->getValue(), 0.0f);
}

TEST_F(TextEditTest, EscapeCancelsAndUnchangedTextTellsNobody) {
  CTextEdit* field = new CTextEdit(CRect(10, 10, 110, 24), &listener, 7, "name");
  frame->addView(field);
  click(50, 15);
  type("xyz");
  EXPECT_TRUE(key(VKEY_ESCAPE));
  EXPECT_FALSE(field->isEditing());
  EXPECT_STREQ(field->getText(), "name");
  click(50, 15);
  EXPECT_TRUE(key(VKEY_RETURN));
  EXPECT_TRUE(calls.empty());
  // Keys the field does not use, and characters the font lacks.
  click(50, 15);
  EXPECT_FALSE(key(VKEY_F1));
  EXPECT_FALSE(key(0, '\t'));
  EXPECT_STREQ(field->getEditText(), "name");
}

TEST_F(TextEditTest, AClickElsewhereKeepsTheTextAndCaretFollowsClicks) {
  CTextEdit* field = new CTextEdit(CRect(10, 10, 110, 24), &listener, 7, "abcdef");
  frame->addView(field);
  click(50, 15);
  EXPECT_TRUE(field->hasSelection());  // the click that opens it selects all
  // The text starts 2 pixels in, 6 pixels per character: x = 12 + 6 k.
  click(12 + 6 * 2 + 2, 15);
  EXPECT_EQ(field->getCaret(), 2u);
  EXPECT_FALSE(field->hasSelection());
  click(12 + 6 * 2 - 2, 15);
  EXPECT_EQ(field->getCaret(), 2u);
  click(0, 15);  // left of everything: no caret move, the editing ends
  type("q");
  EXPECT_FALSE(field->isEditing());
  click(50, 15);
  key(VKEY_HOME);
  type("<");
  click(150, 50);
  EXPECT_FALSE(field->isEditing());
  EXPECT_STREQ(field->getText(), "<abcdef");
  EXPECT_EQ(calls, (Calls{"begin 7", "changed 7 <abcdef", "end 7"}));
}

TEST_F(TextEditTest, LongTextIsCutAndDrawingKeepsTheCaretInside) {
  const std::string longText(300, 'w');
  CTextEdit* field = new CTextEdit(CRect(10, 10, 60, 24), &listener, 7, longText.c_str());
  field->setFrameColor(CColor(255, 0, 0));
  frame->addView(field);
  EXPECT_EQ(std::string(field->getText()).size(), CTextEdit::kMaxLength);
  click(30, 15);
  key(VKEY_END);
  type("more");  // full: nothing is added
  EXPECT_EQ(std::string(field->getEditText()).size(), CTextEdit::kMaxLength);
  const PixelImage& image = frame->platformDrawRect(CRect(0, 0, 200, 100));
  // The field is drawn inside its rectangle only.
  EXPECT_EQ(image.at(9, 15), 0xFF000000u);
  EXPECT_EQ(image.at(60, 15), 0xFF000000u);
  EXPECT_EQ(image.at(10, 15), 0xFFFF0000u);
}

class OptionMenuTest : public Fixture {
 protected:
  COptionMenu* makeMenu(const CRect& rect, int32_t style, int32_t entries, int32_t perColumn) {
    COptionMenu* menu = new COptionMenu(rect, &listener, 12, nullptr, nullptr, style);
    for (int32_t i = 0; i < entries; ++i) menu->addEntry(("item " + std::to_string(i)).c_str());
    menu->setNbItemsPerColumn(perColumn);
    frame->addView(menu);
    return menu;
  }
};

TEST_F(OptionMenuTest, EntriesValueAndCheckMark) {
  COptionMenu* menu = makeMenu(CRect(10, 10, 30, 20), kMenuCheckCurrent, 5, 0);
  EXPECT_EQ(menu->getNbEntries(), 5);
  EXPECT_EQ(menu->getCurrentIndex(), 0);
  EXPECT_EQ(menu->getMax(), 4.0f);
  EXPECT_TRUE(menu->setCurrent(3));
  EXPECT_EQ(menu->getValue(), 3.0f);
  EXPECT_TRUE(menu->getEntry(3)->isChecked());
  EXPECT_FALSE(menu->getEntry(0)->isChecked());
  EXPECT_FALSE(menu->setCurrent(5));
  EXPECT_EQ(menu->getEntry(-1), nullptr);
  menu->getCurrent()->setTitle("renamed");
  EXPECT_STREQ(menu->getEntry(3)->getTitle(), "renamed");
  EXPECT_TRUE(calls.empty());
}

TEST_F(OptionMenuTest, AClickPicksAnEntryAndOutsideCancels) {
  COptionMenu* menu = makeMenu(CRect(10, 10, 30, 20), 0, 5, 0);
  click(15, 15);
  ASSERT_TRUE(menu->isPopupOpen());
  EXPECT_EQ(frame->getModalView() != nullptr, true);
  // Below the control, one column of five rows.
  EXPECT_EQ(menu->getPopupRect().left, 10);
  EXPECT_EQ(menu->getPopupRect().top, 20);
  EXPECT_EQ(menu->getPopupRect().getHeight(), 5 * COptionMenu::kRowHeight + 2);
  const CRect third = menu->getEntryRect(2);
  EXPECT_EQ(third.top, 20 + 1 + 2 * COptionMenu::kRowHeight);
  click(third.left + 5, third.top + 5);
  EXPECT_FALSE(menu->isPopupOpen());
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_EQ(menu->getCurrentIndex(), 2);
  EXPECT_EQ(calls, (Calls{"changed 12 2"}));
  calls.clear();
  // Outside the list: closes, changes nothing, and reaches no other view.
  click(15, 15);
  ASSERT_TRUE(menu->isPopupOpen());
  click(190, 90);
  EXPECT_FALSE(menu->isPopupOpen());
  EXPECT_EQ(menu->getCurrentIndex(), 2);
  // Escape closes it too; a right click opens nothing.
  click(15, 15);
  EXPECT_TRUE(key(VKEY_ESCAPE));
  EXPECT_FALSE(menu->isPopupOpen());
  click(15, 15, kRButton);
  EXPECT_FALSE(menu->isPopupOpen());
  EXPECT_TRUE(calls.empty());
}

TEST_F(OptionMenuTest, ColumnsAndPlacementInsideTheWindow) {
  // 5 per column, 9 entries: two columns; opened at the control's corner
  // near the bottom right, the list moves up and left into the window.
  COptionMenu* menu = makeMenu(CRect(180, 90, 193, 99), kMenuPopupAtControl | kMenuCheckCurrent, 9, 5);
  menu->setCurrent(8);
  click(185, 95);
  ASSERT_TRUE(menu->isPopupOpen());
  const CRect list = menu->getPopupRect();
  EXPECT_LE(list.right, 200);
  EXPECT_LE(list.bottom, 100);
  EXPECT_GE(list.left, 0);
  EXPECT_GE(list.top, 0);
  EXPECT_EQ(list.getHeight(), 5 * COptionMenu::kRowHeight + 2);
  EXPECT_EQ(list.bottom, 100);
  EXPECT_EQ(list.right, 200);
  const CRect first = menu->getEntryRect(0), sixth = menu->getEntryRect(5), last = menu->getEntryRect(8);
  EXPECT_EQ(sixth.top, first.top);
  EXPECT_EQ(sixth.left, first.right);
  EXPECT_EQ(last.top, first.top + 3 * COptionMenu::kRowHeight);
  // The list is drawn over everything (its frame colour at its corner).
  const PixelImage& image = frame->platformDrawRect(CRect(0, 0, 200, 100));
  EXPECT_EQ(image.at(static_cast<int32_t>(list.left), static_cast<int32_t>(list.top)), 0xFF4F4F4Fu);
  click(last.left + 20, last.top + 5);
  EXPECT_EQ(calls, (Calls{"changed 12 8"}));
  // At the control, in a roomy window: the list's corner is the control's.
  menu->setViewSize(CRect(20, 5, 33, 14));
  click(25, 10);
  EXPECT_EQ(menu->getPopupRect().left, 20);
  EXPECT_EQ(menu->getPopupRect().top, 5);
  key(VKEY_ESCAPE);
}

TEST_F(OptionMenuTest, RemovingTheMenuClosesItsList) {
  COptionMenu* menu = makeMenu(CRect(10, 10, 30, 20), 0, 3, 0);
  click(15, 15);
  ASSERT_NE(frame->getModalView(), nullptr);
  frame->removeView(menu);
  EXPECT_EQ(frame->getModalView(), nullptr);
  click(15, 15);
  EXPECT_TRUE(calls.empty());
}

namespace {

// A field that opens on a double click only and turns its text into a value
// when it closes, the way a knob with typed entry does.
class NumberField : public CTextEdit {
 public:
  NumberField(const CRect& size, CControlListener* listener) : CTextEdit(size, listener, 5) {
    setWantsFocus(false);
    setHoriAlign(kLeftText);
  }
  CMouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override {
    if ((buttons & kDoubleClick) != 0 && frame->getFocusView() != this) {
      frame->setFocusView(this);
      takeFocus();
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  void takeFocus() override {
    if (isEditing()) return;
    ++opened;
    setText("1.5");
    CTextEdit::takeFocus();
  }
  void looseFocus() override {
    if (!isEditing()) return;
    CTextEdit::looseFocus();
    setValue(static_cast<float>(std::atof(getText())));
  }
  int opened = 0;
};

}  // namespace

TEST_F(TextEditTest, ADerivedFieldOpensOnDoubleClickAndReadsItsText) {
  NumberField* field = new NumberField(CRect(10, 10, 60, 24), &listener);
  frame->addView(field);
  CPoint p(20, 15);
  frame->platformOnMouseDown(p, CButtonState(kLButton));
  frame->platformOnMouseUp(p, CButtonState(kLButton));
  EXPECT_FALSE(field->isEditing());
  frame->platformOnMouseDown(p, CButtonState(kLButton));  // at once: a double click
  frame->platformOnMouseUp(p, CButtonState(kLButton));
  ASSERT_TRUE(field->isEditing());
  EXPECT_EQ(field->opened, 1);
  key(VKEY_END);
  key(VKEY_BACK);
  type("25");
  key(VKEY_RETURN);
  EXPECT_FALSE(field->isEditing());
  EXPECT_FLOAT_EQ(field->getValue(), 1.25f);
  EXPECT_EQ(calls, (Calls{"begin 5", "changed 5 1.25", "end 5"}));
}

namespace {

// A knob-sized field that opens with a value's text, the way a knob with
// typed entry does, and records how each editing ended.
class KnobField : public CTextEdit {
 public:
  KnobField(const CRect& size, CControlListener* listener) : CTextEdit(size, listener, 54) {
    setWantsFocus(false);
    setHoriAlign(kLeftText);
    setBackColor(CColor(221, 244, 252));
    setFontColor(CColor(79, 79, 79));
    setFrameColor(CColor(79, 79, 79));
  }
  void open(const char* value) {
    setText(value);
    frame->setFocusView(this);
  }
  void looseFocus() override {
    if (!isEditing()) return;
    CTextEdit::looseFocus();
    endings.push_back(wasCancelled() ? "cancelled" : std::string("kept ") + getText());
  }
  std::vector<std::string> endings;
};

// A plain opaque block, added after the knob, that the field must cover.
class Block : public CView {
 public:
  explicit Block(const CRect& size) : CView(size) {}
  void draw(CDrawContext* context) override {
    context->setFillColor(CColor(0, 128, 0));
    context->drawRect(size, kDrawFilled);
    setDirty(false);
  }
};

constexpr uint32_t kInk = 0xFF4F4F4Fu;  // the knob field's text colour, 79, 79, 79

}  // namespace

TEST_F(TextEditTest, AKnobSizedFieldShowsEveryValueAKnobPrintsWhole) {
  // A band knob is 37 x 36. Its own rectangle shows five characters and the
  // caret at most: too few for "-12.50".
  const CRect knob(80, 40, 117, 76);
  EXPECT_EQ(CTextEdit::visibleCharacters(knob.getWidth()), 5);
  // The field laid out for the longest value the knobs print: 41 pixels,
  // 2 beyond each side of the knob, the knob's height.
  const CRect field = CTextEdit::fitFieldRect(knob, 6);
  EXPECT_EQ(field, CRect(78, 40, 119, 76));
  EXPECT_EQ(CTextEdit::visibleCharacters(field.getWidth()), 6);
  EXPECT_EQ(CTextEdit::fitFieldRect(CRect(0, 0, 124, 14), 6), CRect(0, 0, 124, 14));  // never narrowed

  KnobField* edit = new KnobField(knob, &listener);
  edit->setFieldRect(field);
  frame->addView(edit);
  // A neighbour right against the knob, added later: the open field lies
  // above it as a system text field would.
  frame->addView(new Block(CRect(117, 40, 150, 76)));
  const CColor back(221, 244, 252);
  for (const char* value : {"-12.50", "20000", "-24.00", "+12.0", "0.05", "632"}) {
    edit->open(value);
    ASSERT_TRUE(edit->isEditing()) << value;
    key(VKEY_END);  // the text as typed on, not selected
    const PixelImage& image = frame->platformDrawRect(CRect(0, 0, 200, 100));
    // The kit's font in cells of 6: the text starts 2 pixels into the field,
    // the cell (10 rows, glyph from its second row) centred in the 36 rows:
    // top row 40 + (36 - 10 + 1) / 2 = 53, glyph rows 54 to 60.
    const int32_t left = 78 + 2, glyphTop = 54;
    long glyphPixels = 0;
    const size_t n = std::strlen(value);
    for (size_t k = 0; k < n; ++k) {
      const uint8_t* rows = BuiltinFont::glyph(static_cast<unsigned char>(value[k]));
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col) {
          const int32_t x = left + 6 * static_cast<int32_t>(k) + col, y = glyphTop + row;
          const bool ink = (rows[row] & (0x10 >> col)) != 0;
          glyphPixels += ink ? 1 : 0;
          EXPECT_EQ(image.at(x, y) == kInk, ink) << value << " character " << k << " at " << x << "," << y;
        }
    }
    // Nothing else in the field's inside is ink but the caret after the
    // last character: column 80 + 6n, rows 53 to 62 (the middle row 58 - 5
    // to 58 + 4).
    long inkInside = 0;
    for (int32_t y = 41; y < 75; ++y)
      for (int32_t x = 79; x < 118; ++x) inkInside += image.at(x, y) == kInk ? 1 : 0;
    const int32_t caretX = left + 6 * static_cast<int32_t>(n);
    for (int32_t y = 53; y <= 62; ++y) EXPECT_EQ(image.at(caretX, y), kInk) << value;
    EXPECT_EQ(inkInside, glyphPixels + 10) << value;
    // The box: its line on the field's outer pixels (over the neighbour too),
    // the back colour inside.
    EXPECT_EQ(image.at(78, 58), kInk);
    EXPECT_EQ(image.at(118, 58), kInk);
    EXPECT_EQ(image.at(118, 41), kInk);
    EXPECT_EQ(image.at(117, 45), back.toArgb());
    EXPECT_EQ(image.at(119, 58), 0xFF008000u);  // the neighbour beyond the field
    key(VKEY_RETURN);
  }
  EXPECT_EQ(edit->endings.size(), 6u);
}

TEST_F(TextEditTest, AWiderFieldTakesItsClicksAndIsRepaintedAwayWhenItCloses) {
  CBitmap* ground = new CBitmap(makeTestPattern(200, 100));
  frame->setBackground(ground);
  ground->forget();
  const CRect knob(80, 40, 117, 76);
  KnobField* edit = new KnobField(knob, &listener);
  edit->setFieldRect(CTextEdit::fitFieldRect(knob, 6));
  frame->addView(edit);
  frame->addView(new Block(CRect(117, 40, 150, 76)));
  PlatformFrame* window = frame->getPlatformFrame();
  window->pumpEvents();
  edit->open("-12.50");
  EXPECT_EQ(edit->getOverlayArea(), CRect(78, 40, 119, 76));
  window->pumpEvents();
  // A click on the field where it lies over the neighbour moves the caret
  // and keeps the field open: x = 80 + 6 k puts it before character k.
  click(80 + 6 * 6 + 1, 58);
  EXPECT_TRUE(edit->isEditing());
  EXPECT_EQ(edit->getCaret(), 6u);
  EXPECT_FALSE(edit->hasSelection());  // the click dropped the opening selection
  click(79, 58);  // left of the knob, inside the field
  EXPECT_TRUE(edit->isEditing());
  EXPECT_EQ(edit->getCaret(), 0u);
  EXPECT_EQ(frame->getViewAt(CPoint(118, 58)), edit);
  // Closed, the field's whole area is painted again without it.
  key(VKEY_ESCAPE);
  EXPECT_EQ(edit->getOverlayArea(), CRect());
  const CRect invalidArea = window->getInvalidArea();
  EXPECT_TRUE(invalidArea.left <= 78 && invalidArea.right >= 119 && invalidArea.top <= 40 && invalidArea.bottom >= 76);
  window->pumpEvents();
  EXPECT_EQ(frame->getImage().at(118, 58), 0xFF008000u);
  EXPECT_EQ(frame->getImage().at(78, 58), testPatternPixel(78, 58));  // the frame's ground again
  EXPECT_EQ(frame->getViewAt(CPoint(118, 58)) != edit, true);
}

TEST_F(TextEditTest, EscapeIsToldApartFromReturnAndFromAClickElsewhere) {
  // A knob that re-parsed its old text after an Escape would write a changed
  // value; it reads wasCancelled() and leaves its parameter alone.
  struct Case {
    const char* typed;
    unsigned char endKey;  // 0: a click elsewhere
    const char* ending;
    Calls told;
  };
  const Case cases[] = {
      {"", VKEY_ESCAPE, "cancelled", {}},
      {"7", VKEY_ESCAPE, "cancelled", {}},
      {"", VKEY_RETURN, "kept 6.00", {}},
      {"7", VKEY_RETURN, "kept 7", {"begin 54", "changed 54 7", "end 54"}},
      {"7", VKEY_ENTER, "kept 7", {"begin 54", "changed 54 7", "end 54"}},
      {"7", 0, "kept 7", {"begin 54", "changed 54 7", "end 54"}},
  };
  for (const Case& c : cases) {
    KnobField* edit = new KnobField(CRect(80, 40, 117, 76), &listener);
    frame->addView(edit);
    calls.clear();
    edit->open("6.00");
    EXPECT_FALSE(edit->wasCancelled());
    type(c.typed);
    if (c.endKey != 0) {
      EXPECT_TRUE(key(c.endKey));
    } else {
      click(190, 90);
    }
    EXPECT_FALSE(edit->isEditing());
    ASSERT_EQ(edit->endings.size(), 1u);
    EXPECT_EQ(edit->endings[0], c.ending) << c.typed << " " << int{c.endKey};
    EXPECT_EQ(edit->wasCancelled(), c.endKey == VKEY_ESCAPE);
    EXPECT_EQ(calls, c.told) << c.typed << " " << int{c.endKey};
    // The next editing starts afresh.
    edit->open("1");
    EXPECT_FALSE(edit->wasCancelled());
    key(VKEY_RETURN);
    frame->removeView(edit);
  }
}

namespace {

// One key of a user's typing: a named key, or (virt 0) a character.
struct Stroke {
  unsigned char virt;
  char character;
};
constexpr Stroke kLeft{VKEY_LEFT, 0}, kRight{VKEY_RIGHT, 0}, kHome{VKEY_HOME, 0}, kEnd{VKEY_END, 0},
    kBack{VKEY_BACK, 0}, kDelete{VKEY_DELETE, 0}, kF1{VKEY_F1, 0};
constexpr Stroke chr(char c) { return Stroke{0, c}; }

}  // namespace

TEST_F(TextEditTest, TheTextIsSelectedWhenTheFieldOpensSoTypingReplacesIt) {
  struct Case {
    const char* what;
    std::string opening;
    std::vector<Stroke> strokes;
    std::string edited;
    size_t caret;
  };
  const std::string full(CTextEdit::kMaxLength, 'w');
  const Case cases[] = {
      {"type after open replaces", "50", {chr('1'), chr('k'), chr('5')}, "1k5", 3},
      {"Left, then type inserts at the start", "50", {kLeft, chr('1')}, "150", 1},
      {"Right, then type inserts at the end", "50", {kRight, chr('1')}, "501", 3},
      {"Home, then type inserts at the start", "50", {kHome, chr('1')}, "150", 1},
      {"End, then type inserts at the end", "50", {kEnd, chr('1')}, "501", 3},
      {"without a selection Left moves back one", "50", {kRight, kLeft, kLeft, chr('.')}, ".50", 1},
      {"Backspace after open clears", "50", {kBack}, "", 0},
      {"Delete after open clears", "50", {kDelete}, "", 0},
      {"Backspace clears once, then types", "50", {kBack, kBack, chr('7')}, "7", 1},
      {"Right, then Backspace removes one", "50", {kRight, kBack}, "5", 1},
      {"Left, then Backspace removes nothing", "50", {kLeft, kBack}, "50", 0},
      {"Left, then Delete removes one", "50", {kLeft, kDelete}, "0", 0},
      {"a key the field does not use keeps the selection", "50", {kF1, chr('7')}, "7", 1},
      {"a character the font lacks keeps the selection", "50", {chr('\t'), chr('7')}, "7", 1},
      {"a space replaces too", "50", {Stroke{VKEY_SPACE, 0}}, " ", 1},
      {"an empty text has nothing to select", "", {chr('x')}, "x", 1},
      {"a full text is replaced too", full, {chr('a')}, "a", 1},
  };
  for (const Case& c : cases) {
    CTextEdit* field = new CTextEdit(CRect(10, 10, 110, 24), &listener, 7, c.opening.c_str());
    frame->addView(field);
    click(50, 15);
    ASSERT_TRUE(field->isEditing()) << c.what;
    EXPECT_EQ(field->hasSelection(), !c.opening.empty()) << c.what;
    EXPECT_EQ(field->getSelectionStart(), 0u) << c.what;
    EXPECT_EQ(field->getSelectionEnd(), c.opening.size()) << c.what;
    EXPECT_EQ(field->getCaret(), c.opening.size()) << c.what;
    for (const Stroke& s : c.strokes) key(s.virt, s.character);
    EXPECT_EQ(std::string(field->getEditText()), c.edited) << c.what;
    EXPECT_EQ(field->getCaret(), c.caret) << c.what;
    EXPECT_FALSE(field->hasSelection()) << c.what;
    key(VKEY_ESCAPE);
    frame->removeView(field);
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(TextEditTest, EscapeRestoresTheOpeningTextWhateverReplacedIt) {
  struct Case {
    std::vector<Stroke> strokes;
    unsigned char endKey;
    const char* text;
    Calls told;
  };
  const Case cases[] = {
      {{chr('1'), chr('k'), chr('5')}, VKEY_ESCAPE, "50", {}},
      {{kBack}, VKEY_ESCAPE, "50", {}},
      {{kLeft, chr('1')}, VKEY_ESCAPE, "50", {}},
      {{chr('1'), chr('k'), chr('5')}, VKEY_RETURN, "1k5", {"begin 7", "changed 7 1k5", "end 7"}},
      {{kBack}, VKEY_RETURN, "", {"begin 7", "changed 7 ", "end 7"}},
      {{kLeft, chr('1')}, VKEY_RETURN, "150", {"begin 7", "changed 7 150", "end 7"}},
      {{}, VKEY_RETURN, "50", {}},
  };
  for (const Case& c : cases) {
    CTextEdit* field = new CTextEdit(CRect(10, 10, 110, 24), &listener, 7, "50");
    frame->addView(field);
    calls.clear();
    click(50, 15);
    for (const Stroke& s : c.strokes) key(s.virt, s.character);
    EXPECT_TRUE(key(c.endKey));
    EXPECT_FALSE(field->isEditing());
    EXPECT_STREQ(field->getText(), c.text);
    EXPECT_EQ(calls, c.told) << c.text;
    // Opened again, the field selects the text it has now.
    click(50, 15);
    EXPECT_EQ(field->getSelectionEnd(), std::strlen(c.text));
    key(VKEY_ESCAPE);
    frame->removeView(field);
  }
}

TEST_F(TextEditTest, TheSelectedTextIsDrawnInvertedWithoutACaret) {
  // The knob-sized field of the test above, opened with "-12.50" selected:
  // each character cell (6 x 10 pixels from the text's left edge, 80, and
  // the cell's top row, 53) is the font colour where the glyph has no ink and
  // the back colour where it has; the rest of the field's inside is the back
  // colour, with no caret.
  const CRect knob(80, 40, 117, 76);
  KnobField* edit = new KnobField(knob, &listener);
  edit->setFieldRect(CTextEdit::fitFieldRect(knob, 6));
  frame->addView(edit);
  const uint32_t back = CColor(221, 244, 252).toArgb();
  const char* value = "-12.50";
  edit->open(value);
  ASSERT_TRUE(edit->hasSelection());
  const PixelImage& image = frame->platformDrawRect(CRect(0, 0, 200, 100));
  const int32_t left = 80, cellTop = 53;
  const int32_t n = static_cast<int32_t>(std::strlen(value));
  for (int32_t y = 41; y < 75; ++y)
    for (int32_t x = 79; x < 118; ++x) {
      const int32_t k = (x - left) / 6, col = (x - left) % 6, row = y - cellTop;
      const bool inBox = x >= left && k < n && row >= 0 && row < 10;
      uint32_t expected = back;
      if (inBox) {
        const int32_t glyphRow = row - BuiltinFont::kGlyphTop;
        const uint8_t* rows = BuiltinFont::glyph(static_cast<unsigned char>(value[k]));
        const bool ink = col < 5 && glyphRow >= 0 && glyphRow < 7 && (rows[glyphRow] & (0x10 >> col)) != 0;
        expected = ink ? back : kInk;
      }
      ASSERT_EQ(image.at(x, y), expected) << "at " << x << "," << y;
    }
  // Right drops the selection: the text in ink again, the caret after it.
  key(VKEY_RIGHT);
  const PixelImage& typed = frame->platformDrawRect(CRect(0, 0, 200, 100));
  for (int32_t y = 53; y <= 62; ++y) EXPECT_EQ(typed.at(left + 6 * n, y), kInk);
  EXPECT_EQ(typed.at(left + 5, 55), back);  // the gap column after "-"
  key(VKEY_RETURN);
}
