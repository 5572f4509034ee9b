// Preset and bank files through the preset bar's buttons and the kit's file
// browser, as a person uses them in a host: the browser opens over the editor
// in the host's working folder; a person types the name to save, or picks the
// file with the keys and opens it. A load applies the preset; the host is
// told of it (display updates, a begin and end of parameter 0), and the next
// wheel notch on a gain knob shows the value the file brought back.
//
// A save or load that fails shows the kit's message box over the editor,
// naming the file and the reason; the shot of the window shows it as the kit
// draws that text, and the presets and the files stay as they were. The
// read-only folder and the full disk hold for the superuser too: the host
// runs in a mount namespace of its own (unshare), where the work folder is
// a read-only bind or a small tmpfs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/controls/MessageBoxView.h"
#include "platform/gui/core/CFrame.h"
#include "tests/editorhost/ChildProcess.h"
#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/HostRunner.h"
#include "tests/editorhost/InputValues.h"
#include "tests/editorhost/PngReader.h"
#include "tests/platform/gui/x11/XvfbServer.h"
#include "tests/presetsystem/BlobBytes.h"

namespace {

using namespace input_values;
using Lines = std::vector<HostLine>;

// The preset bar's file buttons.
constexpr const char* kSaveBank = "click 30 501\n";
constexpr const char* kLoadBank = "click 80 501\n";
constexpr const char* kSavePreset = "click 112 501\n";
constexpr const char* kLoadPreset = "click 174 501\n";
// Band 0's gain knob.
constexpr const char* kGainNotch = "wheel 97 376 1\n";

constexpr int kGain = 54;
// The editions' unique IDs, "BRzv", "BRzq" and "BRzd", as the files carry
// them in the machine's order.
constexpr uint32_t kVantaId = 0x42527A76u;
constexpr uint32_t kQuiloId = 0x42527A71u;
constexpr uint32_t kDorraId = 0x42527A64u;

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

// Band 0 a peaking band at +6 dB, edited alone (Channel LEFT): the state saved.
const std::string kSetup =
    "param 71 " + number(channelValue(1)) + "\nparam 6 " + number(bandType(3)) + "\nparam 54 0.625\nidle 4\n";
// The host then changes the gain, so that only the file can bring it back.
constexpr const char* kChangeGain = "param 54 0.25\nidle 4\n";

class PresetFileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(XvfbServer::startShared()) << XvfbServer::shared().error();
    ASSERT_TRUE(host.ready());
  }

  // The line numbers of the script's lines that start with `command`.
  static std::vector<int> linesOf(const std::string& script, const std::string& command) {
    std::vector<int> found;
    int line = 0;
    size_t start = 0;
    while (start < script.size()) {
      ++line;
      size_t end = script.find('\n', start);
      if (script.compare(start, command.size(), command) == 0) found.push_back(line);
      start = end == std::string::npos ? script.size() : end + 1;
    }
    return found;
  }

  HostRunner host;
};

// The blob's length and its first five bytes: the ID and the kind.
void expectBlob(const std::string& path, size_t length, char kind) {
  const std::string bytes = readTextFile(path);
  ASSERT_EQ(bytes.size(), length) << path;
  uint32_t id = 0;
  std::memcpy(&id, bytes.data(), sizeof id);
  EXPECT_EQ(id, kVantaId);
  EXPECT_EQ(bytes[4], kind);
}

TEST_F(PresetFileInputTest, APresetSavedThroughTheBrowserLoadsBackIntoTheCurrentPreset) {
  const std::string script = kSetup + kSavePreset + kChangeGain + kLoadPreset + kGainNotch;
  const int save = linesOf(script, kSavePreset)[0];
  const int load = linesOf(script, kLoadPreset)[0];
  // Saving: the name typed (the extension comes by itself); loading: the one
  // preset file of the folder, the last entry, chosen with the keys.
  const HostOutcome r =
      host.run(kVanta.path, script, {}, {}, {{save, {"type keep", "key Return"}}, {load, {"key Up", "key Return"}}});
  ASSERT_EQ(r.code, 0) << r.describe();
  expectBlob(host.workFolder() + "/keep.brp", 2929, '"');
  // The name stored with the preset, then the preset applied.
  const Lines applied{updateDisplay(), updateDisplay(), beginEdit(0), endEdit(0)};
  EXPECT_EQ(r.linesFrom(save),
            (applied + Lines{beginEdit(kGain), automate(kGain, wheel(0.625f, 1, false)), endEdit(kGain)}));
}

TEST_F(PresetFileInputTest, ABankSavedThroughTheBrowserLoadsBackAndMakesPresetZeroCurrent) {
  const std::string script = kSetup + kSaveBank + kChangeGain + kLoadBank + kGainNotch;
  const int save = linesOf(script, kSaveBank)[0];
  const int load = linesOf(script, kLoadBank)[0];
  const HostOutcome r =
      host.run(kVanta.path, script, {}, {}, {{save, {"type all", "key Return"}}, {load, {"key Up", "key Return"}}});
  ASSERT_EQ(r.code, 0) << r.describe();
  expectBlob(host.workFolder() + "/all.brb", 60689, '8');
  // The bank's current preset applied, then preset 0 (the same one) again.
  const Lines applied{updateDisplay(), beginEdit(0), endEdit(0)};
  EXPECT_EQ(r.linesFrom(save),
            (applied + applied + Lines{beginEdit(kGain), automate(kGain, wheel(0.625f, 1, false)), endEdit(kGain)}));
}

TEST_F(PresetFileInputTest, ABrowserClosedWithEscapeLoadsNothing) {
  const std::string script = kSetup + kSavePreset + kChangeGain + kLoadPreset + kGainNotch;
  const int save = linesOf(script, kSavePreset)[0];
  const int load = linesOf(script, kLoadPreset)[0];
  const HostOutcome r =
      host.run(kVanta.path, script, {}, {}, {{save, {"type keep", "key Return"}}, {load, {"key Up", "key Escape"}}});
  ASSERT_EQ(r.code, 0) << r.describe();
  EXPECT_EQ(r.linesFrom(save), (Lines{beginEdit(kGain), automate(kGain, wheel(0.25f, 1, false)), endEdit(kGain)}));
}

// ---- a save or load that fails ----

namespace fs = std::filesystem;

// The blobs of an edition, written field by field: a preset, and a bank of
// 21 presets (85 saved values each).
std::string presetBlob(uint32_t id) {
  BlobBytes b;
  b.header(0x22, 86, 0, 168 + 32 * 85, static_cast<int32_t>(id)).nameRecord("Kept");
  for (int i = 0; i <= 84; ++i) b.valueRecord(i, 0.5f);
  return std::string(b.bytes().begin(), b.bytes().end());
}
std::string bankBlob(uint32_t id) {
  BlobBytes b;
  b.header(0x38, 21 * 86, 0, 21 * (168 + 32 * 85), static_cast<int32_t>(id));
  for (int p = 0; p < 21; ++p) {
    b.nameRecord("Kept " + std::to_string(p), p);
    for (int i = 0; i <= 84; ++i) b.valueRecord(i, 0.5f, p);
  }
  return std::string(b.bytes().begin(), b.bytes().end());
}

// Where the host works: its work folder as it is, a read-only bind of it, a
// tmpfs of 128 KiB filled to the last byte, or a folder below it whose path
// is longer than the 256 bytes the preset bar remembers.
enum class Place { AsItIs, ReadOnly, FullDisk, DeepFolder };

struct FailedFile {
  const char* what;
  const EditorPlugin* plugin;
  Place place;
  const char* button;
  std::vector<std::string> person;  // in the file browser
  std::string file;                 // the file in the folder before (and after), empty for none
  std::string bytes;                // its bytes
  const char* caption;              // the message box's
  std::string text;
};

// The editor's pixels of the kit's message box with caption and text, and
// where its panel and its OK button are (the box is laid out from its text).
struct ExpectedBox {
  PixelImage image;
  CRect panel, ok;
};
ExpectedBox expectedBox(const FailedFile& c) {
  CFrame* frame = new CFrame(CRect(0, 0, kEditorWidth, kEditorHeight), nullptr);
  MessageBoxView* box = MessageBoxView::show(frame, c.text.c_str(), c.caption);
  ExpectedBox expected;
  if (box != nullptr) {
    expected.panel = box->getPanel();
    expected.ok = box->getOkButton();
    expected.image = frame->platformDrawRect(CRect(0, 0, kEditorWidth, kEditorHeight));
  }
  frame->forget();
  return expected;
}

// The pixels of the panel in the shot that differ from the expected ones.
long panelDifferences(const PixelImage& shot, const ExpectedBox& expected, std::string& first) {
  long wrong = 0;
  for (int32_t y = static_cast<int32_t>(expected.panel.top); y < static_cast<int32_t>(expected.panel.bottom); ++y) {
    for (int32_t x = static_cast<int32_t>(expected.panel.left); x < static_cast<int32_t>(expected.panel.right); ++x) {
      const uint32_t want = expected.image.at(x, y) & 0xFFFFFFu;
      const uint32_t got = shot.at(x, y) & 0xFFFFFFu;
      if (want == got) continue;
      if (wrong++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "first at %d,%d: %06X, expected %06X", x, y, got, want);
        first = text;
      }
    }
  }
  return wrong;
}

std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

class FailedFileInputTest : public PresetFileInputTest {
 protected:
  // The host in a mount namespace of its own, running `setup` (sh) first.
  void launchPrivately(const std::string& setup) {
    std::vector<std::string> command = {"/usr/bin/env", "unshare"};
    // Without the superuser's rights, a user namespace gives them inside.
    if (geteuid() != 0) command.push_back("--map-root-user");
    for (const char* a : {"--mount", "--propagation", "private", "/bin/sh", "-c"}) command.push_back(a);
    command.push_back(setup);
    host.setLauncher(command);
  }

  // Whether this machine lets the test mount a tmpfs in a namespace of its
  // own; the reason when not.
  bool privateMountsWork(std::string& why) {
    const std::string probe = host.workFolder() + "-probe";
    fs::create_directories(probe);
    std::vector<std::string> args = {"unshare"};
    if (geteuid() != 0) args.push_back("--map-root-user");
    for (const char* a : {"--mount", "--propagation", "private", "mount", "-t", "tmpfs", "-o", "size=16k", "tmpfs"})
      args.push_back(a);
    args.push_back(probe);
    const int code = runProgram("/usr/bin/env", args, probe + ".out", probe + ".err", why);
    if (code != 0 && why.empty()) why = readTextFile(probe + ".err");
    return code == 0;
  }

  // Plays the case: the setup, then the button, the person in the browser, a
  // shot with the box up, a click on its OK, and a wheel notch on the gain
  // knob, whose value shows that no preset was applied.
  void play(const FailedFile& c) {
    SCOPED_TRACE(std::string(c.plugin->name) + ": " + c.what);
    const std::string work = host.workFolder();
    const std::string seeds = work + "-seed";
    const std::string after = work + "-after";
    const std::string deep = work + "/" + std::string(200, 'd') + "/" + std::string(100, 'e');
    for (const std::string& folder : {work, seeds, after}) {
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
    const std::string seedFolder = c.place == Place::FullDisk ? seeds : c.place == Place::DeepFolder ? deep : work;
    fs::create_directories(seedFolder);
    if (!c.file.empty()) {
      ASSERT_TRUE(writeTextFile(seedFolder + "/" + c.file, c.bytes));
    }
    switch (c.place) {
      case Place::AsItIs:
        host.setLauncher({});
        break;
      case Place::ReadOnly:
        launchPrivately("mount --bind " + quoted(work) + " " + quoted(work) + " && mount -o remount,bind,ro " +
                        quoted(work) + " && cd " + quoted(work) + " && exec \"$0\" \"$@\"");
        break;
      case Place::FullDisk:
        // The folder's files go back out when the host ends, for the test
        // to read (the tmpfs goes with the namespace).
        launchPrivately("mount -t tmpfs -o size=128k tmpfs " + quoted(work) + " && cp " + quoted(seeds) + "/* " +
                        quoted(work) + " && { dd if=/dev/zero of=" + quoted(work + "/fill") +
                        " bs=4k 2>/dev/null; true; } && cd " + quoted(work) + " && \"$0\" \"$@\"; code=$?; rm -f " +
                        quoted(work + "/fill") + "; cp -a " + quoted(work) + "/. " + quoted(after) + "; exit $code");
        break;
      case Place::DeepFolder:
        host.setLauncher({"/bin/sh", "-c", "cd " + quoted(deep) + " && exec \"$0\" \"$@\""});
        break;
    }

    const ExpectedBox expected = expectedBox(c);
    ASSERT_FALSE(expected.image.empty());
    // With ZEFRA_EDITOR_SHOTS set to a folder, the shot is kept there.
    const char* keep = std::getenv("ZEFRA_EDITOR_SHOTS");
    const std::string shot = keep != nullptr && *keep != '\0'
                                 ? std::string(keep) + "/" + c.plugin->name + "-failed-" + (c.file.empty() ? "none" : c.file) + ".png"
                                 : work + "-box.png";
    const int okX = static_cast<int>((expected.ok.left + expected.ok.right) / 2);
    const int okY = static_cast<int>((expected.ok.top + expected.ok.bottom) / 2);
    const std::string script = kSetup + kChangeGain + c.button + "shot \"" + shot + "\"\nclick " +
                               std::to_string(okX) + " " + std::to_string(okY) + "\n" + kGainNotch;
    const int button = linesOf(script, c.button)[0];
    const HostOutcome r = host.run(c.plugin->path, script, {}, {}, {{button, c.person}});
    ASSERT_EQ(r.code, 0) << r.describe();

    // The box, as the kit draws this caption and text.
    PixelImage image;
    std::string error;
    ASSERT_TRUE(readPng(shot, image, error)) << error;
    ASSERT_EQ(image.width, kEditorWidth);
    std::string first;
    EXPECT_EQ(panelDifferences(image, expected, first), 0) << first << "; shot " << shot;
    // No preset applied; the box took the click on OK and then let the wheel
    // through to the knob, which still holds the host's value.
    EXPECT_EQ(r.linesFrom(button),
              (Lines{beginEdit(kGain), automate(kGain, wheel(0.25f, 1, false)), endEdit(kGain)}));
    // The folder as it was: the file there byte for byte, nothing new.
    const std::string folder = c.place == Place::FullDisk ? after : seedFolder;
    const std::vector<std::string> files = c.file.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.file};
    EXPECT_EQ(entriesOf(folder), files);
    if (!c.file.empty()) {
      EXPECT_EQ(readTextFile(folder + "/" + c.file), c.bytes);
    }
  }
};

const std::string kUnchanged = " Any file of that name is unchanged.";

TEST_F(FailedFileInputTest, AFailedLoadOrLongPathShowsTheFileAndTheReasonAndChangesNothing) {
  const std::string bank = bankBlob(kQuiloId);
  const FailedFile cases[] = {
      {"a zero-length preset", &kVanta, Place::AsItIs, kLoadPreset, {"key Up", "key Return"}, "empty.brp", "",
       "Preset not loaded", "\"empty.brp\" is empty."},
      {"a truncated bank", &kQuilo, Place::AsItIs, kLoadBank, {"key Up", "key Return"}, "cut.brb",
       bank.substr(0, bank.size() / 2), "Bank not loaded", "\"cut.brb\" is damaged or incomplete."},
      {"another edition's bank", &kDorra, Place::AsItIs, kLoadBank, {"key Up", "key Return"}, "vanta.brb",
       bankBlob(kVantaId), "Bank not loaded", "\"vanta.brb\" is not a Brantel Zefra Dorra bank."},
      {"a preset renamed to the bank extension", &kVanta, Place::AsItIs, kLoadBank, {"key Up", "key Return"},
       "single.brb", presetBlob(kVantaId), "Bank not loaded",
       "\"single.brb\" holds a single preset, not a bank: load it with the preset load button."},
      {"a folder path over 256 bytes", &kDorra, Place::DeepFolder, kSavePreset, {"type deep", "key Return"}, "", "",
       "Preset not saved",
       "The folder path or the name of \"deep.brp\" is longer than 256 bytes, the most the preset bar can "
       "remember. Choose a shorter one." + kUnchanged},
  };
  for (const FailedFile& c : cases) play(c);
}

TEST_F(FailedFileInputTest, ASaveIntoAReadOnlyFolderOrOntoAFullDiskSaysSoAndKeepsTheOldFile) {
  std::string why;
  if (!privateMountsWork(why)) GTEST_SKIP() << "no mount namespace of its own for the host here (unshare): " << why;
  const FailedFile cases[] = {
      {"a read-only folder", &kVanta, Place::ReadOnly, kSavePreset, {"type keep", "key Return", "key Return"},
       "keep.brp", presetBlob(kVantaId), "Preset not saved",
       "Could not write \"keep.brp\": the folder is read-only or you may not write in it." + kUnchanged},
      {"a full disk", &kQuilo, Place::FullDisk, kSaveBank, {"type keep", "key Return", "key Return"}, "keep.brb",
       bankBlob(kQuiloId), "Bank not saved", "Could not write \"keep.brb\": the disk is full." + kUnchanged},
  };
  for (const FailedFile& c : cases) play(c);
}

}  // namespace
