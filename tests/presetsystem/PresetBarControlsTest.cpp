// The preset bar's four control classes on their own: what each press, release
// and hover reports and which picture of its strip it then draws. The strips
// here have one solid colour per picture, so a drawn rectangle names the
// picture it came from.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CDrawContext.h"
#include "presetsystem/CPSKickButton.h"
#include "presetsystem/CPSOnOffButton.h"
#include "presetsystem/CPSRockerSwitch.h"
#include "presetsystem/CSaveLoadButton.h"

namespace {

// Opaque, distinct per picture.
uint32_t pictureColour(int k) { return 0xFF000000u | uint32_t(0x20 + 0x18 * k) << 16 | 0x4000u | uint32_t(0x10 + k); }

// width x (pictures x pictureHeight + extraRows): picture k is rows
// k*pictureHeight .. (k+1)*pictureHeight-1; extra rows at the bottom are white.
CBitmap* makeStrip(int width, int pictureHeight, int pictures, int extraRows = 0) {
  // The image starts all white, so any extra rows below the pictures stay white. Each picture band
  // is then painted in its own colour.
  PixelImage image(width, pictures * pictureHeight + extraRows, 0xFFFFFFFFu);
  for (int k = 0; k < pictures; ++k) {
    for (int y = k * pictureHeight; y < (k + 1) * pictureHeight; ++y) {
      for (int x = 0; x < width; ++x) image.at(x, y) = pictureColour(k);
    }
  }
  return new CBitmap(image);
}

// The picture the control draws: every pixel of its rectangle must carry the
// same picture's colour; -1 when they do not (or nothing was drawn).
int drawnPicture(CControl& control, int pictures) {
  // The background is black. Every picture colour has a green byte of 0x40, so an undrawn
  // rectangle matches no picture and gives -1.
  PixelImage canvas(80, 60, 0xFF000000u);
  CDrawContext context(canvas);
  control.draw(&context);
  const CRect& r = control.getViewSize();
  // The top-left pixel sets the colour that every other pixel of the rectangle must match.
  const uint32_t first = canvas.at(static_cast<int32_t>(r.left), static_cast<int32_t>(r.top));
  for (int32_t y = static_cast<int32_t>(r.top); y < static_cast<int32_t>(r.bottom); ++y) {
    for (int32_t x = static_cast<int32_t>(r.left); x < static_cast<int32_t>(r.right); ++x) {
      if (canvas.at(x, y) != first) return -1;
    }
  }
  for (int k = 0; k < pictures; ++k) {
    if (first == pictureColour(k)) return k;
  }
  return -1;
}

// Records each reported value in order. If whileReporting is set, it also runs inside the report,
// so a test can look at the control while its action runs.
class RecordingListener : public CControlListener {
 public:
  void valueChanged(CControl* control) override {
    values.push_back(control->getValue());
    if (whileReporting) whileReporting(control);
  }
  std::vector<float> values;
  std::function<void(CControl*)> whileReporting;
};

const CRect kButtonRect(10, 10, 27, 25);  // 17 x 15, as the load and save buttons

template <class T>
struct Forget {
  // Controls are released with forget rather than delete.
  void operator()(T* p) const { p->forget(); }
};
template <class T>
using Owned = std::unique_ptr<T, Forget<T>>;

// Builds the control from its constructor arguments and then drops the reference makeStrip handed
// out with the strip.
template <class T, class... Args>
Owned<T> make(CBitmap* strip, Args&&... args) {
  Owned<T> control(new T(std::forward<Args>(args)...));
  strip->forget();  // the control keeps its own reference
  return control;
}

}  // namespace

// ---- CPSKickButton ----

TEST(PresetBarKickButton, PressReportsByButtonsAndDoubleClickRule) {
  // Each case presses once inside the button. A handled press reports 1.0 and shows picture 2. The
  // exception is a Control double click when doubleClickOnly is set, which reports 0.5. A
  // swallowed press reports nothing and keeps picture 0.
  struct Case {
    bool doubleClickOnly;
    int32_t buttons;
    CMouseEventResult result;
    std::vector<float> reported;
    bool pressed;
  };
  // Handled means the move and up events that follow are still wanted. Swallowed means they are
  // not.
  const CMouseEventResult handled = kMouseEventHandled;
  const CMouseEventResult swallowed = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  const Case cases[] = {
      {false, kRButton, swallowed, {}, false},
      {false, kMButton, swallowed, {}, false},
      {false, kLButton, handled, {1.0f}, true},
      {false, kLButton | kControl, handled, {1.0f}, true},  // Control counts only for double clicks
      {false, kLButton | kDoubleClick, handled, {1.0f}, true},
      {true, kLButton, swallowed, {}, false},               // single clicks are swallowed
      {true, kLButton | kControl, swallowed, {}, false},
      {true, kRButton | kDoubleClick, swallowed, {}, false},
      {true, kLButton | kDoubleClick, handled, {1.0f}, true},
      {true, kLButton | kDoubleClick | kControl, handled, {0.5f}, true},
      {true, kLButton | kDoubleClick | kShift, handled, {1.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "doubleClickOnly " << c.doubleClickOnly << " buttons " << c.buttons);
    RecordingListener listener;
    CBitmap* strip = makeStrip(17, 15, 3);
    auto button = make<CPSKickButton>(strip, kButtonRect, &listener, 1015, 15, strip, CPoint(0, 0),
                                      c.doubleClickOnly);
    CPoint where(15, 15);
    EXPECT_EQ(button->onMouseDown(where, CButtonState(c.buttons)), c.result);
    EXPECT_EQ(listener.values, c.reported);
    EXPECT_EQ(button->isPressed(), c.pressed);
    // Picture 2 is the pressed look and picture 0 the plain one.
    EXPECT_EQ(drawnPicture(*button, 3), c.pressed ? 2 : 0);
    // The release sets the value back without a report.
    EXPECT_EQ(button->onMouseUp(where, CButtonState(0)), kMouseEventHandled);
    // After the release the value is 0 and the button is unpressed, and the list of reports is
    // unchanged.
    EXPECT_EQ(button->getValue(), 0.0f);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(listener.values, c.reported);
  }
}

// Picture 0 is plain, 1 is hover and 2 is pressed. A press overrides hover, and a release while
// the pointer is still inside returns to the hover picture.
TEST(PresetBarKickButton, PicturesFollowHoverAndPress) {
  RecordingListener listener;
  CBitmap* strip = makeStrip(32, 13, 3);
  // The picture is read from the offset: a strip placed lower in a larger bitmap.
  auto button = make<CPSKickButton>(strip, CRect(5, 5, 37, 18), &listener, 1013, 13, strip, CPoint(0, 0), false);
  CPoint where(10, 10);
  EXPECT_EQ(drawnPicture(*button, 3), 0);
  EXPECT_EQ(button->onMouseEntered(where, CButtonState(0)), kMouseEventHandled);
  EXPECT_EQ(drawnPicture(*button, 3), 1);
  button->onMouseDown(where, CButtonState(kLButton));
  EXPECT_EQ(drawnPicture(*button, 3), 2);  // pressed wins over hover
  button->onMouseUp(where, CButtonState(0));
  EXPECT_EQ(drawnPicture(*button, 3), 1);
  EXPECT_EQ(button->onMouseExited(where, CButtonState(0)), kMouseEventHandled);
  EXPECT_EQ(drawnPicture(*button, 3), 0);
  // An action that took the release clears the pressed look itself.
  button->onMouseDown(where, CButtonState(kLButton));
  // Hover already ended at the exit above, so clearing the pressed state without a release goes
  // straight back to picture 0.
  button->setPressed(false);
  EXPECT_EQ(drawnPicture(*button, 3), 0);
}

TEST(PresetBarKickButton, PictureIsReadFromTheOffset) {
  RecordingListener listener;
  // Two pictures above the strip the button uses.
  CBitmap* strip = makeStrip(17, 15, 5);
  // The offset (0, 30) skips two 15-row pictures. The button's plain, hover and pressed looks are
  // therefore strip pictures 2, 3 and 4.
  auto button = make<CPSKickButton>(strip, kButtonRect, &listener, 1017, 15, strip, CPoint(0, 30), false);
  EXPECT_EQ(drawnPicture(*button, 5), 2);
  CPoint where(15, 15);
  button->onMouseEntered(where, CButtonState(0));
  EXPECT_EQ(drawnPicture(*button, 5), 3);
  button->onMouseDown(where, CButtonState(kLButton));
  EXPECT_EQ(drawnPicture(*button, 5), 4);
}

// ---- CSaveLoadButton ----

TEST(PresetBarSaveLoadButton, PressReportsHalfOnlyForAPlainRightClick) {
  // Any press that includes the left or right button is taken without later events and reports
  // 1.0. Only the right button alone, with no Shift, Control, double click or left button, reports
  // 0.5. A middle press or no button is not handled.
  struct Case {
    int32_t buttons;
    CMouseEventResult result;
    std::vector<float> reported;
  };
  const CMouseEventResult taken = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  const Case cases[] = {
      {kLButton, taken, {1.0f}},
      {kRButton, taken, {0.5f}},
      {kRButton | kShift, taken, {1.0f}},
      {kRButton | kControl, taken, {1.0f}},
      {kRButton | kDoubleClick, taken, {1.0f}},
      {kLButton | kRButton, taken, {1.0f}},
      {kLButton | kDoubleClick, taken, {1.0f}},
      {kMButton, kMouseEventNotHandled, {}},
      {0, kMouseEventNotHandled, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "buttons " << c.buttons);
    RecordingListener listener;
    CBitmap* strip = makeStrip(17, 15, 3);
    auto button = make<CSaveLoadButton>(strip, kButtonRect, &listener, 1004, 15, strip, CPoint(0, 0));
    CPoint where(15, 15);
    EXPECT_EQ(button->onMouseDown(where, CButtonState(c.buttons)), c.result);
    EXPECT_EQ(listener.values, c.reported);
    EXPECT_EQ(button->getValue(), 0.0f);  // back to 0 before the press returns
  }
}

TEST(PresetBarSaveLoadButton, PressedPictureShowsOnlyWhileTheActionRuns) {
  RecordingListener listener;
  CBitmap* strip = makeStrip(17, 15, 3);
  auto button = make<CSaveLoadButton>(strip, kButtonRect, &listener, 1005, 15, strip, CPoint(0, 0));
  std::vector<int> seen;
  // Draws the control from inside the report, capturing the picture shown while the action runs.
  listener.whileReporting = [&](CControl* c) { seen.push_back(drawnPicture(*c, 3)); };
  CPoint where(15, 15);
  EXPECT_EQ(drawnPicture(*button, 3), 0);
  button->onMouseEntered(where, CButtonState(0));
  EXPECT_EQ(drawnPicture(*button, 3), 1);
  button->onMouseDown(where, CButtonState(kLButton));
  button->onMouseDown(where, CButtonState(kRButton));
  // Both presses showed picture 2 during their reports. Afterwards picture 1 returns, because the
  // pointer still hovers.
  EXPECT_EQ(seen, (std::vector<int>{2, 2}));
  EXPECT_EQ(drawnPicture(*button, 3), 1);
  button->onMouseExited(where, CButtonState(0));
  EXPECT_EQ(drawnPicture(*button, 3), 0);
}

TEST(PresetBarSaveLoadButton, WithoutListenerOrForKeysNothingIsTaken) {
  CBitmap* strip = makeStrip(17, 15, 3);
  // With no listener, even a left press is not taken.
  auto button = make<CSaveLoadButton>(strip, kButtonRect, nullptr, 1002, 15, strip, CPoint(0, 0));
  CPoint where(15, 15);
  EXPECT_EQ(button->onMouseDown(where, CButtonState(kLButton)), kMouseEventNotHandled);
  KeyEvent key{'a', 0, 0};
  // Both key events return -1, so no key is taken.
  EXPECT_EQ(button->onKeyDown(key), -1);
  EXPECT_EQ(button->onKeyUp(key), -1);
}

// ---- CPSOnOffButton ----

TEST(PresetBarOnOffButton, LeftPressFlipsTheValueAndReports) {
  RecordingListener listener;
  CBitmap* strip = makeStrip(11, 7, 3);
  auto button = make<CPSOnOffButton>(strip, CRect(10, 10, 21, 17), &listener, 1019, strip, 0);
  CPoint where(12, 12);
  const CMouseEventResult taken = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  // A right press is not handled and leaves the value alone. Each left press, with or without
  // Shift, flips the value between 0 and 1 and reports the new value.
  EXPECT_EQ(button->onMouseDown(where, CButtonState(kRButton)), kMouseEventNotHandled);
  EXPECT_EQ(button->getValue(), 0.0f);
  EXPECT_EQ(button->onMouseDown(where, CButtonState(kLButton)), taken);
  EXPECT_EQ(button->getValue(), 1.0f);
  EXPECT_EQ(button->onMouseDown(where, CButtonState(kLButton | kShift)), taken);
  EXPECT_EQ(button->getValue(), 0.0f);
  EXPECT_EQ(listener.values, (std::vector<float>{1.0f, 0.0f}));
}

TEST(PresetBarOnOffButton, PicturesAreThirdsOfTheBitmap) {
  RecordingListener listener;
  // 22 rows: pictures of 22 / 3 = 7 rows (the last row is not used).
  CBitmap* strip = makeStrip(11, 7, 3, 1);
  auto button = make<CPSOnOffButton>(strip, CRect(10, 10, 21, 17), &listener, 1019, strip, 0);
  CPoint where(12, 12);
  EXPECT_EQ(drawnPicture(*button, 3), 0);  // off
  button->onMouseEntered(where, CButtonState(0));
  EXPECT_EQ(drawnPicture(*button, 3), 1);  // hover while off
  // A value of 1 selects picture 2 whether or not the pointer hovers. Hover changes the look only
  // while the value is 0.
  button->setValue(1.0f);
  EXPECT_EQ(drawnPicture(*button, 3), 2);  // on, hover or not
  button->onMouseExited(where, CButtonState(0));
  EXPECT_EQ(drawnPicture(*button, 3), 2);
  button->setValue(0.0f);
  EXPECT_EQ(drawnPicture(*button, 3), 0);
}

// ---- CPSRockerSwitch ----

TEST(PresetBarRocker, PressSideByTheHorizontalCentre) {
  // The rectangle's centre is 355. A left press at x < 355 reports -1 and shows picture 3, while x
  // >= 355 reports 1 and shows picture 4, so 354.5 falls left and 355 falls right. A right press
  // is not handled and picture 0 stays.
  struct Case {
    CCoord x;
    int32_t buttons;
    CMouseEventResult result;
    std::vector<float> reported;
    int picture;
  };
  // Rectangle 340..370: the centre is 355.
  const Case cases[] = {
      {340, kLButton, kMouseEventHandled, {-1.0f}, 3},
      {354.5, kLButton, kMouseEventHandled, {-1.0f}, 3},
      {355, kLButton, kMouseEventHandled, {1.0f}, 4},
      {369, kLButton | kShift, kMouseEventHandled, {1.0f}, 4},
      {345, kRButton, kMouseEventNotHandled, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " buttons " << c.buttons);
    RecordingListener listener;
    CBitmap* strip = makeStrip(30, 13, 5);
    auto rocker = make<CPSRockerSwitch>(strip, CRect(340, 30, 370, 43), &listener, 1001, 13, strip,
                                        CPoint(0, 0), kHorizontal);
    CPoint where(c.x, 35);
    std::vector<float> valueWhileReporting;
    listener.whileReporting = [&](CControl* control) { valueWhileReporting.push_back(control->getValue()); };
    EXPECT_EQ(rocker->onMouseDown(where, CButtonState(c.buttons)), c.result);
    EXPECT_EQ(listener.values, c.reported);
    // The canvas is 400 wide because the rocker sits at x 340..370, outside drawnPicture's
    // 80-pixel canvas. The point (350, 35) lies inside the rocker.
    PixelImage canvas(400, 60, 0xFF000000u);
    CDrawContext context(canvas);
    rocker->draw(&context);
    EXPECT_EQ(canvas.at(350, 35), pictureColour(c.picture));
    // The release sets the value back without a report.
    EXPECT_EQ(rocker->onMouseUp(where, CButtonState(0)), kMouseEventHandled);
    // The release resets the value to 0 without another report.
    EXPECT_EQ(rocker->getValue(), 0.0f);
    EXPECT_EQ(listener.values, c.reported);
  }
}

// The hover side is -1 on the left half, 1 on the right half and 0 after the pointer leaves.
// Pictures 1 and 2 show the left and right hover.
TEST(PresetBarRocker, HoverSideFollowsThePointerUnlessTheButtonIsHeld) {
  RecordingListener listener;
  CBitmap* strip = makeStrip(30, 13, 5);
  auto rocker = make<CPSRockerSwitch>(strip, CRect(10, 10, 40, 23), &listener, 1001, 13, strip, CPoint(0, 0),
                                      kHorizontal);
  CPoint left(12, 15), right(30, 15);
  EXPECT_EQ(drawnPicture(*rocker, 5), 0);
  EXPECT_EQ(rocker->onMouseEntered(left, CButtonState(0)), kMouseEventHandled);
  EXPECT_EQ(rocker->getHoverSide(), -1);
  EXPECT_EQ(drawnPicture(*rocker, 5), 1);
  EXPECT_EQ(rocker->onMouseMoved(right, CButtonState(0)), kMouseEventHandled);
  EXPECT_EQ(rocker->getHoverSide(), 1);
  EXPECT_EQ(drawnPicture(*rocker, 5), 2);
  rocker->onMouseDown(right, CButtonState(kLButton));
  EXPECT_EQ(drawnPicture(*rocker, 5), 4);  // the pressed side wins over hover
  // Moves with the button held change nothing.
  EXPECT_EQ(rocker->onMouseMoved(left, CButtonState(kLButton)), kMouseEventHandled);
  EXPECT_EQ(rocker->getHoverSide(), 1);
  rocker->onMouseUp(left, CButtonState(0));
  // The release at the left point does not update the hover side either, so the right-side hover
  // picture 2 shows.
  EXPECT_EQ(drawnPicture(*rocker, 5), 2);
  EXPECT_EQ(rocker->onMouseExited(left, CButtonState(0)), kMouseEventHandled);
  EXPECT_EQ(rocker->getHoverSide(), 0);
  EXPECT_EQ(drawnPicture(*rocker, 5), 0);
  // Only the one press is reported, as 1 for the right side. The release adds nothing.
  EXPECT_EQ(listener.values, (std::vector<float>{1.0f}));
}
