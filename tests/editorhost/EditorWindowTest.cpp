// The editor as a host meets it, in the test's own process: the host makes a
// window, hands it over with effEditOpen, idles the editor and closes it,
// and looks at what the editor made inside its window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/InProcessHost.h"
#include "tests/editorhost/TestDisplay.h"
#include "tests/editorhost/TestHostWindow.h"

namespace {

class EditorWindowTest : public ::testing::TestWithParam<EditorPlugin> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(display.start(why)) << why;
    host.reset(new InProcessHost(GetParam().path));
    ASSERT_TRUE(host->ok()) << host->error();
    ASSERT_TRUE(window.create(800, 600)) << window.error();
  }

  void TearDown() override {
    host.reset();  // the effect goes before its host's window
    window.destroy();
  }

  VstIntPtr openEditor() { return host->dispatch(effEditOpen, 0, 0, window.handle()); }
  void closeEditor() { host->dispatch(effEditClose); }
  void idle(int turns) {
    for (int i = 0; i < turns; ++i) {
      window.pump();
      host->dispatch(effEditIdle);
    }
  }

  TestDisplay display;
  std::unique_ptr<InProcessHost> host;
  TestHostWindow window;
};

TEST_P(EditorWindowTest, TheEditorTellsItsSizeBeforeWhileAndAfterItIsOpen) {
  for (int phase = 0; phase < 3; ++phase) {
    SCOPED_TRACE(phase == 0 ? "before open" : phase == 1 ? "while open" : "after close");
    if (phase == 1) {
      ASSERT_EQ(openEditor(), 1);
    }
    if (phase == 2) closeEditor();
    ERect rect{};
    ASSERT_TRUE(host->editorRect(rect));
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, kEditorHeight);
    EXPECT_EQ(rect.right, kEditorWidth);
  }
}

TEST_P(EditorWindowTest, OpeningMakesOneVisibleChildOfTheEditorsSizeAtTheWindowsCorner) {
  ASSERT_EQ(window.children().size(), 0u);
  ASSERT_EQ(openEditor(), 1);
  idle(3);
  const std::vector<ChildWindow> children = window.children();
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0].x, 0);
  EXPECT_EQ(children[0].y, 0);
  EXPECT_EQ(children[0].width, kEditorWidth);
  EXPECT_EQ(children[0].height, kEditorHeight);
  EXPECT_TRUE(children[0].visible);
  closeEditor();
  EXPECT_EQ(window.children().size(), 0u);
}

TEST_P(EditorWindowTest, FiftyOpenAndCloseRoundsLeaveNoWindowAndNothingOpen) {
  // One round first: what the editor sets up once per process is not a leak.
  ASSERT_EQ(openEditor(), 1);
  idle(2);
  closeEditor();
  idle(1);
  const long handlesBefore = processHandleCount();
  const int screenWindowsBefore = window.topLevelWindows();
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(openEditor(), 1);
    idle(2);
    ASSERT_EQ(window.children().size(), 1u);
    closeEditor();
    ASSERT_EQ(window.children().size(), 0u);
  }
  idle(1);
  EXPECT_EQ(window.topLevelWindows(), screenWindowsBefore);
  // Every editor window comes with its own display connection on Linux: a
  // round that kept one would show here.
  EXPECT_EQ(processHandleCount(), handlesBefore);
}

TEST_P(EditorWindowTest, IdleAndCloseWithoutAnOpenEditorDoNothingHarmful) {
  idle(3);
  closeEditor();
  closeEditor();
  EXPECT_EQ(window.children().size(), 0u);
  ASSERT_EQ(openEditor(), 1);
  EXPECT_EQ(window.children().size(), 1u);
  closeEditor();
}

#ifndef _WIN32
// DISPLAY unset, or naming a server that is not there: no window can be made,
// and the host hears so (0), as it would of any refused open.
TEST_P(EditorWindowTest, WithoutAReachableDisplayOpeningAnswersZeroAndALaterOpenShowsTheWindow) {
  const std::string real = display.name();
  for (const char* setting : {static_cast<const char*>(nullptr), ":4093", "/tmp/no-such-socket:0"}) {
    SCOPED_TRACE(setting != nullptr ? setting : "DISPLAY unset");
    if (setting == nullptr) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", setting, 1);
    }
    // The process lives on, and the editor can be idled and closed; the
    // host's window stays empty.
    EXPECT_EQ(openEditor(), 0);
    idle(3);
    closeEditor();
    setenv("DISPLAY", real.c_str(), 1);
    EXPECT_EQ(window.children().size(), 0u);
    ERect rect{};
    ASSERT_TRUE(host->editorRect(rect));
    EXPECT_EQ(rect.right - rect.left, kEditorWidth);
  }
  // With the display back, the editor opens as ever, also straight after a
  // refused open that the host did not close.
  unsetenv("DISPLAY");
  EXPECT_EQ(openEditor(), 0);
  setenv("DISPLAY", real.c_str(), 1);
  ASSERT_EQ(openEditor(), 1);
  idle(2);
  ASSERT_EQ(window.children().size(), 1u);
  EXPECT_TRUE(window.children()[0].visible);
  closeEditor();
}
#endif

// A parent that is no window: the host hears that no editor opened (0), and
// a later open with its real window shows the editor, with or without the
// host's close between them; so does a refused open while a window is open,
// which leaves none.
TEST_P(EditorWindowTest, AParentThatIsNoWindowAnswersZeroAndLeavesNoWindow) {
  const int before = window.topLevelWindows();
  void* const parents[] = {
      window.staleHandle(),                        // a window that is gone
      reinterpret_cast<void*>(uintptr_t{0x1ffffff0}),  // an id nobody was given
      reinterpret_cast<void*>(~uintptr_t{0} - 0xfff),  // not an id at all
  };
  for (bool hostCloses : {true, false}) {
    for (void* parent : parents) {
      SCOPED_TRACE(std::to_string(reinterpret_cast<uintptr_t>(parent)) + (hostCloses ? ", closed" : ", not closed"));
      EXPECT_EQ(host->dispatch(effEditOpen, 0, 0, parent), 0);
      idle(3);
      if (hostCloses) closeEditor();
      EXPECT_EQ(window.topLevelWindows(), before);
      EXPECT_EQ(window.children().size(), 0u);
      // The editor still opens in a real window afterwards.
      ASSERT_EQ(openEditor(), 1);
      idle(2);
      ASSERT_EQ(window.children().size(), 1u);
      EXPECT_TRUE(window.children()[0].visible);
      if (!hostCloses) continue;  // the next bad parent replaces the open window
      closeEditor();
      EXPECT_EQ(window.children().size(), 0u);
    }
  }
  closeEditor();
  EXPECT_EQ(window.children().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorWindowTest, ::testing::Values(kKitDemo, kVanta, kQuilo, kDorra),
                         [](const ::testing::TestParamInfo<EditorPlugin>& info) { return std::string(info.param.name); });

}  // namespace
