// The message box as one kit call: the in-window box of the Linux builds
// (drawn over an offscreen frame, closed by OK, Return, Enter or Escape, and
// nothing else), and the hook every build calls instead when one is
// installed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gui/controls/CMessageBox.h"
#include "platform/gui/controls/MessageBoxView.h"
#include "platform/gui/core/BuiltinFont.h"
#include "platform/gui/core/CControl.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/VirtualKey.h"
#include "platform/os/MessageBox.h"

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 509;
constexpr uint32_t kGround = 0xFF808080u;  // the frame's plain grey ground

// A frame with a plain grey ground and a clock the test sets.
class GreyFrame : public CFrame {
 public:
  GreyFrame() : CFrame(CRect(0, 0, kWidth, kHeight), nullptr) {}
  void drawRect(CDrawContext* context, const CRect& updateRect) override {
    context->setFillColor(CColor::fromArgb(kGround));
    context->drawRect(updateRect, kDrawFilled);
    CFrame::drawRect(context, updateRect);
  }
  uint32_t getTicks() const override { return now; }
  uint32_t now = 1000;
};

// Stands in for the manual button: its press shows the box, and it keeps
// what it was told.
class ManualButton : public CControl {
 public:
  explicit ManualButton(const CRect& size) : CControl(size) {}
  CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override {
    log.push_back("down");
    showMessageBox(getFrame(), "Make sure Acrobat Reader is installed", "Could not open manual file");
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override {
    log.push_back("up");
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseMoved(CPoint&, const CButtonState&) override {
    log.push_back("moved");
    return kMouseEventHandled;
  }
  std::vector<std::string> log;
};

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setMessageBoxHook(nullptr);
    frame = new GreyFrame();
  }
  void TearDown() override { frame->forget(); }

  MessageBoxView* box() const { return dynamic_cast<MessageBoxView*>(frame->getModalView()); }
  void press(CCoord x, CCoord y, int32_t buttons = kLButton) {
    CPoint p(x, y);
    frame->platformOnMouseDown(p, CButtonState(buttons));
    frame->now += 1000;  // never a double click
  }
  void release(CCoord x, CCoord y, int32_t buttons = kLButton) {
    CPoint p(x, y);
    frame->platformOnMouseUp(p, CButtonState(buttons));
  }
  void click(CCoord x, CCoord y) {
    press(x, y);
    release(x, y);
  }
  int32_t key(unsigned char virt, char c = 0) {
    KeyEvent k{c, virt, 0};
    return frame->onKeyDown(k);
  }
  const PixelImage& render() { return frame->platformDrawRect(CRect(0, 0, kWidth, kHeight)); }

  GreyFrame* frame = nullptr;
};

#ifndef _WIN32
// Where the kit's font puts text of n characters left-aligned in rect: its
// first cell's top-left corner (cells 6 x 10, centred vertically).
CPoint leftAligned(const CRect& rect) {
  const int32_t top = static_cast<int32_t>(rect.top) + (static_cast<int32_t>(rect.getHeight()) - 10 + 1) / 2;
  return CPoint(rect.left, top);
}

// The ink pixels of text drawn with its first cell at corner, in colour ink:
// all present, and none where the glyphs have none.
void expectText(const PixelImage& image, const char* text, const CPoint& corner, uint32_t ink) {
  for (size_t k = 0; text[k] != 0; ++k) {
    const uint8_t* rows = BuiltinFont::glyph(static_cast<unsigned char>(text[k]));
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 6; ++col) {
        const int32_t x = static_cast<int32_t>(corner.x) + 6 * static_cast<int32_t>(k) + col;
        const int32_t y = static_cast<int32_t>(corner.y) + 1 + row;
        const bool set = col < 5 && (rows[row] & (0x10 >> col)) != 0;
        EXPECT_EQ(image.at(x, y) == ink, set) << text << " character " << k << " at " << x << "," << y;
      }
  }
}
#endif

}  // namespace

#ifndef _WIN32

TEST_F(MessageBoxTest, TheBoxShowsCaptionTextAndOkOverAShadedWindow) {
  showMessageBox(frame, "Make sure Acrobat Reader is installed", "Could not open manual file");
  MessageBoxView* shown = box();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(frame->isChild(shown));  // the frame owns it
  EXPECT_EQ(shown->getText(), "Make sure Acrobat Reader is installed");
  EXPECT_EQ(shown->getCaption(), "Could not open manual file");
  ASSERT_EQ(shown->getLines(), std::vector<std::string>{"Make sure Acrobat Reader is installed"});
  // The panel: as wide as the text (37 characters) and a margin of 10 on
  // each side, 242 pixels; title 18, margin, one line of 12, margin, the
  // button of 18, margin: 78 high; centred in the window.
  const CRect panel = shown->getPanel();
  EXPECT_EQ(panel, CRect(254, 215, 496, 293));
  const PixelImage& image = render();
  // Outside the panel the ground shows through the shade: grey 128 under
  // black at 110/255, 128 * 145 / 255 = 72.9, rounded 73.
  EXPECT_EQ(image.at(5, 5), 0xFF494949u);
  EXPECT_EQ(image.at(740, 500), 0xFF494949u);
  // The panel's edge and ground, the title bar with the caption in white,
  // the text in near black, the OK button.
  EXPECT_EQ(image.at(254, 250), 0xFF3C4046u);
  EXPECT_EQ(image.at(300, 240), 0xFFECEEF0u);
  EXPECT_EQ(image.at(256, 216), 0xFF343C48u);
  expectText(image, "Could not open manual file", leftAligned(CRect(264, 215, 486, 233)), 0xFFFFFFFFu);
  expectText(image, "Make sure Acrobat Reader is installed", leftAligned(shown->getLineRect(0)), 0xFF181818u);
  EXPECT_EQ(shown->getLineRect(0), CRect(264, 243, 486, 255));
  const CRect ok = shown->getOkButton();
  EXPECT_EQ(ok, CRect(343, 265, 407, 283));
  EXPECT_EQ(image.at(344, 266), 0xFFD6DAE0u);
  expectText(image, "OK", CPoint(343 + (64 - 12 + 1) / 2, 265 + (18 - 10 + 1) / 2), 0xFF181818u);
}

TEST_F(MessageBoxTest, OnlyOkReturnEnterOrEscapeCloseIt) {
  struct Case {
    const char* what;
    unsigned char virt;  // 0: a click on OK
  };
  const Case cases[] = {{"OK", 0}, {"Return", VKEY_RETURN}, {"Enter", VKEY_ENTER}, {"Escape", VKEY_ESCAPE}};
  for (const Case& c : cases) {
    showMessageBox(frame, "Could not open user manual", "");
    MessageBoxView* shown = box();
    ASSERT_NE(shown, nullptr) << c.what;
    const CRect ok = shown->getOkButton();
    // What does not close it: clicks beside OK, other keys (kept by the
    // box), the wheel, a press on OK released elsewhere.
    click(5, 5);
    click(ok.left - 1, ok.top + 5);
    EXPECT_EQ(key(0, 'x'), 1);
    EXPECT_EQ(key(VKEY_SPACE), 1);
    EXPECT_TRUE(frame->platformOnMouseWheel(CPoint(300, 250), 1.0f, CButtonState(0)));
    press(ok.left + 5, ok.top + 5);
    EXPECT_TRUE(shown->isOkPressed());
    CPoint away(ok.right + 10, ok.top + 5);
    frame->platformOnMouseMoved(away, CButtonState(kLButton));
    EXPECT_FALSE(shown->isOkPressed());
    release(away.x, away.y);
    ASSERT_EQ(box(), shown) << c.what;
    const int32_t viewsWithBox = frame->getNbViews();
    frame->getPlatformFrame()->pumpEvents();
    if (c.virt == 0) {
      click(ok.left + 5, ok.top + 5);
    } else {
      EXPECT_EQ(key(c.virt), 1);
    }
    EXPECT_EQ(frame->getModalView(), nullptr) << c.what;
    EXPECT_EQ(frame->getNbViews(), viewsWithBox - 1) << c.what;
    // The whole window is painted again without it.
    EXPECT_EQ(frame->getPlatformFrame()->getInvalidArea(), CRect(0, 0, kWidth, kHeight));
    EXPECT_EQ(render().at(5, 5), kGround);
  }
}

TEST_F(MessageBoxTest, TheManualButtonKeepsItsReleaseAndTheRestWaitsForTheBox) {
  // The button's press shows the box and is the press the button took: its
  // release still comes to it, so it can draw itself up again; meanwhile
  // the box has every move and the window's views get nothing.
  ManualButton* button = new ManualButton(CRect(729, 496, 740, 505));
  CControl* other = new CControl(CRect(10, 10, 100, 100));
  frame->addView(button);
  frame->addView(other);
  press(735, 500);
  ASSERT_NE(box(), nullptr);
  CPoint p(50, 50);
  frame->platformOnMouseMoved(p, CButtonState(kLButton));
  release(50, 50);
  EXPECT_EQ(button->log, (std::vector<std::string>{"down", "up"}));
  click(735, 500);  // the box is up: the button is not pressed again
  EXPECT_EQ(button->log.size(), 2u);
  key(VKEY_RETURN);
  click(735, 500);
  EXPECT_EQ(button->log, (std::vector<std::string>{"down", "up", "down", "up"}));
  key(VKEY_ESCAPE);
  EXPECT_EQ(frame->getModalView(), nullptr);
}

TEST_F(MessageBoxTest, LongTextWrapsAtSpacesAndOneBoxAtATime) {
  const std::string text =
      "The user manual could not be opened because no program is associated with its file type on this system";
  MessageBoxView* shown = MessageBoxView::show(frame, text.c_str(), "Caption");
  ASSERT_NE(shown, nullptr);
  // At most 440 pixels wide: 70 characters a line, cut at the last space;
  // the panel as wide as the longer line (68 characters) and its margins.
  ASSERT_EQ(shown->getLines().size(), 2u);
  EXPECT_EQ(shown->getLines()[0], "The user manual could not be opened because no program is associated");
  EXPECT_EQ(shown->getLines()[1], "with its file type on this system");
  EXPECT_EQ(shown->getPanel().getWidth(), 68 * 6 + 2 * 10);
  // While one box (or any modal view) is up, no second one is laid over it.
  EXPECT_EQ(MessageBoxView::show(frame, "again", ""), nullptr);
  showMessageBox(frame, "again", "");
  EXPECT_EQ(box(), shown);
  EXPECT_EQ(MessageBoxView::show(nullptr, "no frame", ""), nullptr);
  showMessageBox(nullptr, "no frame", "");  // nothing to show it on
  // Closing the frame with the box up releases the box with the views.
  EXPECT_EQ(shown->getNbReference(), 1);
  frame->remember();
  frame->close();
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_EQ(frame->getNbViews(), 0);
}

#endif  // _WIN32

namespace {

struct Shown {
  void* window = nullptr;
  std::u16string text;
  std::u16string caption;
  uint32_t type = 0xFFFF;
  int calls = 0;
} hookSaw;

int recordBox(void* window, const char16_t* text, const char16_t* caption, uint32_t type) {
  hookSaw.window = window;
  hookSaw.text = text;
  hookSaw.caption = caption;
  hookSaw.type = type;
  ++hookSaw.calls;
  return kMessageBoxIdOk;
}

}  // namespace

TEST_F(MessageBoxTest, AnInstalledHookIsCalledInsteadInEveryBuild) {
  setMessageBoxHook(recordBox);
  showMessageBox(frame, "Could not open user manual", "");
  showMessageBox(frame, "Make sure Acrobat Reader is installed", "Could not open manual file");
  setMessageBoxHook(nullptr);
  EXPECT_EQ(frame->getModalView(), nullptr);  // nothing in the window
  EXPECT_EQ(hookSaw.calls, 2);
  EXPECT_EQ(hookSaw.text, u"Make sure Acrobat Reader is installed");
  EXPECT_EQ(hookSaw.caption, u"Could not open manual file");
  EXPECT_EQ(hookSaw.type, kMessageBoxOk);
  EXPECT_EQ(hookSaw.window, nullptr);  // an offscreen frame has no window
}
