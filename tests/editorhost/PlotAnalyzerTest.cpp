// The analyser's bars as a person sees them while a signal plays: the host
// (vsthost editor) plays a sine through the effect from its idle loop with
// the analyser on, and the window's shot is compared with a shot of the same
// editor without the signal. The bar at the sine's frequency on the plot's
// axis stands at the height its level gives, in the selected colour; the far
// bars stay dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/editorhost/ChildProcess.h"
#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/InProcessHost.h"
#include "tests/editorhost/PngReader.h"
#include "tests/editorhost/TestDisplay.h"

namespace {

// The plot's graph in the window: left, top, right, bottom; its bars stand
// on the row above the bottom, 125 pixels for -30..0 dB.
constexpr int kGraphLeft = 70, kGraphTop = 36, kGraphRight = 523, kGraphBottom = 162;
constexpr int kBarScale = 125;

// The centre of step i of a 16-step analyser setting.
float step16(int i) { return (static_cast<float>(i) + 0.5f) / 16.0f; }

std::string number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Bar i spans x0 - 1 .. x0 + 15 (right exclusive), x0 = 515 - 15 i; band 0
// (20 kHz) at the right.
int barX0(int band) { return 30 + 35 + 450 - 15 * band; }

class PlotAnalyzerTest : public ::testing::TestWithParam<const EditorPlugin*> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(display.start(why)) << why;
    ASSERT_TRUE(scratch.ok());
  }

  // Runs the editor with the analyser on (drive 0 dB, peak, flat, fast,
  // selective filters, brown bars, wide, the hold step `hold`, none by
  // default) and, when frequency > 0, a sine at levelDb; after 1.5 s the
  // host plays `more` (script lines) and then takes the shot.
  bool shoot(const std::string& name, double frequency, double levelDb, PixelImage& shot, int hold = 0,
             const std::string& more = "") {
    const std::string picture = scratch.file(name + ".png");
    const std::string scriptPath = scratch.file(name + ".txt");
    // The pointer rests on the bare background, away from the plot.
    EXPECT_TRUE(writeTextFile(scriptPath, "move 3 3\nwait 1500\n" + more + "shot \"" + nativePath(picture) + "\"\n"));
    std::vector<std::string> args = {"--log", scratch.file(name + ".log"), "editor", nativePath(GetParam()->path),
                                     "--script", scriptPath};
    const std::pair<int, float> settings[] = {
        {72, 0.75f},        {81, 1.0f / 3.0f}, {74, step16(2)}, {75, step16(0)}, {76, step16(0)},
        {77, step16(hold)}, {78, step16(0)},   {82, step16(0)}, {83, step16(1)},
    };
    for (const auto& s : settings) {
      args.push_back("--param");
      args.push_back(std::to_string(s.first) + "=" + number(s.second));
    }
    if (frequency > 0) {
      args.push_back("--sine");
      args.push_back(number(static_cast<float>(frequency)) + ":" + number(static_cast<float>(levelDb)));
    }
    std::string problem;
    const int code = runProgram(nativePath(ZEFRA_VSTHOST), args, scratch.file(name + ".out"),
                                scratch.file(name + ".err"), problem);
    EXPECT_EQ(code, 0) << problem << readTextFile(scratch.file(name + ".err"));
    if (code != 0) return false;
    std::string error;
    const bool read = readPng(picture, shot, error);
    EXPECT_TRUE(read) << error;
    keep(picture, name);
    return read;
  }

  // A copy of the shot to look at, when asked for.
  void keep(const std::string& file, const std::string& name) const {
    const char* folder = std::getenv("ZEFRA_EDITOR_SHOTS");
    if (folder == nullptr || *folder == '\0') return;
    std::ifstream in(file, std::ios::binary);
    std::ofstream out(std::string(folder) + "/" + GetParam()->name + "-analyser-" + name + ".png", std::ios::binary);
    out << in.rdbuf();
  }

  // The highest row of the graph where the two shots differ within the
  // columns, or -1 when they agree there.
  static int firstDifferentRow(const PixelImage& a, const PixelImage& b, int x0, int x1) {
    for (int y = kGraphTop + 1; y < kGraphBottom; ++y)
      for (int x = x0; x < x1; ++x)
        if (a.at(x, y) != b.at(x, y)) return y;
    return -1;
  }

  TestDisplay display;
  ScratchFolder scratch;
};

TEST_P(PlotAnalyzerTest, ASineLightsTheBarAtItsFrequencyAndNotTheFarOnes) {
  PixelImage quiet, playing;
  ASSERT_TRUE(shoot("quiet", 0, 0, quiet));
  ASSERT_TRUE(shoot("sine", 1000.0, -12.0, playing));

  // 1 kHz lies log10(1000 / 20) / 3 of the way along the frequency axis.
  const int x = kGraphLeft + static_cast<int>(std::log10(1000.0 / 20.0) / 3.0 * (kGraphRight - kGraphLeft));
  int band = -1;
  for (int i = 0; i < 31; ++i)
    if (x >= barX0(i) - 1 && x < barX0(i) + 15) band = i;
  ASSERT_EQ(band, 13) << "the 1 kHz band";

  // Its bar: a sine at -12 dBFS reads -12 dB, int(18 * 125 / 30) = 75
  // pixels; a few dB either way for a host's timing.
  const int x0 = barX0(band);
  const int top = firstDifferentRow(playing, quiet, x0 + 1, x0 + 4);
  ASSERT_GE(top, 0) << "the 1 kHz bar is not lit";
  const int height = kGraphBottom - top;
  EXPECT_GE(height, static_cast<int>((-16.0 + 30.0) * kBarScale / 30.0)) << "top row " << top;
  EXPECT_LE(height, static_cast<int>((-8.0 + 30.0) * kBarScale / 30.0)) << "top row " << top;
  // Inside, the brown table's entry 13, (159, 159, 159) at alpha 200, over
  // what the quiet shot shows there.
  for (const int y : {kGraphBottom - 10, kGraphBottom - 25}) {
    const uint32_t under = quiet.at(x0 + 3, y);
    for (int shift = 0; shift <= 16; shift += 8) {
      const int d = static_cast<int>((under >> shift) & 0xFF);
      const int expected = (159 * 200 + d * 55 + 127) / 255;
      const int actual = static_cast<int>((playing.at(x0 + 3, y) >> shift) & 0xFF);
      EXPECT_NEAR(actual, expected, 2) << "row " << y;
    }
  }
  // The far bands stay as they were, down to the last pixel.
  for (int i = 0; i < 31; ++i) {
    if (std::abs(i - band) < 3) continue;
    const int left = std::max(barX0(i) - 1, kGraphLeft + 1), right = std::min(barX0(i) + 15, kGraphRight - 1);
    EXPECT_EQ(firstDifferentRow(playing, quiet, left, right), -1) << "band " << i << " is lit";
  }
}

// The analyser switched off and on again while a sine plays: while it was
// off, each redraw of the bars' fade lifted the stale levels 1 dB (some 40 dB
// in all) and the peak holds followed them to the top. Switched on again,
// the holds start from the floor: the 1 kHz band's marker stands just above
// its bar, and no marker is pinned at the top of the graph, with an
// infinite hold or a timed one still within its time.
TEST_P(PlotAnalyzerTest, PeakHoldsStartFromTheFloorWhenTheAnalyserIsSwitchedOnAgain) {
  PixelImage quiet;
  ASSERT_TRUE(shoot("quiet", 0, 0, quiet));
  const struct {
    const char* name;
    int step;
  } holds[] = {{"infinite", 5}, {"5000ms", 4}};
  for (const auto& hold : holds) {
    SCOPED_TRACE(hold.name);
    PixelImage again;
    ASSERT_TRUE(shoot(std::string("on-again-") + hold.name, 1000.0, -12.0, again, hold.step,
                      "param 72 0.25\nwait 1500\nparam 72 0.75\nwait 1000\n"));
    // The 1 kHz band (13): its marker sits 3 pixels above the height of its
    // held level, a sine at -12 dBFS; a few dB either way for the timing.
    const int x0 = barX0(13);
    const int top = firstDifferentRow(again, quiet, x0 + 1, x0 + 4);
    ASSERT_GE(top, 0) << "the 1 kHz band shows nothing";
    EXPECT_GE(kGraphBottom - top, static_cast<int>((-16.0 + 30.0) * kBarScale / 30.0) + 3) << "top row " << top;
    EXPECT_LE(kGraphBottom - top, static_cast<int>((-8.0 + 30.0) * kBarScale / 30.0) + 3) << "top row " << top;
    // Nothing at the top of the graph, in any band.
    for (int i = 0; i < 31; ++i) {
      const int left = std::max(barX0(i) - 1, kGraphLeft + 1), right = std::min(barX0(i) + 15, kGraphRight - 1);
      for (int y = kGraphTop + 1; y < kGraphTop + 8; ++y)
        for (int x = left; x < right; ++x)
          ASSERT_EQ(again.at(x, y), quiet.at(x, y)) << "band " << i << " at " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, PlotAnalyzerTest, ::testing::Values(&kVanta, &kQuilo, &kDorra),
                         [](const ::testing::TestParamInfo<const EditorPlugin*>& info) {
                           return std::string(info.param->name);
                         });

}  // namespace
