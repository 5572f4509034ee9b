// The editor's controls as a person meets them in a host: each case plays a
// script of real X input (clicks, drags with modifiers, wheel notches, keys)
// at an edition's editor through `vsthost editor` under the test's own Xvfb,
// and names the exact host calls it must cause: the begin and end of each
// edit, every automated value, every display update, in order. The expected
// values are worked out from the controls' rules (InputValues.h) and the
// window's layout, not taken from a run.
//
// Each case first sets what it relies on through the host (the channel mode
// LEFT while the band values are set, so that nothing is mirrored between
// the channel sets, then the case's own mode), idles, and then plays its
// input; only what the input caused is compared.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/HostRunner.h"
#include "tests/editorhost/InputValues.h"
#include "tests/platform/gui/x11/XvfbServer.h"

namespace {

using namespace input_values;
using Lines = std::vector<HostLine>;

// Parameter indices.
enum Parameter : int {
  kPower = 0,
  kKex = 1,
  kMidSide = 2,
  kLinPhase = 3,
  kResolution = 4,
  kOutput = 5,
  kType = 6,
  kType2 = 14,
  kFreq = 22,
  kFreq2 = 30,
  kQ = 38,
  kQ2 = 46,
  kGain = 54,
  kGain2 = 62,
  kPlotRange = 70,
  kChannel = 71,
  kAnalyzer = 72,
  kSolo = 79,
};

enum Channel { kAsOpened = 0, kLeft = 1, kRight = 2, kLink = 3 };

// Band kinds; the same kind switched off is kind + kOff.
enum Kind { kLowCut12 = 0, kLowCut24 = 1, kLowShelf = 2, kPeaking = 3, kHighShelf = 4, kHiCut12 = 5, kHiCut24 = 6 };
constexpr int kOff = 7;

// What differs between the editions' windows.
struct Layout {
  const EditorPlugin* plugin;
  int jogX, jogY;   // the jog's centre
  int kexX, kexY;   // inside the KEX button
  bool linPhase;    // a LinPhase button
  bool resolution;  // a Resolution selector
  bool qForEveryType;
};

const Layout kVantaLayout{&kVanta, 645, 89, 662, 273, true, true, false};
const Layout kQuiloLayout{&kQuilo, 645, 96, 662, 273, true, false, false};
const Layout kDorraLayout{&kDorra, 645, 96, 664, 293, false, false, true};
const Layout* const kAllLayouts[] = {&kVantaLayout, &kQuiloLayout, &kDorraLayout};

// ---- the window's places (frame pixels) ----

struct Point {
  int x, y;
  Point offset(int dx, int dy) const { return {x + dx, y + dy}; }
};

std::string at(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Band knobs are 37 x 36; each row's bitmap groups start a pixel apart.
Point freqKnob(int band) {
  static const int left[8] = {80, 149, 218, 287, 356, 424, 493, 562};
  return {left[band] + 18, 319};
}
Point gainKnob(int band) {
  static const int left[8] = {79, 148, 217, 286, 355, 424, 493, 562};
  return {left[band] + 18, 376};
}
Point qKnob(int band) {
  static const int left[8] = {80, 149, 218, 286, 355, 424, 493, 562};
  return {left[band] + 18, 434};
}
const Point kOutputKnob{673, 397};
const Point kPowerButton{678, 462};
const Point kLinPhaseButton{669, 328};
const Point kHeaderOutput{490, 174};

// Type switch of a band: 45 x 23 at (75 + 69 band, 248); the lamp is its
// left 13 pixels, the type window 22 x 16 at (11, 3) inside it.
int switchLeft(int band) { return 75 + 69 * band; }
Point switchLamp(int band) { return {switchLeft(band) + 5, 259}; }
Point switchWindow(int band) { return {switchLeft(band) + 22, 259}; }
// The middle of pop-up row j when the column opened on a kind at position c
// of its group: rows are 16 high, row c over the window.
Point popupRow(int band, int row, int c) { return {switchLeft(band) + 22, 248 + 11 + 16 * (row - c)}; }

// Solo button i: 21 x 21 at (79 + X[i], 465).
Point soloButton(int band) {
  static const int x[8] = {8, 78, 147, 215, 285, 355, 423, 493};
  return {79 + x[band] + 10, 475};
}

// Reset areas on the row labels.
const Point kResetTypes{38, 257};
const Point kResetFrequencies{38, 314};
const Point kResetGains{38, 372};
const Point kResetQs{38, 429};

// The preset bar: the rocker's halves and the preset menu, whose list of the
// 21 presets opens at the menu's corner in columns of 11 rows of 12 pixels,
// moved up to stay inside the window (509 pixels high).
const Point kRockerNext{365, 500};
const Point kRockerPrevious{345, 500};
const Point kPresetMenu{326, 501};
Point presetMenuEntry(int preset) { return {326, 509 - (11 * 12 + 2) + 1 + 12 * preset + 6}; }

// Jog ring buttons, from the centre.
Point jogCentre(const Layout& l) { return {l.jogX, l.jogY}; }
Point jogLeft(const Layout& l) { return jogCentre(l).offset(-40, -30); }
Point jogRight(const Layout& l) { return jogCentre(l).offset(40, -30); }
Point jogLink(const Layout& l) { return jogCentre(l).offset(0, -50); }
Point jogSpan(const Layout& l) { return jogCentre(l).offset(-35, 35); }
Point jogMatrix(const Layout& l) { return jogCentre(l).offset(36, 35); }

// ---- expected lines ----

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An edit of one parameter as the host sees it.
Lines edited(int tag, const Lines& inside) { return Lines{beginEdit(tag)} + inside + Lines{endEdit(tag)}; }

// A drag announced for the given parameters, in order, around what it sent.
Lines dragged(const std::vector<int>& tags, const Lines& inside) {
  Lines lines;
  for (int t : tags) lines.push_back(beginEdit(t));
  lines = lines + inside;
  for (int t : tags) lines.push_back(endEdit(t));
  return lines;
}

// Each value automated for each index in turn (the first channel set first).
Lines automates(const std::vector<int>& indices, const std::vector<float>& values) {
  Lines lines;
  for (float v : values) {
    for (int i : indices) lines.push_back(automate(i, v));
  }
  return lines;
}

// The pixels up plus right from the press at each move of the host's
// `drag X0 Y0 X1 Y1 STEPS` (even steps, the last on the end point).
std::vector<int> dragDeltas(Point from, Point to, int steps) {
  std::vector<int> deltas;
  for (int i = 1; i <= steps; ++i) {
    const long x = from.x + static_cast<long>(to.x - from.x) * i / steps;
    const long y = from.y + static_cast<long>(to.y - from.y) * i / steps;
    deltas.push_back(static_cast<int>((from.y - y) + (x - from.x)));
  }
  return deltas;
}

// The values a drag reports: every move (`everyMove`), or only the moves
// that change the value.
std::vector<float> dragValues(float entry, float span, const std::vector<int>& deltas, bool everyMove = false) {
  const LinearDrag drag(entry, span);
  std::vector<float> values;
  float last = entry;
  for (int d : deltas) {
    const float v = drag.at(d);
    if (everyMove || v != last) values.push_back(v);
    last = v;
  }
  return values;
}

std::string dragCommand(Point from, Point to, int steps, const std::string& tail = "") {
  return "drag " + at(from) + " " + at(to) + " " + std::to_string(steps) + (tail.empty() ? "" : " " + tail) + "\n";
}

// A double-click on a knob, its field emptied, the text typed, then `end`
// (Return, or Escape).
std::string typeInto(Point knob, const std::string& text, const std::string& end = "Return") {
  std::string s = "doubleclick " + at(knob) + "\nkey End\n";
  for (int i = 0; i < 6; ++i) s += "key BackSpace\n";
  return s + "type \"" + text + "\"\nkey " + end + "\n";
}

// What a typed value sends after the double-click's first press (a drag
// without a move): the field's own notice when its text changed (for the
// Output knob the editor writes the knob's value, still the old one, on that
// notice; a band knob's notice writes nothing), then the value inside the
// knob's edit.
Lines typed(int tag, const Lines& value, bool textChanged = true, float oldOutput = 0.0f) {
  const Lines notice = tag == kOutput ? Lines{automate(kOutput, oldOutput)} : Lines{};
  return dragged({tag}, {}) + (textChanged ? edited(tag, notice) : Lines{}) + edited(tag, value);
}

// ---- the cases ----

struct InputCase {
  std::string name;
  const Layout* layout = &kVantaLayout;
  int channel = kAsOpened;
  std::vector<std::pair<int, float>> params;
  std::string input;
  Lines expected;
  bool commaLocale = false;  // the host runs under a German locale
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

// The host's setup lines: LEFT while the values are set (nothing is mirrored
// into the second set), then the case's channel mode, then idle turns so that
// the editor has drawn it all before the input starts.
std::string setupScript(const InputCase& c) {
  std::string s;
  if (c.channel != kAsOpened) {
    s += "param " + std::to_string(kChannel) + " " + number(channelValue(kLeft)) + "\n";
    for (const auto& p : c.params) s += "param " + std::to_string(p.first) + " " + number(p.second) + "\n";
    s += "param " + std::to_string(kChannel) + " " + number(channelValue(c.channel)) + "\n";
  }
  return s + "idle 4\n";
}

int lineCount(const std::string& text) {
  int n = 0;
  for (char ch : text) n += ch == '\n';
  return n;
}

using Params = std::vector<std::pair<int, float>>;

// Band 0 (and its second-set twin) of a kind, with further values.
Params band0(int kind, Params more = {}) {
  Params p{{kType, bandType(kind)}, {kType2, bandType(kind)}};
  p.insert(p.end(), more.begin(), more.end());
  return p;
}

void addButtonCases(std::vector<InputCase>& cases, const Layout& l) {
  const std::string name = l.plugin->name;
  const Point kex{l.kexX, l.kexY};
  cases.push_back({name + "_PowerButtonTogglesOffAndOn",
                   &l,
                   kLeft,
                   {{kPower, 0.75f}},
                   "click " + at(kPowerButton) + "\nclick " + at(kPowerButton) + "\n",
                   edited(kPower, {automate(kPower, 0.25f)}) + edited(kPower, {automate(kPower, 0.75f)})});
  cases.push_back({name + "_KexButtonTogglesOnAndOff",
                   &l,
                   kLeft,
                   {{kKex, 0.25f}},
                   "click " + at(kex) + "\nclick " + at(kex) + "\n",
                   edited(kKex, {automate(kKex, 0.75f)}) + edited(kKex, {automate(kKex, 0.25f)})});
  cases.push_back(
      {name + "_LinPhaseButtonTogglesWhereThereIsOne",
       &l,
       kLeft,
       {{kLinPhase, 0.75f}},
       "click " + at(kLinPhaseButton) + "\nclick " + at(kLinPhaseButton) + "\n",
       l.linPhase ? edited(kLinPhase, {automate(kLinPhase, 0.25f)}) + edited(kLinPhase, {automate(kLinPhase, 0.75f)})
                  : Lines{}});
  if (l.resolution) {
    // 108 pixels wide at (591, 169): zones of 36 pixels, both ends included,
    // the first that holds the point wins; the buttons are 18 pixels high.
    cases.push_back({name + "_ResolutionZonesPickTheirStep",
                     &l,
                     kLeft,
                     {{kResolution, 0.5f}},
                     "click 600 180\nclick 645 180\nclick 690 180\nclick 627 180\nclick 663 187\nclick 690 188\n",
                     edited(kResolution, {automate(kResolution, indexToValue(0, 3))}) +
                         edited(kResolution, {automate(kResolution, indexToValue(1, 3))}) +
                         edited(kResolution, {automate(kResolution, indexToValue(2, 3))}) +
                         edited(kResolution, {automate(kResolution, indexToValue(0, 3))}) +
                         edited(kResolution, {automate(kResolution, indexToValue(1, 3))}) + edited(kResolution, {})});
  } else {
    cases.push_back(
        {name + "_NoResolutionSelector", &l, kLeft, {{kResolution, 0.5f}}, "click 600 180\nclick 690 180\n", {}});
  }
}

void addKnobCases(std::vector<InputCase>& cases) {
  const float peaking = bandType(kPeaking);
  {
    const Point from = freqKnob(0), to = from.offset(0, -250);
    cases.push_back({"Vanta_FreqKnobDragInLeftEditsTheFirstSet", &kVantaLayout, kLeft, band0(kPeaking, {{kFreq, 0.2f}}),
                     dragCommand(from, to, 10),
                     dragged({kFreq}, automates({kFreq}, dragValues(0.2f, 500, dragDeltas(from, to, 10))))});
  }
  {
    // Right increases as up does.
    const Point from = freqKnob(0), to = from.offset(250, 0);
    cases.push_back({"Vanta_FreqKnobDragInRightEditsTheSecondSet", &kVantaLayout, kRight,
                     band0(kPeaking, {{kFreq, 0.6f}, {kFreq2, 0.2f}}), dragCommand(from, to, 10),
                     dragged({kFreq2}, automates({kFreq2}, dragValues(0.2f, 500, dragDeltas(from, to, 10))))});
  }
  {
    // Down to the bottom and beyond: a move that leaves the value as it is
    // sends nothing.
    const Point from = freqKnob(0), to = from.offset(0, 150);
    cases.push_back(
        {"Vanta_FreqKnobDragInLinkEditsBothSets", &kVantaLayout, kLink,
         band0(kPeaking, {{kFreq, 0.2f}, {kFreq2, 0.2f}}), dragCommand(from, to, 6),
         dragged({kFreq, kFreq2}, automates({kFreq, kFreq2}, dragValues(0.2f, 500, dragDeltas(from, to, 6))))});
  }
  {
    // The right button drags as the left does (on a Freq knob the band is
    // heard alone meanwhile, which the host is not told of).
    const Point from = freqKnob(0), to = from.offset(0, -50);
    cases.push_back({"Vanta_FreqKnobDragWithTheRightButton", &kVantaLayout, kLeft, band0(kPeaking, {{kFreq, 0.2f}}),
                     dragCommand(from, to, 2, "right"),
                     dragged({kFreq}, automates({kFreq}, dragValues(0.2f, 500, dragDeltas(from, to, 2))))});
  }
  {
    const Point from = gainKnob(0), to = from.offset(0, -50);
    cases.push_back({"Vanta_ShiftDragOnAGainKnobIsFine", &kVantaLayout, kLeft, band0(kPeaking, {{kGain, 0.5f}}),
                     dragCommand(from, to, 5, "left shift"),
                     dragged({kGain}, automates({kGain}, dragValues(0.5f, 1250, dragDeltas(from, to, 5))))});
  }
  {
    // 250 pixels up, then Shift from the next move on: the old rate up to
    // that move, the fine one after it.
    const Point from = qKnob(0);
    LinearDrag drag(0.2f, 500);
    const float coarse = drag.at(250);
    drag.rebase(251, 1250);
    const float rebased = drag.at(251);
    const float fine = drag.at(375);
    cases.push_back(
        {"Vanta_ShiftPressedDuringADragRebasesWithoutAJump", &kVantaLayout, kLeft, band0(kPeaking, {{kQ, 0.2f}}),
         "press " + at(from) + "\nmove " + at(from.offset(0, -250)) + "\nmove " + at(from.offset(0, -251)) +
             " shift\nmove " + at(from.offset(0, -375)) + " shift\nrelease " + at(from.offset(0, -375)) + "\n",
         dragged({kQ}, automates({kQ}, {coarse, rebased, fine}))});
  }
  cases.push_back({"Vanta_ControlClickPutsAGainKnobToZeroDb", &kVantaLayout, kLeft, band0(kPeaking, {{kGain, 0.625f}}),
                   "click " + at(gainKnob(0)) + " left ctrl\n", edited(kGain, {automate(kGain, 0.5f)})});
  cases.push_back({"Vanta_ControlClickOnAGainKnobInLinkResetsBothSets", &kVantaLayout, kLink,
                   band0(kPeaking, {{kGain, 0.625f}, {kGain2, 0.625f}}), "click " + at(gainKnob(0)) + " left ctrl\n",
                   dragged({kGain, kGain2}, automates({kGain, kGain2}, {0.5f}))});
  cases.push_back({"Vanta_ControlClickOnAGainKnobAtZeroDbSendsNothing",
                   &kVantaLayout,
                   kLeft,
                   band0(kPeaking, {{kGain, 0.5f}}),
                   "click " + at(gainKnob(0)) + " left ctrl\n",
                   {}});
  // The Output knob sends its default on every Control-click, changed or not
  // (apart, so that the second is no double-click).
  cases.push_back({"Vanta_ControlClickPutsTheOutputKnobToZeroDbEachTime",
                   &kVantaLayout,
                   kLeft,
                   {{kOutput, 0.75f}},
                   "click " + at(kOutputKnob) + " left ctrl\nwait 600\nclick " + at(kOutputKnob) + " left ctrl\n",
                   edited(kOutput, {automate(kOutput, 0.5f)}) + edited(kOutput, {automate(kOutput, 0.5f)})});
  {
    // Control on a Freq knob is an ordinary press and drag.
    const Point from = freqKnob(0), to = from.offset(0, -25);
    cases.push_back({"Vanta_ControlOnAFreqKnobIsAnOrdinaryDrag", &kVantaLayout, kLeft, band0(kPeaking, {{kFreq, 0.3f}}),
                     "click " + at(from) + " left ctrl\nwait 600\n" + dragCommand(from, to, 1, "left ctrl"),
                     dragged({kFreq}, {}) + dragged({kFreq}, {automate(kFreq, dragValues(0.3f, 500, {25})[0])})});
  }
  cases.push_back({"Vanta_GainKnobOfALowCutSnapsBackAndSendsNoValue", &kVantaLayout, kLeft,
                   band0(kLowCut12, {{kGain, 0.5f}}), dragCommand(gainKnob(0), gainKnob(0).offset(0, -50), 2),
                   dragged({kGain}, {})});
  for (const Layout* l : kAllLayouts) {
    // The Q of a 12 dB/oct low cut: refused, except in Dorra.
    cases.push_back({std::string(l->plugin->name) + "_QKnobOfA12DbLowCut", l, kLeft, band0(kLowCut12, {{kQ, 0.5f}}),
                     dragCommand(qKnob(0), qKnob(0).offset(0, -25), 1),
                     dragged({kQ}, l->qForEveryType ? Lines{automate(kQ, dragValues(0.5f, 500, {25})[0])} : Lines{})});
  }
  {
    const Point from = gainKnob(0), to = from.offset(0, -25);
    const float value = dragValues(0.5f, 500, {25})[0];
    cases.push_back({"Vanta_PressOnAKnobOfAnOffBandSwitchesItOnFirst", &kVantaLayout, kLeft,
                     band0(kPeaking + kOff, {{kGain, 0.5f}}), dragCommand(from, to, 1),
                     edited(kType, {automate(kType, peaking)}) + dragged({kGain}, {automate(kGain, value)})});
    cases.push_back({"Vanta_PressOnAKnobOfAnOffBandInLinkSwitchesBothSetsOn", &kVantaLayout, kLink,
                     band0(kPeaking + kOff, {{kGain, 0.5f}, {kGain2, 0.5f}}), dragCommand(from, to, 1),
                     edited(kType, {automate(kType, peaking)}) + edited(kType2, {automate(kType2, peaking)}) +
                         dragged({kGain, kGain2}, automates({kGain, kGain2}, {value}))});
  }
  {
    const float up1 = wheel(0.5f, 1, false), up2 = wheel(up1, 1, false), up3 = wheel(up2, 1, false);
    cases.push_back(
        {"Vanta_WheelStepsAFreqKnobEachNotchAsAnEdit", &kVantaLayout, kLeft, band0(kPeaking, {{kFreq, 0.5f}}),
         "wheel " + at(freqKnob(0)) + " 3\nwheel " + at(freqKnob(0)) + " -1 shift\n",
         edited(kFreq, {automate(kFreq, up1)}) + edited(kFreq, {automate(kFreq, up2)}) +
             edited(kFreq, {automate(kFreq, up3)}) + edited(kFreq, {automate(kFreq, wheel(up3, -1, true))})});
  }
  cases.push_back({"Vanta_WheelInRightAnnouncesTheSecondSet", &kVantaLayout, kRight,
                   band0(kPeaking, {{kFreq, 0.6f}, {kFreq2, 0.5f}}), "wheel " + at(freqKnob(0)) + " 1\n",
                   edited(kFreq2, {automate(kFreq2, wheel(0.5f, 1, false))})});
  cases.push_back({"Vanta_WheelAtTheTopReportsTheTopAgain", &kVantaLayout, kLeft, band0(kPeaking, {{kFreq, 0.995f}}),
                   "wheel " + at(freqKnob(0)) + " 2\n",
                   edited(kFreq, {automate(kFreq, 1.0f)}) + edited(kFreq, {automate(kFreq, 1.0f)})});
  cases.push_back({"Vanta_WheelOnAGainKnobInLinkEditsBothSets", &kVantaLayout, kLink,
                   band0(kPeaking, {{kGain, 0.5f}, {kGain2, 0.5f}}), "wheel " + at(gainKnob(0)) + " 1\n",
                   dragged({kGain, kGain2}, automates({kGain, kGain2}, {wheel(0.5f, 1, false)}))});
  {
    const Point from = kOutputKnob, to = from.offset(0, -50);
    cases.push_back({"Vanta_OutputKnobDrag",
                     &kVantaLayout,
                     kLeft,
                     {{kOutput, 0.5f}},
                     dragCommand(from, to, 2),
                     dragged({kOutput}, automates({kOutput}, dragValues(0.5f, 500, dragDeltas(from, to, 2))))});
  }
}

void addTypedCases(std::vector<InputCase>& cases) {
  const Params freq = band0(kPeaking, {{kFreq, 0.5f}});
  struct Typed {
    const char* name;
    Params params;
    Point knob;
    int tag;
    const char* text;
    float value;
  };
  const Typed typedCases[] = {
      {"FrequencyWithAK", freq, freqKnob(0), kFreq, "1k5", frequencyOfHz(1500.0)},
      {"FrequencyWithACommaAndAK", freq, freqKnob(0), kFreq, "2,5k", frequencyOfHz(2500.0)},
      {"FrequencyAboveTheRange", freq, freqKnob(0), kFreq, "50000", frequencyOfHz(50000.0)},
      {"FrequencyBelowTheRange", freq, freqKnob(0), kFreq, "5", frequencyOfHz(5.0)},
      {"FrequencyThatIsNoNumber", freq, freqKnob(0), kFreq, "abc", frequencyOfHz(0.0)},
      {"GainBelowTheRange", band0(kPeaking, {{kGain, 0.5f}}), gainKnob(0), kGain, "-30", gainOfDb(-30.0)},
      {"Gain", band0(kPeaking, {{kGain, 0.5f}}), gainKnob(0), kGain, "6", gainOfDb(6.0)},
      {"ShelfQ", band0(kLowShelf, {{kQ, 0.5f}}), qKnob(0), kQ, "1.414", qOf(1.414, false)},
      {"ShelfQAboveTheRange", band0(kLowShelf, {{kQ, 0.5f}}), qKnob(0), kQ, "2", qOf(2.0, false)},
      {"PeakingQ", band0(kPeaking, {{kQ, 0.5f}}), qKnob(0), kQ, "0.5", qOf(0.5, true)},
      {"Output", {{kOutput, 0.5f}}, kOutputKnob, kOutput, "-1.5", outputOfDb(-1.5)},
  };
  for (const Typed& t : typedCases) {
    cases.push_back({std::string("Vanta_Typed") + t.name, &kVantaLayout, kLeft, t.params, typeInto(t.knob, t.text),
                     typed(t.tag, {automate(t.tag, t.value)}, true, 0.5f)});
  }
  // The field opens with the value's own text (6.00 dB): typed again it is
  // no change of the field, but the value is still applied.
  cases.push_back({"Vanta_TypedGainWithTheTextItOpenedWith", &kVantaLayout, kLeft, band0(kPeaking, {{kGain, 0.625f}}),
                   typeInto(gainKnob(0), "6.00"), typed(kGain, {automate(kGain, 0.625f)}, false)});
  // Escape closes the field and leaves the value: the next wheel notch
  // starts from it.
  cases.push_back({"Vanta_EscapeLeavesTheParameterAlone", &kVantaLayout, kLeft, freq,
                   typeInto(freqKnob(0), "1k5", "Escape") + "wait 600\nwheel " + at(freqKnob(0)) + " 1\n",
                   dragged({kFreq}, {}) + edited(kFreq, {automate(kFreq, wheel(0.5f, 1, false))})});
  // A double-click on the Gain knob of a 12 dB/oct low cut opens no field
  // and starts no drag; the keys then go nowhere.
  cases.push_back({"Vanta_NoFieldOnTheGainKnobOfALowCut", &kVantaLayout, kLeft, band0(kLowCut12, {{kGain, 0.5f}}),
                   "doubleclick " + at(gainKnob(0)) + "\ntype \"6\"\nkey Return\n",
                   dragged({kGain}, {})});

  // Under a locale whose decimal separator is a comma, as a desktop host
  // runs: a comma and a point both read as the decimal separator.
  const Typed commaCases[] = {
      {"GainWithAComma", band0(kPeaking, {{kGain, 0.5f}}), gainKnob(0), kGain, "6,5", gainOfDb(6.5)},
      {"FrequencyWithACommaAndAK", freq, freqKnob(0), kFreq, "2,5k", frequencyOfHz(2500.0)},
      {"OutputWithAPoint", {{kOutput, 0.5f}}, kOutputKnob, kOutput, "-1.5", outputOfDb(-1.5)},
  };
  for (const Typed& t : commaCases) {
    InputCase c{
        std::string("Vanta_CommaLocaleTyped") + t.name,      &kVantaLayout, kLeft, t.params, typeInto(t.knob, t.text),
        typed(t.tag, {automate(t.tag, t.value)}, true, 0.5f)};
    c.commaLocale = true;
    cases.push_back(c);
  }
}

void addSwitchCases(std::vector<InputCase>& cases) {
  const Params peaking = band0(kPeaking);
  cases.push_back({"Vanta_TypeSwitchLampSwitchesTheBandOffAndOn", &kVantaLayout, kLeft, peaking,
                   "click " + at(switchLamp(0)) + "\nclick " + at(switchLamp(0)) + "\n",
                   edited(kType, {automate(kType, bandType(kPeaking + kOff))}) +
                       edited(kType, {automate(kType, bandType(kPeaking))})});
  cases.push_back({"Vanta_TypeSwitchLampInLinkWritesBothSets", &kVantaLayout, kLink, peaking,
                   "click " + at(switchLamp(0)) + "\n",
                   dragged({kType, kType2}, automates({kType, kType2}, {bandType(kPeaking + kOff)}))});
  cases.push_back({"Vanta_TypeSwitchLampInRightWritesTheSecondSet",
                   &kVantaLayout,
                   kRight,
                   {{kType, bandType(kLowCut12)}, {kType2, bandType(kPeaking)}},
                   "click " + at(switchLamp(0)) + "\n",
                   edited(kType2, {automate(kType2, bandType(kPeaking + kOff))})});
  // The column opens on the shown kind (Peaking, position 3), then on the
  // kind picked (position 1); a click beside it only closes it.
  cases.push_back(
      {"Vanta_TypeSwitchPopupColumnPicksAKind", &kVantaLayout, kLeft, peaking,
       "click " + at(switchWindow(0)) + "\nclick " + at(popupRow(0, 1, 3)) + "\nclick " + at(switchWindow(0)) +
           "\nclick " + at(popupRow(0, 6, 1)) + "\nclick " + at(switchWindow(0)) + "\nclick 300 100\n",
       edited(kType, {automate(kType, bandType(kLowCut24))}) + edited(kType, {automate(kType, bandType(kHiCut24))})});
  cases.push_back({"Vanta_TypeSwitchPopupOfAnOffBandPicksAnOffKind", &kVantaLayout, kLeft, band0(kPeaking + kOff),
                   "click " + at(switchWindow(0)) + "\nclick " + at(popupRow(0, 0, 3)) + "\n",
                   edited(kType, {automate(kType, bandType(kLowCut12 + kOff))})});
  // The line between rows 3 and 4 belongs to both: each is picked in turn.
  cases.push_back(
      {"Vanta_TypeSwitchPopupLineBetweenRowsPicksBoth", &kVantaLayout, kLeft, peaking,
       "click " + at(switchWindow(0)) + "\nclick " + at(switchWindow(0).offset(0, 8)) + "\n",
       edited(kType, {automate(kType, bandType(kPeaking))}) + edited(kType, {automate(kType, bandType(kHighShelf))})});
  // The wheel moves one kind a notch and never crosses between on and off:
  // a notch that leaves the kind as it was (once the switch has been drawn)
  // sends nothing.
  cases.push_back({"Vanta_TypeSwitchWheelStaysOnOrOff",
                   &kVantaLayout,
                   kLeft,
                   {{kType, bandType(kHiCut12)},
                    {kType2, bandType(kHiCut12)},
                    {kType + 1, bandType(kLowCut12 + kOff)},
                    {kType2 + 1, bandType(kLowCut12 + kOff)}},
                   "wheel " + at(switchWindow(0)) + " 1\nwheel " + at(switchWindow(0)) + " 1\nwheel " +
                       at(switchWindow(1)) + " -1\nwheel " + at(switchWindow(1)) + " 1\n",
                   edited(kType, {automate(kType, bandType(kHiCut24))}) +
                       edited(kType + 1, {automate(kType + 1, bandType(kLowCut24 + kOff))})});
  cases.push_back({"Vanta_TypeSwitchPopupIgnoresARightPress", &kVantaLayout, kLeft, peaking,
                   "click " + at(switchWindow(0)) + "\nclick " + at(popupRow(0, 1, 3)) + " right\nclick " +
                       at(popupRow(0, 1, 3)) + "\n",
                   edited(kType, {automate(kType, bandType(kLowCut24))})});
  cases.push_back({"Vanta_TypeSwitchIgnoresTheRightButton",
                   &kVantaLayout,
                   kLeft,
                   peaking,
                   "click " + at(switchWindow(0)) + " right\nclick " + at(switchLamp(0)) + " right\n",
                   {}});
}

// Every band's type in both sets, some on and some off.
const int kFirstKinds[8] = {kPeaking,   kLowCut24, kPeaking + kOff, kLowCut12, kHiCut24 + kOff,
                            kHighShelf, kOff,      kHiCut24};
const int kSecondKinds[8] = {kPeaking, kLowCut24 + kOff,  kLowShelf,        kHiCut12 + kOff,
                             kHiCut12, kHighShelf + kOff, kLowShelf + kOff, kHiCut24};

Params allTypes() {
  Params p;
  for (int b = 0; b < 8; ++b) {
    p.push_back({kType + b, bandType(kFirstKinds[b])});
    p.push_back({kType2 + b, bandType(kSecondKinds[b])});
  }
  return p;
}

// The type row's reset: band by band, each edited set's kind switched off
// (kinds already off written again as they are).
Lines typesReset(bool first, bool second) {
  Lines lines;
  for (int b = 0; b < 8; ++b) {
    const int kinds[2] = {kFirstKinds[b], kSecondKinds[b]};
    for (int set = 0; set < 2; ++set) {
      if ((set == 0 && !first) || (set == 1 && !second)) continue;
      const int k = kinds[set] < kOff ? kinds[set] + kOff : kinds[set];
      lines = lines + edited(kType + 8 * set + b, {automate(kType + 8 * set + b, bandType(k))});
    }
  }
  return lines;
}

void addResetCases(std::vector<InputCase>& cases) {
  // The reset areas' tags (95..98) are no parameters: each value comes
  // inside an edit of its own index.
  cases.push_back({"Vanta_TypeResetInLinkSwitchesOffBothSets", &kVantaLayout, kLink, allTypes(),
                   "click " + at(kResetTypes) + "\n", typesReset(true, true)});
  cases.push_back({"Vanta_TypeResetInRightSwitchesOffTheSecondSet", &kVantaLayout, kRight, allTypes(),
                   "click " + at(kResetTypes) + "\n", typesReset(false, true)});
  // 50, 100, 250, 500, 1000, 2000, 10000 and 15000 Hz.
  const std::vector<float> frequencies = {0.132647f, 0.23299f,  0.365637f, 0.46598f,
                                          0.566323f, 0.666667f, 0.899657f, 0.958354f};
  Lines left, right;
  for (int b = 0; b < 8; ++b) {
    left = left + edited(kFreq + b, {automate(kFreq + b, frequencies[static_cast<size_t>(b)])});
    right = right + edited(kFreq2 + b, {automate(kFreq2 + b, frequencies[static_cast<size_t>(b)])});
  }
  cases.push_back(
      {"Vanta_FrequencyResetInLeft", &kVantaLayout, kLeft, {}, "click " + at(kResetFrequencies) + "\n", left});
  cases.push_back({"Vanta_FrequencyResetInLinkWritesOneSetThenTheOther",
                   &kVantaLayout,
                   kLink,
                   {},
                   "click " + at(kResetFrequencies) + "\n",
                   left + right});
  cases.push_back(
      {"Vanta_FrequencyResetInRight", &kVantaLayout, kRight, {}, "click " + at(kResetFrequencies) + "\n", right});
  Lines gainsRight, qsLink;
  for (int b = 0; b < 8; ++b) {
    gainsRight = gainsRight + edited(kGain2 + b, {automate(kGain2 + b, 0.5f)});
    qsLink = qsLink + edited(kQ + b, {automate(kQ + b, 0.5f)}) + edited(kQ2 + b, {automate(kQ2 + b, 0.5f)});
  }
  cases.push_back({"Vanta_GainResetInRight", &kVantaLayout, kRight, {}, "click " + at(kResetGains) + "\n", gainsRight});
  cases.push_back(
      {"Vanta_QResetInLinkGoesBandByBand", &kVantaLayout, kLink, {}, "click " + at(kResetQs) + "\n", qsLink});
}

void addSoloCases(std::vector<InputCase>& cases) {
  // Band 0 on, band 1 off in both sets: band 1 cannot join the solo set.
  cases.push_back({"Vanta_SoloistKeepsOnlyBandsThatAreOn",
                   &kVantaLayout,
                   kLeft,
                   {{kType, bandType(kPeaking)},
                    {kType + 1, bandType(kPeaking + kOff)},
                    {kType2 + 1, bandType(kPeaking + kOff)},
                    {kSolo, soloMask(0)}},
                   "click " + at(soloButton(0)) + "\nclick " + at(soloButton(1)) + "\nclick 110 475\nclick " +
                       at(soloButton(0)) + " right\nclick " + at(soloButton(0)) + "\nclick 400 475 shift\n",
                   edited(kSolo, {automate(kSolo, soloMask(1))}) + edited(kSolo, {automate(kSolo, soloMask(1))}) +
                       edited(kSolo, {automate(kSolo, soloMask(0))}) + edited(kSolo, {automate(kSolo, soloMask(1))}) +
                       edited(kSolo, {automate(kSolo, soloMask(0))})});
}

void addJogCases(std::vector<InputCase>& cases) {
  const Point knob = freqKnob(0);
  const std::string wheelOnKnob = "wheel " + at(knob) + " 1\n";
  for (const Layout* l : kAllLayouts) {
    const std::string name = l->plugin->name;
    // The channel buttons: a plain write of Channel inside its own edit; the
    // knob's next notch shows which set it then edits. LINK copies the first
    // set onto the second.
    const float a1 = wheel(0.5f, 1, false), b1 = wheel(0.3f, 1, false), a2 = wheel(a1, 1, false),
                a3 = wheel(a2, 1, false);
    cases.push_back(
        {name + "_JogChannelButtonsChooseTheEditedSet", l, kLeft, band0(kPeaking, {{kFreq, 0.5f}, {kFreq2, 0.3f}}),
         "click " + at(jogRight(*l)) + "\n" + wheelOnKnob + "click " + at(jogLeft(*l)) + "\n" + wheelOnKnob + "click " +
             at(jogLink(*l)) + "\n" + wheelOnKnob + "click " + at(jogLink(*l)) + "\n" + wheelOnKnob,
         edited(kChannel, {}) + edited(kFreq2, {automate(kFreq2, b1)}) + edited(kChannel, {}) +
             edited(kFreq, {automate(kFreq, a1)}) + edited(kChannel, {}) +
             dragged({kFreq, kFreq2}, automates({kFreq, kFreq2}, {a2})) + edited(kChannel, {}) +
             edited(kFreq, {automate(kFreq, a3)})});
    cases.push_back(
        {name + "_JogSpanAndMatrixToggleAnalyserAndMidSide",
         l,
         kLeft,
         {{kAnalyzer, 0.25f}, {kMidSide, 0.25f}},
         "click " + at(jogSpan(*l)) + "\nclick " + at(jogMatrix(*l)) + "\nclick " + at(jogSpan(*l)) + " right\n",
         edited(kAnalyzer, {automate(kAnalyzer, 0.75f)}) + edited(kMidSide, {automate(kMidSide, 0.75f)})});
    // Zoom: a drag on the disc is one edit of PlotRange (its values are
    // written plainly); a right press there, the wheel, a Control-click and
    // points between the disc and the ring tell the host nothing.
    std::string zoom = dragCommand(jogCentre(*l), jogCentre(*l).offset(0, -30), 3) + "click " + at(jogCentre(*l)) +
                       " right\nclick " + at(jogCentre(*l).offset(-40, -20)) + "\nclick " +
                       at(jogCentre(*l).offset(-20, -50)) + "\nwheel " + at(jogCentre(*l)) + " 2\nclick " +
                       at(jogCentre(*l)) + " left ctrl\n";
    Lines zoomLines = edited(kPlotRange, {});
    if (l->jogY != 89) {
      // Where Vanta's centre is, 7 pixels above this jog's: the disc.
      zoom += "click 645 89\n";
      zoomLines = zoomLines + edited(kPlotRange, {});
    }
    cases.push_back({name + "_JogZoomDragIsOneEditOfPlotRange", l, kLeft, {{kPlotRange, 0.3f}}, zoom, zoomLines});
  }
  // Listening (right button or Alt on LEFT or RIGHT) also selects that set,
  // unless linked; what is listened to is no parameter the host is told of.
  const Layout& v = kVantaLayout;
  cases.push_back(
      {"Vanta_JogListenSelectsTheSetListenedTo", &v, kLeft, band0(kPeaking, {{kFreq, 0.5f}, {kFreq2, 0.3f}}),
       "click " + at(jogLeft(v)) + " right\n" + wheelOnKnob + "click " + at(jogRight(v)) + " alt\n" + wheelOnKnob +
           "click " + at(jogRight(v)) + " right\n",
       edited(kChannel, {}) + edited(kFreq, {automate(kFreq, wheel(0.5f, 1, false))}) + edited(kChannel, {}) +
           edited(kFreq2, {automate(kFreq2, wheel(0.3f, 1, false))}) + edited(kChannel, {})});
  // Control anywhere on the jog only puts the zoom to its default: on LEFT
  // it selects nothing.
  cases.push_back({"Vanta_JogControlClickOnARingButtonSelectsNothing", &v, kRight,
                   band0(kPeaking, {{kFreq, 0.5f}, {kFreq2, 0.3f}, {kPlotRange, 0.3f}}),
                   "click " + at(jogLeft(v)) + " left ctrl\n" + wheelOnKnob,
                   edited(kFreq2, {automate(kFreq2, wheel(0.3f, 1, false))})});
  cases.push_back({"Vanta_JogListenInLinkKeepsBothSets", &v, kLink, band0(kPeaking, {{kFreq, 0.5f}, {kFreq2, 0.5f}}),
                   "click " + at(jogLeft(v)) + " right\nclick " + at(jogRight(v)) + " alt\n" + wheelOnKnob,
                   dragged({kFreq, kFreq2}, automates({kFreq, kFreq2}, {wheel(0.5f, 1, false)}))});
}

void addHeaderCases(std::vector<InputCase>& cases) {
  {
    const Point to = kHeaderOutput.offset(0, -50);
    cases.push_back(
        {"Vanta_HeaderOutputDrag",
         &kVantaLayout,
         kLeft,
         {{kOutput, 0.5f}},
         dragCommand(kHeaderOutput, to, 2),
         dragged({kOutput}, automates({kOutput}, dragValues(0.5f, 500, dragDeltas(kHeaderOutput, to, 2))))});
  }
  {
    // The header reports every move, also one that leaves the value at the top.
    const Point to = kHeaderOutput.offset(0, -15);
    cases.push_back(
        {"Vanta_HeaderOutputDragReportsEveryMove",
         &kVantaLayout,
         kLeft,
         {{kOutput, 0.98f}},
         dragCommand(kHeaderOutput, to, 3),
         dragged({kOutput}, automates({kOutput}, dragValues(0.98f, 500, dragDeltas(kHeaderOutput, to, 3), true)))});
  }
  {
    const float up = wheel(0.5f, 1, false);
    cases.push_back(
        {"Vanta_HeaderOutputWheelRightOfItsCaptionOnly",
         &kVantaLayout,
         kLeft,
         {{kOutput, 0.5f}},
         "wheel " + at(kHeaderOutput) + " 1\nwheel 454 174 1\nclick 454 174\nwheel " + at(kHeaderOutput) +
             " -1 shift\n",
         edited(kOutput, {automate(kOutput, up)}) + edited(kOutput, {automate(kOutput, wheel(up, -1, true))})});
  }
  cases.push_back({"Vanta_HeaderOutputWheelAtTheTopSendsNothing",
                   &kVantaLayout,
                   kLeft,
                   {{kOutput, 1.0f}},
                   "wheel " + at(kHeaderOutput) + " 1\n",
                   {}});
}

void addPresetBarCases(std::vector<InputCase>& cases) {
  // Applying a preset: the host is told of the new values, a begin and end
  // of parameter 0, and of the name stored again.
  const Lines applied = Lines{updateDisplay(), beginEdit(0), endEdit(0), updateDisplay()};
  // Factory preset 1 ("Mid Boost") has band 2 on at 0.541667, preset 3
  // ("More Air") band 6 at 0.579365; both linked, so the gain knob's notch
  // edits both sets. The rocker's left half on preset 0 applies it again.
  cases.push_back({"Vanta_PresetRockerStepsThroughThePresets",
                   &kVantaLayout,
                   kAsOpened,
                   {},
                   "click " + at(kRockerNext) + "\nwheel " + at(gainKnob(2)) + " 1\nclick " + at(kRockerPrevious) +
                       "\nclick " + at(kRockerPrevious) + "\n",
                   applied + dragged({kGain + 2, kGain2 + 2}, automates({kGain + 2, kGain2 + 2}, {wheel(0.541667f, 1, false)})) +
                       applied + applied});
  cases.push_back(
      {"Vanta_PresetMenuPicksAPreset",
       &kVantaLayout,
       kAsOpened,
       {},
       "click " + at(kPresetMenu) + "\nclick " + at(presetMenuEntry(3)) + "\nwheel " + at(gainKnob(6)) + " 1\n",
       applied + dragged({kGain + 6, kGain2 + 6}, automates({kGain + 6, kGain2 + 6}, {wheel(0.579365f, 1, false)}))});
}

std::vector<InputCase> allCases() {
  std::vector<InputCase> cases;
  for (const Layout* l : kAllLayouts) addButtonCases(cases, *l);
  addKnobCases(cases);
  addTypedCases(cases);
  addSwitchCases(cases);
  addResetCases(cases);
  addSoloCases(cases);
  addJogCases(cases);
  addHeaderCases(cases);
  addPresetBarCases(cases);
  return cases;
}

// The German locale that the build compiles into its tree (LOCPATH).
bool commaLocaleAvailable() {
  const char* folder = std::getenv("LOCPATH");
  if (folder == nullptr) return false;
  struct stat info {};
  return stat((std::string(folder) + "/de_DE.UTF-8").c_str(), &info) == 0;
}

class EditorInputTest : public ::testing::TestWithParam<InputCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(XvfbServer::startShared()) << XvfbServer::shared().error();
  }
};

TEST_P(EditorInputTest, TheHostIsToldExactlyWhatTheGestureChanged) {
  const InputCase& c = GetParam();
  std::vector<std::string> extra, environment;
  if (c.commaLocale) {
    if (!commaLocaleAvailable()) GTEST_SKIP() << "no German locale compiled into the build (LOCPATH)";
    extra.push_back("--locale");
    environment = {"LC_ALL=de_DE.UTF-8"};
  }
  HostRunner host;
  ASSERT_TRUE(host.ready());
  const std::string setup = setupScript(c);
  const HostOutcome r = host.run(c.layout->plugin->path, setup + c.input, extra, environment);
  ASSERT_EQ(r.code, 0) << r.describe();
  if (c.commaLocale) {
    ASSERT_NE(r.out.find("locale: de_DE.UTF-8"), std::string::npos) << r.out;
  }
  EXPECT_EQ(r.linesFrom(lineCount(setup) + 1), c.expected) << "input:\n" << c.input;
}

INSTANTIATE_TEST_SUITE_P(Gestures, EditorInputTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

}  // namespace
