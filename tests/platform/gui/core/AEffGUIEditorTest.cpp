// The editor binding: open and close with the frame, edit gestures reaching
// the host through the effect.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/core/AEffGUIEditor.h"

namespace {

std::vector<std::pair<VstInt32, VstInt32>> calls;

VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float) {
  calls.emplace_back(opcode, index);
  return 1;
}

class Effect : public AudioEffectX {
 public:
  Effect() : AudioEffectX(host, 1, 4) {}
  void processReplacing(float**, float**, VstInt32) override {}
};

int framesAlive = 0;

class Frame : public CFrame {
 public:
  Frame(void* parent) : CFrame(CRect(0, 0, 750, 509), parent) { ++framesAlive; }

 protected:
  ~Frame() override { --framesAlive; }
};

class Editor : public AEffGUIEditor {
 public:
  explicit Editor(AudioEffectX* effect) : AEffGUIEditor(effect) { setRect(CRect(0, 0, 750, 509)); }
  bool open(void* parent) override {
    if (!AEffGUIEditor::open(parent)) return false;
    frame = new Frame(parent);
    return true;
  }
};

}  // namespace

TEST(AEffGUIEditor, FrameLivesWhileTheWindowIsOpen) {
  Effect effect;
  Editor* editor = new Editor(&effect);
  effect.setEditor(editor);
  ERect* rect = nullptr;
  ASSERT_TRUE(editor->getRect(&rect));
  EXPECT_EQ(rect->right, 750);
  EXPECT_EQ(rect->bottom, 509);
  EXPECT_EQ(editor->getFrame(), nullptr);
  int window = 0;
  ASSERT_TRUE(editor->open(&window));
  ASSERT_NE(editor->getFrame(), nullptr);
  EXPECT_EQ(editor->getFrame()->getSystemWindow(), &window);
  EXPECT_EQ(framesAlive, 1);
  editor->close();
  EXPECT_EQ(editor->getFrame(), nullptr);
  EXPECT_EQ(framesAlive, 0);
  EXPECT_FALSE(editor->open(nullptr));
  ASSERT_TRUE(editor->open(&window));
  // Deleting the editor with its window open releases the frame too.
  effect.setEditor(nullptr);
  EXPECT_EQ(framesAlive, 0);
}

TEST(AEffGUIEditor, EditGesturesReachTheHost) {
  Effect effect;
  Editor editor(&effect);
  calls.clear();
  editor.beginEdit(3);
  editor.endEdit(3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::make_pair(VstInt32(audioMasterBeginEdit), VstInt32(3)));
  EXPECT_EQ(calls[1], std::make_pair(VstInt32(audioMasterEndEdit), VstInt32(3)));
  // Tags of controls that are no parameters (4 parameters here) stay away
  // from the host.
  for (VstInt32 tag : {-1, 4, 1000}) {
    editor.beginEdit(tag);
    editor.endEdit(tag);
  }
  EXPECT_EQ(calls.size(), 2u);
  Editor orphan(nullptr);
  orphan.beginEdit(1);  // no effect: nothing happens
  EXPECT_EQ(calls.size(), 2u);
}

TEST(AEffGUIEditor, ClosingTheWindowEndsEveryEditStillOpenOnce) {
  Effect effect;
  Editor* editor = new Editor(&effect);
  effect.setEditor(editor);
  int window = 0;
  ASSERT_TRUE(editor->open(&window));
  calls.clear();
  // A drag on two parameters whose release never comes: the window goes.
  editor->beginEdit(1);
  editor->beginEdit(2);
  editor->close();
  const std::vector<std::pair<VstInt32, VstInt32>> expected = {
      {audioMasterBeginEdit, 1}, {audioMasterBeginEdit, 2}, {audioMasterEndEdit, 1}, {audioMasterEndEdit, 2}};
  EXPECT_EQ(calls, expected);
  // A late release and a second close tell the host nothing more; the next
  // gesture is a bracket of its own, not nested in the old one.
  editor->endEdit(1);
  editor->close();
  ASSERT_TRUE(editor->open(&window));
  editor->beginEdit(1);
  editor->endEdit(1);
  const std::vector<std::pair<VstInt32, VstInt32>> after = {{audioMasterBeginEdit, 1}, {audioMasterEndEdit, 1}};
  const std::vector<std::pair<VstInt32, VstInt32>> heardAfter(calls.begin() + 4, calls.end());
  EXPECT_EQ(heardAfter, after);
  effect.setEditor(nullptr);
}
