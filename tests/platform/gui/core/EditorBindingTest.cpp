// The editor binding without a screen: the rectangle follows the frame, keys
// from the host reach the focus view, idle works windowless, and the host's
// idle turns from the kit's own loops come at most every 100 ms.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gui/controls/CNewFileSelector.h"
#include "platform/gui/core/CControl.h"
#include "platform/gui/core/PlatformFrame.h"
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

namespace {

// A view that logs every key it is handed, pressed or released, with the
// character, the key code and the modifier bits.
class KeyRecorder : public CView {
 public:
  KeyRecorder() : CView(CRect(0, 0, 10, 10)) {}
  int32_t onKeyDown(KeyEvent& key) override { return record("down", key); }
  int32_t onKeyUp(KeyEvent& key) override { return record("up", key); }

  std::vector<std::string> log;

 private:
  int32_t record(const char* what, const KeyEvent& key) {
    log.push_back(std::string(what) + " " + std::to_string(key.character) + " " + std::to_string(key.virt) + " " +
                  std::to_string(key.modifier));
    return 1;
  }
};

}  // namespace

TEST(EditorBinding, AHostKeyReachesTheViewWithItsCodeAndModifiersOnPressAndRelease) {
  ProbeEffect effect;
  auto* editor = static_cast<ProbeEditor*>(effect.getEditor());
  int fakeParent = 0;
  ASSERT_EQ(effect.call(effEditOpen, 0, 0, &fakeParent), 1);
  auto* recorder = new KeyRecorder;
  ASSERT_TRUE(editor->getFrame()->addView(recorder));
  ASSERT_TRUE(editor->getFrame()->setFocusView(recorder));
  // The host's numbers: 'a' with Shift (1) and Control (8); F12 (40 + 11)
  // with Alt (2).
  EXPECT_EQ(effect.call(effEditKeyDown, 'a', 0, nullptr, 9.0f), 1);
  EXPECT_EQ(effect.call(effEditKeyUp, 'a', 0, nullptr, 9.0f), 1);
  EXPECT_EQ(effect.call(effEditKeyDown, 0, 51, nullptr, 2.0f), 1);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"down 97 0 9", "up 97 0 9", "down 0 51 2"}));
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

namespace {

// What reached the host: opcode and index of every call but the version
// query.
std::vector<std::pair<VstInt32, VstInt32>> hostCalls;

VstIntPtr VSTCALLBACK recordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float) {
  if (opcode == audioMasterVersion) return 2400;
  hostCalls.emplace_back(opcode, index);
  return 1;
}

// An editor that paces its idle the way the plug-in's does (its own work at
// most every 25 ms), here never passing the host's idle on to the binding,
// in an offscreen window whose painting shows what the pumping did.
class PacedEditor : public AEffGUIEditor {
 public:
  explicit PacedEditor(AudioEffectX* effect) : AEffGUIEditor(effect) { setRect(CRect(0, 0, 100, 60)); }
  bool open(void* parent) override {
    if (!AEffGUIEditor::open(parent)) return false;
    frame = new CFrame(CRect(0, 0, 100, 60), nullptr, this);
    probe = new ProbeView(CRect(10, 10, 30, 30), CColor(0x33, 0x66, 0xCC));
    frame->addView(probe);
    return true;
  }
  void close() override {
    probe = nullptr;
    if (frame != nullptr) {
      CFrame* closing = frame;
      frame = nullptr;
      closing->close();
    }
    AEffGUIEditor::close();
  }
  void idle() override { ++idleCalls; }

  ProbeView* probe = nullptr;
  int idleCalls = 0;
};

// 94 parameters, as the plug-in has: 0 to 93.
class PluginSizedEffect : public AudioEffectX {
 public:
  PluginSizedEffect() : AudioEffectX(recordingHost, 1, 94) { setEditor(new PacedEditor(this)); }
  void processReplacing(float**, float**, VstInt32) override {}
  void setParameter(VstInt32 index, float value) override { last = {index, value}; }
  VstIntPtr call(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0) {
    return dispatcher(opcode, index, value, ptr, opt);
  }
  std::pair<VstInt32, float> last{-1, 0.0f};
};

}  // namespace

TEST(EditorBinding, EveryHostIdlePumpsTheWindowHoweverTheEditorPacesItsIdle) {
  PluginSizedEffect effect;
  auto* editor = static_cast<PacedEditor*>(effect.getEditor());
  int fakeParent = 0;
  ASSERT_EQ(effect.call(effEditOpen, 0, 0, &fakeParent), 1);
  PlatformFrame* window = editor->getFrame()->getPlatformFrame();
  ASSERT_NE(window, nullptr);
  // The first host idle paints the new window, though the editor's idle
  // passed nothing on.
  EXPECT_FALSE(window->getInvalidArea().isEmpty());
  effect.call(effEditIdle);
  EXPECT_EQ(editor->idleCalls, 1);
  EXPECT_TRUE(window->getInvalidArea().isEmpty());
  EXPECT_EQ(editor->getFrame()->getImage().at(20, 20), 0xFF3366CCu);
  // Every further one too.
  for (int i = 0; i < 3; ++i) {
    editor->probe->colour = CColor(static_cast<uint8_t>(10 * i), 0, 0);
    editor->probe->invalid();
    effect.call(effEditIdle);
    EXPECT_TRUE(window->getInvalidArea().isEmpty());
    EXPECT_EQ(editor->getFrame()->getImage().at(20, 20), 0xFF000000u | static_cast<uint32_t>(10 * i) << 16);
  }
  // The editor's own idle work stays its own: a view marked dirty waits for
  // the frame's idle, which the paced editor has not run.
  editor->probe->setDirty(true);
  effect.call(effEditIdle);
  EXPECT_TRUE(editor->probe->isDirty());
  EXPECT_EQ(editor->idleCalls, 5);
  effect.call(effEditClose);
  effect.call(effEditIdle);  // closed: nothing to pump
  EXPECT_EQ(editor->idleCalls, 6);
}

TEST(EditorBinding, EditsOfTagsOutsideTheParametersNeverReachTheHost) {
  // A host may index its own tables by the edited index: the reset areas'
  // tags 95 to 98 and the preset bar's 1000 and up are no parameters of the
  // 94 (0 to 93), and their controls' begin and end of edit stay in the
  // plug-in; automated writes of real parameters still go out.
  PluginSizedEffect effect;
  auto* editor = static_cast<PacedEditor*>(effect.getEditor());
  int fakeParent = 0;
  ASSERT_EQ(effect.call(effEditOpen, 0, 0, &fakeParent), 1);
  CFrame* frame = editor->getFrame();
  struct Case {
    VstInt32 tag;
    bool reachesHost;
  };
  const Case cases[] = {{0, true},    {5, true},     {93, true},    {94, false},   {95, false}, {96, false},
                        {97, false},  {98, false},   {1000, false}, {1020, false}, {-1, false}};
  for (const Case& c : cases) {
    CControl* control = new CControl(CRect(0, 0, 5, 5), nullptr, c.tag);
    frame->addView(control);
    hostCalls.clear();
    control->beginEdit();
    control->endEdit();
    frame->beginEdit(c.tag);
    frame->endEdit(c.tag);
    const std::vector<std::pair<VstInt32, VstInt32>> expected =
        c.reachesHost ? std::vector<std::pair<VstInt32, VstInt32>>{{audioMasterBeginEdit, c.tag},
                                                                     {audioMasterEndEdit, c.tag},
                                                                     {audioMasterBeginEdit, c.tag},
                                                                     {audioMasterEndEdit, c.tag}}
                      : std::vector<std::pair<VstInt32, VstInt32>>{};
    EXPECT_EQ(hostCalls, expected) << c.tag;
    frame->removeView(control);
  }
  // A reset area's bracket around automated writes of real parameters: the
  // writes reach the host, the bracket does not.
  hostCalls.clear();
  frame->beginEdit(97);
  effect.setParameterAutomated(54, 0.5f);
  effect.setParameterAutomated(61, 0.5f);
  frame->endEdit(97);
  EXPECT_EQ(hostCalls, (std::vector<std::pair<VstInt32, VstInt32>>{{audioMasterAutomate, 54},
                                                                    {audioMasterAutomate, 61}}));
  EXPECT_EQ(effect.last, std::make_pair(VstInt32{61}, 0.5f));
  effect.call(effEditClose);
}
