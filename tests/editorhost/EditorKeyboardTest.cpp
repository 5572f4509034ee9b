// The keyboard as a host meets it: the editor in the test's own process,
// opened into a host window that counts the key presses it receives, and a
// person at the X display (XTest) who points, clicks and types. The keys
// belong to the host unless the person types into the editor: over the
// editor and after a click on it they reach the host; a text field that
// opens takes them until it closes, and then the host has them again; with
// the preset bar's KEYB switch on, a click on the editor takes them.
//
// The host's focus sits either on its window itself, where X hands its keys
// to a child window under the pointer that asks for them, or, as GTK hosts
// keep it, on a small child of its own beside the editor's window, where an
// editor that takes no keyboard gets no key at all.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <tuple>

#include "tests/editorhost/BrowserInput.h"
#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/InProcessHost.h"
#include "tests/editorhost/ScreenPerson.h"
#include "tests/editorhost/TestDisplay.h"
#include "tests/editorhost/TestHostWindow.h"

namespace {

using FocusPlace = TestHostWindow::FocusPlace;

// Points of the editor's window (the host's window holds it at 0, 0).
constexpr int kBlankX = 740, kBlankY = 12;           // background, no control
constexpr int kOutputKnobX = 673, kOutputKnobY = 397;  // its value field opens on a double-click
constexpr int kNameFieldX = 256, kNameFieldY = 501;    // the preset name field
constexpr int kKeybSwitchX = 715, kKeybSwitchY = 500;  // KEYB
constexpr int kLoadPresetX = 175, kLoadPresetY = 500;  // opens the file browser
constexpr int kOutputParameter = 5;

std::string focusName(FocusPlace place) { return place == FocusPlace::kWindow ? "OnTheWindow" : "OnAFocusChild"; }

class EditorKeyboardTest : public ::testing::TestWithParam<std::tuple<EditorPlugin, FocusPlace>> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(display.start(why)) << why;
    // A settings store of the test's own: KEYB starts off, as nothing is stored.
    char folder[] = "/tmp/zefra-keyboard-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    settings = folder;
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    host.reset(new InProcessHost(std::get<0>(GetParam()).path));
    ASSERT_TRUE(host->ok()) << host->error();
    ASSERT_TRUE(window.create(800, 600)) << window.error();
    ASSERT_TRUE(person.attach("editor host test")) << person.error();
    openEditor();
  }

  void TearDown() override {
    if (host) host->dispatch(effEditClose);
    host.reset();
    window.destroy();
    if (!settings.empty()) {
      const std::string remove = "rm -rf '" + settings + "'";
      EXPECT_EQ(system(remove.c_str()), 0);
    }
  }

  // Opens the editor and gives the host's window the keyboard, as the
  // window system does when the person works in the host.
  void openEditor() {
    ASSERT_EQ(host->dispatch(effEditOpen, 0, 0, window.handle()), 1);
    idle();
    window.takeKeyboardFocus(std::get<1>(GetParam()));
    idle();
  }

  void closeEditor() {
    host->dispatch(effEditClose);
    idle();
  }

  // Lets the editor and the host handle what the person did.
  void idle() {
    for (int i = 0; i < 12; ++i) {
      host->dispatch(effEditIdle);
      window.pump();
      usleep(3000);
    }
  }

  // Types `text` over the editor and answers how many of its keys reached
  // the host.
  int typeAndCount(const std::string& text) {
    idle();
    const int before = window.keysReceived();
    person.type(text);
    idle();
    return window.keysReceived() - before;
  }

  void doubleClick(int x, int y) {
    person.click(x, y);
    person.click(x, y);
    idle();
  }

  float outputValue() const { return host->record()->getParameter(host->record(), kOutputParameter); }
  std::string programName() {
    char name[64] = {};
    host->dispatch(effGetProgramName, 0, 0, name);
    return name;
  }

  TestDisplay display;
  std::string settings;
  std::unique_ptr<InProcessHost> host;
  TestHostWindow window;
  ScreenPerson person;
};

TEST_P(EditorKeyboardTest, WithKeybOffKeysTypedOverTheEditorReachTheHostBeforeAndAfterAClick) {
  person.moveTo(kBlankX, kBlankY);
  EXPECT_EQ(typeAndCount("abc"), 3);
  person.click(kBlankX, kBlankY);
  EXPECT_EQ(typeAndCount("de"), 2);
  // So does a click on a knob.
  person.click(kOutputKnobX, kOutputKnobY);
  EXPECT_EQ(typeAndCount("fg"), 2);
}

TEST_P(EditorKeyboardTest, AnOpenKnobFieldGetsTheTypingAndReturnOrEscapeGiveTheHostItsKeysBack) {
  ASSERT_EQ(outputValue(), 0.5f);
  doubleClick(kOutputKnobX, kOutputKnobY);
  EXPECT_EQ(typeAndCount("3"), 0);
  person.key("Return");
  idle();
  EXPECT_EQ(outputValue(), 0.625f);  // +3 dB
  EXPECT_EQ(typeAndCount("xy"), 2);

  doubleClick(kOutputKnobX, kOutputKnobY);
  EXPECT_EQ(typeAndCount("9"), 0);
  person.key("Escape");
  idle();
  EXPECT_EQ(outputValue(), 0.625f);
  EXPECT_EQ(typeAndCount("xy"), 2);
}

TEST_P(EditorKeyboardTest, TheOpenPresetNameFieldGetsTheTypingAndReturnOrEscapeGiveTheKeysBack) {
  const std::string before = programName();
  person.click(kNameFieldX, kNameFieldY);
  idle();
  EXPECT_EQ(typeAndCount("keys"), 0);
  person.key("Escape");
  idle();
  EXPECT_EQ(programName(), before);
  EXPECT_EQ(typeAndCount("ab"), 2);

  person.click(kNameFieldX, kNameFieldY);
  idle();
  EXPECT_EQ(typeAndCount("keys"), 0);
  person.key("Return");
  idle();
  EXPECT_EQ(programName(), "keys");
  EXPECT_EQ(typeAndCount("ab"), 2);
}

TEST_P(EditorKeyboardTest, TheFileBrowserGetsTheTypingAndEscapeGivesTheHostItsKeysBack) {
  // The person types into the browser and closes it with Escape (which it
  // hears only with the keys).
  const int before = window.keysReceived();
  EXPECT_TRUE(typeIntoBrowser(person, window, kLoadPresetX, kLoadPresetY, "ab", "Escape", [this] { idle(); }));
  idle();
  EXPECT_EQ(window.keysReceived(), before);
  EXPECT_EQ(typeAndCount("xy"), 2);
}

TEST_P(EditorKeyboardTest, WithKeybOnAClickTakesTheKeyboardAndSwitchingItOffGivesItBack) {
  // Switching KEYB on takes the keyboard at once.
  person.click(kKeybSwitchX, kKeybSwitchY);
  person.moveTo(kBlankX, kBlankY);
  EXPECT_EQ(typeAndCount("ab"), 0);
  // The next window starts as the switch shows: the host keeps its keys
  // until a click on the editor.
  closeEditor();
  openEditor();
  person.moveTo(kBlankX, kBlankY);
  EXPECT_EQ(typeAndCount("ab"), 2);
  person.click(kBlankX, kBlankY);
  EXPECT_EQ(typeAndCount("ab"), 0);
  // A field opened and closed meanwhile leaves the keyboard with the editor.
  doubleClick(kOutputKnobX, kOutputKnobY);
  person.key("Escape");
  EXPECT_EQ(typeAndCount("ab"), 0);
  // Off: the host has its keys again, and a click no longer takes them.
  person.click(kKeybSwitchX, kKeybSwitchY);
  EXPECT_EQ(typeAndCount("ab"), 2);
  person.click(kBlankX, kBlankY);
  EXPECT_EQ(typeAndCount("ab"), 2);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditorKeyboardTest,
                         ::testing::Combine(::testing::Values(kVanta, kQuilo, kDorra),
                                            ::testing::Values(FocusPlace::kWindow, FocusPlace::kFocusChild)),
                         [](const ::testing::TestParamInfo<std::tuple<EditorPlugin, FocusPlace>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  focusName(std::get<1>(info.param));
                         });

}  // namespace
