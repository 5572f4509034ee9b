// A kit editor in a host's X11 window on the private Xvfb server, driven as a
// host drives it: the editor opcodes open it inside the host's window, the
// editor idle pumps it, X events reach the views, closing leaves nothing; and
// the in-window file selector runs modally inside it.
#include "tests/platform/gui/x11/X11TestHost.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/controls/CNewFileSelector.h"
#include "platform/gui/controls/MessageBoxView.h"
#include "platform/os/MessageBox.h"
#include "tests/platform/gui/EditorProbe.h"
#include "tests/platform/gui/x11/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

class X11Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!host.open()) GTEST_FAIL() << XvfbServer::shared().error();
    effect = std::make_unique<ProbeEffect>();
    editor = static_cast<ProbeEditor*>(effect->getEditor());
  }

  void openEditor() {
    ASSERT_EQ(effect->call(effEditOpen, 0, 0, host.parentPointer()), 1);
    ASSERT_NE(editor->getFrame(), nullptr);
    ASSERT_NE(editor->getFrame()->getPlatformFrame(), nullptr);
    child = X11TestHost::asWindow(editor->getFrame()->getPlatformFrame()->getNativeHandle());
    ASSERT_NE(child, 0u);
  }
  bool idleUntil(const std::function<bool()>& done) {
    return host.pumpUntil([&] { effect->call(effEditIdle); }, done);
  }
  long wrongPixels() {
    return host.wrongPixels(child, editor->getFrame()->getImage(), 0, 0, ProbeEditor::kWidth, ProbeEditor::kHeight);
  }

  X11TestHost host;
  std::unique_ptr<ProbeEffect> effect;
  ProbeEditor* editor = nullptr;
  Window child = 0;
};

}  // namespace

TEST_F(X11Editor, OpensInTheHostWindowAndClosesWithoutTraceAgainAndAgain) {
  for (int round = 0; round < 8; ++round) {
    openEditor();
    ASSERT_EQ(host.children(), std::vector<Window>{child});
    XWindowAttributes a;
    ASSERT_NE(XGetWindowAttributes(host.display(), child, &a), 0);
    EXPECT_EQ(a.width, ProbeEditor::kWidth);
    EXPECT_EQ(a.height, ProbeEditor::kHeight);
    ERect* rect = nullptr;
    ASSERT_EQ(effect->call(effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect->right - rect->left, ProbeEditor::kWidth);
    EXPECT_EQ(rect->bottom - rect->top, ProbeEditor::kHeight);
    // The idle paints the frame: the probe's block and the frame around it.
    ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
    XImage* shot = XGetImage(host.display(), child, 150, 125, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(XGetPixel(shot, 0, 0), 0x3366CCu);
    XDestroyImage(shot);
    effect->call(effEditClose);
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_TRUE(host.children().empty());
  }
}

TEST_F(X11Editor, OpeningTwiceWithoutClosingMakesOneWindow) {
  openEditor();
  openEditor();
  EXPECT_EQ(host.children(), std::vector<Window>{child});
  effect->call(effEditClose);
  EXPECT_TRUE(host.children().empty());
}

TEST_F(X11Editor, XEventsReachTheViews) {
  openEditor();
  ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
  // A press on the probe captures the mouse: the move and the release far
  // outside it still go to the probe.
  host.send(child, host.button(ButtonPress, Button1, 120, 110, 0), ButtonPressMask);
  host.send(child, host.motion(300, 300, Button1Mask), PointerMotionMask);
  host.send(child, host.button(ButtonRelease, Button1, 301, 302, Button1Mask), ButtonReleaseMask);
  host.send(child, host.button(ButtonPress, Button4, 150, 120, 0), ButtonPressMask);
  host.send(child, host.key(XK_x, 0), KeyPressMask);
  host.send(child, host.key(XK_Escape, 0), KeyPressMask);
  const std::vector<std::string> expected = {
      "down 120,110 L", "moved 300,300 L", "up 301,302 L", "wheel 1 150,120", "key 120 0", "key 0 6",
  };
  ASSERT_TRUE(idleUntil([&] { return editor->probe->log.size() >= expected.size(); }));
  EXPECT_EQ(editor->probe->log, expected);
  effect->call(effEditClose);
  EXPECT_TRUE(host.children().empty());
}

// A double-click is told by when the user pressed (the server's times of the
// two presses), not by when the host got round to handling them: a busy host
// that handles both presses a second later still sees a double-click, and two
// presses pressed far apart are two clicks however fast they are handled.
TEST_F(X11Editor, ADoubleClickIsToldByThePressesOwnTimes) {
  struct Case {
    Time secondPress;
    useconds_t handledLate;
    const char* second;
  };
  const Case cases[] = {
      {1200, 1000000, "down 121,111 L double"},  // 200 ms apart, handled 1 s late
      {1700, 0, "down 121,111 L"},               // 700 ms apart, handled at once
  };
  for (const Case& c : cases) {
    openEditor();
    ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
    editor->probe->log.clear();
    host.send(child, host.button(ButtonPress, Button1, 120, 110, 0, 1000), ButtonPressMask);
    host.send(child, host.button(ButtonRelease, Button1, 120, 110, Button1Mask, 1050), ButtonReleaseMask);
    host.send(child, host.button(ButtonPress, Button1, 121, 111, 0, c.secondPress), ButtonPressMask);
    host.send(child, host.button(ButtonRelease, Button1, 121, 111, Button1Mask, c.secondPress + 50),
              ButtonReleaseMask);
    usleep(c.handledLate);
    const std::vector<std::string> expected = {"down 120,110 L", "up 120,110 L", c.second, "up 121,111 L"};
    ASSERT_TRUE(idleUntil([&] { return editor->probe->log.size() >= expected.size(); }));
    EXPECT_EQ(editor->probe->log, expected) << c.secondPress;
    effect->call(effEditClose);
  }
}

TEST_F(X11Editor, AViewMayCloseTheEditorFromItsOwnEvent) {
  openEditor();
  ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
  bool closed = false;
  editor->probe->onPress = [&] {
    effect->call(effEditClose);
    closed = true;
  };
  // The press closes the editor while its window is still delivering events;
  // the events queued behind it are dropped.
  host.send(child, host.button(ButtonPress, Button1, 120, 110, 0), ButtonPressMask);
  host.send(child, host.button(ButtonRelease, Button1, 120, 110, Button1Mask), ButtonReleaseMask);
  ASSERT_TRUE(idleUntil([&] { return closed; }));
  EXPECT_EQ(editor->getFrame(), nullptr);
  EXPECT_TRUE(host.children().empty());
  effect->call(effEditIdle);
  openEditor();  // and it opens again
  ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
  effect->call(effEditClose);
}

TEST_F(X11Editor, TheFileSelectorRunsInsideTheWindow) {
  const fs::path folder = fs::temp_directory_path() / ("zefra-x11-selector-" + std::to_string(::getpid()));
  fs::create_directories(folder / "sub");
  std::ofstream(folder / "one.brp") << "x";
  std::ofstream(folder / "two.txt") << "x";
  openEditor();
  ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
  CNewFileSelector::setFactory(nullptr);

  // The user's keys wait in the queue: down to "..", "sub", "one.brp", then Return.
  for (unsigned long k : {XK_Down, XK_Down, XK_Down, XK_Return}) host.send(child, host.key(k, 0), KeyPressMask);
  CNewFileSelector* selector = CNewFileSelector::create(editor->getFrame(), CNewFileSelector::kSelectFile);
  ASSERT_NE(selector, nullptr);
  selector->setTitle("Load preset");
  selector->setInitialDirectory(folder.string().c_str());
  selector->addFileExtension(CFileExtension("Brantel Preset", "brp"));
  ASSERT_TRUE(selector->runModal());
  ASSERT_EQ(selector->getNumSelectedFiles(), 1);
  EXPECT_EQ(std::string(selector->getSelectedFile(0)), (folder / "one.brp").string());
  selector->forget();
  EXPECT_EQ(editor->getFrame()->getModalView(), nullptr);

  // Saving: a typed name gets the extension; Escape cancels.
  for (unsigned long k : {XK_n, XK_e, XK_w, XK_Return}) host.send(child, host.key(k, 0), KeyPressMask);
  selector = CNewFileSelector::create(editor->getFrame(), CNewFileSelector::kSelectSaveFile);
  ASSERT_NE(selector, nullptr);
  selector->setInitialDirectory(folder.string().c_str());
  selector->setDefaultExtension(CFileExtension("Brantel Preset", "brp"));
  ASSERT_TRUE(selector->runModal());
  EXPECT_EQ(std::string(selector->getSelectedFile(0)), (folder / "new.brp").string());
  selector->forget();

  host.send(child, host.key(XK_Escape, 0), KeyPressMask);
  selector = CNewFileSelector::create(editor->getFrame(), CNewFileSelector::kSelectFile);
  ASSERT_NE(selector, nullptr);
  EXPECT_FALSE(selector->runModal());
  EXPECT_EQ(selector->getNumSelectedFiles(), 0);
  selector->forget();

  // The frame is whole again.
  ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
  effect->call(effEditClose);
  EXPECT_TRUE(host.children().empty());
  fs::remove_all(folder);
}

TEST_F(X11Editor, EveryHostIdleDeliversTheEventsThoughTheEditorPacesItsIdle) {
  // The plug-in's editor passes the host's idle on to the kit only every
  // 25 ms; here it never does. The window is still painted, and its X events
  // still reach the views, on every host idle.
  editor->idlePassEvery = 1 << 30;
  openEditor();
  ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
  host.send(child, host.button(ButtonPress, Button1, 120, 110, 0), ButtonPressMask);
  host.send(child, host.motion(130, 120, Button1Mask), PointerMotionMask);
  host.send(child, host.button(ButtonRelease, Button1, 130, 120, Button1Mask), ButtonReleaseMask);
  host.send(child, host.key(XK_x, 0), KeyPressMask);
  const std::vector<std::string> expected = {"down 120,110 L", "moved 130,120 L", "up 130,120 L", "key 120 0"};
  ASSERT_TRUE(idleUntil([&] { return editor->probe->log.size() >= expected.size(); }));
  EXPECT_EQ(editor->probe->log, expected);
  EXPECT_GT(editor->idleCalls, 0);
  effect->call(effEditClose);
}

TEST_F(X11Editor, HeldModifiersAndButtonsAreAskedOfTheServer) {
  // Keys pressed for real (through the server's test extension, as a
  // keyboard would) without any event sent to the editor's window: the
  // frame's current state has them at once.
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  ASSERT_TRUE(XTestQueryExtension(host.display(), &eventBase, &errorBase, &major, &minor));
  openEditor();
  CFrame* frame = editor->getFrame();
  // The pointer rests over the host's window, outside the editor's.
  XTestFakeMotionEvent(host.display(), -1, 790, 590, CurrentTime);
  XSync(host.display(), False);
  EXPECT_EQ(frame->getCurrentMouseButtons() & (kLButton | kShift | kControl | kAlt), 0);
  struct Case {
    KeySym key;
    int32_t bit;
  };
  for (const Case& c : {Case{XK_Control_L, kControl}, Case{XK_Shift_L, kShift}, Case{XK_Alt_L, kAlt}}) {
    const KeyCode code = XKeysymToKeycode(host.display(), c.key);
    XTestFakeKeyEvent(host.display(), code, True, CurrentTime);
    XSync(host.display(), False);
    EXPECT_EQ(frame->getCurrentMouseButtons() & (kShift | kControl | kAlt), c.bit) << c.key;
    XTestFakeKeyEvent(host.display(), code, False, CurrentTime);
    XSync(host.display(), False);
    EXPECT_EQ(frame->getCurrentMouseButtons() & (kShift | kControl | kAlt), 0) << c.key;
  }
  XTestFakeButtonEvent(host.display(), 1, True, CurrentTime);
  XSync(host.display(), False);
  EXPECT_EQ(frame->getCurrentMouseButtons() & kLButton, kLButton);
  XTestFakeButtonEvent(host.display(), 1, False, CurrentTime);
  XSync(host.display(), False);
  EXPECT_EQ(frame->getCurrentMouseButtons() & kLButton, 0);
  effect->call(effEditClose);
}

TEST_F(X11Editor, TheMessageBoxOfTheSystemLayerShowsInTheWindow) {
  openEditor();
  ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
  setMessageBoxHook(nullptr);
  // Another window is none of ours: nothing shown anywhere.
  EXPECT_EQ(showMessageBox(host.parentPointer(), u"Could not open user manual", u"", kMessageBoxOk), kMessageBoxIdOk);
  EXPECT_EQ(editor->getFrame()->getModalView(), nullptr);
  EXPECT_EQ(showMessageBox(editor->getFrame()->getPlatformFrame()->getNativeHandle(), u"Could not open user manual",
                           u"", kMessageBoxOk),
            kMessageBoxIdOk);
  auto* box = dynamic_cast<MessageBoxView*>(editor->getFrame()->getModalView());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getText(), "Could not open user manual");
  // The window shows it, and a press on the probe beneath reaches the box
  // instead; Return closes it and the window shows the editor again.
  ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
  XImage* shot = XGetImage(host.display(), child, 150, 125, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(shot, nullptr);
  EXPECT_NE(XGetPixel(shot, 0, 0), 0x3366CCu);  // the probe lies in the shade
  XDestroyImage(shot);
  host.send(child, host.button(ButtonPress, Button1, 120, 110, 0), ButtonPressMask);
  host.send(child, host.key(XK_Return, 0), KeyPressMask);
  ASSERT_TRUE(idleUntil([&] { return editor->getFrame()->getModalView() == nullptr; }));
  EXPECT_TRUE(editor->probe->log.empty());
  ASSERT_TRUE(idleUntil([&] { return wrongPixels() == 0; }));
  effect->call(effEditClose);
}
