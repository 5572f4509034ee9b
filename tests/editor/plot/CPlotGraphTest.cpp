// The plot's graph page as a person sees it: offscreen frames for a table of
// states, compared region by region with what the display's rules give,
// worked out here from the formulas (grid line rows and label places by
// range, bar heights from the levels a stub editor hands out, node places,
// curve rows from dB values), not from the plot's own output. The last group
// draws the Vanta effect's own curves in the real editor and checks them at
// chosen frequencies against band responses computed here from the band
// formulas.
//
// With ZEFRA_PLOT_GRAPH_PNG set to a folder, each state's frame is written
// there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/plot/CPlot.h"
#include "platform/gui/core/PngWriter.h"
#include "tests/editor/core/EditorHarness.h"
#include "tests/editor/core/EditorTestAccess.h"
#include "tests/editor/plot/CPlotTestAccess.h"
#include "tests/editor/EditorTestFrame.h"
#include "tests/editor/FontStripPixels.h"

namespace {

// The plot's own picture: one plain colour, so that what lies under each
// drawn pixel is known.
constexpr uint32_t kGround = 0xFFE8F0F4u;
constexpr uint32_t kGridGrey = 0xFFB4B4B4u;    // 180, 180, 180
constexpr uint32_t kDecadeGrey = 0xFF313131u;  // 49, 49, 49
constexpr uint32_t kRimArgb = 0xFFDEF5FDu;     // 222, 245, 253
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// The graph of a plot at (30, 20, 548, 163).
constexpr int kLeft = 70, kTop = 36, kRight = 523, kBottom = 162, kCentre = 99, kHalf = 63;

struct Rgba {
  int r, g, b, a;
};

// Source over an opaque pixel, straight alpha, rounded.
uint32_t over(uint32_t dst, Rgba c) {
  auto channel = [&](int shift, int s) {
    const int d = static_cast<int>((dst >> shift) & 0xFF);
    return static_cast<uint32_t>((s * c.a + d * (255 - c.a) + 127) / 255) << shift;
  };
  return 0xFF000000u | channel(16, c.r) | channel(8, c.g) | channel(0, c.b);
}

// Each channel within `tolerance` of the expected one.
::testing::AssertionResult pixelNear(const PixelImage& image, int x, int y, uint32_t expected, int tolerance = 1) {
  const uint32_t actual = image.at(x, y);
  for (int shift = 0; shift <= 24; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      char detail[96];
      std::snprintf(detail, sizeof detail, "(%d, %d) is %08X, expected %08X", x, y, actual, expected);
      return ::testing::AssertionFailure() << detail;
    }
  }
  return ::testing::AssertionSuccess();
}

// The half-range in dB for a PlotRange value.
double halfRangeOf(float p) { return 6.0 * std::pow(2.0, 3.0 * (1.0 - static_cast<double>(p)) - 1.0); }

// The PlotRange value for a half-range.
float plotRangeFor(double r) { return static_cast<float>(1.0 - (std::log2(r / 6.0) + 1.0) / 3.0); }

// The grid's lines for a half-range: d dB at n pixels from the centre.
struct Line {
  int db;
  int n;
};
std::vector<Line> gridLinesFor(double r) {
  const int t = static_cast<int>(kHalf * 24.0 / r);
  std::vector<Line> lines;
  if (r < 6) {
    lines = {{1, t / 24}, {2, t / 12}, {3, t / 8}};
    if (r >= 4) lines.push_back({4, t / 6});
    if (r >= 5) lines.push_back({5, 5 * t / 24});
  } else if (r < 12) {
    lines = {{3, t / 8}, {6, t / 4}};
    if (r >= 9) lines.push_back({9, 3 * t / 8});
  } else {
    lines = {{6, t / 4}, {12, t / 2}};
    if (r >= 18) lines.push_back({18, 3 * t / 4});
    if (r >= 24) lines.push_back({24, t});
  }
  return lines;
}

bool isDecadeColumn(int x) { return x == kLeft + 105 || x == kLeft + 256 || x == kLeft + 407; }

// The analyser's colour table entry i of table `table` (0 GREY, 1 CYAN,
// 2 BROWN, 3 RAINBOW).
double hsl(double x) {
  const double m1 = 0.4365, m2 = 0.8635;
  x = x < 0 ? x + 1 : x > 1 ? x - 1 : x;
  if (x * 6 < 1) return m1 + (m2 - m1) * 6 * x;
  if (x * 2 < 1) return m2;
  if (x * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3.0 - x) * 6;
  return m1;
}
Rgba tableColour(int table, int i) {
  switch (table) {
    case 0:
      return {179 - i, 199 - i, 209 - i, 150};
    case 1:
      return {49 - i, 151 + i, 180, 95};
    case 2:
      return {172 - i, 172 - i, 172 - i, 200};
    default: {
      const double h = (223.0 - 8.0 * i) / 360.0;
      return {static_cast<int>(255 * hsl(h + 1.0 / 3)), static_cast<int>(255 * hsl(h)),
              static_cast<int>(255 * hsl(h - 1.0 / 3)), 150};
    }
  }
}

constexpr Rgba kBandColour[8] = {{54, 120, 179, 255}, {206, 83, 4, 255},   {191, 0, 0, 255},
                                 {49, 163, 157, 255}, {229, 188, 5, 255},  {78, 173, 91, 255},
                                 {106, 110, 186, 255}, {156, 81, 79, 255}};

uint32_t opaque(Rgba c) { return over(0xFF000000u, Rgba{c.r, c.g, c.b, 255}); }

// The top row of a peak-hold marker on the graph page for a held level.
int holdMarkerTop(double hold) { return 163 - 3 - static_cast<int>((hold + 30.0) * 125.0 / 30.0); }

void savePicture(const PixelImage& image, const std::string& name) {
  const char* folder = std::getenv("ZEFRA_PLOT_GRAPH_PNG");
  if (folder != nullptr) writePng(image, std::string(folder) + "/" + name + ".png");
}

class CPlotGraph : public ::testing::Test {
 protected:
  void SetUp() override {
    CBitmap* picture = new CBitmap(PixelImage(kEditorWidth, kEditorHeight, kGround));
    CBitmap* font = new CBitmap(kGreyFontId);
    for (int set = 0; set < 2; ++set)
      for (int b = 0; b < 8; ++b) bandPointers[set][b] = bandCurves[set][b];
    plot = test.add(new CPlot(CRect(30, 20, 548, 163), &test.editor, picture, responses[0], responses[1],
                              bandPointers[0], bandPointers[1], font));
    picture->forget();
    font->forget();
    strip = loadResource(kGreyFontId);
  }

  // What lies under the curves, bars and nodes: the grid of the half-range
  // r or the plot's picture.
  uint32_t beneath(int x, int y, double r) const {
    if (x > kLeft && x < kRight - 1 && isDecadeColumn(x) && y > kTop && y < kBottom) return kDecadeGrey;
    if (x >= kLeft + 1 && x <= kRight - 2) {
      for (const Line& l : gridLinesFor(r)) {
        if (y == kCentre + 1 - l.n || y == kCentre + 1 + l.n) return kGridGrey;
      }
    }
    return kGround;
  }

  void enableBand(int b, int type, float freq, float gain) {
    plot->setBandType(b, type);
    plot->setBandEnabled(b, type < 7);
    plot->setBandFrequency(b, freq);
    plot->setBandGain(b, gain);
  }

  // The analyser on for `ms` with the given levels; the drive value v.
  void runAnalyser(const std::vector<float>& levels, float driveValue, uint32_t ms = 600) {
    for (int i = 0; i < 31; ++i) test.editor.analyzerLevels[i] = levels[static_cast<size_t>(i)];
    plot->setAnalyzerDrive(driveValue);
    plot->setAnalyzerOn(true);
    test.frame->now += ms;
  }

  float responses[2][453] = {};
  float bandCurves[2][8][453] = {};
  float* bandPointers[2][8] = {};
  EditorTestFrame test;
  CPlot* plot = nullptr;
  PixelImage strip;
};

// ---- grid and labels ----

struct RangeCase {
  const char* name;
  double halfRange;
  std::vector<int> shown;  // the dB of the lines drawn
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class GridByRange : public CPlotGraph, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(GridByRange, LinesAndLabelsStandAtTheRowsTheRangeGives) {
  const RangeCase& c = GetParam();
  const float p = plotRangeFor(c.halfRange);
  plot->setPlotRange(p);
  const double r = halfRangeOf(p);
  const PixelImage& image = test.paint();
  savePicture(image, std::string("grid-") + c.name);

  const std::vector<Line> lines = gridLinesFor(r);
  std::vector<int> shown;
  for (const Line& l : lines) shown.push_back(l.db);
  ASSERT_EQ(shown, c.shown) << "the test's own table disagrees with the rule";

  for (const Line& l : lines) {
    for (const int sign : {1, -1}) {
      const int y = kCentre + 1 - sign * l.n;
      const bool visible = y > kTop && y < kBottom;
      for (int x = kLeft + 1; x <= kRight - 2; ++x) {
        if (isDecadeColumn(x) || !visible) continue;
        ASSERT_EQ(image.at(x, y), kGridGrey) << c.name << " " << sign * l.db << " dB at (" << x << ", " << y << ")";
      }
      // The ends of the line.
      if (visible) {
        EXPECT_EQ(image.at(kLeft, y), kGround) << y;
        EXPECT_EQ(image.at(kRight - 1, y), kGround) << y;
      }
      // Its labels, twice, the upper ones not above top + 8, the lower ones
      // not below the bottom; the clip cuts the last row at the bottom.
      const std::string text = (sign > 0 ? "+" : "-") + std::to_string(l.db);
      int labelY = y + 3;
      if (sign > 0 && labelY < kTop + 8) labelY = kTop + 8;
      if (sign < 0 && labelY > kBottom) labelY = kBottom;
      const PixelImage band = expectedTextBand(strip, text, false, kLightCellArgb);
      const int first = labelY - 8 < kTop + 1 ? kTop + 1 - (labelY - 8) : 0;
      const int last = labelY + 1 > kBottom ? band.height - (labelY + 1 - kBottom) : band.height;
      const PixelImage shownBand = cropImage(band, 0, first, band.width, last - first);
      const int leftX = kLeft - (text.size() > 2 ? 19 : 13);
      EXPECT_TRUE(regionEquals(image, leftX - 1, labelY - 8 + first, shownBand)) << c.name << " left " << text;
      EXPECT_TRUE(regionEquals(image, kRight + 2 - 1, labelY - 8 + first, shownBand)) << c.name << " right " << text;
      // The clip keeps the patch's top row out when it would lie on the
      // graph's top edge.
      if (first > 0) {
        EXPECT_EQ(image.at(leftX, kTop), kGround) << c.name << " " << text;
      }
    }
  }
  // Rows between the lines stay bare: the row above each upper line and below
  // each lower one, where no other line lies.
  for (const Line& l : lines) {
    for (const int y : {kCentre - l.n, kCentre + 2 + l.n}) {
      if (y <= kTop || y >= kBottom) continue;
      if (beneath(kLeft + 50, y, r) != kGround) continue;
      EXPECT_EQ(image.at(kLeft + 50, y), kGround) << c.name << " row " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, GridByRange,
    ::testing::Values(RangeCase{"R3", 3.0, {1, 2, 3}}, RangeCase{"R4p5", 4.5, {1, 2, 3, 4}},
                      RangeCase{"R5p9", 5.9, {1, 2, 3, 4, 5}}, RangeCase{"R8p5", 8.49, {3, 6}},
                      RangeCase{"R10", 10.0, {3, 6, 9}}, RangeCase{"R13", 13.0, {6, 12}},
                      RangeCase{"R19", 19.5, {6, 12, 18}}, RangeCase{"R24", 24.0, {6, 12, 18, 24}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(CPlotGraph, DecadeLinesCrossTheGraphInDarkGreyAt100Hz1kHzAnd10kHz) {
  const PixelImage& image = test.paint();
  for (const int x : {kLeft + 105, kLeft + 256, kLeft + 407}) {
    for (int y = kTop + 1; y < kBottom; ++y) ASSERT_EQ(image.at(x, y), kDecadeGrey) << x << ", " << y;
    EXPECT_EQ(image.at(x, kBottom), kGround);  // below the graph the clip ends
    EXPECT_EQ(image.at(x, kTop), kGround);
    EXPECT_EQ(image.at(x + 1, kTop + 5), kGround);
  }
}

// ---- analyser bars ----

struct BarCase {
  const char* name;
  int table;
  int width;  // SPANWidth step: 0 WIDE, 1 MEDIUM, 2 NARROW
};

void PrintTo(const BarCase& c, std::ostream* out) { *out << c.name; }

class Bars : public CPlotGraph, public ::testing::WithParamInterface<BarCase> {};

TEST_P(Bars, StandAtTheirBandsInTheTablesColoursWithHeightsFromTheLevels) {
  const BarCase& c = GetParam();
  // Levels from the floor up to above 0 dB; the drive (+6 dB) is added.
  std::vector<float> levels(31);
  for (int i = 0; i < 31; ++i) levels[static_cast<size_t>(i)] = -40.0f + 1.37f * static_cast<float>(i);
  levels[5] = -100.0f;
  levels[17] = 3.1f;  // 9.1 dB after the drive: hangs from the top
  plot->setAnalyzerColor(c.table);
  plot->setAnalyzerWidth(c.width);
  runAnalyser(levels, 0.5f);
  const PixelImage& image = test.paint();
  savePicture(image, std::string("bars-") + c.name);
  EXPECT_EQ(inspect(plot).getBarAlpha(), 255);
  const double r = 24.0;
  const int d = c.width == 1 ? 2 : c.width == 2 ? 4 : 0;

  for (int i = 0; i < 31; ++i) {
    const int x0 = 30 + 35 + 450 - 15 * i;
    int left = x0 - 1 + d, right = x0 + 15 - d;
    if (i == 0) right = x0 + 7;
    if (i == 30) left = x0 + 6;
    const double level = levels[static_cast<size_t>(i)] + 6.0;
    int h = static_cast<int>((level + 30.0) * 125.0 / 30.0);
    int bottom = 162;
    if (h > 125) {
      bottom -= h - 125;
      h = 125;
    }
    const int top = 162 - h;
    const int probe = (std::max(left, kLeft + 1) + std::min(right, kRight - 1)) / 2;
    if (h <= 0) {
      for (int y = kTop + 1; y < kBottom; ++y)
        ASSERT_EQ(image.at(probe, y), beneath(probe, y, r)) << c.name << " band " << i << " row " << y;
      continue;
    }
    // Outline on top (and at the raised bottom), fill inside, bare above.
    EXPECT_EQ(image.at(probe, top), kRimArgb) << c.name << " band " << i;
    if (top - 1 > kTop) {
      EXPECT_EQ(image.at(probe, top - 1), beneath(probe, top - 1, r)) << c.name << " band " << i;
    }
    for (int y = top + 1; y < bottom - 1; ++y) {
      ASSERT_TRUE(pixelNear(image, probe, y, over(beneath(probe, y, r), tableColour(c.table, i))))
          << c.name << " band " << i << " row " << y;
    }
    if (bottom < 162) {
      EXPECT_EQ(image.at(probe, bottom - 1), kRimArgb) << c.name << " band " << i;
      EXPECT_EQ(image.at(probe, bottom), beneath(probe, bottom, r)) << c.name << " band " << i;
    }
    // The side edges: outlines at the span's ends, the insets bare.
    const int row = (top + bottom) / 2;
    if (left > kLeft) {
      EXPECT_EQ(image.at(left, row), kRimArgb) << c.name << " band " << i << " left edge";
    }
    if (right - 1 < kRight - 1) {
      EXPECT_EQ(image.at(right - 1, row), kRimArgb) << c.name << " band " << i;
    }
    if (d > 0 && i != 30) {
      EXPECT_EQ(image.at(left - 1, row), beneath(left - 1, row, r)) << c.name << " band " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, Bars,
                         ::testing::Values(BarCase{"GreyWide", 0, 0}, BarCase{"CyanMedium", 1, 1},
                                           BarCase{"BrownNarrow", 2, 2}, BarCase{"RainbowWide", 3, 0},
                                           BarCase{"RainbowNarrow", 3, 2}),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST_F(CPlotGraph, BarsFadeInWithTheirOwnAlpha) {
  runAnalyser(std::vector<float>(31, -10.0f), 1.0f / 3.0f, 250);  // drive 0 dB
  const PixelImage& image = test.paint();
  ASSERT_EQ(inspect(plot).getBarAlpha(), 127);
  // Band 13 (1 kHz): 20 dB above the scale's floor, 83 pixels.
  const int x = 30 + 35 + 450 - 15 * 13 + 7;
  const int top = 162 - static_cast<int>(20.0 * 125.0 / 30.0);
  EXPECT_TRUE(pixelNear(image, x, top, over(beneath(x, top, 24), Rgba{222, 245, 253, 127})));
  EXPECT_TRUE(pixelNear(image, x, top + 3, over(beneath(x, top + 3, 24), Rgba{159, 159, 159, 200 * 127 / 255})));
}

TEST_F(CPlotGraph, ANotSupportedRatesFloorDrawsNoBarAndNoHoldMarker) {
  plot->setAnalyzerHold(5);
  runAnalyser(std::vector<float>(31, -200.0f), 1.0f);  // drive +24 dB
  const PixelImage& image = test.paint();
  for (int x = kLeft + 1; x < kRight - 1; x += 3)
    for (int y = kTop + 1; y < kBottom; ++y) ASSERT_EQ(image.at(x, y), beneath(x, y, 24)) << x << ", " << y;
}

TEST_F(CPlotGraph, PeakHoldMarkersHoldTheirTimeThenFall36DbPerSecond) {
  plot->setAnalyzerHold(1);  // 500 ms
  std::vector<float> levels(31, -100.0f);
  levels[10] = -6.0f;
  runAnalyser(levels, 1.0f / 3.0f);  // drive 0 dB
  test.paint();
  const int x = 30 + 35 + 450 - 15 * 10 + 7;

  // The level drops; for 300 ms the marker stays at -6 dB above the bar.
  test.editor.analyzerLevels[10] = -20.0f;
  test.frame->now += 300;
  const PixelImage& held = test.paint();
  savePicture(held, "hold");
  int m = holdMarkerTop(-6.0);
  EXPECT_EQ(held.at(x, m), kRimArgb);
  EXPECT_EQ(held.at(x, m + 3), kRimArgb);
  EXPECT_TRUE(pixelNear(held, x, m + 1, over(beneath(x, m + 1, 24), tableColour(2, 10))));
  EXPECT_EQ(held.at(x, m - 1), beneath(x, m - 1, 24));
  EXPECT_FLOAT_EQ(inspect(plot).getHoldLevel(10), -6.0f);

  // 700 ms later: 500 ms past its time, it has fallen 18 dB, to -24 dB
  // (below the bar at -20 dB, which takes it over again at once).
  test.frame->now += 700;
  test.paint();
  EXPECT_FLOAT_EQ(inspect(plot).getHoldLevel(10), -20.0f);
  EXPECT_EQ(inspect(plot).getHoldTimer(10), 500);

  // Infinite hold never falls.
  plot->setAnalyzerHold(5);
  test.editor.analyzerLevels[10] = -29.0f;
  test.frame->now += 5000;
  const PixelImage& infinite = test.paint();
  EXPECT_FLOAT_EQ(inspect(plot).getHoldLevel(10), -20.0f);
  m = holdMarkerTop(-20.0);
  EXPECT_EQ(infinite.at(x, m), kRimArgb);
}

// While the analyser is off every redraw (the bars' fade, a node dragged)
// lifts the stale levels 1 dB, and the holds follow them up. Switched on
// again, the markers start from the floor: they show this run's peaks, not
// a mark pinned at the top.
struct HoldCase {
  const char* name;
  int step;
};

class HoldsAfterSwitchingOn : public CPlotGraph, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldsAfterSwitchingOn, TheMarkersStartFromTheFloorNotFromTheStaleLevels) {
  plot->setAnalyzerHold(GetParam().step);
  std::vector<float> levels(31, -100.0f);
  levels[10] = -6.0f;
  runAnalyser(levels, 1.0f / 3.0f);  // drive 0 dB
  test.paint();
  ASSERT_FLOAT_EQ(inspect(plot).getHoldLevel(10), -6.0f);
  // On again while on (a preset change mirrors the switch): the hold stays.
  plot->setAnalyzerOn(true);
  EXPECT_FLOAT_EQ(inspect(plot).getHoldLevel(10), -6.0f);
  test.frame->now += 25;
  test.paint();

  // Off: 40 redraws of the fade, then 20 more (node drags) with the bars gone.
  plot->setAnalyzerOn(false);
  for (int i = 0; i < 60; ++i) {
    test.frame->now += 25;
    test.paint();
  }
  ASSERT_TRUE(plot->isAnalyzerFadedOut());
  ASSERT_FLOAT_EQ(inspect(plot).getHoldLevel(10), 54.0f);

  test.editor.analyzerLevels[10] = -20.0f;
  plot->setAnalyzerOn(true);
  test.frame->now += 600;  // the bars faded in
  const PixelImage& image = test.paint();
  savePicture(image, std::string("holds-on-again-") + GetParam().name);
  EXPECT_FLOAT_EQ(inspect(plot).getHoldLevel(10), -20.0f);
  const int x = 30 + 35 + 450 - 15 * 10 + 7;
  const int m = holdMarkerTop(-20.0);
  EXPECT_EQ(image.at(x, m), kRimArgb);
  EXPECT_EQ(image.at(x, m + 3), kRimArgb);
  // Nothing at the top of the graph, in any band.
  for (int band = 0; band < 31; ++band) {
    const int probe = std::max(30 + 35 + 450 - 15 * band + 3, kLeft + 1);
    for (int y = kTop + 1; y < kTop + 6; ++y)
      EXPECT_EQ(image.at(probe, y), beneath(probe, y, 24)) << "band " << band << " row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Holds, HoldsAfterSwitchingOn,
                         ::testing::Values(HoldCase{"Infinite", 5}, HoldCase{"TwoSeconds", 3}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// ---- curves ----

struct ChannelCase {
  const char* name;
  int editChannels;
  bool otherShown;
};

void PrintTo(const ChannelCase& c, std::ostream* out) { *out << c.name; }

class Curves : public CPlotGraph, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(Curves, TheEditedSetIsBlackAndTheOtherGreyByEditChannels) {
  const ChannelCase& c = GetParam();
  // Flat curves: the first set at +7.7 dB, the second at -10.3 dB.
  for (int j = 0; j < 453; ++j) {
    responses[0][j] = 7.7f;
    responses[1][j] = -10.3f;
  }
  enableBand(0, 3, 0.9f, 0.5f);
  plot->setEditChannels(c.editChannels);
  const PixelImage& image = test.paint();
  savePicture(image, std::string("curves-") + c.name);
  const double r = 24.0;
  const double edited = c.editChannels == 2 ? -10.3 : 7.7;
  const double other = c.editChannels == 2 ? 7.7 : -10.3;
  // The edited curve: rows y - 1 and y whole, y - 2 and y + 1 a quarter.
  const int y = kCentre - static_cast<int>(65.0 * edited / r);
  const int yo = kCentre - static_cast<int>(64.0 * other / r);
  for (const int x : {kLeft + 30, kLeft + 200, kLeft + 300}) {
    EXPECT_EQ(image.at(x, y - 1), kOpaqueBlack) << c.name << " x " << x;
    EXPECT_EQ(image.at(x, y), kOpaqueBlack) << c.name << " x " << x;
    EXPECT_TRUE(pixelNear(image, x, y - 2, over(beneath(x, y - 2, r), Rgba{0, 0, 0, 64}))) << c.name;
    EXPECT_TRUE(pixelNear(image, x, y + 1, over(beneath(x, y + 1, r), Rgba{0, 0, 0, 64}))) << c.name;
    EXPECT_EQ(image.at(x, y - 3), beneath(x, y - 3, r)) << c.name;
    EXPECT_EQ(image.at(x, y + 2), beneath(x, y + 2, r)) << c.name;
    // The other set's curve, one pixel wide between two rows.
    const Rgba grey{79, 79, 79, c.otherShown ? 128 : 0};
    EXPECT_TRUE(pixelNear(image, x, yo - 1, over(beneath(x, yo - 1, r), grey))) << c.name << " x " << x;
    EXPECT_TRUE(pixelNear(image, x, yo, over(beneath(x, yo, r), grey))) << c.name << " x " << x;
    EXPECT_EQ(image.at(x, yo + 1), beneath(x, yo + 1, r)) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(EditChannels, Curves,
                         ::testing::Values(ChannelCase{"Left", 1, true}, ChannelCase{"Right", 2, true},
                                           ChannelCase{"Link", 3, false}),
                         [](const ::testing::TestParamInfo<ChannelCase>& info) { return std::string(info.param.name); });

TEST_F(CPlotGraph, NoCurveIsDrawnWhileNoBandIsOn) {
  for (int j = 0; j < 453; ++j) responses[0][j] = 7.7f;
  const PixelImage& image = test.paint();
  const int y = kCentre - static_cast<int>(65.0 * 7.7 / 24.0);
  EXPECT_EQ(image.at(kLeft + 200, y), beneath(kLeft + 200, y, 24));
}

TEST_F(CPlotGraph, PowerOffDimsTheCurvesAndNodesTo75Of255OfTheFade) {
  struct Case {
    bool power;
    int fade;
    int alpha;  // int(fade / 255 * (power ? 255 : 75))
  };
  for (const Case& c : {Case{true, 255, 255}, Case{false, 255, 75}, Case{true, 100, 100}, Case{false, 200, 58}}) {
    for (int j = 0; j < 453; ++j) responses[0][j] = 7.7f;
    enableBand(2, 3, 0.5f, 0.5f);
    plot->setPower(c.power);
    plot->setFade(c.fade);
    const PixelImage& image = test.paint();
    const int y = kCentre - static_cast<int>(65.0 * 7.7 / 24.0);
    const int x = kLeft + 100;
    EXPECT_TRUE(pixelNear(image, x, y, over(beneath(x, y, 24), Rgba{0, 0, 0, c.alpha})))
        << "power " << c.power << " fade " << c.fade;
    // The node's middle: its band colour at the same opacity.
    const int nx = kLeft + static_cast<int>(0.5f * 453), ny = kCentre;
    Rgba colour = kBandColour[2];
    colour.a = c.alpha;
    EXPECT_TRUE(pixelNear(image, nx, ny, over(kGround, colour))) << "power " << c.power << " fade " << c.fade;
  }
}

// ---- nodes ----

TEST_F(CPlotGraph, NodesStandAtTheirPlacesInTheirBandColours) {
  plot->setPlotRange(plotRangeFor(12.0));
  const double r = halfRangeOf(plotRangeFor(12.0));
  struct Node {
    int band, type;
    float freq, gain;
  };
  // Gains move the shelves and peaking by 24 / R times their 24 dB height;
  // cuts sit on the centre line whatever their gain.
  const Node nodes[] = {{0, 0, 0.1f, 0.9f}, {1, 2, 0.25f, 0.625f}, {3, 3, 0.5f, 0.375f},
                        {5, 4, 0.75f, 0.5f}, {6, 6, 0.95f, 0.2f}};
  for (const Node& n : nodes) enableBand(n.band, n.type, n.freq, n.gain);
  for (int j = 0; j < 453; ++j) responses[0][j] = 40.0f;  // the summed curve above the graph
  const PixelImage& image = test.paint();
  savePicture(image, "nodes");
  for (const Node& n : nodes) {
    const int x = kLeft + static_cast<int>(n.freq * 453);
    const double gainY = kCentre - kHalf * (2.0 * n.gain - 1.0);
    const double y = (n.type >= 2 && n.type <= 4) ? kCentre - (kCentre - gainY) * 24.0 / r : kCentre;
    const int py = static_cast<int>(std::floor(y));
    EXPECT_EQ(image.at(x, py), opaque(kBandColour[n.band])) << "band " << n.band;
    EXPECT_EQ(image.at(x - 6, py), beneath(x - 6, py, r)) << "band " << n.band;
    EXPECT_EQ(image.at(x + 6, py), beneath(x + 6, py, r)) << "band " << n.band;
    EXPECT_EQ(image.at(x, py - 6), beneath(x, py - 6, r)) << "band " << n.band;
    EXPECT_EQ(image.at(x, py + 6), beneath(x, py + 6, r)) << "band " << n.band;
  }
}

TEST_F(CPlotGraph, ASoloedSetHidesTheOtherNodesButNotTheHoveredOne) {
  enableBand(1, 3, 0.3f, 0.5f);
  enableBand(4, 3, 0.6f, 0.5f);
  enableBand(6, 3, 0.8f, 0.5f);
  // The summed curve and the hovered band's own above the graph.
  for (int j = 0; j < 453; ++j) responses[0][j] = bandCurves[0][6][j] = 40.0f;
  plot->setSoloMask(1 << 1);
  plot->setHoverBand(6);
  const PixelImage& image = test.paint();
  const int x1 = kLeft + static_cast<int>(0.3f * 453), x4 = kLeft + static_cast<int>(0.6f * 453);
  const int x6 = kLeft + static_cast<int>(0.8f * 453);
  EXPECT_EQ(image.at(x1, kCentre), opaque(kBandColour[1]));
  EXPECT_EQ(image.at(x4, kCentre), beneath(x4, kCentre, 24));
  // The hovered node: its rings, two pixels left of its middle.
  EXPECT_EQ(image.at(x6 - 2, kCentre), opaque(kBandColour[6]));
}

// ---- the hovered band ----

struct HoverCase {
  const char* name;
  int buttons;  // what the editor's idle reports
  int mode;
};

void PrintTo(const HoverCase& c, std::ostream* out) { *out << c.name; }

class Hovered : public CPlotGraph, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(Hovered, TheHoveredBandShowsItsCurveAndTheMarksOfTheModifierMode) {
  const HoverCase& c = GetParam();
  // Band 3's own curve: flat +4.3 dB; the summed curve +7.7 dB.
  for (int j = 0; j < 453; ++j) {
    bandCurves[0][3][j] = 4.3f;
    responses[0][j] = 7.7f;
  }
  enableBand(3, 3, 0.4f, 0.5f);
  plot->setListenGain(0.5f);
  plot->setListenWidth(0.5f);
  runAnalyser(std::vector<float>(31, -100.0f), 0.5f);
  plot->setHoverBand(3);
  // Shift snaps once listening has begun.
  if ((c.buttons & kShift) != 0) plot->setModifiers(CButtonState(c.buttons & ~kShift));
  plot->setModifiers(CButtonState(c.buttons));
  ASSERT_EQ(inspect(plot).getModifierMode(), c.mode);
  const PixelImage& image = test.paint();
  savePicture(image, std::string("hover-") + c.name);

  const int X = kLeft + static_cast<int>(0.4f * 453);
  const int Y = kCentre;
  const double r = 24.0;
  const int yb = kCentre - static_cast<int>(65.0 * 4.3 / r);
  const int ys = kCentre - static_cast<int>(65.0 * 7.7 / r);
  const int far = kLeft + 40;  // a column outside every mark
  const uint32_t shade = over(kGround, Rgba{0, 0, 0, 100});
  if (c.mode == CPlot::kModeListening) {
    // No curves; the graph darkens outside the window around the ring
    // (listen width 0.5: from the ring's left + 8 - 25 to its right - 7 + 25).
    EXPECT_EQ(image.at(far, yb), shade);
    EXPECT_EQ(image.at(far, ys), shade);
    const int ringLeft = X - 13, ringRight = X + 14;
    EXPECT_EQ(image.at(ringLeft + 8 - 25 - 1, 50), shade);
    EXPECT_EQ(image.at(ringLeft + 8 - 25, 50), kGround);
    EXPECT_EQ(image.at(ringRight - 7 + 25 - 1, 50), kGround);
    EXPECT_EQ(image.at(ringRight - 7 + 25, 50), shade);
    // The ring (listen gain 0.5: its box from 86 to 112) and its ticks.
    EXPECT_EQ(image.at(X - 12, 99), opaque(kBandColour[3]));
    EXPECT_EQ(image.at(X + 13, 99), opaque(kBandColour[3]));
    EXPECT_EQ(image.at(X, 87), opaque(kBandColour[3]));
    EXPECT_EQ(image.at(X, 89), opaque(kBandColour[3]));  // the top tick
    EXPECT_EQ(image.at(X - 9, 99), opaque(kBandColour[3]));  // the left tick
    EXPECT_EQ(image.at(X - 6, 99), kGround);
    if ((c.buttons & kShift) != 0) {
      // Snapping to the band's own frequency: "0", centred on the ring, its
      // baseline 10 pixels above the ring's bottom, whole over its box.
      EXPECT_TRUE(textAt(image, strip, X - 2, 112 - 10, "0", false, kLightCellArgb));
    } else {
      EXPECT_EQ(image.at(X, 112 - 12), kGround);
    }
    return;
  }
  // The band's own curve, two pixels wide, over the summed one.
  EXPECT_EQ(image.at(far, yb - 1), opaque(kBandColour[3]));
  EXPECT_EQ(image.at(far, yb), opaque(kBandColour[3]));
  EXPECT_EQ(image.at(far, yb - 2), beneath(far, yb - 2, r));
  EXPECT_EQ(image.at(far, ys), kOpaqueBlack);
  // The node is not filled: two rings in the band colour.
  EXPECT_NE(image.at(X, Y), opaque(kBandColour[3]));
  EXPECT_EQ(image.at(X - 2, Y), opaque(kBandColour[3]));
  EXPECT_EQ(image.at(X + 2, Y), opaque(kBandColour[3]));
  // Frequency locked: a black double arrow 30 pixels up and down from
  // (X - 1, Y), one pixel wide between two columns.
  const Rgba arrow{0, 0, 0, c.mode == CPlot::kModeFrequencyLocked ? 128 : 0};
  for (const int y : {Y - 20, Y - 12, Y + 12, Y + 20}) {
    if (y == yb || y == yb - 1 || y == ys || y == ys - 1) continue;
    EXPECT_TRUE(pixelNear(image, X - 2, y, over(beneath(X - 2, y, r), arrow))) << c.name << " row " << y;
    EXPECT_TRUE(pixelNear(image, X - 1, y, over(beneath(X - 1, y, r), arrow))) << c.name << " row " << y;
  }
  EXPECT_EQ(image.at(X - 1, Y + 33), beneath(X - 1, Y + 33, r));
}

INSTANTIATE_TEST_SUITE_P(Modes, Hovered,
                         ::testing::Values(HoverCase{"Normal", 0, 0}, HoverCase{"FrequencyLocked", kAlt, 2},
                                           HoverCase{"Listening", kRButton, 3},
                                           HoverCase{"ListeningSnapping", kControl | kShift, 3}),
                         [](const ::testing::TestParamInfo<HoverCase>& info) { return std::string(info.param.name); });

// ---- the effect's own curves in the real editor ----

constexpr double kTwoPi = 6.283185307179586;

// The response of one band applied twice (20 log10 of the squared
// magnitude), at point k of the plot's frequency grid, for the host rate
// 44100 Hz: the band formulas worked out here.
double bandResponse(int type, double freqValue, double qValue, double gainValue, int k) {
  const double fs = 44100.0;
  const double f = 20.0 * std::pow(10.0, 3.0 * freqValue);
  const double Q = type == 3 ? std::pow(20.0, 2 * qValue - 1) : std::pow(2.0, 2 * qValue - 1.5);
  const double w0 = kTwoPi * f / fs, c = std::cos(w0), sn = std::sin(w0);
  const double A = std::pow(10.0, (gainValue - 0.5) * 24.0 / 40.0), alpha = sn / (2 * Q), sA = std::sqrt(A);
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  if (type == 3) {
    const double E = 1 + alpha / A;
    b0 = (1 + alpha * A) / E, b1 = -2 * c / E, b2 = (1 - alpha * A) / E, a1 = -2 * c / E, a2 = (1 - alpha / A) / E;
  } else if (type == 2) {
    const double D = (A + 1) + (A - 1) * c + 2 * sA * alpha;
    b0 = A * ((A + 1) - (A - 1) * c + 2 * sA * alpha) / D;
    b1 = 2 * A * ((A - 1) - (A + 1) * c) / D;
    b2 = A * ((A + 1) - (A - 1) * c - 2 * sA * alpha) / D;
    a1 = -2 * ((A - 1) + (A + 1) * c) / D;
    a2 = ((A + 1) + (A - 1) * c - 2 * sA * alpha) / D;
  }
  const double fk = 20.0 * std::pow(1000.0, static_cast<double>(k) / 453.0);
  const double w = kTwoPi * fk / fs;
  const double nr = b0 + b1 * std::cos(w) + b2 * std::cos(2 * w), ni = b1 * std::sin(w) + b2 * std::sin(2 * w);
  const double dr = 1 + a1 * std::cos(w) + a2 * std::cos(2 * w), di = a1 * std::sin(w) + a2 * std::sin(2 * w);
  return 20.0 * std::log10((nr * nr + ni * ni) / (dr * dr + di * di));
}

struct EffectCase {
  const char* name;
  int channel;  // 1 LEFT, 2 RIGHT, 3 LINK
  bool midSide;
};

void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

class EffectCurves : public EditorHarness, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectCurves, TheEditedSetsCurveFollowsTheBandFormulasAtChosenFrequencies) {
  const EffectCase& c = GetParam();
  plugin->setSampleRate(44100.0f);
  switchAllBandsOff();
  hostSets(kParamLinPhase, kOff);  // the summed curve is the sum of the band curves
  hostSets(kParamSpan, kOff);
  hostSets(kParamAutoZoom, kOff);
  hostSets(kParamPlotRange, plotRangeFor(13.0));
  hostSets(kParamChannel, channelValue(1));
  hostSets(kParamMidSide, c.midSide ? kOn : kOff);
  // First set: a low shelf +6 dB at 100 Hz and a peak +9 dB at 1 kHz;
  // second set: a peak -7.5 dB at 3 kHz.
  struct Band {
    int set, band, type;
    float freq, q, gain;
  };
  const Band bands[] = {{0, 1, 2, static_cast<float>(std::log10(100.0 / 20.0) / 3.0), 0.5f, 0.75f},
                        {0, 4, 3, static_cast<float>(std::log10(1000.0 / 20.0) / 3.0), 0.5f, 0.6875f},
                        {1, 4, 3, static_cast<float>(std::log10(3000.0 / 20.0) / 3.0), 0.6f, 0.34375f}};
  for (const Band& b : bands) {
    const int off = 8 * b.set;
    hostSets(kParamBandType + off + b.band, typeValue(b.type));
    hostSets(kParamBandFreq + off + b.band, b.freq);
    hostSets(kParamBandQ + off + b.band, b.q);
    hostSets(kParamBandGain + off + b.band, b.gain);
  }
  hostSets(kParamChannel, channelValue(c.channel));
  openEditor();
  CPlot* plot = inspect(editor).getPlot();
  ASSERT_EQ(inspect(plot).getEditChannels(), c.channel);
  MyFrame* frame = editor->getMyFrame();
  const PixelImage& image = frame->platformDrawRect(CRect(0, 0, kEditorWidth, kEditorHeight));
  savePicture(image, std::string("effect-") + c.name);

  const int editedSet = c.channel == 2 ? 1 : 0;
  const double r = halfRangeOf(plotRangeFor(13.0));
  auto summed = [&](int set, int k) {
    double sum = 0;
    for (const Band& b : bands)
      if (b.set == set) sum += bandResponse(b.type, b.freq, b.q, b.gain, k);
    return sum;
  };
  int checked = 0;
  // Chosen frequencies away from the nodes (100 Hz, 1 kHz, 3 kHz): the
  // shelf's plateau, between shelf and peak, the peak's flanks, high up.
  for (const double f : {40.0, 300.0, 550.0, 1800.0, 8000.0}) {
    int k0 = static_cast<int>(std::lround(std::log10(f / 20.0) / 3.0 * 453.0));
    // The nearest column where the curve runs level for a pixel (so that its
    // two middle rows are wholly covered) and lies clear of a rounding edge.
    for (int step = 0; step < 12; ++step) {
      const int k = k0 + ((step & 1) ? -(step + 1) / 2 : step / 2);
      if (k < 2 || k > 450) continue;
      const double v = 65.0 * summed(editedSet, k) / r, next = 65.0 * summed(editedSet, k + 1) / r;
      const int y = kCentre - static_cast<int>(v);
      if (y != kCentre - static_cast<int>(next)) continue;
      if (std::fabs(v - std::trunc(v)) < 0.02 || std::fabs(v - std::trunc(v)) > 0.98) continue;
      const int x = kLeft + k;
      EXPECT_EQ(image.at(x, y - 1), kOpaqueBlack) << c.name << " f " << f << " k " << k;
      EXPECT_EQ(image.at(x, y), kOpaqueBlack) << c.name << " f " << f << " k " << k;
      EXPECT_NE(image.at(x, y - 3), kOpaqueBlack) << c.name << " f " << f << " k " << k;
      EXPECT_NE(image.at(x, y + 2), kOpaqueBlack) << c.name << " f " << f << " k " << k;
      ++checked;
      break;
    }
  }
  EXPECT_GE(checked, 4) << "too few level columns near the chosen frequencies";
}

INSTANTIATE_TEST_SUITE_P(Channels, EffectCurves,
                         ::testing::Values(EffectCase{"Left", 1, false}, EffectCase{"Right", 2, false},
                                           EffectCase{"Link", 3, false}, EffectCase{"LeftMatrix", 1, true},
                                           EffectCase{"RightMatrix", 2, true}, EffectCase{"LinkMatrix", 3, true}),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

}  // namespace
