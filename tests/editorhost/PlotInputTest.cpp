// The plot's nodes and wheel as a person meets them in a host: each case plays
// real X input (drags with either button and with Shift, wheel notches) at an
// edition's editor through `vsthost editor` under the test's own Xvfb, and
// names the exact host calls it must cause: the begin and end of the edits of
// the band's frequency, gain and Q in each edited set, and every automated
// value, in order. Listening, the plot range and the analyser drive are not
// told to the host; they show in what a later drag sends (a vertical drag
// sets the band's gain only when no band is listened to, and by the plot's
// dB scale at that moment).
//
// The expected values are worked out from the plot's geometry and drag rules
// (graph from x 70, centre line y 99, 126 pixels high, 453 wide; gain value
// (99 - y) R / (126 * 24) + 0.5 at half-range R dB, 0 dB within 5 pixels of
// the centre line), in single precision as the editor computes them.
//
// Every case first sets, through the host, the channel mode LEFT while the
// band values are set (so nothing is mirrored between the sets), band 0 as a
// peaking band at 632 Hz (frequency value 0.5, node at x 296) and 0 dB (on
// the centre line) in both sets, every other band off, the plot range at 24
// dB and auto-zoom off; then the case's channel mode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/HostRunner.h"
#include "tests/editorhost/InputValues.h"
#include "tests/editorhost/PlotSetupScript.h"
#include "tests/platform/gui/x11/XvfbServer.h"

namespace {

using namespace input_values;
using Lines = std::vector<HostLine>;

enum Parameter : int {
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
  kAutoZoom = 80,
};

enum Channel { kLeft = 1, kRight = 2, kLink = 3 };
constexpr int kPeaking = 3;
constexpr int kOff = 7;

const EditorPlugin* const kEditions[] = {&kVanta, &kQuilo, &kDorra};

// ---- the plot's geometry ----

constexpr int kGraphLeft = 70;
constexpr int kCentre = 99;
constexpr int kGraphWidth = 453;
constexpr float kWheelStep = 0.01302084f;
// Band 0's node: frequency value 0.5 puts it int(0.5 * 453) = 226 pixels in.
constexpr int kNodeX = kGraphLeft + 226;
constexpr int kNodeY = kCentre;
constexpr float kQStart = 0.4f;

// The frequency value of a node x pixels right of the graph's left edge.
float frequencyAt(int x) { return single(static_cast<float>(x) / static_cast<float>(kGraphWidth)); }

// The gain value of a node at height y at half-range r dB.
float gainAt(int y, float r) {
  if (std::abs(y - kCentre) < 5) return 0.5f;
  const float scaled = single(static_cast<double>(static_cast<float>(kCentre - y)) * r);
  return clampUnit(single(single(static_cast<double>(scaled) / single(126.0 * 24.0)) + 0.5));
}

// The half-range of plot range value p: 6 * 2^(3 (1 - p) - 1) dB.
float halfRangeOf(float p) {
  return static_cast<float>(6.0 * std::pow(2.0, 3.0 * (1.0 - static_cast<double>(p)) - 1.0));
}

// ---- expected lines ----

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The frequency, gain and Q indices of band 0 in the edited sets, first set
// first, as the plot announces a node drag.
std::vector<int> bandEdits(int channel) {
  std::vector<int> tags;
  if (channel != kRight) tags.insert(tags.end(), {kFreq, kGain, kQ});
  if (channel != kLeft) tags.insert(tags.end(), {kFreq2, kGain2, kQ2});
  return tags;
}

// One value automated for each edited set's index of a kind (first set first).
Lines automated(int channel, int firstIndex, float value) {
  Lines lines;
  if (channel != kRight) lines.push_back(automate(firstIndex, value));
  if (channel != kLeft) lines.push_back(automate(firstIndex + 8, value));
  return lines;
}

Lines dragged(const std::vector<int>& tags, const Lines& inside) {
  Lines lines;
  for (int t : tags) lines.push_back(beginEdit(t));
  lines = lines + inside;
  for (int t : tags) lines.push_back(endEdit(t));
  return lines;
}

// ---- scripts ----

using plot_setup::at;
using plot_setup::lineCount;
using plot_setup::number;
using plot_setup::param;

std::string setupScript(int channel) { return plot_setup::bandZeroSetup(channel, kQStart); }

struct PlotCase {
  std::string name;
  const EditorPlugin* plugin = &kVanta;
  int channel = kLeft;
  std::string input;
  Lines expected;
};

void PrintTo(const PlotCase& c, std::ostream* out) { *out << c.name; }

// A left drag of band 0's node by (dx, dy) in two even moves: each move sends
// the frequency when x changed and the gain when y changed.
void addDragCases(std::vector<PlotCase>& cases) {
  const int dx = 20, dy = -30;
  auto lines = [&](int channel) {
    Lines values;
    for (int i = 1; i <= 2; ++i) {
      values = values + automated(channel, kFreq, frequencyAt(226 + dx * i / 2)) +
               automated(channel, kGain, gainAt(kNodeY + dy * i / 2, 24.0f));
    }
    return dragged(bandEdits(channel), values);
  };
  const std::string drag =
      "drag " + at(kNodeX, kNodeY) + " " + at(kNodeX + dx, kNodeY + dy) + " 2\n";
  const std::pair<int, const char*> modes[] = {{kLeft, "Left"}, {kRight, "Right"}, {kLink, "Link"}};
  for (const EditorPlugin* p : kEditions) {
    for (const auto& m : modes) {
      // Every mode in Vanta; the others in LINK, where both sets are edited.
      if (p != &kVanta && m.first != kLink) continue;
      cases.push_back({std::string(p->name) + "_NodeDragIn" + m.second + "SendsFrequencyAndGain", p, m.first, drag,
                       lines(m.first)});
    }
  }
  // Down to 4 pixels above the centre line, 4 below it, then 5 below: 0 dB
  // while less than 5 pixels away.
  cases.push_back({"Vanta_NodeDragSnapsTo0DbNearTheCentreLine", &kVanta, kLeft,
                   "press " + at(kNodeX, kNodeY) + "\nmove " + at(kNodeX, kNodeY - 20) + "\nmove " +
                       at(kNodeX, kNodeY - 4) + "\nmove " + at(kNodeX, kNodeY + 4) + "\nmove " +
                       at(kNodeX, kNodeY + 5) + "\nrelease " + at(kNodeX, kNodeY + 5) + "\n",
                   dragged(bandEdits(kLeft), {automate(kGain, gainAt(kNodeY - 20, 24.0f)), automate(kGain, 0.5f),
                                              automate(kGain, 0.5f), automate(kGain, gainAt(kNodeY + 5, 24.0f))})});
}

// Shift mid-drag: the Q goes on from where it is (no jump), 200 pixels up or
// 400 right for the whole range; Shift let go: the node goes on from where
// it was.
void addShiftCases(std::vector<PlotCase>& cases) {
  const float q1 = kQStart;
  const float q2 = single(single(kQStart + single(20.0f / 200.0f)) + 0.0f);
  const float q3 = single(single(kQStart + single(20.0f / 200.0f)) + single(40.0f / 400.0f));
  const std::string input = "press " + at(kNodeX, kNodeY) + "\nmove " + at(kNodeX + 10, kNodeY) + "\nmove " +
                            at(kNodeX + 10, kNodeY - 1) + " shift\nmove " + at(kNodeX + 10, kNodeY - 21) +
                            " shift\nmove " + at(kNodeX + 50, kNodeY - 21) + " shift\nmove " +
                            at(kNodeX + 50, kNodeY - 21) + "\nmove " + at(kNodeX + 54, kNodeY - 21) + "\nrelease " +
                            at(kNodeX + 54, kNodeY - 21) + "\n";
  for (const EditorPlugin* p : {&kVanta, &kDorra}) {
    for (int channel : {kLeft, kLink}) {
      cases.push_back({std::string(p->name) + "_ShiftDragsTheQWithoutAJump" + (channel == kLink ? "InLink" : ""), p,
                       channel, input,
                       dragged(bandEdits(channel), automated(channel, kFreq, frequencyAt(236)) +
                                                       automated(channel, kQ, q1) + automated(channel, kQ, q2) +
                                                       automated(channel, kQ, q3) +
                                                       automated(channel, kFreq, frequencyAt(240)))});
    }
  }
}

// The right button listens to the band: the vertical movement sets the listen
// gain (the host hears nothing of it), the horizontal one the frequency; once
// the button is up and the editor's idle has seen it, a vertical drag sets
// the band's gain again.
void addListenCases(std::vector<PlotCase>& cases) {
  const std::string input = "press " + at(kNodeX, kNodeY) + " right\nwait 100\nmove " + at(kNodeX, kNodeY - 30) +
                            "\nmove " + at(kNodeX + 10, kNodeY - 30) + "\nmove " + at(kNodeX + 10, kNodeY + 20) +
                            "\nrelease " + at(kNodeX + 10, kNodeY + 20) + " right\nwait 100\ndrag " +
                            at(kNodeX, kNodeY) + " " + at(kNodeX, kNodeY - 30) + " 1\n";
  for (const EditorPlugin* p : {&kVanta, &kDorra}) {
    cases.push_back({std::string(p->name) + "_RightButtonDragListensAndMovesNoBandGain", p, kLeft, input,
                     dragged(bandEdits(kLeft), {automate(kFreq, frequencyAt(236))}) +
                         dragged(bandEdits(kLeft), {automate(kGain, gainAt(kNodeY - 30, 24.0f))})});
  }
  // A quick right click: the listening ends with the release.
  cases.push_back({"Vanta_RightClickOnANodeSendsOnlyItsEdits", &kVanta, kLink,
                   "click " + at(kNodeX, kNodeY) + " right\nwait 100\ndrag " + at(kNodeX, kNodeY) + " " +
                       at(kNodeX, kNodeY + 30) + " 1\n",
                   dragged(bandEdits(kLink), {}) +
                       dragged(bandEdits(kLink), automated(kLink, kGain, gainAt(kNodeY + 30, 24.0f)))});
}

// The wheel: over a node its Q, one edit per notch (a tenth with Shift);
// elsewhere the plot range, which the host is not told of but which a
// following drag's gain shows; with Control the drive, which leaves the range.
void addWheelCases(std::vector<PlotCase>& cases) {
  const float up1 = single(kQStart + single(1.0f * kWheelStep));
  const float up2 = single(up1 + single(1.0f * kWheelStep));
  const float fine = single(up2 + single(-1.0f * single(kWheelStep * 0.1f)));
  for (const EditorPlugin* p : {&kVanta, &kDorra}) {
    for (int channel : {kLeft, kRight, kLink}) {
      const std::vector<int> q = channel == kLeft ? std::vector<int>{kQ}
                                 : channel == kRight ? std::vector<int>{kQ2}
                                                     : std::vector<int>{kQ, kQ2};
      cases.push_back({std::string(p->name) + "_WheelOverANodeStepsItsQ" +
                           (channel == kLeft ? "InLeft" : channel == kRight ? "InRight" : "InLink"),
                       p, channel,
                       "wheel " + at(kNodeX, kNodeY) + " 2\nwheel " + at(kNodeX, kNodeY) + " -1 shift\n",
                       dragged(q, automated(channel, kQ, up1)) + dragged(q, automated(channel, kQ, up2)) +
                           dragged(q, automated(channel, kQ, fine))});
    }
  }
  // Eight notches up over no node, then three down with Shift: a drag 30
  // pixels up then sends the gain of that height at the new range.
  float p = 0.0f;
  for (int i = 0; i < 8; ++i) p = clampUnit(single(p + single(1.0f * kWheelStep)));
  for (int i = 0; i < 3; ++i) p = clampUnit(single(p + single(-1.0f * single(kWheelStep * 0.1f))));
  const float r = halfRangeOf(p);
  const std::string dragUp = "drag " + at(kNodeX, kNodeY) + " " + at(kNodeX, kNodeY - 30) + " 1\n";
  for (const EditorPlugin* e : {&kVanta, &kDorra}) {
    cases.push_back({std::string(e->name) + "_WheelOverNoNodeZoomsThePlot", e, kLeft,
                     "wheel 150 60 8\nwheel 150 60 -3 shift\n" + dragUp,
                     dragged(bandEdits(kLeft), {automate(kGain, gainAt(kNodeY - 30, r))})});
    cases.push_back({std::string(e->name) + "_WheelWithControlOverNoNodeLeavesTheRange", e, kLeft,
                     "wheel 150 60 8 ctrl\n" + dragUp,
                     dragged(bandEdits(kLeft), {automate(kGain, gainAt(kNodeY - 30, 24.0f))})});
  }
}

std::vector<PlotCase> allCases() {
  std::vector<PlotCase> cases;
  addDragCases(cases);
  addShiftCases(cases);
  addListenCases(cases);
  addWheelCases(cases);
  return cases;
}

class PlotInputTest : public ::testing::TestWithParam<PlotCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(XvfbServer::startShared()) << XvfbServer::shared().error();
  }
};

TEST_P(PlotInputTest, TheHostIsToldExactlyWhatTheGestureOnThePlotChanged) {
  const PlotCase& c = GetParam();
  HostRunner host;
  ASSERT_TRUE(host.ready());
  const std::string setup = setupScript(c.channel);
  const HostOutcome r = host.run(c.plugin->path, setup + c.input);
  ASSERT_EQ(r.code, 0) << r.describe();
  EXPECT_EQ(r.linesFrom(lineCount(setup) + 1), c.expected) << "input:\n" << c.input;
}

INSTANTIATE_TEST_SUITE_P(Gestures, PlotInputTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<PlotCase>& info) { return info.param.name; });

// The values the cases rely on, from the rules themselves.
TEST(PlotInputValues, TheCaseValuesFollowThePlotsRules) {
  // 30 pixels of the 63 above the centre line at 24 dB: 30/63 * 24 dB, of 48.
  EXPECT_FLOAT_EQ(gainAt(kCentre - 30, 24.0f), 0.5f + 30.0f / 126.0f);
  EXPECT_FLOAT_EQ(gainAt(kCentre + 5, 24.0f), 0.5f - 5.0f / 126.0f);
  EXPECT_EQ(gainAt(kCentre + 4, 24.0f), 0.5f);
  EXPECT_FLOAT_EQ(halfRangeOf(0.0f), 24.0f);
  EXPECT_FLOAT_EQ(halfRangeOf(1.0f), 3.0f);
  EXPECT_NEAR(frequencyAt(226), 0.5, 1.0 / 453.0);
}

}  // namespace
