// Preset and bank files through the preset bar's buttons and the kit's file
// browser, as a person uses them in a host: the browser opens over the editor
// in the host's working folder; a person types the name to save, or picks the
// file with the keys and opens it. A load applies the preset; the host is
// told of it (display updates, a begin and end of parameter 0), and the next
// wheel notch on a gain knob shows the value the file brought back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/editorhost/ChildProcess.h"
#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/HostRunner.h"
#include "tests/editorhost/InputValues.h"
#include "tests/platform/gui/x11/XvfbServer.h"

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
// Vanta's unique ID, "BRzv", as the files carry it in the machine's order.
constexpr uint32_t kVantaId = 0x42527A76u;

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

}  // namespace
