// The editions' editors as a person sees them: the host (vsthost editor)
// sets tables of parameter values, idles and takes shots of the window, and
// every control's area of each shot is compared pixel by pixel with an
// expectation painted independently from the edition's bitmaps
// (ExpectedEditorImage) for the state that the editor's rules give
// (EditorStateModel). The same tests run in the Windows build under wine.
//
// With ZEFRA_EDITOR_SHOTS set to a folder, every shot is also kept there as
// <edition>-<test>-<n>.png, so that the shots of two builds can be compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/editorhost/ChildProcess.h"
#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/EditorStateModel.h"
#include "tests/editorhost/ExpectedEditorImage.h"
#include "tests/editorhost/InProcessHost.h"
#include "tests/editorhost/PngReader.h"
#include "tests/editorhost/TestDisplay.h"

namespace {

struct EditionCase {
  const EditorPlugin* plugin;
  const EditionLayout* layout;
};

void PrintTo(const EditionCase& c, std::ostream* out) { *out << c.plugin->name; }

float typeValue(int kind) { return EditorStateModel::middleOf(kind, 14); }
float switchValue(bool on) { return EditorStateModel::middleOf(on ? 1 : 0, 2); }
float modeValue(int mode) { return EditorStateModel::middleOf(mode - 1, 3); }  // 1 LEFT, 2 RIGHT, 3 LINK
float listenValue(int step) { return EditorStateModel::middleOf(step, 3); }    // 0 none, 1 L(M), 2 R(S)
float soloValue(int mask) { return EditorStateModel::middleOf(mask, 256); }
float resolutionValue(int index) { return EditorStateModel::middleOf(index, 3); }

constexpr int kLeft = 1, kRight = 2, kLink = 3;

// Two channel sets of band values, apart in every control. Types: LowCut
// 24dB/oct, LowShelf, Peaking, Peaking off, LowCut 12dB/oct off, HighShelf,
// HiCut 12dB/oct, HiCut 24dB/oct off; then the second set's own.
struct BandSet {
  int types[8];
  float freq[8], gain[8], q[8];
};
const BandSet kFirstSet = {{1, 2, 3, 10, 7, 4, 5, 13},
                           {0.0f, 0.132647f, 0.25f, 0.4f, 0.5f, 0.75f, 0.899657f, 1.0f},
                           {0.5f, 0.625f, 0.3f, 0.994f, 0.006f, 0.75f, 0.1f, 0.9f},
                           {0.5f, 0.2f, 0.8f, 0.35f, 0.65f, 0.45f, 0.95f, 0.05f}};
const BandSet kSecondSet = {{0, 6, 9, 3, 2, 11, 12, 8},
                            {0.9f, 0.8f, 0.7f, 0.6f, 0.3f, 0.2f, 0.1f, 0.05f},
                            {0.2f, 0.4f, 0.55f, 0.65f, 0.85f, 0.15f, 0.35f, 0.45f},
                            {0.12f, 0.22f, 0.33f, 0.44f, 0.56f, 0.7f, 0.78f, 0.89f}};

// Points on the band controls, for the pointer: the middle of each column of
// knobs and the rows' middles.
constexpr int kBandX[8] = {97, 166, 235, 304, 373, 442, 511, 580};
constexpr int kFreqY = 319, kGainY = 376, kQY = 434, kSwitchY = 259;
// A point on the bare background, over no control.
constexpr int kRestX = 3, kRestY = 3;

// One run of the host: what is set before the editor opens, the script, and
// the state the editor's rules give at each shot.
class Session {
 public:
  explicit Session(const EditionCase& edition) : model(edition.layout->linPhase) {}

  void beforeOpen(int index, float value) {
    model.hostSets(index, value);
    args.push_back("--param");
    args.push_back(std::to_string(index) + "=" + number(value));
  }
  void opened() {
    model.open();
    // The pointer rests on the background first, wherever the server put it.
    move(kRestX, kRestY, -1);
  }
  void set(int index, float value) {
    model.hostSets(index, value);
    script += "param " + std::to_string(index) + " " + number(value) + "\n";
  }
  void setBands(int offset, const BandSet& bands) {
    for (int b = 0; b < 8; ++b) {
      set(6 + offset + b, typeValue(bands.types[b]));
      set(22 + offset + b, bands.freq[b]);
      set(54 + offset + b, bands.gain[b]);
      set(38 + offset + b, bands.q[b]);
    }
  }
  // The pointer comes to rest at (x, y), on a control of `band` or on none.
  void move(int x, int y, int band) {
    script += "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    if (band < 0) {
      model.pointerOffBands();
    } else {
      model.pointerOnBand(band);
    }
  }
  void idle(int turns) { script += "idle " + std::to_string(turns) + "\n"; }
  void shot(const std::string& label) {
    shots.push_back({label, model.controls()});
    script += "shot \"@" + std::to_string(shots.size() - 1) + "\"\n";
  }

  struct Shot {
    std::string label;
    EditorStateModel::Controls controls;
  };
  EditorStateModel model;
  std::vector<std::string> args;
  std::string script;
  std::vector<Shot> shots;

 private:
  static std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
  }
};

// What one shot showed of the solo row: which blink phase matched.
enum class SoloPhase { Unlit, Lit, Neither };

class EditorPixelsTest : public ::testing::TestWithParam<EditionCase> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(display.start(why)) << why;
    ASSERT_TRUE(scratch.ok());
  }

  // Runs the session's script and compares every control of every shot;
  // answers the solo row's phase per shot.
  std::vector<SoloPhase> runAndCompare(const Session& session) {
    std::string script = session.script;
    std::vector<std::string> files;
    for (size_t i = 0; i < session.shots.size(); ++i) {
      files.push_back(scratch.file("shot" + std::to_string(i) + ".png"));
      const std::string marker = "\"@" + std::to_string(i) + "\"";
      script.replace(script.find(marker), marker.size(), "\"" + nativePath(files.back()) + "\"");
    }
    const std::string scriptPath = scratch.file("script.txt");
    EXPECT_TRUE(writeTextFile(scriptPath, script));
    std::vector<std::string> args = {
        "--log", scratch.file("callbacks.log"), "editor", nativePath(GetParam().plugin->path), "--script", scriptPath};
    args.insert(args.end(), session.args.begin(), session.args.end());
    std::string problem;
    const int code =
        runProgram(nativePath(ZEFRA_VSTHOST), args, scratch.file("stdout.txt"), scratch.file("stderr.txt"), problem);
    std::vector<SoloPhase> phases;
    EXPECT_EQ(code, 0) << problem << readTextFile(scratch.file("stderr.txt"));
    if (code != 0) return phases;

    EditionBitmaps bitmaps(std::string(ZEFRA_BITMAP_PNGS) + "/" + GetParam().layout->folder);
    for (size_t i = 0; i < session.shots.size(); ++i) {
      const Session::Shot& s = session.shots[i];
      SCOPED_TRACE(s.label);
      keep(files[i], i);
      PixelImage shot;
      std::string error;
      if (!readPng(files[i], shot, error)) {
        ADD_FAILURE() << error;
        phases.push_back(SoloPhase::Neither);
        continue;
      }
      ExpectedEditorImage unlit(*GetParam().layout, bitmaps), lit(*GetParam().layout, bitmaps);
      if (!unlit.paint(s.controls, false, error) || !lit.paint(s.controls, true, error)) {
        ADD_FAILURE() << error;
        phases.push_back(SoloPhase::Neither);
        continue;
      }
      std::string report;
      SoloPhase phase = SoloPhase::Neither;
      for (const Region& area : unlit.regions()) {
        std::string detail;
        const long wrong = unlit.differences(shot, area, detail);
        if (area.name == ExpectedEditorImage::soloRowName()) {
          std::string litDetail;
          if (wrong == 0) {
            phase = SoloPhase::Unlit;
          } else if (lit.differences(shot, area, litDetail) == 0) {
            phase = SoloPhase::Lit;
          } else {
            report += "\n  " + area.name + ": neither blink phase;" + detail + " lit:" + litDetail;
          }
          continue;
        }
        if (wrong != 0) report += "\n  " + area.name + ": " + std::to_string(wrong) + " pixels off;" + detail;
      }
      EXPECT_TRUE(report.empty()) << GetParam().plugin->name << ", " << s.label << ":" << report;
      phases.push_back(phase);
    }
    return phases;
  }

  // A copy of the shot for comparisons between builds, when asked for.
  void keep(const std::string& file, size_t index) const {
    const char* folder = std::getenv("ZEFRA_EDITOR_SHOTS");
    if (folder == nullptr || *folder == '\0') return;
    std::string edition = GetParam().layout->folder;
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string test = name.substr(0, name.find('/'));
    std::ifstream in(file, std::ios::binary);
    std::ofstream out(std::string(folder) + "/" + edition + "-" + test + "-" + std::to_string(index) + ".png",
                      std::ios::binary);
    out << in.rdbuf();
  }

  // The global settings the checks rely on: no auto-zoom (the jog follows
  // the host), no listening (the ring would blink), minimum phase while the
  // bands are set (no FIR builds), and the channel mode.
  static void baseSettings(Session& s, int mode) {
    s.set(80, switchValue(false));
    s.set(84, listenValue(0));
    s.set(3, switchValue(false));
    s.set(71, modeValue(mode));
  }

  TestDisplay display;
  ScratchFolder scratch;
};

TEST_P(EditorPixelsTest, TheEditorOpensShowingTheValuesTheHostSetBeforehand) {
  Session s(GetParam());
  s.beforeOpen(80, switchValue(false));
  s.beforeOpen(84, listenValue(0));
  s.beforeOpen(3, switchValue(false));
  s.beforeOpen(71, modeValue(kLeft));
  for (int b = 0; b < 8; ++b) {
    s.beforeOpen(6 + b, typeValue(kFirstSet.types[b]));
    s.beforeOpen(22 + b, kFirstSet.freq[b]);
    s.beforeOpen(54 + b, kFirstSet.gain[b]);
    s.beforeOpen(38 + b, kFirstSet.q[b]);
  }
  s.beforeOpen(0, switchValue(true));
  s.beforeOpen(1, switchValue(true));
  s.beforeOpen(2, switchValue(false));
  s.beforeOpen(4, resolutionValue(1));
  s.beforeOpen(5, 0.6f);
  s.beforeOpen(70, 0.3f);
  s.beforeOpen(72, switchValue(true));
  s.beforeOpen(79, soloValue(0));
  s.beforeOpen(3, switchValue(true));
  s.opened();
  s.idle(4);
  s.shot("opened");
  runAndCompare(s);
}

TEST_P(EditorPixelsTest, EveryControlFollowsTheHostsChangesAfterTheNextIdles) {
  Session s(GetParam());
  s.opened();
  baseSettings(s, kLeft);
  s.setBands(0, kFirstSet);
  s.set(0, switchValue(true));
  s.set(1, switchValue(false));
  s.set(2, switchValue(false));
  s.set(4, resolutionValue(0));
  s.set(5, 0.6f);
  s.set(70, 0.3f);
  s.set(72, switchValue(true));
  s.set(79, soloValue(0));
  s.set(3, switchValue(true));
  s.idle(4);
  s.shot("the first table");

  // Every control to another picture.
  s.set(3, switchValue(false));
  s.setBands(0, kSecondSet);
  s.set(0, switchValue(false));
  s.set(1, switchValue(true));
  s.set(2, switchValue(true));
  s.set(4, resolutionValue(2));
  s.set(5, 0.2f);
  s.set(70, 1.0f);
  s.set(72, switchValue(false));
  s.idle(4);
  s.shot("the second table");
  runAndCompare(s);
}

TEST_P(EditorPixelsTest, TheBandControlsShowTheChannelSetOnDisplay) {
  Session s(GetParam());
  s.opened();
  baseSettings(s, kLeft);
  s.setBands(0, kFirstSet);
  s.setBands(8, kSecondSet);
  s.set(0, switchValue(true));
  s.set(1, switchValue(false));
  s.set(2, switchValue(false));
  s.set(4, resolutionValue(1));
  s.set(5, 0.5f);
  s.set(70, 0.5f);
  s.set(72, switchValue(false));
  s.set(79, soloValue(0));
  s.idle(4);
  s.shot("LEFT: the first set");

  s.set(71, modeValue(kRight));
  s.idle(4);
  s.shot("RIGHT: the second set");

  // On RIGHT only second-set changes reach the controls.
  s.set(22, 0.77f);
  s.set(6, typeValue(0));
  s.set(31, 0.33f);
  s.set(15, typeValue(5));
  s.idle(4);
  s.shot("RIGHT: host changes of both sets");

  // LINK shows the first set, and a type change of either set.
  s.set(71, modeValue(kLink));
  s.set(2, switchValue(true));
  s.set(14, typeValue(12));
  s.idle(4);
  s.shot("LINK with mid/side: the first set and a second-set type");

  s.set(71, modeValue(kLeft));
  s.idle(4);
  s.shot("back to LEFT with mid/side");
  runAndCompare(s);
}

TEST_P(EditorPixelsTest, TheHeaderShowsTheBandUnderThePointer) {
  Session s(GetParam());
  s.opened();
  baseSettings(s, kLeft);
  s.setBands(0, kFirstSet);
  s.setBands(8, kSecondSet);
  s.set(0, switchValue(true));
  s.set(1, switchValue(false));
  s.set(2, switchValue(false));
  s.set(4, resolutionValue(0));
  s.set(5, 0.2f);
  s.set(70, 0.5f);
  s.set(72, switchValue(false));
  s.set(79, soloValue(0));
  s.idle(2);
  s.move(kBandX[2], kGainY, 2);
  s.shot("on the Gain knob of a Peaking band");
  s.move(kBandX[4], kQY, 4);
  s.shot("on the Q knob of a switched-off 12 dB/oct low cut");
  s.move(kBandX[7], kSwitchY, 7);
  s.shot("on the type switch of a switched-off 24 dB/oct high cut");
  s.set(71, modeValue(kRight));
  s.move(kBandX[0], kFreqY, 0);
  s.shot("RIGHT, on the Freq knob of a 12 dB/oct low cut");
  s.move(kBandX[5], kGainY, 5);
  s.shot("RIGHT, on the Gain knob of a switched-off high shelf");
  s.set(5, 0.6f);
  s.move(kRestX, kRestY, -1);
  s.shot("off the bands, after an output change");
  runAndCompare(s);
}

TEST_P(EditorPixelsTest, SoloedBandsBlinkOnTheSoloRow) {
  Session s(GetParam());
  s.opened();
  baseSettings(s, kLeft);
  s.setBands(0, kSecondSet);
  s.set(0, switchValue(true));
  s.set(1, switchValue(false));
  s.set(2, switchValue(false));
  s.set(4, resolutionValue(0));
  s.set(5, 0.5f);
  s.set(70, 0.5f);
  s.set(72, switchValue(false));
  s.set(79, soloValue((1 << 1) | (1 << 3) | (1 << 4)));
  constexpr int kBlinkShots = 5;
  for (int i = 0; i < kBlinkShots; ++i) {
    s.idle(3);
    s.shot("soloed, shot " + std::to_string(i));
  }
  s.set(79, soloValue(0));
  s.idle(4);
  s.shot("solo cleared");
  const std::vector<SoloPhase> phases = runAndCompare(s);
  ASSERT_EQ(phases.size(), static_cast<size_t>(kBlinkShots + 1));
  int lit = 0;
  for (int i = 0; i < kBlinkShots; ++i) lit += phases[static_cast<size_t>(i)] == SoloPhase::Lit;
  // The soloed numbers light at the first idle after the change and stay lit
  // for half a second.
  EXPECT_GT(lit, 0);
  EXPECT_EQ(phases.back(), SoloPhase::Unlit);
}

const EditionCase kEditions[] = {
    {&kVanta, &EditionLayout::vanta()}, {&kQuilo, &EditionLayout::quilo()}, {&kDorra, &EditionLayout::dorra()}};

INSTANTIATE_TEST_SUITE_P(Editions, EditorPixelsTest, ::testing::ValuesIn(kEditions),
                         [](const ::testing::TestParamInfo<EditionCase>& info) {
                           return std::string(info.param.plugin->name);
                         });

}  // namespace
