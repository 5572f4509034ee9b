// The host's editor command (vsthost editor) as the tests use it: a script of
// a person's input played at the editor through the windowing system's own
// events, every host callback in the log. Checked first against the kit's
// demonstration editor as a plug-in (KitDemoPlugin.cpp), whose probe area
// tells exactly what input reached it; then against the editions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/VirtualKey.h"
#include "tests/editorhost/ChildProcess.h"
#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/InProcessHost.h"
#include "tests/editorhost/KitDemoProbe.h"
#include "tests/editorhost/PngReader.h"
#include "tests/editorhost/TestDisplay.h"
#include "tests/editorhost/TestHostWindow.h"
#include "tools/kitdemo/DemoEditor.h"
#include "tools/kitdemo/DemoEffect.h"

namespace {

// One line of the host's log: "call name=... opcode=.. index=.. value=.. opt=.."
// or "callback name=... opcode=.. index=.. value=.. opt=.. effect=.. answer=..".
struct LogLine {
  // The first word of the log line, such as call, callback or script; a blank line leaves it
  // empty.
  std::string kind;
  std::string name;
  // Fields that are absent from a line keep these zeros, and a value that is not a number also
  // parses to 0.
  int index = 0;
  long long value = 0;
  float opt = 0.0f;
};

// Turns the host's log into one LogLine per text line, keeping the line order, so a position in
// the result is also the line's order in the log. Only the name, index, value and opt keys are
// kept, and a repeated key keeps its last value. For example, "callback name=audioMasterAutomate
// opcode=0 index=18 value=0 opt=1" gives kind callback, name audioMasterAutomate, index 18, value
// 0 and opt 1.0.
std::vector<LogLine> parseLog(const std::string& text) {
  std::vector<LogLine> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    LogLine entry;
    fields >> entry.kind;
    std::string field;
    // The line is split on spaces, so a quoted value such as text="click 662 273" breaks into
    // several words.
    while (fields >> field) {
      const size_t eq = field.find('=');
      // Words without '=' (the later pieces of a quoted value, for example) are skipped rather
      // than refused.
      if (eq == std::string::npos) continue;
      const std::string key = field.substr(0, eq);
      const std::string value = field.substr(eq + 1);
      if (key == "name") entry.name = value;
      if (key == "index") entry.index = std::atoi(value.c_str());
      if (key == "value") entry.value = std::atoll(value.c_str());
      if (key == "opt") entry.opt = std::strtof(value.c_str(), nullptr);
    }
    // Blank lines are also pushed, as entries with an empty kind, so that indices keep matching
    // the log's lines.
    lines.push_back(entry);
  }
  return lines;
}

// One audioMasterAutomate report: the parameter index and its opt value. Equality compares the
// floats exactly, so expected values must be worked in single precision, the way the editor works
// them.
struct Automation {
  int index;
  float value;
  bool operator==(const Automation& other) const { return index == other.index && value == other.value; }
};

// Lets gtest print a mismatch readably; the float is widened so the stream prints it as a double.
std::ostream& operator<<(std::ostream& out, const Automation& a) {
  return out << "(" << a.index << ", " << static_cast<double>(a.value) << ")";
}

// What one vsthost run left behind. code stays -1 when the program could not be run, and problem
// then says why.
struct HostRun {
  int code = -1;
  std::string problem;  // why it did not run or ended abnormally
  std::string out;
  std::string err;
  std::string logText;
  std::vector<LogLine> log;

  std::string describe() const {
    return "exit " + std::to_string(code) + " " + problem + "\nstdout:\n" + out + "\nstderr:\n" + err;
  }
  // The automated values reported for the given parameters (all when empty),
  // in order.
  std::vector<Automation> automations(std::vector<int> indices = {}) const {
    std::vector<Automation> found;
    for (const LogLine& l : log) {
      if (l.kind != "callback" || l.name != "audioMasterAutomate") continue;
      if (!indices.empty() && std::find(indices.begin(), indices.end(), l.index) == indices.end()) continue;
      found.push_back({l.index, l.opt});
    }
    return found;
  }
  // The callbacks with this name, in order.
  std::vector<LogLine> callbacks(const std::string& name) const {
    std::vector<LogLine> found;
    for (const LogLine& l : log) {
      if (l.kind == "callback" && l.name == name) found.push_back(l);
    }
    return found;
  }
  // Positions in the log of the lines of a kind and name.
  std::vector<size_t> positions(const std::string& kind, const std::string& name, int index = -1) const {
    std::vector<size_t> found;
    for (size_t i = 0; i < log.size(); ++i) {
      if (log[i].kind == kind && log[i].name == name && (index < 0 || log[i].index == index)) found.push_back(i);
    }
    return found;
  }
};

class VsthostEditorTest : public ::testing::Test {
 protected:
  // Every test runs the host as a separate program on this display, so nothing can run without it,
  // and the scratch folder holds the script, the log and the outputs.
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(display.start(why)) << why;
    ASSERT_TRUE(scratch.ok());
  }

  // vsthost editor <plugin> --script <script> --log <log> <extra...>
  HostRun run(const std::string& library, const std::string& script, std::vector<std::string> extra = {}) {
    const std::string scriptPath = scratch.file("script.txt");
    const std::string logPath = scratch.file("callbacks.log");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from a void
    // function. A failed write still lets the run go ahead and report.
    EXPECT_TRUE(writeTextFile(scriptPath, script));
    // --log comes before the editor subcommand, and the extra arguments come after --script, in
    // the order the tests give them.
    std::vector<std::string> args = {"--log", logPath, "editor", nativePath(library), "--script", scriptPath};
    args.insert(args.end(), extra.begin(), extra.end());
    HostRun result;
    result.code = runProgram(nativePath(ZEFRA_VSTHOST), args, scratch.file("stdout.txt"), scratch.file("stderr.txt"),
                             result.problem);
    result.out = readTextFile(scratch.file("stdout.txt"));
    result.err = readTextFile(scratch.file("stderr.txt"));
    result.logText = readTextFile(logPath);
    // The log is parsed from the text read back from the file; logText is kept for substring
    // searches and for failure messages.
    result.log = parseLog(result.logText);
    return result;
  }

  TestDisplay display;
  ScratchFolder scratch;
};

// A point inside the probe area and inside the demo's controls.
constexpr int kProbeX = 650, kProbeY = 80;
// The demo's knob for parameter 0; the wheel tests use the same point, 98 319, written out.
constexpr int kKnobX = 98, kKnobY = 319;
// The KEX button. A click on it reports kKexParameter at 1.0.
constexpr int kKexX = 662, kKexY = 273;

// The probe reports a button and modifier bit pattern v as v / 4096, so bits(0) is 0 and the bits
// can be compared as one float.
float bits(int value) { return static_cast<float>(value) / 4096.0f; }
// Packs the key report: character + 256 * virt + 65536 * modifier, over 2^20. For example, 'a'
// (97) alone gives 97 / 1048576. Dividing by a power of two keeps every such integer exact in a
// float.
float keyCode(int character, int virt, int modifier) {
  return static_cast<float>(character + 256 * virt + 65536 * modifier) / 1048576.0f;
}

// automations() without indices takes every automation, so the click must cause exactly this one
// report and no other.
TEST_F(VsthostEditorTest, AClickReachesTheControlUnderThePointer) {
  const HostRun r = run(kKitDemo.path, "click " + std::to_string(kKexX) + " " + std::to_string(kKexY) + "\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  EXPECT_EQ(r.automations(), (std::vector<Automation>{{kKexParameter, 1.0f}}));
}

struct ButtonCase {
  const char* tail;  // after "click X Y"
  int expected;      // button and modifier bits of the press and the release
};

// Takes the host runner from VsthostEditorTest and one ButtonCase per instance.
class VsthostEditorButtonTest : public VsthostEditorTest, public ::testing::WithParamInterface<ButtonCase> {};

// The press and the release must both carry the same bits: the button, plus the modifiers held
// throughout the click.
TEST_P(VsthostEditorButtonTest, PressAndReleaseCarryTheButtonAndTheModifiersHeld) {
  const std::string script =
      "click " + std::to_string(kProbeX) + " " + std::to_string(kProbeY) + " " + GetParam().tail + "\n";
  const HostRun r = run(kKitDemo.path, script);
  ASSERT_EQ(r.code, 0) << r.describe();
  EXPECT_EQ(r.automations({kProbePress, kProbeRelease}),
            (std::vector<Automation>{{kProbePress, bits(GetParam().expected)},
                                     {kProbeRelease, bits(GetParam().expected)}}))
      << script;
}

// An empty tail or a lone modifier means the left button. Modifiers may be joined with '+' or ',',
// after the button.
INSTANTIATE_TEST_SUITE_P(Buttons, VsthostEditorButtonTest,
                         ::testing::Values(ButtonCase{"", kLButton}, ButtonCase{"left", kLButton},
                                           ButtonCase{"middle", kMButton}, ButtonCase{"right", kRButton},
                                           ButtonCase{"shift", kLButton | kShift},
                                           ButtonCase{"right ctrl", kRButton | kControl},
                                           ButtonCase{"left ctrl+alt", kLButton | kControl | kAlt},
                                           ButtonCase{"shift,ctrl,alt", kLButton | kShift | kControl | kAlt}));

// Two clicks at one point in one script: only the second press carries kDoubleClick.
TEST_F(VsthostEditorTest, TwoClicksInARowAreADoubleClick) {
  const std::string click = "click " + std::to_string(kProbeX) + " " + std::to_string(kProbeY) + "\n";
  const HostRun r = run(kKitDemo.path, click + click);
  ASSERT_EQ(r.code, 0) << r.describe();
  EXPECT_EQ(r.automations({kProbePress}),
            (std::vector<Automation>{{kProbePress, bits(kLButton)}, {kProbePress, bits(kLButton | kDoubleClick)}}));
}

// drag 600 100 700 50 5 moves in 5 equal steps of +20 in x and -10 in y. Each step reports (x +
// 1024 * y) / 2^20, starting at step 1 (620, 90) → (620 + 92160) / 1048576 and ending at (700,
// 50). The start point itself gives no move report.
TEST_F(VsthostEditorTest, ADragMovesThePointerThroughEveryStepWithTheButtonHeld) {
  const HostRun r = run(kKitDemo.path, "drag 600 100 700 50 5\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  std::vector<Automation> expected{{kProbePress, bits(kLButton)}};
  for (int i = 1; i <= 5; ++i) {
    const int x = 600 + 20 * i, y = 100 - 10 * i;
    expected.push_back({kProbeMove, static_cast<float>(x + 1024 * y) / 1048576.0f});
  }
  expected.push_back({kProbeRelease, bits(kLButton)});
  EXPECT_EQ(r.automations({kProbePress, kProbeMove, kProbeRelease}), expected);
}

// The demo knob's drag: 200 pixels for the whole range, 1000 with Shift,
// each move adding its pixels at that rate (computed as the knob does, in
// single precision).
std::vector<Automation> knobDrag(float start, int pixelsPerStep, int steps, float range) {
  std::vector<Automation> values;
  float value = start;
  for (int i = 0; i < steps; ++i) {
    value = std::clamp(value + static_cast<float>(pixelsPerStep) / range, 0.0f, 1.0f);
    values.push_back({0, value});
  }
  return values;
}

TEST_F(VsthostEditorTest, ADragOnAKnobIsOneEditGestureWithAValuePerStep) {
  for (const bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "with shift held" : "without modifiers");
    // From y 330 to 230 in 10 steps of 10 pixels upward, which raises the value. The trailing
    // shift switches the rate from 200 to 1000 pixels.
    const HostRun r = run(kKitDemo.path, std::string("drag 98 330 98 230 10 left") + (shift ? " shift" : "") + "\n");
    ASSERT_EQ(r.code, 0) << r.describe();
    EXPECT_EQ(r.automations({0}), knobDrag(0.5f, 10, 10, shift ? 1000.0f : 200.0f));
    const std::vector<size_t> begins = r.positions("callback", "audioMasterBeginEdit");
    const std::vector<size_t> ends = r.positions("callback", "audioMasterEndEdit");
    // Taken over every parameter's automations, not only parameter 0, so any report outside the
    // gesture would also fail the bracket check below.
    const std::vector<size_t> automates = r.positions("callback", "audioMasterAutomate");
    // One begin and one end around every automation: the whole drag must be one edit gesture on
    // parameter 0.
    ASSERT_EQ(begins.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(r.log[begins[0]].index, 0);
    EXPECT_EQ(r.log[ends[0]].index, 0);
    ASSERT_FALSE(automates.empty());
    EXPECT_LT(begins[0], automates.front());
    EXPECT_GT(ends[0], automates.back());
  }
}

TEST_F(VsthostEditorTest, TheWheelTurnsAKnobOneStepPerNotch) {
  // 3 notches up and then 2 down, one report per notch, each 0.01 from 0.5: 0.51, 0.52, 0.53,
  // 0.52, 0.51, worked as floats.
  const HostRun r = run(kKitDemo.path, "wheel 98 319 3\nwheel 98 319 -2\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  std::vector<Automation> expected;
  float value = 0.5f;
  for (int notch : {1, 1, 1, -1, -1}) {
    value = std::clamp(value + static_cast<float>(notch) * 0.01f, 0.0f, 1.0f);
    expected.push_back({0, value});
  }
  EXPECT_EQ(r.automations({0}), expected);
}

TEST_F(VsthostEditorTest, AWheelNotchCarriesItsDirectionAndTheModifiersHeld) {
  // The probe reports a notch as (64 + direction) / 128: +1 gives 65/128 and -1 gives 63/128. The
  // buttons report follows, with no button bits, only the Shift held.
  const HostRun r = run(kKitDemo.path, "wheel 650 80 1\nwheel 650 80 -1 shift\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  EXPECT_EQ(r.automations({kProbeWheel, kProbeWheelButtons}),
            (std::vector<Automation>{{kProbeWheel, 65.0f / 128.0f},
                                     {kProbeWheelButtons, bits(0)},
                                     {kProbeWheel, 63.0f / 128.0f},
                                     {kProbeWheelButtons, bits(kShift)}}));
}

struct KeyCase {
  const char* command;
  float expected;  // the last key report
};

class VsthostEditorKeyTest : public VsthostEditorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(VsthostEditorKeyTest, AKeyReachesTheViewWithTheKeyboardFocus) {
  // The click on the probe area first gives it the keyboard focus.
  const HostRun r = run(kKitDemo.path, "click 650 80\n" + std::string(GetParam().command) + "\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  const std::vector<Automation> keys = r.automations({kProbeKey});
  ASSERT_FALSE(keys.empty()) << GetParam().command;
  // Only the last report is compared, because a type command sends one key per character; for "x+"
  // that is '+'.
  EXPECT_EQ(keys.back(), (Automation{kProbeKey, GetParam().expected})) << GetParam().command;
}

// Named keys carry only a virtual key, and printable ones only a character. 'A' and '+' carry
// Shift because the keyboard needs it for them, and F5 is VKEY_F1 + 4.
INSTANTIATE_TEST_SUITE_P(
    Keys, VsthostEditorKeyTest,
    ::testing::Values(KeyCase{"key Return", keyCode(0, VKEY_RETURN, 0)}, KeyCase{"key Escape", keyCode(0, VKEY_ESCAPE, 0)},
                      KeyCase{"key Left ctrl", keyCode(0, VKEY_LEFT, MODIFIER_CONTROL)},
                      KeyCase{"key F5", keyCode(0, VKEY_F1 + 4, 0)}, KeyCase{"key a", keyCode('a', 0, 0)},
                      KeyCase{"key A", keyCode('A', 0, MODIFIER_SHIFT)}, KeyCase{"key 7", keyCode('7', 0, 0)},
                      KeyCase{"type \"x+\"", keyCode('+', 0, MODIFIER_SHIFT)}));

TEST_F(VsthostEditorTest, TextTypedIntoAFieldArrivesAsTyped) {
  // Clicks the typed-value field and moves to its start. The text, with its sign, exponent and
  // trailing space, must give exactly one automation of 0.75 once Return is pressed.
  const HostRun r = run(kKitDemo.path, "click 256 501\nkey Home\ntype \"+0.75e0 \"\nkey Return\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  EXPECT_EQ(r.automations({kTypedParameter}), (std::vector<Automation>{{kTypedParameter, 0.75f}}));
}

TEST_F(VsthostEditorTest, ParametersFromTheCommandLineAreSetBeforeTheEditorOpensAndFromTheScriptInTurn) {
  // --param 3=0.25 on the command line, and params 4 and 5 from the script.
  const HostRun r = run(kKitDemo.path, "param 4 0.5\nparam 5 0.125\n", {"--param", "3=0.25"});
  ASSERT_EQ(r.code, 0) << r.describe();
  const std::vector<size_t> sets = r.positions("call", "setParameter");
  const std::vector<size_t> opens = r.positions("call", "effEditOpen");
  ASSERT_EQ(sets.size(), 3u);
  ASSERT_EQ(opens.size(), 1u);
  // The command-line value must come before the editor opens. Since positions ascend, sets[1]
  // after the open also puts sets[2] after it.
  EXPECT_LT(sets[0], opens[0]);
  EXPECT_GT(sets[1], opens[0]);
  EXPECT_EQ(r.log[sets[0]].index, 3);
  EXPECT_EQ(r.log[sets[0]].opt, 0.25f);
  EXPECT_EQ(r.log[sets[1]].index, 4);
  EXPECT_EQ(r.log[sets[1]].opt, 0.5f);
  EXPECT_EQ(r.log[sets[2]].index, 5);
  EXPECT_EQ(r.log[sets[2]].opt, 0.125f);
}

TEST_F(VsthostEditorTest, CloseAndOpenRunInTheScriptsOrderAndTheHostClosesWhatIsLeftOpen) {
  // The host's own open comes before the script, and the editor left open at the end is closed by
  // the host. That gives three alternating open/close pairs.
  const HostRun r = run(kKitDemo.path, "close\nopen\nclose\nopen\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  std::vector<std::string> editorCalls;
  for (const LogLine& l : r.log) {
    if (l.kind == "call" && (l.name == "effEditOpen" || l.name == "effEditClose")) editorCalls.push_back(l.name);
  }
  EXPECT_EQ(editorCalls, (std::vector<std::string>{"effEditOpen", "effEditClose", "effEditOpen", "effEditClose",
                                                   "effEditOpen", "effEditClose"}));
  // The effect is closed after its editor.
  const std::vector<size_t> effectClose = r.positions("call", "effClose");
  ASSERT_EQ(effectClose.size(), 1u);
  EXPECT_GT(effectClose[0], r.positions("call", "effEditClose").back());
}

TEST_F(VsthostEditorTest, EachScriptCommandIsLoggedBeforeWhatItCauses) {
  const HostRun r = run(kKitDemo.path, "# the KEX button\nclick 662 273\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  const size_t script = r.logText.find("script line=2 text=\"click 662 273\"");
  const size_t automate = r.logText.find("callback name=audioMasterAutomate opcode=0 index=18 value=0 opt=1 ");
  ASSERT_NE(script, std::string::npos) << r.logText;
  ASSERT_NE(automate, std::string::npos) << r.logText;
  // find() returns the first byte offset, so comparing the offsets compares the order of the lines
  // in the log.
  EXPECT_LT(script, automate);
}

// The shot is compared pixel by pixel with the same editor drawn offscreen in this process. The
// colour must match in the low 24 bits and alpha must be 0xFF, so each pixel can add 0, 1 or 2 to
// wrong.
TEST_F(VsthostEditorTest, AShotHoldsTheWindowsPixelsAsTheFrameDrewThem) {
  const std::string shot = scratch.file("shot.png");
  const HostRun r = run(kKitDemo.path, "shot \"" + nativePath(shot) + "\"\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  PixelImage image;
  std::string error;
  ASSERT_TRUE(readPng(shot, image, error)) << error;
  ASSERT_EQ(image.width, kEditorWidth);
  ASSERT_EQ(image.height, kEditorHeight);
  // The same frame drawn offscreen in this process.
  DemoEffect effect;
  auto* editor = static_cast<DemoEditor*>(effect.getEditor());
  ASSERT_TRUE(editor->open(nullptr));
  CFrame* frame = editor->getFrame();
  // expected is a reference obtained from the frame, so it is read in the loop while the editor is
  // still open, and close() comes after.
  const PixelImage& expected = frame->platformDrawRect(frame->getViewSize());
  long wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if ((image.at(x, y) & 0xFFFFFFu) != (expected.at(x, y) & 0xFFFFFFu)) ++wrong;
      if ((image.at(x, y) >> 24) != 0xFFu) ++wrong;
    }
  }
  editor->close();
  EXPECT_EQ(wrong, 0);
}

struct BadScript {
  const char* line;
  const char* reason;  // a part of the message
};

// gtest finds these overloads by argument lookup and uses them to print the parameters of failed
// cases.
void PrintTo(const BadScript& script, std::ostream* out) { *out << '"' << script.line << '"'; }
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << "click ... " << c.tail; }
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.command; }

class VsthostEditorScriptTest : public VsthostEditorTest, public ::testing::WithParamInterface<BadScript> {};

TEST_P(VsthostEditorScriptTest, AMistakeIsRefusedWithItsLineBeforeTheLibraryLoads) {
  const HostRun r = run(kKitDemo.path, std::string("idle 1\n") + GetParam().line + "\nclick 1 1\n");
  EXPECT_EQ(r.code, 1) << r.describe();
  EXPECT_NE(r.err.find("script.txt:2: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
  EXPECT_TRUE(r.positions("call", "VSTPluginMain").empty()) << r.logText;
}

// Among the cases: a button after a modifier is refused, as is a repeated modifier; steps must be
// in 1..1000 and coordinates in -10000..10000; notches must be a nonzero integer.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, VsthostEditorScriptTest,
    ::testing::Values(BadScript{"click 10", "expected click X Y"}, BadScript{"click a b", "x: expected an integer"},
                      BadScript{"click 1 2 left shift more", "expected click X Y [BUTTON] [MODS]"},
                      BadScript{"click 1 2 shift left", "unexpected 'left'"},
                      BadScript{"click 1 2 hyper", "modifiers like"}, BadScript{"click 1 2 shift+shift", "modifiers like"},
                      BadScript{"release 1 2 shift", "unexpected 'shift'"},
                      BadScript{"drag 1 2 3 4 0", "steps: expected an integer in 1..1000"},
                      BadScript{"wheel 1 2 0", "notches"}, BadScript{"wheel 1 2 0.5", "notches"},
                      BadScript{"key NoSuchKey", "unknown key"}, BadScript{"type \"tab\there\"", "printable ASCII"},
                      BadScript{"type \"open", "unterminated quotes"}, BadScript{"wait -1", "milliseconds"},
                      BadScript{"param 1", "expected param INDEX VALUE"}, BadScript{"param 1 nan", "value"},
                      BadScript{"shot", "expected shot FILE.png"}, BadScript{"close now", "expected close"},
                      BadScript{"jump 1 2", "unknown command 'jump'"}, BadScript{"click 1 20000", "y: expected an integer in -10000..10000"}));

// Exit 3 is the code for a refusal by the effect, and effEditOpen is never tried.
TEST_F(VsthostEditorTest, AnEffectWithoutAnEditorIsRefusedAsARefusalOfTheEffect) {
  const HostRun r = run(ZEFRA_NO_EDITOR_PLUGIN, "idle 1\n");
  EXPECT_EQ(r.code, 3) << r.describe();
  EXPECT_NE(r.err.find("no editor"), std::string::npos) << r.err;
  EXPECT_TRUE(r.positions("call", "effEditOpen").empty());
}

// Index 28 lies outside the demo. The run ends with exit 1, but the editor and then the effect are
// still each closed once.
TEST_F(VsthostEditorTest, AParameterIndexOutsideTheEffectEndsTheRunAfterClosingTheEditor) {
  const HostRun r = run(kKitDemo.path, "param 28 0.5\n");
  EXPECT_EQ(r.code, 1) << r.describe();
  EXPECT_EQ(r.positions("call", "effEditClose").size(), 1u);
  EXPECT_EQ(r.positions("call", "effClose").size(), 1u);
}

// The refused chunk gives exit 3 with the editor never opened, while the effect is still closed
// once.
TEST_F(VsthostEditorTest, AChunkTheEffectRefusesEndsTheRunBeforeTheEditorOpens) {
  const std::string chunk = scratch.file("refused.chunk");
  ASSERT_TRUE(writeTextFile(chunk, "not a chunk of this effect"));
  const HostRun r = run(kKitDemo.path, "idle 1\n", {"--chunk", chunk});
  EXPECT_EQ(r.code, 3) << r.describe();
  EXPECT_EQ(r.positions("call", "effSetChunk").size(), 1u);
  EXPECT_TRUE(r.positions("call", "effEditOpen").empty());
  EXPECT_EQ(r.positions("call", "effClose").size(), 1u);
}

#ifndef _WIN32
// Without a script the window stays until a person closes it; closing it (or
// stopping the host with a signal) closes the editor before the effect.
TEST_F(VsthostEditorTest, WithoutAScriptTheEditorStaysOpenUntilThePersonClosesTheWindow) {
  // Run twice: once asking the window to close, once killing the host with SIGTERM after its
  // window appears.
  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "stopped by SIGTERM" : "closed by its close button");
    const std::string logPath = scratch.file(bySignal ? "signal.log" : "close.log");
    const int pid = startProgram(ZEFRA_VSTHOST, {"--log", logPath, "editor", kKitDemo.path},
                                 scratch.file("stdout.txt"), scratch.file("stderr.txt"));
    ASSERT_GT(pid, 0);
    // Only once the window is there is the editor open.
    const char* title = "vsthost: Zefra Kit Demo";
    // Both calls wait for the window first. Only the close path then asks it to close, and the
    // signal is sent even if the window never came.
    const bool found = bySignal ? waitForWindow(title) : requestWindowClose(title);
    if (bySignal) kill(pid, SIGTERM);
    std::string problem;
    const int code = waitProgram(pid, problem);
    EXPECT_TRUE(found);
    EXPECT_EQ(code, 0) << problem << readTextFile(scratch.file("stderr.txt"));
    // Both ways of ending are expected to print closed_by_person: 1.
    EXPECT_NE(readTextFile(scratch.file("stdout.txt")).find("closed_by_person: 1"), std::string::npos);
    HostRun r;
    r.logText = readTextFile(logPath);
    r.log = parseLog(r.logText);
    ASSERT_EQ(r.positions("call", "effEditClose").size(), 1u) << r.logText;
    ASSERT_EQ(r.positions("call", "effClose").size(), 1u) << r.logText;
    EXPECT_LT(r.positions("call", "effEditClose")[0], r.positions("call", "effClose")[0]);
  }
}

TEST_F(VsthostEditorTest, WithoutADisplayTheHostSaysSoAndClosesTheEffect) {
  // DISPLAY is removed only for this run and restored from the display's own name right after.
  const std::string real = display.name();
  unsetenv("DISPLAY");
  const HostRun r = run(kKitDemo.path, "idle 1\n");
  setenv("DISPLAY", real.c_str(), 1);
  EXPECT_EQ(r.code, 1) << r.describe();
  EXPECT_NE(r.err.find("X display"), std::string::npos) << r.err;
  // The effect is still closed once, even though there is no X display for the editor.
  EXPECT_EQ(r.positions("call", "effClose").size(), 1u);
}
#endif

// ---- the editions' editors ----

class VsthostEditionEditorTest : public VsthostEditorTest, public ::testing::WithParamInterface<EditorPlugin> {};

// Band 0's type switch opens its pop-up column; its Freq knob opens the
// typed-value field on a double-click.
constexpr const char* kOpenTypePopup = "click 97 259\n";
// Band 0's Freq knob, parameter 22 in the tests below.
constexpr const char* kOpenFreqField = "doubleclick 98 319\n";

TEST_P(VsthostEditionEditorTest, ClosingWithTheBandTypePopupOpenIsSafe) {
  // The pop-up is open at close, reopened after open, and then left for the host's own close. That
  // gives two effEditClose calls and exit 0.
  const HostRun r = run(GetParam().path, std::string(kOpenTypePopup) + "idle 4\nclose\nopen\n" + kOpenTypePopup +
                                             "idle 4\n");
  EXPECT_EQ(r.code, 0) << r.describe();
  EXPECT_EQ(r.positions("call", "effEditClose").size(), 2u);
}

TEST_P(VsthostEditionEditorTest, ClosingWithTheTypedValueFieldOpenIsSafe) {
  // Text is left pending in the field when close comes, then the field is opened again and left
  // for the host to close.
  const HostRun r = run(GetParam().path, std::string(kOpenFreqField) + "type \"1k5\"\nclose\nopen\n" + kOpenFreqField +
                                             "idle 4\n");
  EXPECT_EQ(r.code, 0) << r.describe();
  EXPECT_EQ(r.positions("call", "effEditClose").size(), 2u);
}

TEST_P(VsthostEditionEditorTest, AFrequencyTypedIntoTheFieldReachesTheHostInsideAnEdit) {
  std::string clear;
  // 8 pairs of BackSpace and Delete empty the field on both sides of the caret, up to 8 characters
  // on each side.
  for (int i = 0; i < 8; ++i) clear += "key BackSpace\nkey Delete\n";
  const HostRun r = run(GetParam().path, std::string(kOpenFreqField) + clear + "type \"1k5\"\nkey Return\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  // 1k5 is 1500 Hz: log10(1500 / 20) / 3, worked in double precision, kept in single.
  const float expected = static_cast<float>(std::log10(1500.0 / 20.0) / 3.0);
  const std::vector<size_t> automates = r.positions("callback", "audioMasterAutomate", 22);
  // log.size() means no report was found; the loop keeps the last automation that has exactly the
  // expected value.
  size_t typed = r.log.size();
  for (size_t p : automates) {
    if (r.log[p].opt == expected) typed = p;
  }
  ASSERT_LT(typed, r.log.size()) << r.logText;
  bool opened = false;
  // Some begin before that report and some end after it must both exist on parameter 22.
  for (size_t p : r.positions("callback", "audioMasterBeginEdit", 22)) opened = opened || p < typed;
  bool closed = false;
  for (size_t p : r.positions("callback", "audioMasterEndEdit", 22)) closed = closed || p > typed;
  EXPECT_TRUE(opened && closed) << r.logText;
}

TEST_P(VsthostEditionEditorTest, ADragOnABandKnobIsOneEditGesture) {
  // Press, drag 50 pixels down and then 100 up, then release: one gesture, with one begin and one
  // end around every automation of 22.
  const HostRun r = run(GetParam().path, "press 98 319\nmove 98 369\nmove 98 269\nrelease 98 269\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  const std::vector<size_t> begins = r.positions("callback", "audioMasterBeginEdit", 22);
  const std::vector<size_t> ends = r.positions("callback", "audioMasterEndEdit", 22);
  const std::vector<size_t> automates = r.positions("callback", "audioMasterAutomate", 22);
  ASSERT_EQ(begins.size(), 1u) << r.logText;
  ASSERT_EQ(ends.size(), 1u) << r.logText;
  ASSERT_FALSE(automates.empty()) << r.logText;
  EXPECT_LT(begins[0], automates.front());
  EXPECT_GT(ends[0], automates.back());
}

TEST_P(VsthostEditionEditorTest, AChunkFromTheCommandLineIsSetBeforeTheEditorOpens) {
  const std::string chunk = scratch.file("state.chunk");
  std::string problem;
  // The chunk comes from vsthost chunk get on the same plug-in, so the effect accepts it, unlike
  // the refused one above.
  ASSERT_EQ(runProgram(nativePath(ZEFRA_VSTHOST), {"chunk", "get", nativePath(GetParam().path), chunk},
                       scratch.file("get.txt"), scratch.file("get-err.txt"), problem),
            0)
      << problem << readTextFile(scratch.file("get-err.txt"));
  const HostRun r = run(GetParam().path, "idle 2\n", {"--chunk", chunk});
  ASSERT_EQ(r.code, 0) << r.describe();
  const std::vector<size_t> sets = r.positions("call", "effSetChunk");
  const std::vector<size_t> opens = r.positions("call", "effEditOpen");
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_EQ(opens.size(), 1u);
  // Exactly one effSetChunk, logged before the one effEditOpen.
  EXPECT_LT(sets[0], opens[0]);
}

TEST_P(VsthostEditionEditorTest, AShotIsTheEditorsSize) {
  const std::string shot = scratch.file("edition.png");
  // Only the size is checked for the editions; the pixels are not compared.
  const HostRun r = run(GetParam().path, "shot \"" + nativePath(shot) + "\"\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  PixelImage image;
  std::string error;
  ASSERT_TRUE(readPng(shot, image, error)) << error;
  EXPECT_EQ(image.width, kEditorWidth);
  EXPECT_EQ(image.height, kEditorHeight);
}

// Each instance is named after its edition, so test names read
// Editions/VsthostEditionEditorTest.Name/<edition>.
INSTANTIATE_TEST_SUITE_P(Editions, VsthostEditionEditorTest, ::testing::Values(kVanta, kQuilo, kDorra),
                         [](const ::testing::TestParamInfo<EditorPlugin>& info) { return std::string(info.param.name); });

}  // namespace
