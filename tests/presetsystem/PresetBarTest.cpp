// The preset bar in an offscreen window, driven as a user drives it: presses,
// releases, double clicks, pointer moves and keys go through the frame's
// window calls; files go through the scripted file selector into a temporary
// folder; the registry is the test's own subkey. What the window shows is read
// from the frame's pixels and compared with the edition's bitmaps.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gui/controls/COptionMenu.h"
#ifndef _WIN32
#include "platform/gui/controls/MessageBoxView.h"
#endif
#include "platform/gui/controls/CTextEdit.h"
#include "platform/gui/core/BitmapResource.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFontDesc.h"
#include "platform/gui/core/VirtualKey.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Registry.h"
#include "presetsystem/CPSKickButton.h"
#include "presetsystem/CPSOnOffButton.h"
#include "presetsystem/CPSRockerSwitch.h"
#include "presetsystem/CSaveLoadButton.h"
#include "presetsystem/PresetRegistry.h"
#include "tests/presetsystem/BlobBytes.h"
#include "tests/presetsystem/EffectFixture.h"

namespace {

#ifdef _WIN32
// Separator that path() puts between the temporary folder and a file name; the failure test also
// uses it to build a path through a plain file and an over-long folder path.
const char kSep = '\\';
#else
const char kSep = '/';
#endif

// The bar as the user sees it: each control's tag, class, rectangle and
// bitmap (0: none of its own), in the order the controls are added.
struct BarControl {
  // Tag the editor gives the control; viewOf and barControl look controls up by it.
  int32_t tag;
  // Class name passed to isTypeOf when the bar's structure is checked.
  const char* type;
  // Rectangle in window coordinates: where the control is placed, and the area shownPicture and
  // showsWindowBackground read pixels from.
  CRect rect;
  // Bitmap resource id of the control's picture strip, compared with the control's background and
  // loaded by shownPicture.
  int32_t bitmap;
  // Number of equal-height pictures stacked top to bottom in the strip; shownPicture divides the
  // strip height by it to find where each picture starts.
  int pictures;
  // Expected isDoubleClickOnly answer, checked only for CPSKickButton controls.
  bool doubleClickOnly;
};
// The order must match the frame's views: the structure test compares entry i with view i, so a
// reordered table fails that test even when every control is right.
const BarControl kBar[] = {
    {1000, "CTextEdit", CRect(194, 494, 318, 508), 0, 0, false},
    {1012, "COptionMenu", CRect(320, 495, 333, 507), 0, 0, false},
    {1001, "CPSRockerSwitch", CRect(340, 494, 370, 507), 995, 5, false},
    {1002, "CSaveLoadButton", CRect(72, 494, 89, 509), 990, 3, false},
    {1003, "CSaveLoadButton", CRect(22, 494, 39, 509), 991, 3, false},
    {1013, "CPSKickButton", CRect(39, 494, 71, 507), 992, 3, true},
    {1004, "CSaveLoadButton", CRect(166, 494, 183, 509), 990, 3, false},
    {1005, "CSaveLoadButton", CRect(104, 494, 121, 509), 991, 3, false},
    {1014, "CPSKickButton", CRect(122, 494, 166, 507), 993, 3, true},
    {1017, "CPSKickButton", CRect(421, 494, 438, 509), 990, 3, false},
    {1015, "CPSKickButton", CRect(388, 494, 405, 509), 991, 3, false},
    {1018, "CPSKickButton", CRect(486, 494, 503, 509), 990, 3, false},
    {1016, "CPSKickButton", CRect(452, 494, 469, 509), 991, 3, false},
    {1019, "CPSOnOffButton", CRect(710, 497, 721, 504), 988, 3, false},
    {1020, "CPSKickButton", CRect(729, 496, 740, 505), 989, 3, false},
};

// Linear search by tag; an unknown tag records a non-fatal failure and returns the first entry, so
// the calling test keeps running on some rectangle and does not read past the table.
const BarControl& barControl(int32_t tag) {
  for (const BarControl& c : kBar) {
    if (c.tag == tag) return c;
  }
  ADD_FAILURE() << "no control " << tag;
  return kBar[0];
}

// Midpoint of the control's rectangle, floored on both axes; for 1014 (122, 494, 166, 507) that
// gives (144, 500), because 1001 / 2 = 500.5 floors to 500.
CPoint centreOf(int32_t tag) {
  const CRect& r = barControl(tag).rect;
  return CPoint(std::floor((r.left + r.right) / 2), std::floor((r.top + r.bottom) / 2));
}

// One message-box request as the hook received it, kept so tests can check window, text, caption
// and box type.
struct ShownMessage {
  void* window;
  std::u16string text, caption;
  uint32_t type;
};
// Function-local static, so it lasts across tests; SetUp clears it, and tests that expect messages
// clear it again before each action.
std::vector<ShownMessage>& shownMessages() {
  static std::vector<ShownMessage> messages;
  return messages;
}
// Installed as the message-box hook: it records the request and answers as if OK were pressed, so
// nothing waits on a real dialog.
int recordMessage(void* window, const char16_t* text, const char16_t* caption, uint32_t type) {
  shownMessages().push_back({window, text, caption, type});
  return kMessageBoxIdOk;
}

// Counts host callbacks with this opcode since hostEvents() was last cleared; tests clear it just
// before the action they measure.
int countEvents(VstInt32 opcode) {
  int n = 0;
  for (const HostEvent& e : hostEvents()) n += e.opcode == opcode ? 1 : 0;
  return n;
}

// Fixture: an effect from EffectFixture whose preset editor is opened into window_, with message
// boxes recorded and files kept in a fresh temporary folder.
class PresetBar : public EffectFixture {
 protected:
  // Base setup comes first because openBar needs the effect; the message list is cleared and the
  // hook installed before the bar opens, so anything shown while it opens is recorded.
  void SetUp() override {
    EffectFixture::SetUp();
    shownMessages().clear();
    setMessageBoxHook(recordMessage);
    folder_ = makeTemporaryFolder();
    openBar();
  }
  // The editor is closed only while the effect exists and its frame is open; one test destroys the
  // effect itself. The folder is removed last, after the base teardown.
  void TearDown() override {
    if (effect_ && editor()->getFrame() != nullptr) editor()->close();
    setMessageBoxHook(nullptr);
    EffectFixture::TearDown();
    removeTree(folder_);
  }

  // The window as the editor makes it: the window background behind the bar.
  void openBar() {
    // ASSERT in a void helper only ends this helper, so a failed open leaves the test running
    // without a background.
    ASSERT_TRUE(editor()->open(&window_));
    // Resource 128 is the window background; showsWindowBackground loads the same resource and
    // compares pixels at the same coordinates.
    CBitmap* background = new CBitmap(128);
    ASSERT_TRUE(background->isLoaded());
    frame()->setBackground(background);
    // Releases this function's reference once the frame has been given the bitmap.
    background->forget();
  }
  // Close then open builds the controls again from the effect's current state, which is how tests
  // see what the bar shows right after opening.
  void reopenBar() {
    editor()->close();
    openBar();
  }

  TestPresetEditor* editor() { return effect_->presetEditor(); }
  TestFrame* frame() { return editor()->testFrame(); }
  // The registry key for this fixture's subkey, shared by the registry helpers and the bar, so
  // each test's stored values stay in its own key.
  std::u16string key() { return presetRegistryKey(subkey_.c_str()); }
  std::string path(const std::string& name) { return folder_ + kSep + name; }
  // The next file dialog returns this one file; cancel is reset because earlier steps may have set
  // it.
  void choose(const std::string& file) {
    selectorScript().files = {file};
    selectorScript().cancel = false;
  }

  // Searches only the frame's direct views; views that are not controls are skipped by the
  // dynamic_cast, and a missing tag gives null.
  CView* viewOf(int32_t tag) {
    for (int32_t i = 0; i < frame()->getNbViews(); ++i) {
      CControl* c = dynamic_cast<CControl*>(frame()->getView(i));
      if (c != nullptr && c->getTag() == tag) return c;
    }
    return nullptr;
  }
  CTextEdit* nameField() { return dynamic_cast<CTextEdit*>(viewOf(1000)); }
  COptionMenu* menu() { return dynamic_cast<COptionMenu*>(viewOf(1012)); }
  CControl* control(int32_t tag) { return dynamic_cast<CControl*>(viewOf(tag)); }

  // ---- the user's hand ----
  // Presses far apart in time: never a double click by accident.
  CMouseEventResult press(CPoint where, int32_t buttons = kLButton) {
    frame()->now += 10000;
    return frame()->platformOnMouseDown(where, CButtonState(buttons));
  }
  // Release with no buttons held, at the given point.
  void release(CPoint where) { frame()->platformOnMouseUp(where, CButtonState(0)); }
  void clickAt(CPoint where, int32_t buttons = kLButton) {
    press(where, buttons);
    release(where);
  }
  void click(int32_t tag, int32_t buttons = kLButton) { clickAt(centreOf(tag), buttons); }
  // Two presses 100 ms apart.
  void doubleClick(int32_t tag, int32_t modifiers = 0) {
    CPoint where = centreOf(tag);
    press(where, kLButton | modifiers);
    release(where);
    // The second press is sent directly because press() would move the clock 10 seconds forward
    // and split the pair into two single clicks.
    frame()->now += 100;
    frame()->platformOnMouseDown(where, CButtonState(kLButton | modifiers));
    release(where);
  }
  void moveTo(CPoint where) { frame()->platformOnMouseMoved(where, CButtonState(0)); }
  // Sends one key-down: a virtual key, or a character with virtual key 0.
  void key(unsigned char virt, char character = 0) {
    KeyEvent code{character, virt, 0};
    frame()->platformOnKeyDown(code);
  }
  void type(const std::string& text) {
    for (char c : text) key(0, c);
  }
  // Opens the preset menu's list and clicks entry index.
  void chooseFromMenu(int index) {
    click(1012);
    ASSERT_TRUE(menu()->isPopupOpen());
    const CRect entry = menu()->getEntryRect(index);
    // Clicks the centre of the entry rectangle reported by the open list, floored like centreOf.
    clickAt(CPoint(std::floor((entry.left + entry.right) / 2), std::floor((entry.top + entry.bottom) / 2)));
    ASSERT_FALSE(menu()->isPopupOpen());
  }
  // Clicks into the name field, removes its text and types a new one.
  void typeName(const std::string& text) {
    click(1000);
    ASSERT_TRUE(nameField()->isEditing());
    for (size_t i = std::strlen(nameField()->getEditText()); i > 0; --i) key(VKEY_BACK);
    type(text);
  }

  // ---- what the user sees ----
  const PixelImage& screen() { return frame()->platformDrawRect(frame()->getViewSize()); }
  // The picture of a bar control's strip that fills its rectangle on screen,
  // -1 when none does.
  int shownPicture(int32_t tag) {
    const BarControl& c = barControl(tag);
    PixelImage strip;
    if (!loadBitmapResource(c.bitmap, strip)) return -2;
    const PixelImage& shown = screen();
    const int32_t pictureHeight = strip.height / c.pictures;
    const int32_t left = static_cast<int32_t>(c.rect.left), top = static_cast<int32_t>(c.rect.top);
    for (int k = 0; k < c.pictures; ++k) {
      bool same = true;
      for (int32_t y = top; same && y < static_cast<int32_t>(c.rect.bottom); ++y) {
        for (int32_t x = left; same && x < static_cast<int32_t>(c.rect.right); ++x) {
          // Screen pixel (x, y) is compared with strip pixel (x - left, k * pictureHeight + y -
          // top); the first mismatch stops both loops for this picture.
          same = shown.at(x, y) == strip.at(x - left, k * pictureHeight + y - top);
        }
      }
      if (same) return k;
    }
    return -1;
  }
  // Whether the rectangle on screen shows the window background's pixels of
  // the same place.
  bool showsWindowBackground(const CRect& rect) {
    PixelImage background;
    if (!loadBitmapResource(128, background)) return false;
    const PixelImage& shown = screen();
    for (int32_t y = static_cast<int32_t>(rect.top); y < static_cast<int32_t>(rect.bottom); ++y) {
      for (int32_t x = static_cast<int32_t>(rect.left); x < static_cast<int32_t>(rect.right); ++x) {
        if (shown.at(x, y) != background.at(x, y)) return false;
      }
    }
    return true;
  }

  // Starts empty and keeps whatever readRegistryBlob leaves there; the tests take an empty result
  // as no stored value.
  std::vector<uint8_t> registryValue(const char16_t* name) {
    std::vector<uint8_t> bytes;
    readRegistryBlob(key(), name, bytes);
    return bytes;
  }
  // The preset blob of a record, written field by field.
  static std::vector<uint8_t> presetBlobOf(const PresetRecord& p) {
    BlobBytes b;
    // The name field goes out as stored, all 24 bytes.
    b.header(0x22, 86, 0, 168 + 32 * 85).nameRecord(std::string(p.name, 24));
    for (int i = 0; i <= 84; ++i) b.valueRecord(i, p.value[i]);
    return b.bytes();
  }
  // Names are compared up to their first terminator or 24 bytes, whichever comes first, so a full
  // 24-byte name without terminator is still read safely; values are checked for parameters 0 to
  // 84, the ones a preset blob holds.
  void expectPresetEquals(int target, const PresetRecord& want) {
    EXPECT_EQ(std::string(table()[target].name, strnlen(table()[target].name, 24)),
              std::string(want.name, strnlen(want.name, 24)));
    for (int i = 0; i <= 84; ++i) EXPECT_EQ(table()[target].value[i], want.value[i]) << "parameter " << i;
  }
  // The last 94 values the effect was given, as applied by selectPreset.
  void expectApplied(int index) {
    ASSERT_GE(effect_->calls.size(), 94u);
    const size_t first = effect_->calls.size() - 94;
    for (int i = 0; i < 94; ++i) {
      const TestEqEffect::Call& call = effect_->calls[first + static_cast<size_t>(i)];
      EXPECT_EQ(call.index, i);
      EXPECT_EQ(call.value, table()[index].value[i]);
      EXPECT_TRUE(call.applying);
    }
  }

  // Its address is passed to open as the parent window.
  int window_ = 0;
  // Temporary folder made in SetUp and removed in TearDown; path() places test files in it.
  std::string folder_;
};

}  // namespace

// ---- building the bar ----

TEST_F(PresetBar, OpensWithItsFifteenControlsInOrder) {
  // Exactly fifteen views, one per kBar entry, and view order has to match kBar order.
  ASSERT_EQ(frame()->getNbViews(), 15);
  for (int32_t i = 0; i < 15; ++i) {
    const BarControl& want = kBar[i];
    SCOPED_TRACE(want.tag);
    CControl* c = dynamic_cast<CControl*>(frame()->getView(i));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getTag(), want.tag);
    EXPECT_TRUE(c->isTypeOf(want.type));
    EXPECT_EQ(c->getViewSize(), want.rect);
    // Every control reports to the editor itself.
    EXPECT_EQ(c->getListener(), static_cast<CControlListener*>(editor()));
    if (want.bitmap != 0) {
      ASSERT_NE(c->getBackground(), nullptr);
      EXPECT_EQ(c->getBackground()->getResourceId(), want.bitmap);
    }
    // Only kick buttons have a double-click-only setting; the two default-store buttons have it,
    // the memory and manual buttons do not.
    if (CPSKickButton* k = dynamic_cast<CPSKickButton*>(c)) {
      EXPECT_EQ(k->isDoubleClickOnly(), want.doubleClickOnly);
    }
  }
}

TEST_F(PresetBar, NameFieldAndMenuShowTheCurrentPreset) {
  // The second reopen happens after preset 20 is selected, so the field and menu values checked
  // here are the ones set when the bar is built.
  reopenBar();
  effect_->selectPreset(20);
  reopenBar();
  CTextEdit* field = nameField();
  ASSERT_NE(field, nullptr);
  EXPECT_STREQ(field->getText(), "Spectrum Analyzer");
  ASSERT_NE(field->getFont(), nullptr);
  EXPECT_STREQ(field->getFont()->getName(), "Arial");
  EXPECT_EQ(field->getFont()->getSize(), 10);
  EXPECT_EQ(field->getFont()->getStyle(), 0);
  EXPECT_EQ(field->getBackColor(), CColor(209, 227, 238, 255));
  EXPECT_EQ(field->getFontColor(), CColor(36, 36, 32, 255));
  EXPECT_EQ(field->getFrameColor(), CColor(36, 36, 32, 255));
  EXPECT_EQ(field->getHoriAlign(), kCenterText);
  EXPECT_EQ(field->getBackOffset(), CPoint(194, 494));
  EXPECT_EQ(field->getBackground()->getResourceId(), 128);

  COptionMenu* m = menu();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->getNbEntries(), 21);
  // Entries follow the preset table, one entry per preset, in table order.
  for (int p = 0; p < 21; ++p) EXPECT_EQ(std::string(m->getEntry(p)->getTitle()), table()[p].name);
  EXPECT_EQ(m->getCurrentIndex(), 20);
  EXPECT_EQ(m->getStyle(), 0x1E00);
  EXPECT_EQ(m->getNbItemsPerColumn(), 11);
  EXPECT_EQ(m->getBackOffset(), CPoint(320, 495));
  EXPECT_EQ(m->getBackground()->getResourceId(), 128);
}

TEST_F(PresetBar, OpenBuildsNothingWithoutFrameOrEffect) {
  editor()->close();
  // The qualified call runs the base class open directly, without any override TestPresetEditor
  // has.
  EXPECT_FALSE(editor()->CPresetSystemEditor::open(&window_));  // no frame

  // An editor with no effect: open reports failure but still has a frame, with no controls added
  // to it.
  TestPresetEditor orphan(nullptr, subkey_.c_str());
  EXPECT_FALSE(orphan.open(&window_));
  ASSERT_NE(orphan.getFrame(), nullptr);
  EXPECT_EQ(orphan.getFrame()->getNbViews(), 0);
  // Closed here because this editor is local to the test.
  orphan.close();
}

TEST_F(PresetBar, CloseForgetsTheControls) {
  editor()->close();
  // After close every control accessor answers null, so no later call reaches a destroyed control.
  EXPECT_EQ(editor()->getPresetNameField(), nullptr);
  EXPECT_EQ(editor()->getPresetMenu(), nullptr);
  EXPECT_EQ(editor()->getPresetRocker(), nullptr);
  EXPECT_EQ(editor()->getKeyboardFocusButton(), nullptr);
  EXPECT_EQ(editor()->getManualButton(), nullptr);
  // The host may rename while the window is closed.
  char name[] = "Closed";
  effect_->setProgramName(name);
  // The rename reaches the table even though no field or menu exists to show it.
  EXPECT_STREQ(table()[0].name, "Closed");
}

// ---- what the bar shows ----

TEST_F(PresetBar, IdleButtonsShowTheirFirstPictureOverTheWindowBackground) {
  for (const BarControl& c : kBar) {
    // Controls without a bitmap of their own (field and menu) are skipped.
    if (c.bitmap != 0) {
      EXPECT_EQ(shownPicture(c.tag), 0) << c.tag;
    }
  }
  // The menu shows no title, only the window background of its place; so does
  // the name field without a name.
  EXPECT_TRUE(showsWindowBackground(barControl(1012).rect));
  char empty[] = "";
  // Setting an empty name redraws the field with nothing over the background.
  effect_->setProgramName(empty);
  EXPECT_TRUE(showsWindowBackground(barControl(1000).rect));
}

TEST_F(PresetBar, NameIsWrittenCentredInTheFontColour) {
  // Wide capitals give enough ink pixels for the bounding box to mark the centre reliably.
  char name[] = "MMMM";
  effect_->setProgramName(name);
  const PixelImage& shown = screen();
  const CRect& r = barControl(1000).rect;
  int32_t minX = 10000, maxX = -1;
  for (int32_t y = static_cast<int32_t>(r.top); y < static_cast<int32_t>(r.bottom); ++y) {
    for (int32_t x = static_cast<int32_t>(r.left); x < static_cast<int32_t>(r.right); ++x) {
      // Only pixels exactly in the font colour count as ink; the bounding box is their leftmost
      // and rightmost columns.
      if (shown.at(x, y) == CColor(36, 36, 32, 255).toArgb()) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
  }
  ASSERT_GE(maxX, minX) << "no text drawn";
  // The ink's middle lies within two pixels of the field's middle (256).
  EXPECT_NEAR((minX + maxX) / 2.0, (r.left + r.right) / 2.0, 2.0);
}

TEST_F(PresetBar, PointerOverAButtonShowsItsHoverPicture) {
  for (const BarControl& c : kBar) {
    if (c.bitmap == 0) continue;
    SCOPED_TRACE(c.tag);
    // Over the left half: the rocker's left-hover picture is its second too.
    moveTo(CPoint(c.rect.left + 1, c.rect.top + 1));
    EXPECT_EQ(shownPicture(c.tag), 1);
    // Moving away before the next control means each check starts from the idle picture.
    moveTo(CPoint(5, 5));
    EXPECT_EQ(shownPicture(c.tag), 0);
  }
}

TEST_F(PresetBar, PressedPicturesWhileTheButtonIsDown) {
  // A kick button: pressed until the release.
  CPoint store = centreOf(1015);
  moveTo(store);
  press(store);
  // Picture 2 is the pressed look; after release the pointer still rests on the button, so picture
  // 1, the hover look, follows.
  EXPECT_EQ(shownPicture(1015), 2);
  release(store);
  EXPECT_EQ(shownPicture(1015), 1);

  // The rocker: the pressed half, then the hover picture of that half.
  CPoint right(365, 500);
  moveTo(right);
  // For the rocker, pictures 1 and 2 are the left and right hover looks and 3 and 4 the pressed
  // left and right halves, as these checks and the hover test show.
  EXPECT_EQ(shownPicture(1001), 2);
  press(right);
  EXPECT_EQ(shownPicture(1001), 4);
  release(right);
  EXPECT_EQ(shownPicture(1001), 2);
  CPoint left(343, 500);
  moveTo(left);
  press(left);
  EXPECT_EQ(shownPicture(1001), 3);
  release(left);

  // A load button shows its pressed picture while its dialog is up.
  std::vector<int> whileOpen;
  // The dialog is cancelled, so nothing is loaded; the callback records the button's picture while
  // the dialog is open.
  selectorScript().cancel = true;
  selectorScript().whileOpen = [&] { whileOpen.push_back(shownPicture(1004)); };
  CPoint load = centreOf(1004);
  moveTo(load);
  press(load);
  release(load);
  // Exactly one reading was taken, showing the pressed picture.
  EXPECT_EQ(whileOpen, std::vector<int>{2});
  EXPECT_EQ(shownPicture(1004), 1);
}

// ---- the rocker ----

TEST_F(PresetBar, RockerStepsThroughThePresetsAndStopsAtBothEnds) {
  struct Case {
    int from;
    bool rightHalf;
    int to;
  };
  // Steps in the middle, then the clamps: right from 20 and left from 0 stay put, and 19 and 1
  // reach the two ends.
  const Case cases[] = {{5, true, 6}, {5, false, 4}, {20, true, 20}, {0, false, 0}, {19, true, 20}, {1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.rightHalf ? " right" : " left"));
    effect_->selectPreset(c.from);
    // Selection count taken after the setup selection, so only the press's own selection is
    // counted.
    const int selected = effect_->presetsSelected;
    hostEvents().clear();
    // x 360 lies in the right half of the rocker's 340 to 370 span, x 345 in the left.
    CPoint where(c.rightHalf ? 360 : 345, 500);
    press(where);
    // Applied on the press, also at either end where the index did not move.
    EXPECT_EQ(effect_->presetsSelected, selected + 1);
    EXPECT_EQ(effect_->getCurrentPreset(), c.to);
    expectApplied(c.to);
    EXPECT_STREQ(nameField()->getText(), table()[c.to].name);
    EXPECT_EQ(menu()->getCurrentIndex(), c.to);
    EXPECT_EQ(programName(), table()[c.to].name);
    EXPECT_GE(countEvents(audioMasterUpdateDisplay), 2);  // the preset applied, the name stored again
    release(where);
    // The rocker returns to value 0 on release, so the next press starts from rest.
    EXPECT_EQ(editor()->getPresetRocker()->getValue(), 0.0f);
  }
}

TEST_F(PresetBar, RockerStoresTheShownNameAgain) {
  // A bank may carry names of 24 characters; stepping onto one stores it
  // again, as the system stores names: 23 characters.
  std::memcpy(table()[4].name, "ABCDEFGHIJKLMNOPQRSTUVWX", 24);
  effect_->selectPreset(3);
  click(1001);  // the centre lies on the right half
  EXPECT_EQ(effect_->getCurrentPreset(), 4);
  EXPECT_STREQ(nameField()->getText(), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(programName(), "ABCDEFGHIJKLMNOPQRSTUVW");
  // Storing the name again cut the stored copy to 23 characters and a terminator.
  EXPECT_EQ(table()[4].name[23], 0);
}

// ---- the menu ----

TEST_F(PresetBar, MenuEntryChosenInItsListAppliesThatPresetUnderItsTitle) {
  // Moves off preset 7 first, so choosing 7 below is a real change of preset.
  chooseFromMenu(2);
  // A title the menu was given (as after a bank load) is what the preset is
  // named when chosen.
  menu()->getEntry(7)->setTitle("Menu Title");
  // Exactly one selection must follow the menu choice.
  const int selected = effect_->presetsSelected;
  chooseFromMenu(7);
  EXPECT_EQ(effect_->presetsSelected, selected + 1);
  EXPECT_EQ(effect_->getCurrentPreset(), 7);
  expectApplied(7);
  EXPECT_EQ(menu()->getCurrentIndex(), 7);
  EXPECT_STREQ(nameField()->getText(), "Menu Title");
  EXPECT_STREQ(table()[7].name, "Menu Title");
  EXPECT_EQ(programName(), "Menu Title");
}

TEST_F(PresetBar, MenuListClosedOutsideItsEntriesChangesNothing) {
  chooseFromMenu(2);
  // Byte snapshot of the whole table, compared after the outside click.
  const auto before = tableBytes();
  const int selected = effect_->presetsSelected;
  click(1012);
  ASSERT_TRUE(menu()->isPopupOpen());
  // A point far from the list and the bar, which closes the list without choosing.
  clickAt(CPoint(740, 10));
  EXPECT_FALSE(menu()->isPopupOpen());
  EXPECT_EQ(effect_->presetsSelected, selected);
  EXPECT_EQ(tableBytes(), before);
  EXPECT_EQ(menu()->getCurrentIndex(), 2);
}

// ---- the name field ----

TEST_F(PresetBar, TypedNameIsCutTo24ShownAnd23Stored) {
  chooseFromMenu(6);
  hostEvents().clear();
  // Thirty characters typed; the checks below see 24 on screen and 23 stored.
  typeName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  // Return ends editing and stores the name.
  key(VKEY_RETURN);
  EXPECT_FALSE(nameField()->isEditing());
  EXPECT_STREQ(nameField()->getText(), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_STREQ(menu()->getEntry(6)->getTitle(), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_STREQ(table()[6].name, "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_EQ(programName(), "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_EQ(effect_->getCurrentPreset(), 6);
  // The field's tag is no parameter: the host hears of the new name only.
  EXPECT_EQ(countEvents(audioMasterBeginEdit), 0);
  EXPECT_EQ(countEvents(audioMasterEndEdit), 0);
  EXPECT_EQ(countEvents(audioMasterUpdateDisplay), 1);
}

TEST_F(PresetBar, ShortNameIsStoredWholeAndEscapeKeepsTheOldOne) {
  chooseFromMenu(1);
  typeName("Warm");
  key(VKEY_RETURN);
  EXPECT_STREQ(table()[1].name, "Warm");
  EXPECT_STREQ(menu()->getEntry(1)->getTitle(), "Warm");

  hostEvents().clear();
  typeName("Cold");
  // Escape ends editing without storing: field and table keep "Warm", and the host hears nothing.
  key(VKEY_ESCAPE);
  EXPECT_STREQ(nameField()->getText(), "Warm");
  EXPECT_STREQ(table()[1].name, "Warm");
  EXPECT_EQ(countEvents(audioMasterUpdateDisplay), 0);
}

TEST_F(PresetBar, NameTypedThenLeftByAClickElsewhereIsStored) {
  chooseFromMenu(1);
  typeName("Clicked Away");
  // A press on the rocker first ends the typing, then steps on.
  CPoint right(360, 500);
  // The press alone both ends the typing and steps the rocker to preset 2.
  press(right);
  release(right);
  EXPECT_STREQ(table()[1].name, "Clicked Away");
  EXPECT_EQ(effect_->getCurrentPreset(), 2);
  EXPECT_STREQ(menu()->getEntry(1)->getTitle(), "Clicked Away");
}

TEST_F(PresetBar, NameBeingTypedWhenTheWindowClosesIsKept) {
  chooseFromMenu(3);
  typeName("Closing");
  // Closing the window ends the edit and stores the text, so a typed name is not lost.
  editor()->close();
  EXPECT_STREQ(table()[3].name, "Closing");
}

TEST_F(PresetBar, EffectDestroyedWithTheWindowOpenAndANameBeingTyped) {
  CTextEdit* field = nameField();
  // Keeps the field alive past the frame so its state can be read after the effect is destroyed;
  // forget at the end releases this reference.
  field->remember();  // looked at after the window is gone
  typeName("Never Stored");
  hostEvents().clear();
  // The frame is released after the editor object is gone: the field, which
  // reports its text when it loses the focus, must not report to it.
  effect_.reset();
  // After the effect is gone the field is no longer editing, has no listener, and no name update
  // reached the host.
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(field->getListener(), nullptr);
  EXPECT_EQ(countEvents(audioMasterUpdateDisplay), 0);
  field->forget();
}

TEST_F(PresetBar, HostRenameShowsUpTo24CharactersInFieldAndMenu) {
  chooseFromMenu(9);
  // Thirty characters from the host: field and menu show the first 24, and the table stores 23.
  char name[] = "abcdefghijklmnopqrstuvwxyz0123";
  effect_->setProgramName(name);
  EXPECT_STREQ(nameField()->getText(), "abcdefghijklmnopqrstuvwx");
  EXPECT_STREQ(menu()->getEntry(9)->getTitle(), "abcdefghijklmnopqrstuvwx");
  EXPECT_STREQ(table()[9].name, "abcdefghijklmnopqrstuvw");
}

// ---- preset and bank files ----

TEST_F(PresetBar, SavePresetButtonWritesTheBlobLoadButtonReadsItBack) {
  scribble();
  effect_->selectPreset(8);
  const PresetRecord saved = table()[8];
  // The save dialog returns p.brp in the temporary folder.
  choose(path("p.brp"));
  click(1005);
  EXPECT_EQ(selectorScript().title, "Save preset");
  // The dialog style is checked too, save-file here and open-file for loading.
  EXPECT_EQ(selectorScript().style, CNewFileSelector::kSelectSaveFile);
  // The file, byte for byte, as written field by field here.
  EXPECT_EQ(fileBytes(path("p.brp")), presetBlobOf(saved));

  effect_->selectPreset(2);
  choose(path("p.brp"));
  click(1004);
  EXPECT_EQ(selectorScript().title, "Load preset");
  EXPECT_EQ(selectorScript().style, CNewFileSelector::kSelectFile);
  // Loading fills the current preset, 2, not the slot the file was saved from.
  EXPECT_EQ(effect_->getCurrentPreset(), 2);
  expectPresetEquals(2, saved);
  expectApplied(2);
  EXPECT_STREQ(nameField()->getText(), saved.name);
  EXPECT_STREQ(menu()->getEntry(2)->getTitle(), saved.name);

  // Saved again from the preset it was loaded into: the same bytes.
  choose(path("q.brp"));
  click(1005);
  // Bytes of the round trip: the loaded preset saves back identically.
  EXPECT_EQ(fileBytes(path("q.brp")), fileBytes(path("p.brp")));
}

TEST_F(PresetBar, LoadButtonsOpenTheReversedDialogOnAPlainRightClick) {
  struct Case {
    int32_t tag;
    int32_t buttons;
    const char* title;
  };
  // A plain right click reverses a load; Shift with a right click gives the normal load; save
  // buttons open the normal save dialog with either button.
  const Case cases[] = {
      {1004, kLButton, "Load preset"},
      {1004, kRButton, "Load preset (endian-reversed)"},
      {1004, kRButton | kShift, "Load preset"},
      {1002, kLButton, "Load bank"},
      {1002, kRButton, "Load bank (endian-reversed)"},
      {1002, kRButton | kShift, "Load bank"},
      {1005, kRButton, "Save preset"},
      {1003, kRButton, "Save bank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case clears the recorded title and cancels the dialog, so only the title of this click
    // is compared and nothing is loaded or saved.
    selectorScript().title.clear();
    selectorScript().cancel = true;
    click(c.tag, c.buttons);
    EXPECT_EQ(selectorScript().title, c.title);
  }
}

TEST_F(PresetBar, ReversedPresetFileLoadsThroughTheNormalDialog) {
  scribble();
  effect_->selectPreset(11);
  const PresetRecord saved = table()[11];
  choose(path("p.brp"));
  // The right-click save still gives a normal file.
  click(1005, kRButton);  // a right click saves as usual
  // The reversed copy is written under a new name and loaded through the plain left-click dialog.
  writeBytes(path("reversed.brp"), reversedBlob(fileBytes(path("p.brp"))));
  effect_->selectPreset(0);
  choose(path("reversed.brp"));
  click(1004);
  expectPresetEquals(0, saved);
}

TEST_F(PresetBar, SaveBankButtonWritesAllPresetsLoadButtonRestoresThem) {
  scribble();
  effect_->selectPreset(12);
  std::vector<PresetRecord> saved(table(), table() + kPresetCount);
  choose(path("b.brb"));
  click(1003);
  EXPECT_EQ(selectorScript().title, "Save bank");
  BlobBytes bank;
  // The third header argument is 12, the preset current at the save; this is why the second save,
  // made after selecting 12 again, must match byte for byte. The counts are 21 times the
  // single-preset figures, one set per preset.
  bank.header(0x38, 21 * 86, 12, 21 * (168 + 32 * 85));
  for (int p = 0; p < kPresetCount; ++p) {
    // Each preset's name and values carry its preset index.
    bank.nameRecord(std::string(saved[p].name, 24), p);
    for (int i = 0; i <= 84; ++i) bank.valueRecord(i, saved[p].value[i], p);
  }
  EXPECT_EQ(fileBytes(path("b.brb")), bank.bytes());

  for (int p = 0; p < kPresetCount; ++p) {
    // Every preset is overwritten with another name and value 0.25, so the load must restore each
    // field; snprintf keeps each name within 24 bytes including its terminator.
    std::snprintf(table()[p].name, 24, "Other %d", p);
    for (float& v : table()[p].value) v = 0.25f;
  }
  effect_->selectPreset(5);
  choose(path("b.brb"));
  frame()->getPlatformFrame()->pumpEvents();
  click(1002);
  EXPECT_EQ(selectorScript().title, "Load bank");
  for (int p = 0; p < kPresetCount; ++p) {
    SCOPED_TRACE(p);
    expectPresetEquals(p, saved[p]);
    EXPECT_STREQ(menu()->getEntry(p)->getTitle(), saved[p].name);
  }
  // Preset 0 is current whatever preset the bank named, and the whole window
  // is redrawn.
  EXPECT_EQ(effect_->getCurrentPreset(), 0);
  expectApplied(0);
  EXPECT_EQ(menu()->getCurrentIndex(), 0);
  EXPECT_STREQ(nameField()->getText(), saved[0].name);
  // The invalid area spans the whole window, 750 by 509.
  EXPECT_EQ(frame()->getPlatformFrame()->getInvalidArea(), CRect(0, 0, 750, 509));

  // Saved again: the same bytes but for the current preset in the header.
  effect_->selectPreset(12);
  choose(path("again.brb"));
  click(1003);
  EXPECT_EQ(fileBytes(path("again.brb")), fileBytes(path("b.brb")));
}

// A save or load that fails tells the user which file and why, in the kit's
// message box, and leaves the presets and any file there as they were.
TEST_F(PresetBar, AFailedSaveOrLoadNamesTheFileAndTheReasonAndChangesNothing) {
  scribble();
  effect_->selectPreset(7);
  // A plain file is later used as if it were a folder, so the save into it cannot succeed; its
  // contents are checked after the loop.
  writeBytes(path("plain.txt"), {'t', 'x', 't'});
  writeBytes(path("empty.brp"), {});
  BlobBytes preset;
  // A single-preset header in a file named as a bank.
  preset.header(0x22, 1, 0, 168).nameRecord("Single");
  writeBytes(path("single.brb"), preset.bytes());
  BlobBytes cut;
  // A bank header promising all presets, followed by only one name and one value.
  cut.header(0x38, 21 * 86, 0, 21 * (168 + 32 * 85)).nameRecord("Cut short", 0).valueRecord(0, 0.5f, 0);
  writeBytes(path("cut.brb"), cut.bytes());
  BlobBytes other;
  // Given a fifth header argument that the other blobs leave at its default.
  other.header(0x38, 1, 0, 168, 0x42527A71).nameRecord("Other edition", 0);
  writeBytes(path("other.brb"), other.bytes());
  BlobBytes bank;
  // A bank header in a file named as a preset.
  bank.header(0x38, 1, 0, 168).nameRecord("A bank", 0);
  writeBytes(path("bank.brp"), bank.bytes());
  BlobBytes outOfRange;
  // A preset with parameter 3 at 1.5.
  outOfRange.header(0x22, 2, 0, 168 + 32).nameRecord("Too loud").valueRecord(3, 1.5f);
  writeBytes(path("loud.brp"), outOfRange.bytes());
  // The folder path is made 262 bytes long before the file name: with a 20-byte folder, 240 'f's
  // are added, plus two separators, so every path built on it is over 256 bytes.
  const std::string longFolder = folder_ + kSep + std::string(260 - folder_.size(), 'f') + kSep;

  struct Case {
    int32_t button;
    std::string file;
    const char* caption;
    std::string text;
  };
  // Appended only to the save failures.
  const std::string unchanged = " Any file of that name is unchanged.";
  const Case cases[] = {
      {1005, path("plain.txt") + kSep + "p.brp", "Preset not saved",
       "Could not write \"p.brp\": the folder is read-only or you may not write in it." + unchanged},
      {1003, longFolder + "b.brb", "Bank not saved",
       "The folder path or the name of \"b.brb\" is longer than 256 bytes, the most the preset bar can remember. "
       "Choose a shorter one." + unchanged},
      {1004, longFolder + "p.brp", "Preset not loaded",
       "The folder path or the name of \"p.brp\" is longer than 256 bytes, the most the preset bar can remember. "
       "Choose a shorter one."},
      {1004, path("missing.brp"), "Preset not loaded",
       "Could not read \"missing.brp\": it is missing or you may not read it."},
      {1004, path("empty.brp"), "Preset not loaded", "\"empty.brp\" is empty."},
      {1002, path("cut.brb"), "Bank not loaded", "\"cut.brb\" is damaged or incomplete."},
      {1004, path("loud.brp"), "Preset not loaded", "\"loud.brp\" is damaged or incomplete."},
      {1002, path("other.brb"), "Bank not loaded", "\"other.brb\" is not a bank of this equaliser."},
      {1002, path("single.brb"), "Bank not loaded",
       "\"single.brb\" holds a single preset, not a bank: load it with the preset load button."},
      {1004, path("bank.brp"), "Preset not loaded",
       "\"bank.brp\" holds a bank, not a single preset: load it with the bank load button."},
  };
  const std::vector<uint8_t> before = tableBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    shownMessages().clear();
    effect_->calls.clear();
    choose(c.file);
    click(c.button);
    // Exactly one box per failure, with the OK-only type.
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].caption, std::u16string(c.caption, c.caption + std::strlen(c.caption)));
    EXPECT_EQ(shownMessages()[0].text, std::u16string(c.text.begin(), c.text.end()));
    EXPECT_EQ(shownMessages()[0].type, kMessageBoxOk);
    // The table bytes, the current preset and the effect's calls are unchanged, so a failing load
    // applies nothing, not even in part.
    EXPECT_EQ(tableBytes(), before);
    EXPECT_EQ(effect_->getCurrentPreset(), 7);
    EXPECT_TRUE(effect_->calls.empty());
  }
  // The failed save left the plain file's three bytes as they were.
  EXPECT_EQ(fileBytes(path("plain.txt")), (std::vector<uint8_t>{'t', 'x', 't'}));

  // Saved and loaded: no message.
  shownMessages().clear();
  // A successful bank save and load of the same file raises no message.
  choose(path("fine.brb"));
  click(1003);
  choose(path("fine.brb"));
  click(1002);
  EXPECT_TRUE(shownMessages().empty());
}

// ---- default bank and preset ----

TEST_F(PresetBar, DefaultBankStoredByDoubleClickClearedWithControl) {
  scribble();
  effect_->selectPreset(4);
  std::vector<uint8_t> bank;
  // The bank blob the editor itself makes, expected byte for byte in the registry.
  editor()->makeBank(bank);

  // Neither a single left click nor a right click stores anything.
  click(1013);  // a single click does nothing
  click(1013, kRButton);
  EXPECT_TRUE(registryValue(kRegDefaultBank).empty());
  doubleClick(1013);
  EXPECT_EQ(registryValue(kRegDefaultBank), bank);

  // A new instance starts from the default bank, on preset 0.
  std::vector<PresetRecord> saved(table(), table() + kPresetCount);
  // A new instance, then a new bar, reads the default bank from this test's subkey.
  remake();
  openBar();
  for (int p = 0; p < kPresetCount; ++p) expectPresetEquals(p, saved[p]);
  EXPECT_EQ(effect_->getCurrentPreset(), 0);

  // A double click with Control held deletes the stored value.
  doubleClick(1013, kControl);
  EXPECT_TRUE(registryValue(kRegDefaultBank).empty());
}

TEST_F(PresetBar, DefaultPresetStoredByDoubleClickClearedWithControl) {
  scribble();
  effect_->selectPreset(6);
  const PresetRecord saved = table()[6];
  // A single click stores nothing.
  click(1014);
  EXPECT_TRUE(registryValue(kRegDefaultPreset).empty());
  doubleClick(1014);
  // The stored value is the preset blob of preset 6, built field by field.
  EXPECT_EQ(registryValue(kRegDefaultPreset), presetBlobOf(saved));

  // A new instance loads it into preset 0.
  remake();
  openBar();
  // The default preset goes into preset 0, which becomes current.
  EXPECT_EQ(effect_->getCurrentPreset(), 0);
  expectPresetEquals(0, saved);
  EXPECT_STREQ(nameField()->getText(), saved.name);

  doubleClick(1014, kControl);
  EXPECT_TRUE(registryValue(kRegDefaultPreset).empty());
}

TEST_F(PresetBar, DoubleClickSlowerThanTheFrameAllowsIsTwoSingleClicks) {
  CPoint where = centreOf(1014);
  press(where);
  release(where);
  // One tick past the frame's limit; the press is sent directly because press() would add its own
  // 10 seconds.
  frame()->now += CFrame::kDoubleClickTime + 1;
  frame()->platformOnMouseDown(where, CButtonState(kLButton));
  release(where);
  EXPECT_TRUE(registryValue(kRegDefaultPreset).empty());
}

// ---- memories ----

TEST_F(PresetBar, MemoriesStoreOnePresetAndRecallItIntoTheCurrentOne) {
  struct Case {
    int32_t store, recall;
    const char16_t* value;
  };
  // Each memory has its store button, its recall button and its own registry value.
  const Case cases[] = {{1015, 1017, kRegMemoA}, {1016, 1018, kRegMemoB}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    scribble();
    effect_->selectPreset(3);
    const PresetRecord three = table()[3];
    click(c.store);
    // The memory holds the preset blob of the current preset, 3.
    EXPECT_EQ(registryValue(c.value), presetBlobOf(three));

    effect_->selectPreset(7);
    const int selected = effect_->presetsSelected;
    click(c.recall);
    // Recall overwrites the current preset in place; the current index stays 7, and one selection
    // applies it.
    EXPECT_EQ(effect_->getCurrentPreset(), 7);
    EXPECT_EQ(effect_->presetsSelected, selected + 1);
    expectPresetEquals(7, three);
    // Parameters 85 to 93 are not in the blob, so recall takes them from the template preset.
    for (int i = 85; i < 94; ++i) EXPECT_EQ(table()[7].value[i], effect_->getTemplatePreset().value[i]);
    EXPECT_STREQ(nameField()->getText(), three.name);
    EXPECT_STREQ(menu()->getEntry(7)->getTitle(), three.name);
  }
}

TEST_F(PresetBar, MemoriesAreIndependentAndRightClicksDoNothing) {
  scribble();
  effect_->selectPreset(3);
  click(1015);
  effect_->selectPreset(5);
  // The right click must not store, so memory B stays empty until the left click.
  click(1016, kRButton);  // a right click stores nothing
  EXPECT_TRUE(registryValue(kRegMemoB).empty());
  click(1016);
  const PresetRecord five = table()[5];
  effect_->selectPreset(9);
  const auto before = tableBytes();
  // A right click on recall leaves the table unchanged.
  click(1018, kRButton);
  EXPECT_EQ(tableBytes(), before);
  click(1018);
  // Recall B gives preset 5, not memory A's preset 3, so each memory keeps its own value.
  expectPresetEquals(9, five);
}

// ---- keyboard focus ----

TEST_F(PresetBar, KeyboardFocusSwitchShowsTheStoredChoiceAndStoresEachClick) {
  // No stored choice: off, and opening calls nothing.
  EXPECT_EQ(control(1019)->getValue(), 0.0f);
  EXPECT_EQ(shownPicture(1019), 0);
  // The stored choice is read when the bar opens, so the switch shows on (picture 2); opening only
  // shows it and sends no call.
  writeKeyboardFocus(key(), true);
  reopenBar();
  EXPECT_EQ(control(1019)->getValue(), 1.0f);
  EXPECT_EQ(shownPicture(1019), 2);
  EXPECT_TRUE(editor()->keyboardFocusCalls.empty());

  click(1019);
  // A click toggles the switch, sends the new state to the editor and stores it.
  EXPECT_EQ(editor()->keyboardFocusCalls, std::vector<bool>{false});
  EXPECT_FALSE(readKeyboardFocus(key()));
  // With the pointer moved away the switch shows its idle off picture.
  moveTo(CPoint(5, 5));
  EXPECT_EQ(shownPicture(1019), 0);

  click(1019);
  EXPECT_EQ(editor()->keyboardFocusCalls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(readKeyboardFocus(key()));
  // A right click neither toggles nor sends a call.
  click(1019, kRButton);  // not taken
  EXPECT_EQ(editor()->keyboardFocusCalls.size(), 2u);
}

// ---- user manual ----

TEST_F(PresetBar, ManualButtonMessagesFollowTheShellsAnswer) {
  struct Case {
    intptr_t answer;
    const char16_t* text;  // null: no message
    const char16_t* caption;
  };
  const Case cases[] = {
      {0, u"Could not open user manual", u""},
      {2, u"Could not open user manual", u""},
      {5, u"Could not open user manual", u""},
      {8, u"Could not open user manual", u""},
      {31, u"Make sure Acrobat Reader is installed", u"Could not open manual file"},
      {32, u"Could not open user manual", u""},
      {33, nullptr, nullptr},
      {42, nullptr, nullptr},
  };
  // The manual path is written into this test's subkey before any click.
  RegKey k = nullptr;
  ASSERT_EQ(regCreateKey(key().c_str(), kRegWrite, &k), kRegOk);
  regSetString(k, kRegManualPath, u"C:\\Manuals\\Zefra Manual.pdf");
  regCloseKey(k);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    shownMessages().clear();
    editor()->openedDocuments.clear();
    editor()->shellAnswer = c.answer;
    CPoint where = centreOf(1020);
    moveTo(where);
    // The document opens on the press, without waiting for the release.
    press(where);
    ASSERT_EQ(editor()->openedDocuments.size(), 1u);
    EXPECT_EQ(editor()->openedDocuments[0], u"C:\\Manuals\\Zefra Manual.pdf");
    // The document is opened with the frame's system window as parent, and any message box is
    // shown for that same window.
    EXPECT_EQ(editor()->openedWindows[0], frame()->getSystemWindow());
    if (c.text == nullptr) {
      EXPECT_TRUE(shownMessages().empty());
    } else {
      ASSERT_EQ(shownMessages().size(), 1u);
      EXPECT_EQ(shownMessages()[0].text, c.text);
      EXPECT_EQ(shownMessages()[0].caption, c.caption);
      EXPECT_EQ(shownMessages()[0].type, kMessageBoxOk);
      EXPECT_EQ(shownMessages()[0].window, frame()->getSystemWindow());
    }
    // The action clears the pressed look: the release may never come.
    EXPECT_FALSE(editor()->getManualButton()->isPressed());
    EXPECT_EQ(shownPicture(1020), 1);  // the pointer is still over it
    release(where);
  }
}

TEST_F(PresetBar, ManualButtonWithoutAStoredPathHandsTheShellAnEmptyOne) {
  // A scripted answer that gives the general failure message.
  editor()->shellAnswer = 2;
  click(1020);
  ASSERT_EQ(editor()->openedDocuments.size(), 1u);
  EXPECT_EQ(editor()->openedDocuments[0], u"");
  ASSERT_EQ(shownMessages().size(), 1u);
  EXPECT_EQ(shownMessages()[0].text, u"Could not open user manual");

  // A path longer than 1024 characters is not used either.
  RegKey k = nullptr;
  ASSERT_EQ(regCreateKey(key().c_str(), kRegWrite, &k), kRegOk);
  // A stored path of 1025 characters is handed on as empty, like no path at all.
  regSetString(k, kRegManualPath, std::u16string(1025, u'a').c_str());
  regCloseKey(k);
  click(1020);
  ASSERT_EQ(editor()->openedDocuments.size(), 2u);
  EXPECT_EQ(editor()->openedDocuments[1], u"");
}

TEST_F(PresetBar, ManualThatDoesNotExistIsReportedThroughTheRealShell) {
  const std::string missing = path("missing-manual.pdf");
  RegKey k = nullptr;
  ASSERT_EQ(regCreateKey(key().c_str(), kRegWrite, &k), kRegOk);
  regSetString(k, kRegManualPath, std::u16string(missing.begin(), missing.end()).c_str());
  regCloseKey(k);
  // The real shell is asked for a file that does not exist; its failure gives the general message
  // with an empty caption.
  editor()->scriptedShell = false;
  click(1020);
  ASSERT_EQ(shownMessages().size(), 1u);
  EXPECT_EQ(shownMessages()[0].text, u"Could not open user manual");
  EXPECT_EQ(shownMessages()[0].caption, u"");
}

#ifndef _WIN32
TEST_F(PresetBar, ManualFailureShowsTheKitsBoxInTheWindowOnLinux) {
  // With no hook the kit shows its own box as the frame's modal view.
  setMessageBoxHook(nullptr);
  editor()->shellAnswer = 31;
  click(1020);
  MessageBoxView* box = dynamic_cast<MessageBoxView*>(frame()->getModalView());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getCaption(), "Could not open manual file");
  EXPECT_EQ(box->getText(), "Make sure Acrobat Reader is installed");
  // While it is up the bar takes no clicks; Return closes it.
  const int selected = effect_->presetsSelected;
  // A click on the rocker's right half is ignored while the box is up.
  clickAt(CPoint(360, 500));
  EXPECT_EQ(effect_->presetsSelected, selected);
  key(VKEY_RETURN);
  EXPECT_EQ(frame()->getModalView(), nullptr);
  // Once Return has closed the box, the same click steps the preset.
  clickAt(CPoint(360, 500));
  EXPECT_EQ(effect_->presetsSelected, selected + 1);
}
#endif
