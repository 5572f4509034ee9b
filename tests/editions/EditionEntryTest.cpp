// Plays host to one edition's plug-in library (compiled once per edition with
// its ZEFRA_EDITION_* switch): creates the effect through VSTPluginMain and
// drives it only through the effect record. The expected values are written
// out here, not taken from the effect's own tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/os/Registry.h"
#include "platform/vst/VstAbi.h"
#include "tests/effect/ScratchRegistry.h"
#include "tests/platform/vst/RecordingHost.h"
#include "tests/platform/vst/TestEffectPath.h"
#ifndef _WIN32
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/platform/os/posix/UnprivilegedChild.h"
#endif
#include "tools/pluginloader/PluginLibrary.h"

namespace {

struct EditionFacts {
  const char* effectName;
  const char* product;
  VstInt32 uniqueId;
  const char16_t* registryKey;
  VstInt32 fixedLatency[3];  // below 50000 Hz, below 100000 Hz, above
  bool resolution;           // parameter 4 has its own texts
  bool dorra;
};

#if defined(ZEFRA_EDITION_VANTA)
const EditionFacts kEdition = {"Brantel Zefra Vanta", "Linear-phase parametric equalizer", 0x42527A76,
                               u"SOFTWARE\\Brantel-sonics\\BrantelzefraVanta", {24638, 49276, 98554}, true, false};
#elif defined(ZEFRA_EDITION_QUILO)
const EditionFacts kEdition = {"Brantel Zefra Quilo", "Linear-phase parametric equalizer", 0x42527A71,
                               u"SOFTWARE\\Brantel-sonics\\BrantelzefraQuilo", {6206, 12412, 24826}, false, false};
#else
const EditionFacts kEdition = {"Brantel Zefra Dorra", "Oversampled parametric equalizer", 0x42527A64,
                               u"SOFTWARE\\Brantel-sonics\\BrantelzefraDorra", {31, 31, 31}, false, true};
#endif

constexpr char kCanary = 0x7f;
const char* const kNothing = nullptr;  // the call leaves the host's buffer alone

class EditionEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    entry = reinterpret_cast<VstPluginMainProc>(library.symbol("VSTPluginMain"));
    ASSERT_NE(entry, nullptr);
  }
  void TearDown() override { close(); }

  void open() {
    close();
    effect = entry(RecordingHost::callback);
    ASSERT_NE(effect, nullptr);
  }
  void close() {
    if (effect != nullptr) dispatch(effClose);
    effect = nullptr;
  }

  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }
  void set(VstInt32 index, float value) { effect->setParameter(effect, index, value); }
  float get(VstInt32 index) { return effect->getParameter(effect, index); }

  // A parameter text into a 64-byte buffer of canary bytes, optionally
  // carrying a "1EAD" value request; null when nothing was written.
  std::string text(VstInt32 opcode, VstInt32 index, const float* request = nullptr) {
    char buffer[64];
    std::memset(buffer, kCanary, sizeof buffer);
    if (request != nullptr) {
      std::memcpy(buffer, "1EAD", 4);
      std::memcpy(buffer + 4, request, 4);
    }
    char before[64];
    std::memcpy(before, buffer, sizeof buffer);
    dispatch(opcode, index, 0, buffer);
    if (std::memcmp(before, buffer, sizeof buffer) == 0) return "<nothing>";
    return std::memchr(buffer, 0, sizeof buffer) != nullptr ? std::string(buffer) : "<no terminator>";
  }
  std::string display(VstInt32 index) { return text(effGetParamDisplay, index); }
  std::string programName() { return text(effGetProgramName, 0); }
  std::string request(VstInt32 index, float value) { return text(effGetParamDisplay, index, &value); }

  ScratchRegistry registry{kEdition.registryKey};
  RecordingHost host;
  PluginLibrary library{testEffectPath()};
  VstPluginMainProc entry = nullptr;
  AEffect* effect = nullptr;
};

std::string expectedName(VstInt32 index) {
  static const char* const fixed[] = {"Power", "KEX", "LR<>MS", "LinPhase", "Resolution", "Output"};
  static const char* const settings[] = {"PlotRange", "Channel",  "SPAN",     "SPANType",  "SPANColor",
                                         "SPANSpeed", "SPANMode", "SPANHold", "SPANResp",  "Solo",
                                         "AutoZoom",  "SPANDrive", "SPANWidth", "SPANFilter", "Listen"};
  static const char* const bandFormats[] = {"FLT%d Type", "FLT%d TypeR", "FLT%d Freq", "FLT%d Freq R",
                                            "FLT%d Q",    "FLT%d Q R",   "FLT%d Gain", "FLT%d Gain R"};
  if (index == 3 && kEdition.dorra) return "n/a";
  if (index < 6) return fixed[index];
  if (index < 70) {
    char name[32];
    std::snprintf(name, sizeof name, bandFormats[(index - 6) / 8], (index - 6) % 8 + 1);
    return name;
  }
  if (index < 85) return settings[index - 70];
  return "dummy";
}

TEST_F(EditionEntryTest, RecordCarriesIdentityCountsAndFlags) {
  open();
  EXPECT_EQ(effect->magic, kEffectMagic);
  EXPECT_EQ(effect->uniqueID, kEdition.uniqueId);
  EXPECT_EQ(effect->version, 2030);
  EXPECT_EQ(effect->numParams, 94);
  EXPECT_EQ(effect->numPrograms, 1);
  EXPECT_EQ(effect->numInputs, 2);
  EXPECT_EQ(effect->numOutputs, 2);
  EXPECT_EQ(effect->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks |
                               effFlagsCanDoubleReplacing);
  EXPECT_EQ(text(effGetEffectName, 0), kEdition.effectName);
  EXPECT_EQ(text(effGetProductString, 0), kEdition.product);
  EXPECT_FALSE(text(effGetVendorString, 0).empty());
  EXPECT_EQ(dispatch(effGetVendorVersion), 0x20003);
  EXPECT_EQ(dispatch(effGetPlugCategory), 4);
  EXPECT_EQ(dispatch(effSetProcessPrecision, 0, kVstProcessPrecision64), 1);
  EXPECT_EQ(dispatch(effSetProcessPrecision, 0, kVstProcessPrecision32), 1);
  ERect* rect = nullptr;
  ASSERT_EQ(dispatch(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->right - rect->left, 750);
  EXPECT_EQ(rect->bottom - rect->top, 509);
}

TEST_F(EditionEntryTest, NoEffectForAHostWithoutVersion) {
  host.versionAnswer = 0;
  EXPECT_EQ(entry(RecordingHost::callback), nullptr);
}

// What a host answers without knowing the effect: its version and the like.
bool isQuestionWithoutInstance(VstInt32 opcode) {
  switch (opcode) {
    case audioMasterVersion:
    case audioMasterCurrentId:
    case audioMasterGetSampleRate:
    case audioMasterGetBlockSize:
    case audioMasterGetCurrentProcessLevel:
    case audioMasterGetVendorString:
    case audioMasterGetProductString:
    case audioMasterGetVendorVersion:
    case audioMasterCanDo:
      return true;
    default:
      return false;
  }
}

// The host learns of the effect when VSTPluginMain returns it; a host that
// looks its instance up by the record has none before. Construction applies
// the start-up presets (and a default bank from the settings store) but tells
// the host nothing of them: it reads the program when it holds the effect.
TEST_F(EditionEntryTest, BeforeTheEntryReturnsTheHostIsOnlyAskedWhatItAnswersWithoutAnInstance) {
  // A default bank whose preset 0 has a name of its own, made by an effect.
  registry.clear();
  open();
  char renamed[] = "Stored bank zero";
  dispatch(effSetProgramName, 0, 0, renamed);
  void* data = nullptr;
  const VstIntPtr size = dispatch(effGetChunk, 0, 0, &data);
  ASSERT_GT(size, 8);
  const std::vector<uint8_t> bank(static_cast<uint8_t*>(data) + 8, static_cast<uint8_t*>(data) + size);
  close();

  const struct {
    const char* store;
    bool withBank;
    const char* programName;
  } cases[] = {{"no settings", false, "Flat"}, {"a default bank", true, "Stored bank zero"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    registry.clear();
    if (c.withBank) {
      RegKey key = nullptr;
      ASSERT_EQ(regCreateKey(kEdition.registryKey, kRegWrite, &key), kRegOk);
      ASSERT_EQ(regSetValue(key, u"DefaultBank", kRegBinary, bank.data(), static_cast<uint32_t>(bank.size())), kRegOk);
      regCloseKey(key);
    }
    host.calls.clear();
    open();
    for (const HostCall& call : host.calls) {
      EXPECT_TRUE(isQuestionWithoutInstance(call.opcode))
          << "opcode " << call.opcode << " index " << call.index << " before the host held the effect";
    }
    EXPECT_GE(host.count(audioMasterVersion), 1);
    // The state is complete all the same.
    EXPECT_EQ(text(effGetProgramName, 0), c.programName);

    // Once the host holds the effect, a preset change reaches it as ever.
    host.calls.clear();
    void* chunk = nullptr;
    const VstIntPtr chunkSize = dispatch(effGetChunk, 0, 0, &chunk);
    ASSERT_GT(chunkSize, 0);
    const std::vector<uint8_t> bytes(static_cast<uint8_t*>(chunk), static_cast<uint8_t*>(chunk) + chunkSize);
    ASSERT_EQ(dispatch(effSetChunk, 0, chunkSize, const_cast<uint8_t*>(bytes.data())), 1);
    EXPECT_GE(host.count(audioMasterUpdateDisplay), 1);
    EXPECT_GE(host.count(audioMasterBeginEdit), 1);
    EXPECT_EQ(host.count(audioMasterBeginEdit), host.count(audioMasterEndEdit));
    close();
  }
}

TEST_F(EditionEntryTest, CanDoOnlyTheExactMidiEventString) {
  open();
  const struct {
    const char* text;
    VstIntPtr answer;
  } cases[] = {{"receiveVstMidiEvent", 1}, {"receiveVstMidiEvents", 0}, {"receiveVstMidi", 0},
               {"", 0},                    {"sendVstMidiEvent", 0},     {"bypass", 0}};
  for (const auto& c : cases) {
    char buffer[64] = {};
    std::strcpy(buffer, c.text);
    EXPECT_EQ(dispatch(effCanDo, 0, 0, buffer), c.answer) << c.text;
  }
}

TEST_F(EditionEntryTest, AllNamesLabelsPropertiesAndAutomation) {
  open();
  for (VstInt32 i = 0; i < 94; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text(effGetParamName, i), expectedName(i));
    const bool dB = i == 5 || i == 70 || (i >= 54 && i <= 69);
    const bool hz = i >= 22 && i <= 37;
    EXPECT_EQ(text(effGetParamLabel, i), dB ? "dB" : hz ? "Hz" : "<nothing>");
    EXPECT_EQ(dispatch(effCanBeAutomated, i), (i == 0 || i == 5 || (i >= 6 && i <= 69)) ? 1 : 0);

    VstParameterProperties p;
    std::memset(&p, 0, sizeof p);
    p.largeStepFloat = 123.0f;
    ASSERT_EQ(dispatch(effGetParameterProperties, i, 0, &p), 1);
    int maxStep = -1;
    if (i <= 3 || i == 80) maxStep = 1;
    if (i == 4 || i == 71) maxStep = 2;
    if (i >= 6 && i <= 21) maxStep = 13;
    if (i == 72 || (i >= 74 && i <= 77) || i == 82 || i == 83) maxStep = 15;
    if (maxStep >= 0) {
      EXPECT_EQ(p.flags, kVstParameterUsesIntStep);
      EXPECT_EQ(p.minInteger, 0);
      EXPECT_EQ(p.maxInteger, maxStep);
      EXPECT_EQ(p.stepInteger, 1);
      EXPECT_EQ(p.largeStepInteger, 1);
    } else {
      EXPECT_EQ(p.flags, kVstParameterUsesFloatStep);
      EXPECT_FLOAT_EQ(p.stepFloat, i == 5 ? 1.0f / 24 : 0.01f);
      EXPECT_FLOAT_EQ(p.smallStepFloat, i == 5 ? 1.0f / 240 : 0.0001f);
    }
    EXPECT_EQ(p.largeStepFloat, 123.0f);
  }
}

// One step of the display table: set the value (unless NaN), then read the
// display, with a "1EAD" request when `requested` is not NaN.
struct DisplayCase {
  VstInt32 index;
  float value;
  float requested;
  const char* expected;
};

constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();

TEST_F(EditionEntryTest, DisplayTextsForATableOfValues) {
  open();
  const char* resolutionMed = kEdition.resolution ? "MED" : "n/a";
  const char* resolutionHigh = kEdition.resolution ? "HIGH" : "n/a";
  const char* linPhaseOn = kEdition.dorra ? "n/a" : "ON";
  const std::vector<DisplayCase> cases = {
      {0, 0.0f, kKeep, "OFF"},          {0, 1.0f, kKeep, "ON"},           {0, kKeep, 0.2f, "OFF"},
      {1, 0.0f, kKeep, "OFF"},          {1, kKeep, 0.9f, "ON"},           {2, 0.75f, kKeep, "MS"},
      {2, kKeep, -3.0f, "LR"},          {2, kKeep, 7.0f, "MS"},           {3, 0.75f, kKeep, linPhaseOn},
      {4, 0.5f, kKeep, resolutionMed},  {4, kKeep, 7.0f, resolutionHigh}, {5, 0.75f, kKeep, "6.00"},
      {5, 0.5f, kKeep, "0.00"},         {5, kKeep, 0.0f, "-12.00"},       {22, 0.5f, kKeep, "632"},
      {22, kKeep, 1.0f, "20000"},       {22, kKeep, -1.0f, "20"},         {6, 0.25f, kKeep, "PEAKING"},
      {38, 0.5f, kKeep, "1.0"},         {38, kKeep, 1.0f, "20.0"},        {6, 2.5f / 14, kKeep, "LOWSHELF"},
      {38, kKeep, kKeep, "0.7"},        {38, kKeep, 1.0f, "1.4"},         {6, 0.0f, kKeep, "LOWCUT 12dB/oct"},
      {6, 0.99f, kKeep, "BYPASS"},      {13, 4.5f / 14, kKeep, "HIGHSHELF"}, {54, 0.75f, kKeep, "12"},
      {54, kKeep, 0.75f, "12.0"},       {54, 1.0f, kKeep, "24"},          {61, 0.0f, kKeep, "-24"},
      {70, 0.0f, kKeep, "24.00"},       {70, 1.0f, kKeep, "3.00"},        {71, 0.0f, kKeep, "LEFT"},
      {71, kKeep, 0.5f, "RIGHT"},       {71, 1.0f, kKeep, "LINK"},        {72, 1.0f, kKeep, kNothing},
      {72, kKeep, 0.0f, kNothing},      {73, 0.0f, kKeep, "1/3 OCT"},     {73, 0.5f, kKeep, "n/a"},
      {74, 0.0f, kKeep, "GREY"},        {74, kKeep, 0.19f, "RAINBOW"},    {74, 0.5f, kKeep, "undef"},
      {75, 0.2f, kKeep, "MED/FAST"},    {76, 0.07f, kKeep, "AVERAGE"},    {77, 0.33f, kKeep, "INFINITE"},
      {78, 0.13f, kKeep, "C-WGHTD"},    {79, 0.5f, kKeep, "---"},         {79, kKeep, 0.0f, "---"},
      {80, 0.75f, kKeep, "ON"},         {81, 1.0f / 3, kKeep, "+0.0dB"},  {81, 1.0f, kKeep, "+24.0dB"},
      {81, kKeep, 0.0f, "-12.0dB"},     {82, 0.1f, kKeep, "MEDIUM"},      {83, 0.0f, kKeep, "RESP"},
      {83, kKeep, 0.9f, "RESP"},        {84, 0.5f, kKeep, "L(M)"},        {84, kKeep, 0.9f, "L(M)"},
      {85, 0.5f, kKeep, kNothing},      {90, kKeep, 0.5f, kNothing},      {93, 0.5f, kKeep, kNothing},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " value " << c.value << " request " << c.requested);
    if (!std::isnan(c.value)) set(c.index, c.value);
    const std::string shown = std::isnan(c.requested) ? display(c.index) : request(c.index, c.requested);
    EXPECT_EQ(shown, c.expected != nullptr ? c.expected : "<nothing>");
  }
}

TEST_F(EditionEntryTest, HostValuesAreClampedAndNanKeepsTheValue) {
  open();
  set(74, 7.0f);
  EXPECT_EQ(get(74), 1.0f);
  EXPECT_EQ(display(74), "undef");  // step 15 has no text
  set(74, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(get(74), 1.0f);
  set(6, -5.0f);
  EXPECT_EQ(get(6), 0.0f);
  EXPECT_EQ(display(6), "LOWCUT 12dB/oct");
  set(84, -1.0f);
  EXPECT_EQ(display(84), "OFF");
}

TEST_F(EditionEntryTest, IndicesOutsideTheParametersAnswerMinusOne) {
  open();
  for (VstInt32 index : {94, 200, -1, std::numeric_limits<VstInt32>::min(), std::numeric_limits<VstInt32>::max()}) {
    EXPECT_EQ(get(index), -1.0f) << index;
  }
  // The first and the last parameter answer their values.
  set(0, 0.25f);
  EXPECT_EQ(get(0), 0.25f);
  set(93, 0.75f);
  EXPECT_EQ(get(93), 0.75f);
}

TEST_F(EditionEntryTest, LinkMirrorsFirstSetBandValuesIntoTheSecondSet) {
  open();
  set(71, 1.0f);  // LINK
  const float second = get(30);
  set(22, 0.5f);
  EXPECT_EQ(display(22), "632");
  EXPECT_EQ(display(30), "632");  // designed alike
  EXPECT_EQ(get(30), second);     // its own stored value stays
  set(30, 0.0f);                  // stored, does not act in LINK
  EXPECT_EQ(get(30), 0.0f);
  EXPECT_EQ(display(30), "632");
  set(71, 0.5f);  // RIGHT: second-set values act
  set(30, 0.0f);
  EXPECT_EQ(display(30), "20");
  set(22, 1.0f);  // no mirroring outside LINK
  EXPECT_EQ(display(30), "20");
}

// The initial delay after the host sets a rate and a block size, for each
// latency-compensation mode stored in the registry.
TEST_F(EditionEntryTest, InitialDelayByModeAndHostRate) {
  const float rates[] = {4999.9f, 5000.0f, 44100.0f, 48000.0f, 49999.0f, 50000.0f, 88200.0f,
                         96000.0f, 100000.0f, 192000.0f, 200000.0f, 200001.0f, 250000.0f};
  for (uint32_t mode : {0u, 1u, 2u, 7u}) {
    registry.clear();
    registry.setDword(u"latencycomp", mode);
    open();
    for (float rate : rates) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " rate " << rate);
      dispatch(effSetSampleRate, 0, 0, nullptr, rate);
      dispatch(effSetBlockSize, 0, 512);
      const double effective = (rate >= 5000.0f && rate < 200001.0f) ? std::trunc(rate) : 44100.0;
      const int band = effective < 50000 ? 0 : effective < 100000 ? 1 : 2;
      VstInt32 expected = kEdition.fixedLatency[band];
      if (!kEdition.dorra && mode == 0) expected = 0;
      if (!kEdition.dorra && mode == 1) expected = effective < 50000 ? 63 : 0;
      EXPECT_EQ(effect->initialDelay, expected);
    }
    close();
  }
}

TEST_F(EditionEntryTest, StoredSettingsAfterConstruction) {
  // No key: the constructor's defaults (GREY, PEAK, AutoZoom off), mode 2.
  registry.remove();
  open();
  EXPECT_EQ(effect->initialDelay, kEdition.fixedLatency[0]);
  EXPECT_EQ(display(74), "GREY");
  EXPECT_EQ(display(76), "PEAK");
  EXPECT_EQ(display(80), "OFF");
  EXPECT_FLOAT_EQ(get(74), 1.0f / 32);
  close();

  // The key without values: the stored defaults (BROWN, AVERAGE).
  registry.clear();
  open();
  EXPECT_EQ(display(74), "BROWN");
  EXPECT_EQ(display(76), "AVERAGE");
  EXPECT_EQ(display(83), "SELECT");
  EXPECT_FLOAT_EQ(get(74), 5.0f / 32);
  close();

  // Stored values are applied; damaged ones (not finite, outside 0..1) give
  // the defaults.
  auto bits = [](float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
  };
  registry.clear();
  registry.setDword(u"spancolor", bits(7.0f / 32));  // RAINBOW
  registry.setDword(u"spanspeed", bits(5.0f / 32));  // SLOW
  registry.setDword(u"autozoom", bits(0.75f));
  registry.setDword(u"spanmode", bits(std::numeric_limits<float>::quiet_NaN()));
  registry.setDword(u"spanhold", bits(2.0f));
  registry.setDword(u"spanweight", bits(-std::numeric_limits<float>::infinity()));
  registry.setDword(u"spanorder", bits(1.0f / 32));  // RESP
  open();
  EXPECT_EQ(display(74), "RAINBOW");
  EXPECT_EQ(display(75), "SLOW");
  EXPECT_EQ(display(80), "ON");
  EXPECT_EQ(display(76), "AVERAGE");
  EXPECT_FLOAT_EQ(get(76), 3.0f / 32);
  EXPECT_FLOAT_EQ(get(77), 1.0f / 32);
  EXPECT_FLOAT_EQ(get(78), 1.0f / 32);
  EXPECT_EQ(display(83), "RESP");
  close();
}

#ifndef _WIN32
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The settings store as an ordinary user left it (a default bank with a
// renamed first preset, both memories, the latency mode and an analyser
// setting), then made unreadable or damaged: an instance opened and closed
// by the host, with nothing pressed, finds no stored value and leaves every
// byte of the store as it was. As a user who is not root, in a child process
// (tests/platform/os/posix/UnprivilegedChild.h).
TEST_F(EditionEntryTest, AnUnreadableOrDamagedStoreIsLeftAsItWasByAnInstanceOpenedAndClosed) {
  enum class Harm { Unreadable, Damaged };
  for (const Harm harm : {Harm::Unreadable, Harm::Damaged}) {
    SCOPED_TRACE(harm == Harm::Unreadable ? "store without permissions" : "store with a damaged byte");
    FolderForChild folder;
    ASSERT_TRUE(folder.ok());
    const std::string answer = runAsUnprivilegedUser([&]() -> std::string {
      setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
      ChildChecks checks;
      effect = entry(RecordingHost::callback);
      if (effect == nullptr) return "no effect";
      char renamed[] = "Stored by the user";
      dispatch(effSetProgramName, 0, 0, renamed);
      void* data = nullptr;
      const VstIntPtr size = dispatch(effGetChunk, 0, 0, &data);
      if (size <= 8 || data == nullptr) return "no chunk";
      const std::vector<uint8_t> bank(static_cast<uint8_t*>(data) + 8, static_cast<uint8_t*>(data) + size);
      close();

      // What the preset bar's and the settings page's buttons store; the
      // memories' bytes are only compared here.
      RegKey key = nullptr;
      if (regCreateKey(kEdition.registryKey, kRegWrite, &key) != kRegOk) return "cannot make the key";
      const std::vector<uint8_t> memo(2929, 0x5A);
      const uint32_t mode = 0, color = 0x3E600000;  // 7/32: RAINBOW
      regSetValue(key, u"DefaultBank", kRegBinary, bank.data(), static_cast<uint32_t>(bank.size()));
      regSetValue(key, u"MemoA", kRegBinary, memo.data(), static_cast<uint32_t>(memo.size()));
      regSetValue(key, u"MemoB", kRegBinary, memo.data(), static_cast<uint32_t>(memo.size()));
      regSetValue(key, u"latencycomp", kRegDword, &mode, 4);
      regSetValue(key, u"spancolor", kRegDword, &color, 4);
      regCloseKey(key);
      // The store as it is meant: read by the next instance.
      effect = entry(RecordingHost::callback);
      checks.expect(effect != nullptr && programName() == "Stored by the user", "a readable store was not read");
      close();

      std::string keyFolder = folder.path() + "/brantel-zefra/registry/";
      for (const char16_t* c = kEdition.registryKey; *c != 0; ++c) {
        keyFolder.push_back(*c == u'\\' ? '/' : static_cast<char>(std::tolower(static_cast<int>(*c))));
      }
      const std::string file = keyFolder + "/values.reg";
      std::string stored = readFile(file);
      checks.expect(stored.size() > bank.size(), "the store is not there");
      if (harm == Harm::Damaged) {
        stored[stored.size() / 2] ^= 0x10;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << stored;
      } else if (!becomesUnreadable(file)) {
        return std::string(kSkipMark) + "this user reads files without permissions";
      }

      effect = entry(RecordingHost::callback);
      checks.expect(effect != nullptr && programName() == "Flat", "stored values were read");
      close();
      chmod(file.c_str(), 0600);
      checks.expect(readFile(file) == stored, "the store's bytes changed");
      std::vector<std::string> names;
      for (const auto& e : std::filesystem::directory_iterator(keyFolder)) names.push_back(e.path().filename());
      checks.expect(names == std::vector<std::string>{"values.reg"}, "files were left beside the store");
      return checks.result();
    });
    if (answer.rfind(kSkipMark, 0) == 0) GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "");
  }
}
#endif

// Power off: the outputs are the inputs delayed by the pad, which in mode 2
// is the whole reported latency.
TEST_F(EditionEntryTest, BypassDelaysByTheReportedLatency) {
  registry.clear();
  open();
  dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  dispatch(effSetBlockSize, 0, 512);
  dispatch(effMainsChanged, 0, 1);
  set(0, 0.0f);
  const int delay = kEdition.fixedLatency[0];
  std::vector<float> in(512), out0(512), out1(512);
  float* ins[2] = {in.data(), in.data()};
  float* outs[2] = {out0.data(), out1.data()};
  int first = -1;
  for (int block = 0; block * 512 < delay + 1024 && first < 0; ++block) {
    for (int i = 0; i < 512; ++i) in[i] = block == 0 && i == 0 ? 1.0f : 0.0f;
    effect->processReplacing(effect, ins, outs, 512);
    for (int i = 0; i < 512 && first < 0; ++i) {
      if (out0[i] != 0.0f) first = block * 512 + i;
    }
  }
  EXPECT_EQ(first, delay);
}

}  // namespace

namespace {

// Power on (all bands off, Output 0 dB): an impulse in the 64-bit call comes
// out at exactly the latency the host was told, for each kernel choice, at
// the common rates and the ones in between. The resampled linear-phase
// kernels pass only the band below their internal Nyquist rate, so an
// impulse comes out as the resamplers' symmetric low-pass (peak about 1/2 at
// half the rate, 1/4 at a quarter), still centred on the latency.
TEST_F(EditionEntryTest, ImpulseLeavesAtTheInitialDelay) {
  registry.clear();
#if defined(__i386__)
  // Emulated here: keep it light.
  const float rates[] = {44100.0f, 96000.0f};
#else
  const float rates[] = {44100.0f, 48000.0f, 60000.0f, 88200.0f, 96000.0f, 120000.0f, 176400.0f, 192000.0f};
#endif
  for (float rate : rates) {
    for (float kex : {0.0f, 1.0f}) {
      for (float linPhase : {0.0f, 1.0f}) {
        if (linPhase == 0.0f && rate != 44100.0f && rate != 96000.0f) continue;
        open();
        dispatch(effSetSampleRate, 0, 0, nullptr, rate);
        dispatch(effSetBlockSize, 0, 512);
        dispatch(effMainsChanged, 0, 1);
        set(1, kex);
        set(3, linPhase);
        // Setting changes do not update the initial delay; a block size does.
        dispatch(effMainsChanged, 0, 0);
        dispatch(effSetBlockSize, 0, 512);
        dispatch(effMainsChanged, 0, 1);
        const int delay = effect->initialDelay;
        std::vector<double> in(512), out0(512), out1(512);
        double* ins[2] = {in.data(), in.data()};
        double* outs[2] = {out0.data(), out1.data()};
        int peak = -1;
        double peakValue = 0.0;
        for (int block = 0; block * 512 < delay + 1024; ++block) {
          for (int i = 0; i < 512; ++i) in[i] = block == 0 && i == 0 ? 1.0 : 0.0;
          effect->processDoubleReplacing(effect, ins, outs, 512);
          for (int i = 0; i < 512; ++i) {
            if (std::fabs(out0[i]) > peakValue) {
              peakValue = std::fabs(out0[i]);
              peak = block * 512 + i;
            }
          }
        }
        // The internal rate as a share of the host rate, where it is lower.
        double share = 1.0;
        if (!kEdition.dorra && linPhase != 0.0f && rate >= 80000.0f) {
          share = rate >= 170000.0f ? (kex != 0.0f ? 0.5 : 0.25) : (kex != 0.0f ? 1.0 : 0.5);
        }
        EXPECT_EQ(peak, delay) << rate << " KEX " << kex << " LinPhase " << linPhase;
        EXPECT_GT(peakValue, 0.9 * share) << rate << " KEX " << kex << " LinPhase " << linPhase;
        EXPECT_LT(peakValue, 1.1 * share) << rate << " KEX " << kex << " LinPhase " << linPhase;
      }
    }
  }
}


#if !defined(ZEFRA_EDITION_DORRA)
// Latency modes 0 and 1 with linear phase: no pad. The impulse comes out after the
// kernel's delay, worked out here by hand for a host block of 512 and
// Resolution LOW (H = 4096, 8192 with KEX): c = b + H/2 - 1 at the internal
// rate with b half the internal block; host rate c, twice c/2 + 62.5, half
// 2c + 126, a quarter 4c + 255.
TEST_F(EditionEntryTest, LinearPhaseDelayWithoutPad) {
  struct Case {
    float rate;
    float kex;
    int delay;
  };
  const Case cases[] = {
      {44100.0f, 0.0f, 2559},   // host rate, b 512
      {44100.0f, 1.0f, 2622},   // twice the rate, b 1024, H 8192
      {60000.0f, 0.0f, 2303},   // host rate, b 256
      {96000.0f, 0.0f, 4732},   // half the rate, b 256
      {120000.0f, 1.0f, 4351},  // host rate, b 256, H 8192
      {192000.0f, 0.0f, 8955},  // a quarter of the rate, b 128
      {192000.0f, 1.0f, 8828},  // half the rate, b 256, H 8192
  };
#if defined(__i386__)
  const uint32_t modes[] = {0u};  // emulated here: keep it light
#else
  const uint32_t modes[] = {0u, 1u};
#endif
  for (uint32_t mode : modes) {
    registry.clear();
    registry.setDword(u"latencycomp", mode);
    for (const Case& c : cases) {
#if defined(__i386__)
      if (c.rate != 192000.0f || c.kex != 0.0f) continue;
#endif
      SCOPED_TRACE(testing::Message() << "mode " << mode << " rate " << c.rate << " KEX " << c.kex);
      open();
      dispatch(effSetSampleRate, 0, 0, nullptr, c.rate);
      set(3, 1.0f);
      set(1, c.kex);
      dispatch(effMainsChanged, 0, 0);
      dispatch(effSetBlockSize, 0, 512);
      dispatch(effMainsChanged, 0, 1);
      // Mode 1 tells the host the oversampled minimum-phase kernel's 63 below 50000 Hz.
      EXPECT_EQ(effect->initialDelay, mode == 0 || c.rate >= 50000.0f ? 0 : 63);
      std::vector<float> in(512), out0(512), out1(512);
      float* ins[2] = {in.data(), in.data()};
      float* outs[2] = {out0.data(), out1.data()};
      int peak = -1;
      float peakValue = 0.0f;
      for (int block = 0; block * 512 < c.delay + 1024; ++block) {
        for (int i = 0; i < 512; ++i) in[i] = block == 0 && i == 0 ? 1.0f : 0.0f;
        effect->processReplacing(effect, ins, outs, 512);
        for (int i = 0; i < 512; ++i) {
          if (std::fabs(out1[i]) > peakValue) {
            peakValue = std::fabs(out1[i]);
            peak = block * 512 + i;
          }
        }
      }
      EXPECT_EQ(peak, c.delay);
    }
  }
}
#endif

}  // namespace
