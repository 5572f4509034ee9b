// A host that deletes the effect from inside one of the effect's own calls
// to it. Hosts handle their own events inside audioMasterIdle (that is what
// it is for), and one of those events may be the user removing the plug-in:
// effClose then comes while the preset bar's file dialog, which gives the
// host idle turns from its own loop, is still on the stack. And a host that
// closes the effect may idle and repaint its editor from inside the
// callbacks the effect makes while it goes (the end of a gesture still
// open). Or it closes the effect from inside the begin of an edit, or the
// automated value, that a control's gesture sends it. Run under the
// sanitizers, a read or write of anything deleted fails the test there.
//
// The host lives in the test's own process (InProcessHost, its reactions
// scripted per test), a person clicks at its window through the server
// (ScreenPerson). Every edition. Linux only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/editorhost/FileDialogCases.h"
#include "tests/editorhost/HostedEditor.h"
#include "tests/editorhost/PlotSetupScript.h"

namespace {

const EditorPlugin* const kEditions[] = {&kVanta, &kQuilo, &kDorra};

// From now on the first callback `opcode` that our code makes closes the
// effect inside it, as a host that handles the user's removal of the plug-in
// there; `closed` tells whether it came.
void closeInsideTheFirst(HostedEditor& editor, VstInt32 opcode, bool& closed) {
  closed = false;
  editor.host->setReaction([&editor, opcode, &closed](VstInt32 call, VstInt32) {
    if (closed || call != opcode) return;
    closed = true;
    editor.host->closeEffect();
  });
}

// The effect and its window are gone.
void expectTheEffectAndItsWindowGone(HostedEditor& editor) {
  EXPECT_FALSE(editor.host->ok());
  editor.window.pump();
  EXPECT_EQ(editor.window.children().size(), 0u);
}

// The person clicks at a point of the editor; the first idle turn that our
// code then gives the host (audioMasterIdle) closes the effect. The effect
// and its window are gone once the host's idle turns go on.
void closeInsideTheIdleTurnOfAClick(HostedEditor& editor, int x, int y) {
  bool closedInsideIdle = false;
  closeInsideTheFirst(editor, audioMasterIdle, closedInsideIdle);
  editor.person.click(x, y);
  // The click's loop runs inside one of these turns, which end once the
  // effect is gone.
  editor.idle(100);
  EXPECT_TRUE(closedInsideIdle);
  expectTheEffectAndItsWindowGone(editor);
}

class EffectClosedInsideTheFileDialog : public ::testing::TestWithParam<DialogCase> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(editor.startHost(*GetParam().plugin));
    ASSERT_NO_FATAL_FAILURE(editor.openEditor());
  }
  void TearDown() override { editor.end(); }

  HostedEditor editor;
};

TEST_P(EffectClosedInsideTheFileDialog, AHostThatClosesTheEffectInItsIdleCallbackMeetsNothingDeletedOnceTheDialogReturns) {
  // The dialog is up and its loop gives the host a turn.
  closeInsideTheIdleTurnOfAClick(editor, GetParam().button.x, GetParam().button.y);
}

// Vanta's Resolution selector gives the host an idle turn between its begin
// of an edit and the write of the step it picked.
TEST(EffectClosedInsideTheResolutionSelector, AHostThatClosesTheEffectInTheSelectorsIdleTurnMeetsNothingDeleted) {
  HostedEditor editor;
  ASSERT_NO_FATAL_FAILURE(editor.startHost(kVanta));
  ASSERT_NO_FATAL_FAILURE(editor.openEditor());
  closeInsideTheIdleTurnOfAClick(editor, 630, 180);
  editor.end();
}

INSTANTIATE_TEST_SUITE_P(Editions, EffectClosedInsideTheFileDialog, ::testing::ValuesIn(dialogCases()),
                         dialogCaseName);

// The host closes the effect while the person holds band 1's gain knob, with
// the analyser on (every paced idle redraws the plot): from inside every end
// of an edit and every display update the effect sends while it goes, the
// host idles the editor as its GUI loop would, long enough for the editor's
// paced idle to mark the plot and the meters and for the window to paint
// them.
class EditorIdledWhileTheEffectCloses : public ::testing::TestWithParam<const EditorPlugin*> {
 protected:
  static constexpr int kGain = 54;
  static constexpr int kAnalyser = 72;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(editor.startHost(*GetParam()));
    editor.host->record()->setParameter(editor.host->record(), kAnalyser, 0.75f);
    ASSERT_NO_FATAL_FAILURE(editor.openEditor());
  }
  void TearDown() override {
    editor.person.release();
    editor.end();
  }

  HostedEditor editor;
};

TEST_P(EditorIdledWhileTheEffectCloses, TheEditorIdledAndPaintedFromTheCallbacksOfEffCloseTouchesNothingFreed) {
  editor.person.press(97, 376);
  editor.idle(4);
  bool closing = false;
  std::vector<VstInt32> endsHeard;
  int idleTurns = 0;
  editor.host->setReaction([&](VstInt32 opcode, VstInt32 index) {
    if (!closing) return;
    if (opcode == audioMasterEndEdit) endsHeard.push_back(index);
    if (opcode != audioMasterEndEdit && opcode != audioMasterUpdateDisplay) return;
    for (int i = 0; i < 3; ++i) {
      editor.window.pump();
      editor.host->dispatch(effEditIdle);
      ++idleTurns;
      usleep(30000);
    }
  });
  closing = true;
  editor.host->closeEffect();
  // The knob's gesture was still open: the host heard its end while the
  // effect went, and idled the editor from there.
  EXPECT_NE(std::find(endsHeard.begin(), endsHeard.end(), kGain), endsHeard.end());
  EXPECT_GT(idleTurns, 0);
  editor.window.pump();
  EXPECT_EQ(editor.window.children().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditorIdledWhileTheEffectCloses, ::testing::ValuesIn(kEditions),
                         [](const ::testing::TestParamInfo<const EditorPlugin*>& info) {
                           return std::string(info.param->name);
                         });

// The host closes the effect from inside the first begin of an edit, or the
// first automated value, that a gesture of the person's sends it: the
// control that made the call must touch neither itself as an editor's
// control nor the editor once the call returns. Band 0 is a peaking band at
// a known place (the plot's setup), the channel mode LEFT.
struct GestureCase {
  const char* gesture;
  std::function<void(HostedEditor&)> act;
};

const GestureCase kGestures[] = {
    {"KnobWheel", [](HostedEditor& e) { e.person.wheel(97, 376, 1); }},
    {"KnobDrag",
     [](HostedEditor& e) {
       e.person.press(97, 376);
       e.idle(2);
       e.person.moveTo(97, 356);
     }},
    {"TypeSwitchLamp", [](HostedEditor& e) { e.person.click(80, 259); }},
    {"HeaderOutputDrag",
     [](HostedEditor& e) {
       e.person.press(490, 174);
       e.idle(2);
       e.person.moveTo(490, 154);
     }},
    {"PlotNodeDrag",
     [](HostedEditor& e) {
       e.person.moveTo(plot_setup::kNodeX, plot_setup::kNodeY);
       e.idle(2);
       e.person.press(plot_setup::kNodeX, plot_setup::kNodeY);
       e.idle(2);
       e.person.moveTo(plot_setup::kNodeX + 15, plot_setup::kNodeY - 15);
     }},
};

struct CallbackCase {
  const char* name;
  VstInt32 opcode;
};

const CallbackCase kCallbacks[] = {{"BeginEdit", audioMasterBeginEdit}, {"Automate", audioMasterAutomate}};

struct ClosedInGestureCase {
  const EditorPlugin* plugin;
  const GestureCase* gesture;
  const CallbackCase* callback;
};

std::string closedInGestureName(const ClosedInGestureCase& c) {
  return std::string(c.plugin->name) + "_" + c.gesture->gesture + "_" + c.callback->name;
}

void PrintTo(const ClosedInGestureCase& c, std::ostream* os) { *os << closedInGestureName(c); }

std::vector<ClosedInGestureCase> closedInGestureCases() {
  std::vector<ClosedInGestureCase> cases;
  for (const EditorPlugin* plugin : kEditions) {
    for (const GestureCase& gesture : kGestures) {
      for (const CallbackCase& callback : kCallbacks) cases.push_back({plugin, &gesture, &callback});
    }
  }
  return cases;
}

// The plot's setup as the host's parameter writes.
void setUpBandZero(InProcessHost& host) {
  std::istringstream lines(plot_setup::bandZeroSetup(kChannelLeft, 0.5f));
  std::string line;
  while (std::getline(lines, line)) {
    int index = 0;
    float value = 0.0f;
    if (std::sscanf(line.c_str(), "param %d %f", &index, &value) == 2) {
      host.record()->setParameter(host.record(), index, value);
    }
  }
}

class EffectClosedInsideAGesturesCallback : public ::testing::TestWithParam<ClosedInGestureCase> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(editor.startHost(*GetParam().plugin));
    setUpBandZero(*editor.host);
    ASSERT_NO_FATAL_FAILURE(editor.openEditor());
    editor.person.moveTo(5, 5);
    editor.idle(2);
  }
  void TearDown() override {
    editor.person.release();
    editor.end();
  }

  HostedEditor editor;
};

TEST_P(EffectClosedInsideAGesturesCallback, TheControlThatCalledTheHostTouchesNothingFreedOnceTheCallReturns) {
  bool closed = false;
  closeInsideTheFirst(editor, GetParam().callback->opcode, closed);
  GetParam().gesture->act(editor);
  editor.idle(20);
  EXPECT_TRUE(closed);
  expectTheEffectAndItsWindowGone(editor);
}

INSTANTIATE_TEST_SUITE_P(EditionsGesturesAndCallbacks, EffectClosedInsideAGesturesCallback,
                         ::testing::ValuesIn(closedInGestureCases()),
                         [](const ::testing::TestParamInfo<ClosedInGestureCase>& info) {
                           return closedInGestureName(info.param);
                         });

}  // namespace
