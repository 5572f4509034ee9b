// Edit brackets as a host that records automation meets them: for every
// parameter, each begin of edit is followed by its end before the next begin,
// no end comes without a begin, and closing the editor ends whatever the
// window took down with it. Hosts latch a parameter in touch from its begin
// to its end, so a begin left open keeps it latched and a nested one confuses
// their undo.
//
// Three kinds of case, each through `vsthost editor` with real input (X
// events under the tests' Xvfb on Linux, window messages under wine for
// Windows), in every edition:
//  - the gestures that used to break a bracket, each named, with the exact
//    begins and ends the host must hear: the channel mode changed by the host
//    during a knob drag, the editor closed during a drag, a second mouse
//    button during a drag, and a preset loaded on a second host thread while
//    the user clicks Power;
//  - a table of gestures, each played in the channel modes LEFT, RIGHT and
//    LINK (one host session per edition and mode): knob wheel, Control-click,
//    typed value and drag, the type switch's lamp, wheel and column, the row
//    resets, the solo row, the header's and the Output knob's output, the
//    jog, the plot's node drag and wheel and the settings page; each must
//    bracket exactly the parameters it writes (those of the channel sets the
//    mode edits), and every automated value must come inside a bracket of
//    its own index;
//  - seeded random sessions: presses of every button with every modifier,
//    clicks and double-clicks, drags, wheel notches, typed keys, the editor
//    closed and reopened in the middle of a gesture, interleaved with the
//    host's writes of the channel mode and Power, program selections, chunk
//    loads and chunk loads on a second thread; the host's log must show every
//    parameter's brackets alternate and all of them ended at every close,
//    and no value automated in another index's bracket.
//    The seed is printed; ZEFRA_BRACKET_SEED and ZEFRA_BRACKET_SESSIONS
//    choose others, and a failure prints the session's script.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "effect/model/ParameterIndex.h"
#include "tests/editor/SettingsPageRows.h"
#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/HostLog.h"
#include "tests/editorhost/InputValues.h"
#include "tests/editorhost/PlotSetupScript.h"
#ifdef _WIN32
#include "tests/editorhost/ChildProcess.h"
#include "tests/editorhost/InProcessHost.h"
#include "tests/editorhost/TestDisplay.h"
#else
#include "tests/editorhost/HostRunner.h"
#include "tests/platform/gui/x11/XvfbServer.h"
#endif

namespace {

using namespace input_values;
using Lines = std::vector<HostLine>;

using plot_setup::at;
using plot_setup::lineCount;
using plot_setup::number;
using plot_setup::param;

// Parameter indices as the host knows them.
constexpr int kPower = kParamPower;
constexpr int kOutput = kParamOutput;
constexpr int kFreq = kParamBandFreq;
constexpr int kQ = kParamBandQ;
constexpr int kGain = kParamBandGain;
constexpr int kGain2 = kParamBandGain + kSecondSetOffset;
constexpr int kChannel = kParamChannel;
constexpr int kDrive = kParamSpanDrive;

enum Channel { kLeft = kChannelLeft, kRight = kChannelRight, kLink = kChannelLink };

// What differs between the editions' windows here.
struct Edition {
  const EditorPlugin* plugin;
  int jogX, jogY;    // the jog's centre
  int infoX, infoY;  // inside the info area (a click pages the plot)
};

const Edition kVantaEdition{&kVanta, 645, 89, 655, 219};
const Edition kQuiloEdition{&kQuilo, 645, 96, 655, 204};
const Edition kDorraEdition{&kDorra, 645, 96, 655, 204};
const Edition* const kEditions[] = {&kVantaEdition, &kQuiloEdition, &kDorraEdition};

// ---- the window's places ----

// Band 0's knobs, the Output knob, Power, the header's output field.
const int kFreqKnob[2] = {98, 319};
const int kGainKnob[2] = {97, 376};
const int kQKnob[2] = {98, 434};
const int kOutputKnob[2] = {673, 397};
const int kPowerButton[2] = {678, 462};
const int kHeaderOutput[2] = {490, 174};
// Band 0's node once the setup has put it at 632 Hz and 0 dB.
const int kNode[2] = {plot_setup::kNodeX, plot_setup::kNodeY};
// The settings page's gain row (its drive drag).
const int kGainRow[2] = {150, settings_page::rowMiddle(settings_page::kGainSlot)};

std::string place(const int p[2]) { return at(p[0], p[1]); }

// The host's setup: band 0 a peaking band at 632 Hz and 0 dB in both sets
// (its node at a known place), every other band off, then `channel`.
std::string setupScript(int channel) { return plot_setup::bandZeroSetup(channel, 0.5f); }

// ---- the host ----

#ifdef _WIN32
// vsthost editor with a script, on the desktop the test runs on; the settings
// store is the machine's (the editor tests never run at once there).
constexpr bool kPrivateSettingsStore = false;

class Host {
 public:
  bool start(std::string& why) { return display.start(why) && scratch.ok(); }
  HostOutcome run(const std::string& library, const std::string& script) {
    HostOutcome outcome;
    const std::string tag = std::to_string(++runs);
    const std::string scriptPath = scratch.file("script-" + tag + ".txt");
    const std::string logPath = scratch.file("callbacks-" + tag + ".log");
    const std::string outPath = scratch.file("stdout-" + tag + ".txt");
    const std::string errPath = scratch.file("stderr-" + tag + ".txt");
    if (!writeTextFile(scriptPath, script)) {
      outcome.problem = "cannot write the script";
      return outcome;
    }
    outcome.code = runProgram(nativePath(ZEFRA_VSTHOST),
                              {"--log", logPath, "editor", nativePath(library), "--script", scriptPath}, outPath,
                              errPath, outcome.problem);
    outcome.out = readTextFile(outPath);
    outcome.err = readTextFile(errPath);
    outcome.log = readTextFile(logPath);
    return outcome;
  }

 private:
  TestDisplay display;
  ScratchFolder scratch;
  int runs = 0;
};
#else
// vsthost editor with a script under the tests' shared Xvfb, with a settings
// store and working folder of its own (HostRunner).
constexpr bool kPrivateSettingsStore = true;

class Host {
 public:
  bool start(std::string& why) {
    if (!XvfbServer::startShared()) {
      why = XvfbServer::shared().error();
      return false;
    }
    return true;
  }
  HostOutcome run(const std::string& library, const std::string& script) {
    HostRunner runner;
    if (!runner.ready()) {
      HostOutcome none;
      none.problem = "no folder for the host";
      return none;
    }
    return runner.run(library, script);
  }
};
#endif

// ---- what the host heard ----

// The begins and ends alone.
Lines brackets(const Lines& lines) {
  Lines kept;
  for (const HostLine& l : lines) {
    if (l.kind == HostLine::kBeginEdit || l.kind == HostLine::kEndEdit) kept.push_back(l);
  }
  return kept;
}

// Every parameter's begins and ends alternate, and none is open once the
// script lines in `closes` (each an effEditClose) and the run have ended.
::testing::AssertionResult bracketsAlternate(const HostOutcome& r, const std::set<int>& closes) {
  std::map<int, int> openSince;  // index -> script line of its begin
  int previousLine = 0;
  auto nothingOpenAfter = [&](int line) -> ::testing::AssertionResult {
    if (openSince.empty()) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "still begun after script line " << line << ":";
    for (const auto& o : openSince) out << " " << o.first << " (begun at line " << o.second << ")";
    return ::testing::AssertionFailure() << out.str();
  };
  for (const auto& entry : r.linesByScriptLine()) {
    const int line = entry.first;
    const HostLine& l = entry.second;
    if (line != previousLine && closes.count(previousLine) != 0) {
      ::testing::AssertionResult ok = nothingOpenAfter(previousLine);
      if (!ok) return ok;
    }
    previousLine = line;
    if (l.kind == HostLine::kBeginEdit) {
      if (openSince.count(l.index) != 0) {
        return ::testing::AssertionFailure() << "begin of " << l.index << " at script line " << line
                                             << " while its begin at line " << openSince[l.index] << " is not ended";
      }
      openSince[l.index] = line;
    } else if (l.kind == HostLine::kEndEdit) {
      if (openSince.erase(l.index) == 0) {
        return ::testing::AssertionFailure() << "end of " << l.index << " at script line " << line
                                             << " without a begin";
      }
    }
  }
  return nothingOpenAfter(previousLine);
}

// Every automated value that comes while the host holds any bracket open
// comes inside a bracket of its own index: a host in touch or latch mode
// records a parameter only while it is touched, so a value of one index in
// another's bracket goes unrecorded and the other's automation is overwritten
// with its unchanged value. With `everyValue`, values that come while no
// bracket is open need a bracket of their own as well.
::testing::AssertionResult automatesInsideTheirBrackets(const HostOutcome& r, bool everyValue) {
  std::set<int> open;
  for (const auto& entry : r.linesByScriptLine()) {
    const HostLine& l = entry.second;
    if (l.kind == HostLine::kBeginEdit) {
      open.insert(l.index);
    } else if (l.kind == HostLine::kEndEdit) {
      open.erase(l.index);
    } else if (l.kind == HostLine::kAutomate && open.count(l.index) == 0 && (everyValue || !open.empty())) {
      std::ostringstream out;
      out << "automate " << l.index << " at script line " << entry.first << " outside a bracket of its own; open:";
      for (int i : open) out << " " << i;
      return ::testing::AssertionFailure() << out.str();
    }
  }
  return ::testing::AssertionSuccess();
}

// ---- the named gestures ----

struct GestureCase {
  std::string name;
  const Edition* edition;
  int channel;
  std::string input;
  Lines expected;              // the begins and ends the input causes
  bool loadsDuringTheClick = false;  // a display update must come while the input runs
};

void PrintTo(const GestureCase& c, std::ostream* out) { *out << c.name; }

Lines pairs(std::initializer_list<int> begins, std::initializer_list<int> ends) {
  Lines lines;
  for (int b : begins) lines.push_back(beginEdit(b));
  for (int e : ends) lines.push_back(endEdit(e));
  return lines;
}

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void addGestureCases(std::vector<GestureCase>& cases, const Edition& e) {
  const std::string name = e.plugin->name;
  const std::string info = "click " + at(e.infoX, e.infoY) + "\nidle 4\n";
  const std::string gain = place(kGainKnob);

  // The host changes the channel mode during a knob drag: the release ends
  // the sets the press began.
  cases.push_back({name + "_AKnobDragEndsTheSetOfItsPressWhenTheHostLinksTheSets", &e, kLeft,
                   "press " + gain + "\n" + param(kChannel, channelValue(kLink)) + "release " + gain + "\n",
                   pairs({kGain}, {kGain})});
  cases.push_back({name + "_AKnobDragEndsBothSetsOfItsPressWhenTheHostUnlinksThem", &e, kLink,
                   "press " + gain + "\n" + param(kChannel, channelValue(kLeft)) + "release " + gain + "\n",
                   pairs({kGain, kGain2}, {kGain, kGain2})});
  cases.push_back({name + "_AKnobDragEndsTheSetOfItsPressWhenTheHostLoadsAChunkWithAnotherMode", &e, kRight,
                   param(kChannel, channelValue(kLeft)) + "chunk save left\n" +
                       param(kChannel, channelValue(kRight)) + "press " + gain + "\nchunk load left\nrelease " +
                       gain + "\n",
                   // The load's own bracket of Power, its way of telling the
                   // host that a preset was applied, is another parameter's.
                   Lines{beginEdit(kGain2), beginEdit(kPower), endEdit(kPower), endEdit(kGain2)}});

  // The editor closed during a gesture: the close ends it, once; the next
  // press is a bracket of its own.
  cases.push_back({name + "_ClosingTheEditorEndsAKnobDragAndTheNextPressBeginsAfresh", &e, kLink,
                   "press " + gain + "\nclose\nrelease " + gain + "\nopen\nidle 4\nclick " + gain + "\n",
                   pairs({kGain, kGain2}, {kGain, kGain2}) + pairs({kGain, kGain2}, {kGain, kGain2})});
  cases.push_back({name + "_ClosingTheEditorEndsAnOutputKnobDrag", &e, kLeft,
                   "press " + place(kOutputKnob) + "\nclose\nrelease " + place(kOutputKnob) + "\n",
                   pairs({kOutput}, {kOutput})});
  cases.push_back({name + "_ClosingTheEditorEndsTheSettingsPagesDriveDrag", &e, kLeft,
                   info + "press " + place(kGainRow) + "\nclose\nrelease " + place(kGainRow) + "\n",
                   pairs({kDrive}, {kDrive})});

  // A second mouse button during a drag starts nothing; the first release
  // ends the drag.
  cases.push_back({name + "_ASecondButtonDuringAPlotNodeDragStartsNothing", &e, kLeft,
                   "move " + place(kNode) + "\npress " + place(kNode) + "\nmove " + at(kNode[0] + 10, kNode[1]) +
                       "\npress " + at(kNode[0] + 10, kNode[1]) + " right\nrelease " + at(kNode[0] + 10, kNode[1]) +
                       " right\nrelease " + at(kNode[0] + 10, kNode[1]) + "\n",
                   pairs({kFreq, kGain, kQ}, {kFreq, kGain, kQ})});
  cases.push_back({name + "_ASecondButtonDuringTheDriveDragStartsNothing", &e, kLeft,
                   info + "press " + place(kGainRow) + "\npress " + place(kGainRow) + " right\nrelease " +
                       place(kGainRow) + " right\nrelease " + place(kGainRow) + "\n",
                   pairs({kDrive}, {kDrive})});
  cases.push_back({name + "_ASecondButtonDuringAKnobDragStartsNothingOnTheKnobUnderThePointer", &e, kLeft,
                   "press " + gain + "\nmove " + place(kQKnob) + "\npress " + place(kQKnob) + " right\nrelease " +
                       place(kQKnob) + " right\nrelease " + place(kQKnob) + "\n",
                   pairs({kGain}, {kGain})});
  cases.push_back({name + "_ASecondButtonDuringTheHeaderOutputDragStartsNothing", &e, kLeft,
                   "press " + place(kHeaderOutput) + "\npress " + place(kHeaderOutput) + " right\nrelease " +
                       place(kHeaderOutput) + " right\nrelease " + place(kHeaderOutput) + "\n",
                   pairs({kOutput}, {kOutput})});
  cases.push_back({name + "_ASecondButtonDuringAJogZoomDragStartsNothing", &e, kLeft,
                   "press " + at(e.jogX, e.jogY) + "\npress " + at(e.jogX - 40, e.jogY - 30) + " right\nrelease " +
                       at(e.jogX - 40, e.jogY - 30) + " right\nrelease " + at(e.jogX - 40, e.jogY - 30) + "\n",
                   pairs({kParamPlotRange}, {kParamPlotRange})});

  // A chunk loaded on a second host thread while the user clicks Power: the
  // effect's own bracket of parameter 0 and the click's do not overlap.
  cases.push_back({name + "_APowerClickWhileAChunkLoadsOnAnotherThreadIsOneBracket", &e, kLeft,
                   "chunk save before\nrace 0 before\nclick " + place(kPowerButton) + "\n",
                   pairs({kPower}, {kPower}), true});
}

std::vector<GestureCase> allGestureCases() {
  std::vector<GestureCase> cases;
  for (const Edition* e : kEditions) addGestureCases(cases, *e);
  return cases;
}

// The tests' fixture: the host ready to run.
template <typename Param>
class HostTest : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(host.start(why)) << why;
  }
  Host host;
};

using EditBracketGestureTest = HostTest<GestureCase>;

TEST_P(EditBracketGestureTest, TheHostHearsOneBracketPerParameterAndGesture) {
  const GestureCase& c = GetParam();
  const std::string setup = setupScript(c.channel);
  const HostOutcome r = host.run(c.edition->plugin->path, setup + c.input + "close\n");
  ASSERT_EQ(r.code, 0) << r.describe();
  const Lines heard = r.linesFrom(lineCount(setup) + 1);
  EXPECT_EQ(brackets(heard), c.expected) << "input:\n" << c.input;
  if (c.loadsDuringTheClick) {
    bool updated = false;
    for (const HostLine& l : heard) updated = updated || l.kind == HostLine::kUpdateDisplay;
    EXPECT_TRUE(updated) << "the second thread's chunk load was not heard:\n" << r.log;
    EXPECT_NE(r.log.find("race: the load returned"), std::string::npos) << r.log;
  }
  EXPECT_TRUE(bracketsAlternate(r, {lineCount(setup + c.input) + 1}));
}

INSTANTIATE_TEST_SUITE_P(Gestures, EditBracketGestureTest, ::testing::ValuesIn(allGestureCases()),
                         [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

// ---- every gesture in every channel mode ----

// A gesture of the table, and the parameters it must bracket and automate:
// for a band control the first set's indices, which stand for the indices of
// the sets the channel mode edits (LEFT the first, RIGHT the second, LINK
// both).
struct TableGesture {
  std::string name;
  std::string input;
  std::vector<int> bracketed;
  std::vector<int> automated;
  bool band;
};

std::set<int> editedIndices(const std::vector<int>& first, bool band, int channel) {
  std::set<int> indices;
  for (int i : first) {
    if (!band || channel != kRight) indices.insert(i);
    if (band && channel != kLeft) indices.insert(i + kSecondSetOffset);
  }
  return indices;
}

std::vector<int> row(int first) {
  std::vector<int> indices;
  for (int b = 0; b < kBandsPerSet; ++b) indices.push_back(first + b);
  return indices;
}

// One session's gestures, from the setup's state (band 0 a peaking band at
// 632 Hz and 0 dB, its node at a known place, every other band off) to the
// resets that switch it all off. Presses follow each other at different
// places or with a gesture between them, so that none is taken for the second
// half of a double-click unless meant to be.
std::vector<TableGesture> tableGestures(const Edition& e) {
  using settings_page::rowMiddle;
  const std::string node = place(kNode);
  const std::string gain = place(kGainKnob);
  const std::string info = "click " + at(e.infoX, e.infoY) + "\nidle 4\n";
  // Band 0's type switch: its lamp, and its window with the column that
  // opens there (rows 16 pixels apart, the shown kind's row over the window).
  const int lamp[2] = {80, 259};
  const int window[2] = {97, 259};
  const int highShelfOpenRowOfPeaking = 259 - 16;
  std::string typed = "doubleclick " + gain + "\nkey End\n";
  for (int i = 0; i < 6; ++i) typed += "key BackSpace\n";
  typed += "type \"6\"\nkey Return\n";
  const std::string jog = at(e.jogX, e.jogY);
  const std::string matrix = at(e.jogX + 36, e.jogY + 35);
  return {
      {"PlotNodeWheel", "move " + node + "\nwheel " + node + " 1\n", {kQ}, {kQ}, true},
      {"PlotNodeDrag", "move " + node + "\ndrag " + node + " " + at(kNode[0] + 10, kNode[1] - 10) + " 2\n",
       {kFreq, kGain, kQ}, {kFreq, kGain}, true},
      {"PlotWheelBesideTheNodes", "move 150 60\nwheel 150 60 1\n", {}, {}, false},
      {"SettingsPageRow", info + "click " + at(150, rowMiddle(settings_page::kSpeedSlot)) + "\n", {}, {}, false},
      {"SettingsPageDriveDrag",
       "drag " + place(kGainRow) + " " + at(kGainRow[0], kGainRow[1] - 20) + " 2\n" + info + info, {kDrive}, {},
       false},
      {"KnobWheel", "wheel " + gain + " 1\n", {kGain}, {kGain}, true},
      {"KnobControlClick", "click " + gain + " left ctrl\n", {kGain}, {kGain}, true},
      {"FreqKnobWheel", "wheel " + place(kFreqKnob) + " -1\n", {kFreq}, {kFreq}, true},
      {"TypeSwitchLamp", "click " + at(lamp[0], lamp[1]) + "\nclick " + at(lamp[0], lamp[1]) + "\n",
       {kParamBandType}, {kParamBandType}, true},
      {"KnobTypedValue", typed, {kGain}, {kGain}, true},
      {"KnobDrag", "drag " + gain + " " + at(kGainKnob[0], kGainKnob[1] - 20) + " 2\n", {kGain}, {kGain}, true},
      {"TypeSwitchWheel", "wheel " + at(window[0], window[1]) + " 1\n", {kParamBandType}, {kParamBandType}, true},
      {"TypeSwitchPopupPick",
       "click " + at(window[0], window[1]) + "\nclick " + at(window[0], highShelfOpenRowOfPeaking) + "\n",
       {kParamBandType}, {kParamBandType}, true},
      {"SoloRow", "click 97 475\nclick 97 475\n", {kParamSolo}, {kParamSolo}, false},
      {"HeaderOutputWheel", "wheel " + place(kHeaderOutput) + " 1\n", {kOutput}, {kOutput}, false},
      {"HeaderOutputDrag", "drag " + place(kHeaderOutput) + " " + at(kHeaderOutput[0], kHeaderOutput[1] - 10) + " 2\n",
       {kOutput}, {kOutput}, false},
      {"OutputKnobWheel", "wheel " + place(kOutputKnob) + " -1\n", {kOutput}, {kOutput}, false},
      {"JogZoomDrag", "drag " + jog + " " + at(e.jogX, e.jogY - 30) + " 3\n", {kParamPlotRange}, {}, false},
      {"JogWheelAndControlClick", "wheel " + jog + " 1\nclick " + jog + " left ctrl\n", {}, {}, false},
      {"JogMatrix", "click " + matrix + "\nclick " + matrix + "\n", {kParamMidSide}, {kParamMidSide}, false},
      {"GainRowReset", "click 38 372\n", row(kGain), row(kGain), true},
      {"QRowReset", "click 38 429\n", row(kQ), row(kQ), true},
      {"FrequencyRowReset", "click 38 314\n", row(kFreq), row(kFreq), true},
      {"TypeRowReset", "click 38 257\n", row(kParamBandType), row(kParamBandType), true},
  };
}

struct ModeCase {
  const Edition* edition;
  int channel;
};

std::string modeName(int channel) { return channel == kLeft ? "Left" : channel == kRight ? "Right" : "Link"; }

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.edition->plugin->name << modeName(c.channel); }

std::vector<ModeCase> allModeCases() {
  std::vector<ModeCase> cases;
  for (const Edition* e : kEditions) {
    for (int channel : {kLeft, kRight, kLink}) cases.push_back({e, channel});
  }
  return cases;
}

using EditBracketChannelModeTest = HostTest<ModeCase>;

// One host session per edition and channel mode holds every gesture of the
// table; each gesture's begins and automated values are read from the script
// lines it spans.
TEST_P(EditBracketChannelModeTest, EveryGestureBracketsExactlyTheParametersItWrites) {
  const ModeCase& c = GetParam();
  const std::vector<TableGesture> gestures = tableGestures(*c.edition);
  const std::string setup = setupScript(c.channel);
  std::string script = setup;
  std::vector<std::pair<int, int>> spans;  // first and last script line of each gesture
  for (const TableGesture& g : gestures) {
    const int first = lineCount(script) + 1;
    script += g.input;
    spans.emplace_back(first, lineCount(script));
  }
  script += "close\n";
  const HostOutcome r = host.run(c.edition->plugin->path, script);
  ASSERT_EQ(r.code, 0) << r.describe();
  EXPECT_TRUE(bracketsAlternate(r, {lineCount(script)}));
  EXPECT_TRUE(automatesInsideTheirBrackets(r, true));
  const auto heard = r.linesByScriptLine();
  for (size_t g = 0; g < gestures.size(); ++g) {
    std::set<int> begun, automated;
    for (const auto& entry : heard) {
      if (entry.first < spans[g].first || entry.first > spans[g].second) continue;
      if (entry.second.kind == HostLine::kBeginEdit) begun.insert(entry.second.index);
      if (entry.second.kind == HostLine::kAutomate) automated.insert(entry.second.index);
    }
    const TableGesture& t = gestures[g];
    EXPECT_EQ(begun, editedIndices(t.bracketed, t.band, c.channel)) << t.name << " begins";
    EXPECT_EQ(automated, editedIndices(t.automated, t.band, c.channel)) << t.name << " automates";
  }
}

INSTANTIATE_TEST_SUITE_P(ChannelModes, EditBracketChannelModeTest, ::testing::ValuesIn(allModeCases()),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                           return std::string(info.param.edition->plugin->name) + modeName(info.param.channel);
                         });

// ---- seeded random sessions ----

// A small generator of our own, so that a seed gives the same session on
// every platform and library.
class Random {
 public:
  explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<uint32_t>(state >> 16);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  uint64_t state;
};

// One random session's script (after the setup), and the script lines of its
// closes (within the session, 1-based).
struct Session {
  std::string script;
  std::vector<int> closeLines;
};

class SessionWriter {
 public:
  SessionWriter(const Edition& e, uint64_t seed) : edition(e), random(seed) {}

  Session write(int commands) {
    for (int i = 0; i < commands; ++i) step();
    // Whatever is still held is let go, and the host closes the editor.
    for (const char* button : {"left", "right", "middle"}) {
      if (held.count(button) != 0) add("release " + at(pointX, pointY) + " " + button);
    }
    if (!open) add("open");
    add("close");
    return session;
  }

 private:
  void add(const std::string& line) {
    session.script += line + "\n";
    ++lines;
    if (line == "close") session.closeLines.push_back(lines);
  }

  // A place worth pressing: a control (a little off its centre) or anywhere
  // in the window above the preset bar (whose file dialogs would hold the
  // host).
  void pick(int& x, int& y) {
    static const int spots[][2] = {{98, 319},  {97, 376},  {98, 434},  {167, 319}, {166, 376}, {167, 434},
                                   {580, 319}, {580, 376}, {580, 434}, {673, 397}, {678, 462}, {490, 174},
                                   {296, 99},  {662, 273}, {669, 328}, {97, 259},  {89, 475},  {38, 372},
                                   {38, 257},  {150, 96},  {150, 36},  {600, 180}, {460, 150}};
    // The last spot is the settings page's SAVE AS DEFAULT, which writes the
    // settings store: only where the store is the host's own.
    constexpr int kSpots = static_cast<int>(sizeof spots / sizeof spots[0]) - (kPrivateSettingsStore ? 0 : 1);
    const int pick = random.below(kSpots + 6);
    if (pick < kSpots) {
      x = spots[pick][0] + random.below(7) - 3;
      y = spots[pick][1] + random.below(7) - 3;
    } else if (pick < kSpots + 4) {
      // The jog: disc and ring, and the info area that pages the plot.
      static const int jog[][2] = {{0, 0}, {-40, -30}, {40, -30}, {0, -50}, {-35, 35}, {36, 35}};
      const int j = random.below(6);
      x = edition.jogX + jog[j][0];
      y = edition.jogY + jog[j][1];
      if (random.chance(25)) {
        x = edition.infoX;
        y = edition.infoY;
      }
    } else {
      x = random.below(kEditorWidth);
      y = random.below(488);
      // Clear of SAVE AS DEFAULT where the store is shared.
      if (!kPrivateSettingsStore && x >= 400 && x < 530 && y >= 120 && y < 185) y -= 70;
    }
  }

  std::string button() {
    static const char* const names[] = {"left", "left", "left", "right", "right", "middle"};
    return names[random.below(6)];
  }

  std::string modifiers() {
    static const char* const sets[] = {"", "", "", "", "shift", "ctrl", "alt", "shift+ctrl", "ctrl+alt", "shift+alt"};
    const std::string m = sets[random.below(10)];
    return m.empty() ? "" : " " + m;
  }

  void step() {
    const int what = random.below(100);
    int x = 0, y = 0;
    if (what < 18) {
      pick(x, y);
      const std::string b = button();
      if (held.count(b) != 0) {
        add("release " + at(x, y) + " " + b);
        held.erase(b);
      } else {
        add("press " + at(x, y) + " " + b + modifiers());
        held.insert(b);
      }
      pointX = x;
      pointY = y;
    } else if (what < 28) {
      pick(x, y);
      add("move " + at(x, y) + modifiers());
      pointX = x;
      pointY = y;
    } else if (what < 36) {
      if (held.empty()) {
        pick(x, y);
        const std::string b = button();
        const std::string mods = modifiers();
        add("click " + at(x, y) + " " + b + mods);
        // Twice at once: a double-click.
        if (random.chance(40)) add("click " + at(x, y) + " " + b + mods);
        pointX = x;
        pointY = y;
      }
    } else if (what < 46) {
      if (held.empty()) {
        int x1 = 0, y1 = 0;
        pick(x, y);
        x1 = x + random.below(121) - 60;
        y1 = y + random.below(121) - 60;
        add("drag " + at(x, y) + " " + at(x1, y1) + " " + std::to_string(2 + random.below(5)) + " " + button() +
            modifiers());
        pointX = x1;
        pointY = y1;
      }
    } else if (what < 54) {
      pick(x, y);
      add("wheel " + at(x, y) + " " + std::to_string(random.chance(50) ? 1 : -1) + modifiers());
      pointX = x;
      pointY = y;
    } else if (what < 60) {
      static const char* const keys[] = {"key Return", "key Escape", "key BackSpace", "type \"1k5\"", "type \"-3\"",
                                         "key Tab",    "key Up",     "key a"};
      add(keys[random.below(8)]);
    } else if (what < 68) {
      // The editor closed (often in the middle of a gesture) and opened again.
      if (open) {
        add("close");
        open = false;
      } else {
        add("open");
        add("idle 2");
        open = true;
      }
    } else if (what < 78) {
      add("param " + std::to_string(kChannel) + " " + number(indexToValue(random.below(3), 3)));
    } else if (what < 84) {
      add("param 0 " + std::string(random.chance(50) ? "0.25" : "0.75"));
    } else if (what < 88) {
      add("program " + std::to_string(random.below(21)));
    } else if (what < 94) {
      if (chunks == 0 || random.chance(30)) {
        add("chunk save c" + std::to_string(chunks++));
      } else {
        add("chunk load c" + std::to_string(random.below(chunks)) + (random.chance(30) ? " program" : ""));
      }
    } else {
      if (chunks == 0) {
        add("chunk save c0");
        chunks = 1;
      }
      add("race " + std::to_string(random.chance(70) ? kPower : kChannel) + " c" + std::to_string(random.below(chunks)));
    }
  }

  const Edition& edition;
  Random random;
  Session session;
  int lines = 0;
  bool open = true;
  int chunks = 0;
  std::set<std::string> held;
  int pointX = 600, pointY = 480;
};

uint64_t environmentNumber(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == 0) return fallback;
  return std::strtoull(text, nullptr, 10);
}

using EditBracketSessionTest = HostTest<const Edition*>;

// A few seconds per session; CI runs three per edition.
constexpr int kCommandsPerSession = 40;
constexpr uint64_t kDefaultSeed = 20261214;
constexpr uint64_t kDefaultSessions = 3;

TEST_P(EditBracketSessionTest, RandomSessionsKeepEveryParametersBracketsAlternateAndEndedAtEveryClose) {
  const Edition& e = *GetParam();
  const uint64_t seed = environmentNumber("ZEFRA_BRACKET_SEED", kDefaultSeed);
  const uint64_t sessions = environmentNumber("ZEFRA_BRACKET_SESSIONS", kDefaultSessions);
  std::printf("%s: seed %llu, %llu sessions of %d commands\n", e.plugin->name, static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(sessions), kCommandsPerSession);
  for (uint64_t n = 0; n < sessions; ++n) {
    const uint64_t sessionSeed = seed + n;
    const Session s = SessionWriter(e, sessionSeed).write(kCommandsPerSession);
    const std::string setup = setupScript(kLink);
    std::set<int> closes;
    for (int line : s.closeLines) closes.insert(lineCount(setup) + line);
    const HostOutcome r = host.run(e.plugin->path, setup + s.script);
    ASSERT_EQ(r.code, 0) << "seed " << sessionSeed << "\n" << r.describe() << "\nsession:\n" << s.script;
    const std::string replay = "seed " + std::to_string(sessionSeed) + " (ZEFRA_BRACKET_SEED=" +
                               std::to_string(sessionSeed) + " ZEFRA_BRACKET_SESSIONS=1)\nscript (setup " +
                               std::to_string(lineCount(setup)) + " lines, then the session):\n" + setup + s.script;
    ASSERT_TRUE(bracketsAlternate(r, closes)) << replay;
    ASSERT_TRUE(automatesInsideTheirBrackets(r, false)) << replay;
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, EditBracketSessionTest, ::testing::ValuesIn(kEditions),
                         [](const ::testing::TestParamInfo<const Edition*>& info) {
                           return std::string(info.param->plugin->name);
                         });

}  // namespace
