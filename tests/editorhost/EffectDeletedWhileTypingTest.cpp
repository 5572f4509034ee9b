// A host that deletes the effect without closing its editor first (some do,
// on a crash of their own user interface or a fast project close), while the
// person is typing into one of the editor's fields: the window is taken down
// with the effect, and the field, which hands over its text when it loses
// the focus, must reach nothing of the effect that is gone. Run under the
// sanitizers, a read or write of the deleted effect fails the test there.
//
// The host lives in the test's own process (InProcessHost): it opens the
// editor in a window of its own on the test's Xvfb server, idles it, and a
// person clicks and types at it through the server (ScreenPerson). Each field
// is first typed into and left by closing the editor, so that the same input
// is seen to reach the field and to change the effect (in one edition: the
// window's places are the same in all three); then the same input again with
// the effect deleted instead, in every edition. Linux only.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "effect/model/BandType.h"
#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/HostedEditor.h"
#include "tests/editorhost/InputValues.h"

namespace {

using namespace input_values;

constexpr int kFirstBandType = 6, kSecondBandType = 14;

// A field of the window, a text to type into it, and what the text makes
// of the effect once the field hands it over.
struct Field {
  const char* name;
  int x, y;          // where the person clicks (frame pixels)
  bool doubleClick;  // the knobs open their field on a double-click
  const char* text;
  int parameter;     // the parameter the typed text sets, -1 for the preset name
  float value;
};

// The first band's Freq, Gain and Q knobs, the Output knob and the preset
// bar's name field (the band is peaking, so that all three knobs take text).
const Field kFields[] = {
    {"Frequency", 98, 319, true, "1k5", 22, frequencyOfHz(1500.0)},
    {"Gain", 97, 376, true, "6", 54, gainOfDb(6.0)},
    {"Q", 98, 434, true, "2", 38, qOf(2.0, true)},
    {"Output", 673, 397, true, "-1.5", 5, outputOfDb(-1.5)},
    {"PresetName", 256, 501, false, "Typed Name", -1, 0.0f},
};

struct Case {
  const EditorPlugin* plugin;
  Field field;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.plugin->name << "_" << c.field.name; }

std::vector<Case> casesOf(std::initializer_list<const EditorPlugin*> plugins) {
  std::vector<Case> cases;
  for (const EditorPlugin* plugin : plugins)
    for (const Field& field : kFields) cases.push_back({plugin, field});
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.plugin->name) + "_" + info.param.field.name;
}

class TypingInTheEditor : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(editor.startHost(*GetParam().plugin));
    const float peaking = bandType(kPeaking);
    host().record()->setParameter(host().record(), kFirstBandType, peaking);
    host().record()->setParameter(host().record(), kSecondBandType, peaking);
    ASSERT_NO_FATAL_FAILURE(editor.openEditor());
  }

  void TearDown() override { editor.end(); }

  InProcessHost& host() { return *editor.host; }

  // The person opens the field, clears what it shows and types the text; the
  // field is left open.
  void typeIntoField() {
    const Field& f = GetParam().field;
    ScreenPerson& person = editor.person;
    person.click(f.x, f.y);
    if (f.doubleClick) person.click(f.x, f.y);
    editor.idle(4);
    person.key("End");
    for (int i = 0; i < 30; ++i) person.key("BackSpace");
    person.type(f.text);
    editor.idle(4);
  }

  std::string programName() {
    char name[kVstMaxProgNameLen * 4] = {};
    host().dispatch(effGetProgramName, 0, 0, name);
    return name;
  }

  HostedEditor editor;
};

class TextLeftByClosing : public TypingInTheEditor {};
class EffectDeletedWhileTyping : public TypingInTheEditor {};

TEST_P(TextLeftByClosing, TextLeftInAFieldByClosingTheEditorReachesTheEffect) {
  const Field& f = GetParam().field;
  typeIntoField();
  host().dispatch(effEditClose);
  if (f.parameter >= 0) {
    EXPECT_EQ(host().record()->getParameter(host().record(), f.parameter), f.value);
  } else {
    EXPECT_EQ(programName(), f.text);
  }
}

TEST_P(EffectDeletedWhileTyping, TheEffectDeletedWithTextInAFieldTakesTheWindowDownAndTouchesNothingGone) {
  typeIntoField();
  // effClose with the window still open: the effect goes, and with it its
  // editor, whose window closes the field as it is taken down.
  editor.host.reset();
  // The host's window is left empty.
  editor.window.pump();
  EXPECT_EQ(editor.window.children().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fields, TextLeftByClosing, ::testing::ValuesIn(casesOf({&kVanta})), caseName);
INSTANTIATE_TEST_SUITE_P(Fields, EffectDeletedWhileTyping, ::testing::ValuesIn(casesOf({&kVanta, &kQuilo, &kDorra})),
                         caseName);

}  // namespace
