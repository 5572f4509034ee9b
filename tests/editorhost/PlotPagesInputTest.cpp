// The plot's settings and about pages as a person meets them in a host: real
// X input through `vsthost editor` under the test's own Xvfb on each
// edition's editor. The info area pages the plot (graph, settings, about,
// graph); each settings row's press changes its setting in the effect (the
// page shows the effect's value after the editor has been closed and opened
// again, since the writes are plain and the host is not told of them); the
// drive drag is one edit of SPANDrive as the host sees it; SAVE AS DEFAULT
// stores the analyser settings in the settings store; EXIT returns to the
// graph. Texts are checked glyph by glyph against the font strip's PNG copy,
// at the places the page's layout gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/editor/FontStripPixels.h"
#include "tests/editor/SettingsPageRows.h"
#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/HostRunner.h"
#include "tests/editorhost/PngReader.h"
#include "tests/platform/gui/x11/XvfbServer.h"

namespace {

struct Edition {
  const EditorPlugin* plugin;
  const char* folder;  // of the bitmap copies and the settings store key
  int infoX, infoY;    // inside the info area
};

const Edition kEditions[] = {
    {&kVanta, "vanta", 655, 219},
    {&kQuilo, "quilo", 655, 204},
    {&kDorra, "dorra", 655, 204},
};

void PrintTo(const Edition& e, std::ostream* out) { *out << e.plugin->name; }

using namespace settings_page;

// The centre of step i of n, as the editor writes a setting.
float centre(int i, int n) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(n); }

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

int lineCount(const std::string& text) {
  int n = 0;
  for (char ch : text) n += ch == '\n';
  return n;
}

class PlotPagesInputTest : public ::testing::TestWithParam<Edition> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(XvfbServer::startShared()) << XvfbServer::shared().error();
    std::string error;
    ASSERT_TRUE(readPng(std::string(ZEFRA_BITMAP_PNGS) + "/" + GetParam().folder + "/154.png", strip, error)) << error;
  }

  std::string info() const { return click(GetParam().infoX, GetParam().infoY) + "idle 4\n"; }
  std::string shotPath(HostRunner& host, const std::string& name) const { return host.workFolder() + "/" + name; }

  PixelImage shot(HostRunner& host, const std::string& name) {
    PixelImage image;
    std::string error;
    EXPECT_TRUE(readPng(shotPath(host, name), image, error)) << error;
    return image;
  }

  ::testing::AssertionResult valueShown(const PixelImage& image, int slot, const std::string& value) {
    if (image.width == 0) return ::testing::AssertionFailure() << "no shot";
    return textAt(image, strip, 280 - 6 * static_cast<int32_t>(value.size()), baseline(slot), value, true,
                  kDarkCellArgb);
  }

  PixelImage strip;
};

// The plot's own area of two shots is the same.
::testing::AssertionResult samePlot(const PixelImage& a, const PixelImage& b) {
  if (a.width == 0 || b.width == 0) return ::testing::AssertionFailure() << "no shot";
  for (int32_t y = 20; y < 163; ++y)
    for (int32_t x = 30; x < 548; ++x)
      if (a.at(x, y) != b.at(x, y)) return ::testing::AssertionFailure() << "(" << x << ", " << y << ") differs";
  return ::testing::AssertionSuccess();
}

TEST_P(PlotPagesInputTest, TheInfoAreaPagesThePlotFromGraphToSettingsToAboutAndBackAndExitLeavesTheSettings) {
  HostRunner host;
  ASSERT_TRUE(host.ready());
  const std::string setup = "param 72 0.25\nidle 4\n";
  const std::string input = "shot \"" + shotPath(host, "graph.png") + "\"\n" + info() + "shot \"" +
                            shotPath(host, "settings.png") + "\"\n" + click(510, 150) + "idle 4\nshot \"" +
                            shotPath(host, "exit.png") + "\"\n" + info() + info() + "shot \"" +
                            shotPath(host, "about.png") + "\"\n" + info() + "shot \"" + shotPath(host, "back.png") +
                            "\"\n";
  const HostOutcome r = host.run(GetParam().plugin->path, setup + input);
  ASSERT_EQ(r.code, 0) << r.describe();
  // Paging tells the host nothing.
  EXPECT_EQ(r.linesFrom(lineCount(setup) + 1), std::vector<HostLine>{});

  const PixelImage graph = shot(host, "graph.png");
  const PixelImage settings = shot(host, "settings.png");
  EXPECT_TRUE(textAt(settings, strip, 54, baseline(kSpeedSlot), "Analyzer:      speed", false, kLightCellArgb));
  EXPECT_TRUE(textAt(settings, strip, 54, baseline(kFiltersSlot), "             filters", false, kLightCellArgb));
  EXPECT_TRUE(textAt(settings, strip, 443, 147, "SAVE AS", false, kLightCellArgb));
  EXPECT_TRUE(textAt(settings, strip, 502, 153, "EXIT", false, kLightCellArgb));
  EXPECT_TRUE(samePlot(shot(host, "exit.png"), graph)) << "EXIT shows the graph again";
  const PixelImage about = shot(host, "about.png");
  EXPECT_TRUE(textAt(about, strip, 70, 62, "Version:", false, kLightCellArgb));
  EXPECT_TRUE(textAt(about, strip, 496, 62, "2.0.3", false, kLightCellArgb));
  if (std::string(GetParam().folder) == "dorra") {
    EXPECT_TRUE(textAt(about, strip, 70, 46, "Brantel ZefraDorra", true, kDarkCellArgb));
  } else {
    EXPECT_TRUE(textAt(about, strip, 70, 46, "Process latency:", false, kLightCellArgb));
  }
  EXPECT_TRUE(samePlot(shot(host, "back.png"), graph)) << "the third turn shows the graph again";
}

// The values of a key of the settings store, read from its file (magic,
// version, count, then name length, type, size, UTF-16 name, data; a CRC at
// the end), by this test's own reading of the layout.
bool storedWord(const std::string& path, const std::string& name, uint32_t& value) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto word = [&](size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
  };
  if (b.size() < 16 || std::memcmp(b.data(), "ZREG", 4) != 0) return false;
  const uint32_t count = word(8);
  size_t at = 12;
  for (uint32_t i = 0; i < count; ++i) {
    if (at + 12 > b.size()) return false;
    const uint32_t length = word(at), size = word(at + 8);
    at += 12;
    if (at + 2 * length + size > b.size()) return false;
    std::string text;
    for (uint32_t k = 0; k < length; ++k) text += static_cast<char>(b[at + 2 * k]);
    at += 2 * length;
    if (text == name && size == 4) {
      value = word(at);
      return true;
    }
    at += size;
  }
  return false;
}

uint32_t bitsOf(float v) {
  uint32_t b;
  std::memcpy(&b, &v, 4);
  return b;
}

TEST_P(PlotPagesInputTest, EachSettingsRowsPressChangesItsSettingInTheEffectAndSaveAsDefaultStoresThem) {
  HostRunner host;
  ASSERT_TRUE(host.ready());
  const bool vanta = std::string(GetParam().folder) == "vanta";
  // Known settings, the analyser off, AutoZoom off, the drive at 6 dB.
  const std::string setup = "param 72 0.25\nparam 75 " + number(centre(0, 16)) + "\nparam 76 " +
                            number(centre(0, 16)) + "\nparam 77 " + number(centre(1, 16)) + "\nparam 78 " +
                            number(centre(2, 16)) + "\nparam 82 " + number(centre(0, 16)) + "\nparam 83 " +
                            number(centre(1, 16)) + "\nparam 74 " + number(centre(2, 16)) +
                            "\nparam 80 0.25\nparam 81 0.5\nidle 4\n";
  std::string input = info();
  for (int slot : {kSpeedSlot, kModeSlot, kHoldSlot, kResponseSlot, kWidthSlot, kFiltersSlot, kZoomSlot})
    input += click(150, rowMiddle(slot)) + "wait 600\n";
  if (vanta) input += click(150, rowMiddle(kLatencySlot)) + "wait 600\n";
  input += click(400, 80) + "wait 600\n";  // the small display: BROWN to RAINBOW
  // 40 pixels up on the gain row: +2 dB; then a wheel notch there: +1 dB.
  input += "drag 150 " + std::to_string(rowMiddle(kGainSlot)) + " 150 " + std::to_string(rowMiddle(kGainSlot) - 40) +
           " 4\nwait 600\nwheel 150 " + std::to_string(rowMiddle(kGainSlot)) + " 1\nidle 4\n";
  input += click(460, 150) + "idle 4\n";  // SAVE AS / DEFAULT
  input += "close\nopen\nidle 4\n" + info() + "shot \"" + shotPath(host, "reopened.png") + "\"\n";
  const HostOutcome r = host.run(GetParam().plugin->path, setup + input);
  ASSERT_EQ(r.code, 0) << r.describe();
  // The host hears of the drive drag only, as one edit; every setting is a
  // plain write.
  EXPECT_EQ(r.linesFrom(lineCount(setup) + 1), (std::vector<HostLine>{beginEdit(81), endEdit(81)}));

  // The drive after the drag and the wheel, through the parameter's value
  // (d + 12) / 36 and back (36v - 12), as the page shows it: whole dB.
  float drive = 36.0f * 0.5f - 12.0f;
  drive = 36.0f * ((drive + 2.0f + 12.0f) / 36.0f) - 12.0f;
  drive = 36.0f * ((drive + 1.0f + 12.0f) / 36.0f) - 12.0f;
  const std::string gain = std::to_string(static_cast<int>(drive)) + "dB";

  const PixelImage image = shot(host, "reopened.png");
  EXPECT_TRUE(valueShown(image, kSpeedSlot, "MEDIUM (250ms)"));
  EXPECT_TRUE(valueShown(image, kModeSlot, "AVERAGE"));
  EXPECT_TRUE(valueShown(image, kHoldSlot, "1000ms"));
  EXPECT_TRUE(valueShown(image, kResponseSlot, "FLAT"));
  EXPECT_TRUE(valueShown(image, kWidthSlot, "MEDIUM"));
  EXPECT_TRUE(valueShown(image, kFiltersSlot, "RESPONSIVE"));
  EXPECT_TRUE(valueShown(image, kZoomSlot, "AUTOMATIC"));
  EXPECT_TRUE(valueShown(image, kGainSlot, gain)) << gain;
  if (vanta) {
    EXPECT_TRUE(valueShown(image, kLatencySlot, "NEVER (OBSOLETE)"));
  }

  // The settings store of the run (its first) holds what SAVE AS DEFAULT
  // wrote: the analyser settings and the latency mode.
  std::string root = host.workFolder();
  root.resize(root.size() - std::strlen("/work"));
  const std::string store = root + "/settings-1/brantel-zefra/registry/software/brantel-sonics/brantelzefra" +
                            GetParam().folder + "/values.reg";
  struct Stored {
    const char* name;
    uint32_t value;
  };
  const Stored expected[] = {
      {"spanspeed", bitsOf(centre(1, 16))}, {"spanmode", bitsOf(centre(1, 16))},
      {"spanhold", bitsOf(centre(2, 16))},  {"spanweight", bitsOf(centre(0, 16))},
      {"spanwidth", bitsOf(centre(1, 16))}, {"spanorder", bitsOf(centre(0, 16))},
      {"autozoom", bitsOf(centre(1, 2))},   {"spancolor", bitsOf(centre(3, 16))},
      {"latencycomp", vanta ? 0u : 2u},
  };
  for (const Stored& s : expected) {
    uint32_t value = 0;
    ASSERT_TRUE(storedWord(store, s.name, value)) << s.name << " in " << store;
    EXPECT_EQ(value, s.value) << s.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, PlotPagesInputTest, ::testing::ValuesIn(kEditions),
                         [](const ::testing::TestParamInfo<Edition>& info) {
                           return std::string(info.param.plugin->name);
                         });

}  // namespace
