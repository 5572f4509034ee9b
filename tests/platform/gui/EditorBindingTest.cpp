// The editor binding without a screen: the rectangle follows the frame, keys
// from the host reach the focus view, idle works windowless, and the host's
// idle turns from the kit's own loops come at most every 100 ms.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/gui/controls/CNewFileSelector.h"
#include "tests/platform/gui/EditorProbe.h"

TEST(EditorBinding, TheRectangleIsTheFrames) {
  ProbeEffect effect;
  auto* editor = static_cast<ProbeEditor*>(effect.getEditor());
  int fakeParent = 0;
  ERect* rect = nullptr;
  ASSERT_EQ(effect.call(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, 10);  // closed: what the editor set
  ASSERT_EQ(effect.call(effEditOpen, 0, 0, &fakeParent), 1);
  ASSERT_NE(editor->getFrame(), nullptr);
  EXPECT_EQ(editor->getFrame()->getPlatformFrame(), nullptr);  // no such window: windowless
  ASSERT_EQ(effect.call(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->right, ProbeEditor::kWidth);
  EXPECT_EQ(rect->bottom, ProbeEditor::kHeight);
  effect.call(effEditClose);
  EXPECT_EQ(editor->getFrame(), nullptr);
}

TEST(EditorBinding, HostKeysReachTheFocusView) {
  ProbeEffect effect;
  auto* editor = static_cast<ProbeEditor*>(effect.getEditor());
  EXPECT_EQ(effect.call(effEditKeyDown, 'q', 0), 0);  // closed: nothing takes keys
  int fakeParent = 0;
  ASSERT_EQ(effect.call(effEditOpen, 0, 0, &fakeParent), 1);
  EXPECT_EQ(effect.call(effEditKeyDown, 'q', 0), 1);
  EXPECT_EQ(effect.call(effEditKeyDown, 0, 4), 1);  // VKEY_RETURN
  EXPECT_EQ(editor->probe->log, (std::vector<std::string>{"key 113 0", "key 0 4"}));
  editor->getFrame()->setFocusView(nullptr);
  EXPECT_EQ(effect.call(effEditKeyDown, 'q', 0), 0);
  effect.call(effEditClose);
}

TEST(EditorBinding, IdleWithoutAWindowRedrawsNothingAndKeepsGoing) {
  ProbeEffect effect;
  auto* editor = static_cast<ProbeEditor*>(effect.getEditor());
  effect.call(effEditIdle);  // closed
  int fakeParent = 0;
  ASSERT_EQ(effect.call(effEditOpen, 0, 0, &fakeParent), 1);
  editor->probe->setDirty(true);
  for (int i = 0; i < 3; ++i) effect.call(effEditIdle);
  editor->doIdleStuff();
  effect.call(effEditClose);
  effect.call(effEditIdle);
}

TEST(EditorBinding, TheHostIdlesAtMostEvery100Milliseconds) {
  ProbeEffect effect;
  auto* editor = static_cast<ProbeEditor*>(effect.getEditor());
  HostRecord& host = hostRecord();
  // A pause of more than the interval: the next turn reaches the host.
  std::this_thread::sleep_for(std::chrono::milliseconds(AEffGUIEditor::kHostIdleInterval + 20));
  host.idles = 0;
  editor->doIdleStuff();
  EXPECT_EQ(host.idles, 1);
  // Many turns in a row: never more than one per interval of the time taken.
  host.idles = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 200; ++i) editor->doIdleStuff();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LE(host.idles, took.count() / static_cast<long>(AEffGUIEditor::kHostIdleInterval) + 1);
}

TEST(EditorBinding, EditGesturesGoThroughTheFrameToTheHost) {
  ProbeEffect effect;
  auto* editor = static_cast<ProbeEditor*>(effect.getEditor());
  int fakeParent = 0;
  ASSERT_EQ(effect.call(effEditOpen, 0, 0, &fakeParent), 1);
  HostRecord& host = hostRecord();
  host.beginEdits = host.endEdits = 0;
  editor->getFrame()->beginEdit(3);
  editor->getFrame()->endEdit(3);
  EXPECT_EQ(host.beginEdits, 1);
  EXPECT_EQ(host.endEdits, 1);
  effect.call(effEditClose);
}

TEST(EditorBinding, AFrameWithoutAWindowOffersNoFileDialog) {
  CNewFileSelector::setFactory(nullptr);
  CFrame* offscreen = new CFrame(CRect(0, 0, 100, 100), nullptr);
  int fakeParent = 0;
  CFrame* windowless = new CFrame(CRect(0, 0, 100, 100), &fakeParent);
  // Nobody could answer a dialog: callers get none and skip the action.
  EXPECT_EQ(CNewFileSelector::create(offscreen), nullptr);
  EXPECT_EQ(CNewFileSelector::create(windowless), nullptr);
  offscreen->forget();
  windowless->forget();
}
