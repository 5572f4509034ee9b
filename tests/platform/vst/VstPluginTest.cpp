// Plays host to the built ZefraTestEffect library: loads it, creates the
// effect through its exported entry point and drives it only through the
// effect record, with a callback that records every call back to the host.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vst/VstAbi.h"
#include "tests/platform/vst/RecordingHost.h"
#include "tests/platform/vst/TestEffectPath.h"
#include "tests/platform/vst/TestEffectProbe.h"
#include "tools/pluginloader/PluginLibrary.h"

namespace {

constexpr VstInt32 kTestEffectId = 0x5A665465;  // 'ZfTe'

// Loads the library for each test, looks up the entry point and the probe, and creates one effect
// that calls back into the recording host.
class VstPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both lookups must succeed before the probe or the effect is used.
    entry = reinterpret_cast<VstPluginMainProc>(library.symbol("VSTPluginMain"));
    auto probeProc = reinterpret_cast<ZefraTestEffectProbeProc>(library.symbol("zefraTestEffectProbe"));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(probeProc, nullptr);
    // The probe is shared by every effect from this library, so tests compare counts before and
    // after a step rather than absolute values.
    probe = probeProc();
    effect = entry(RecordingHost::callback);
    ASSERT_NE(effect, nullptr);
  }

  // Tests that closed the effect set effect to null so it is closed only once.
  void TearDown() override {
    if (effect != nullptr) {
      dispatch(effClose);
    }
  }

  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }

  // Asks for a text with a 64-byte buffer full of canary bytes.
  std::string text(VstInt32 opcode, VstInt32 index = 0) {
    char buffer[64];
    std::memset(buffer, kCanary, sizeof buffer);
    dispatch(opcode, index, 0, buffer);
    // No zero byte in all 64 means no terminated text was written. The marker string reports this
    // instead of reading past the buffer.
    const void* end = std::memchr(buffer, 0, sizeof buffer);
    return end != nullptr ? std::string(buffer) : std::string("<no terminator>");
  }

  static constexpr char kCanary = 0x7f;
  RecordingHost host;
  // Members are destroyed after TearDown, so this library object outlives the effClose sent there.
  PluginLibrary library{testEffectPath()};
  VstPluginMainProc entry = nullptr;
  ZefraTestEffectProbe* probe = nullptr;
  AEffect* effect = nullptr;
};

// A second exported name that creates a separate effect. It is closed here so only the fixture's
// own effect is left for TearDown.
TEST_F(VstPluginTest, MainIsAnotherNameOfTheEntryPoint) {
  auto mainEntry = reinterpret_cast<VstPluginMainProc>(library.symbol("main"));
  ASSERT_NE(mainEntry, nullptr);
  AEffect* second = mainEntry(RecordingHost::callback);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, effect);
  EXPECT_EQ(second->magic, kEffectMagic);
  EXPECT_EQ(second->uniqueID, kTestEffectId);
  EXPECT_EQ(second->dispatcher(second, effClose, 0, 0, nullptr, 0.0f), 1);
}

// A null callback, or a host that reports version 0, gets no effect, and the probe's construction
// count does not move.
TEST_F(VstPluginTest, NoEffectForAMissingOrTooOldHost) {
  const int constructed = probe->constructed;
  EXPECT_EQ(entry(nullptr), nullptr);
  host.versionAnswer = 0;
  EXPECT_EQ(entry(RecordingHost::callback), nullptr);
  EXPECT_EQ(probe->constructed, constructed);
}

TEST_F(VstPluginTest, RecordCarriesIdentityCountsAndFlags) {
  EXPECT_EQ(effect->magic, kEffectMagic);
  EXPECT_EQ(effect->uniqueID, kTestEffectId);
  EXPECT_EQ(effect->version, 1000);
  EXPECT_EQ(effect->numPrograms, 3);
  EXPECT_EQ(effect->numParams, 3);
  EXPECT_EQ(effect->numInputs, 2);
  EXPECT_EQ(effect->numOutputs, 2);
  EXPECT_EQ(effect->flags,
            effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks | effFlagsCanDoubleReplacing);
  EXPECT_EQ(effect->initialDelay, 0);
  EXPECT_EQ(effect->ioRatio, 1.0f);
  EXPECT_NE(effect->object, nullptr);
  EXPECT_EQ(effect->user, nullptr);
  // Every function slot is filled, the double-precision one included.
  for (auto fn : {reinterpret_cast<void*>(effect->dispatcher), reinterpret_cast<void*>(effect->process),
                  reinterpret_cast<void*>(effect->setParameter), reinterpret_cast<void*>(effect->getParameter),
                  reinterpret_cast<void*>(effect->processReplacing),
                  reinterpret_cast<void*>(effect->processDoubleReplacing)}) {
    EXPECT_NE(fn, nullptr);
  }
}

TEST_F(VstPluginTest, IdentityTextsAndAnswers) {
  EXPECT_EQ(text(effGetEffectName), "Zefra Test Effect");
  EXPECT_EQ(text(effGetVendorString), "Brantel test bench");
  EXPECT_EQ(text(effGetProductString), "Zefra stereo gain test effect");
  EXPECT_EQ(dispatch(effGetVendorVersion), 0x10002);
  EXPECT_EQ(dispatch(effGetPlugCategory), kPlugCategEffect);
  EXPECT_EQ(dispatch(effGetVstVersion), 2400);

  struct CanDoCase {
    const char* text;
    VstIntPtr answer;
  };
  // The exact text matters: "receiveVstEvent" without the final s and the empty string answer 0,
  // while -1 is a definite no.
  for (const CanDoCase& c : {CanDoCase{"receiveVstEvents", 1}, CanDoCase{"receiveVstMidiEvent", 1},
                             CanDoCase{"sendVstMidiEvent", -1}, CanDoCase{"receiveVstEvent", 0},
                             CanDoCase{"bypass", 0}, CanDoCase{"", 0}}) {
    std::string copy = c.text;
    EXPECT_EQ(dispatch(effCanDo, 0, 0, &copy[0]), c.answer) << c.text;
  }
  // A null text answers 0.
  EXPECT_EQ(dispatch(effCanDo, 0, 0, nullptr), 0);
}

TEST_F(VstPluginTest, UnknownOpcodesAnswerZero) {
  char buffer[256] = {};
  // Every one of these is expected to answer 0, even with a buffer and non-zero arguments.
  for (VstInt32 opcode : {-1, 9, 16, 20, 53, 66, 78, 200, 100000}) {
    EXPECT_EQ(dispatch(opcode, 1, 1, buffer, 1.0f), 0) << opcode;
  }
}

TEST_F(VstPluginTest, ParameterTextsStayWithinTheirSizes) {
  struct TextCase {
    VstInt32 opcode;
    VstInt32 index;
    const char* expected;  // null: the host's buffer stays as it was
  };
  // Invert has no label, so its buffer must stay untouched. Indices 3 and -1 lie outside the 3
  // parameters.
  const TextCase cases[] = {
      {effGetParamName, 0, "Gain"},    {effGetParamName, 1, "Invert"}, {effGetParamName, 2, "Delay"},
      {effGetParamLabel, 0, "dB"},     {effGetParamLabel, 1, nullptr}, {effGetParamLabel, 2, "smp"},
      {effGetParamDisplay, 0, "0.00"}, {effGetParamDisplay, 1, "OFF"}, {effGetParamDisplay, 2, "0"},
      {effGetParamName, 3, nullptr},   {effGetParamName, -1, nullptr}, {effGetParamDisplay, 3, nullptr},
  };
  for (const TextCase& c : cases) {
    char buffer[64];
    std::memset(buffer, kCanary, sizeof buffer);
    dispatch(c.opcode, c.index, 0, buffer);
    const char* end = static_cast<const char*>(std::memchr(buffer, 0, sizeof buffer));
    if (c.expected == nullptr) {
      // The buffer is all canary, so finding no terminator means nothing was written.
      EXPECT_EQ(end, nullptr) << c.opcode << "/" << c.index;
      continue;
    }
    ASSERT_NE(end, nullptr) << c.opcode << "/" << c.index;
    EXPECT_STREQ(buffer, c.expected);
    // The text and its terminator fit within kVstMaxParamStrLen.
    EXPECT_LT(end - buffer, kVstMaxParamStrLen);
    // The bytes after the terminator must still hold the canary.
    for (const char* p = end + 1; p < buffer + sizeof buffer; ++p) {
      ASSERT_EQ(*p, kCanary) << "written past the text of " << c.opcode << "/" << c.index;
    }
  }
}

TEST_F(VstPluginTest, DisplaysFollowTheParameters) {
  // The expected displays: gain 0.25, a factor of 0.5, shows -6.02 dB; invert 0.75 shows ON; delay
  // 1.0 shows 16, the top of its 0..16 range.
  effect->setParameter(effect, 0, 0.25f);
  effect->setParameter(effect, 1, 0.75f);
  effect->setParameter(effect, 2, 1.0f);
  EXPECT_EQ(effect->getParameter(effect, 0), 0.25f);
  EXPECT_EQ(text(effGetParamDisplay, 0), "-6.02");
  EXPECT_EQ(text(effGetParamDisplay, 1), "ON");
  EXPECT_EQ(text(effGetParamDisplay, 2), "16");
  effect->setParameter(effect, 0, 0.0f);
  // Zero gain shows -inf instead of a number.
  EXPECT_EQ(text(effGetParamDisplay, 0), "-inf");
  // Out-of-range indices from the host reach nothing.
  effect->setParameter(effect, 3, 0.9f);
  effect->setParameter(effect, -1, 0.9f);
  EXPECT_EQ(effect->getParameter(effect, 3), -1.0f);
  EXPECT_EQ(effect->getParameter(effect, -1), -1.0f);
  // Parameter 0 is still 0, so the out-of-range sets changed nothing.
  EXPECT_EQ(effect->getParameter(effect, 0), 0.0f);
  // Gain and invert can be automated; delay and out-of-range indices cannot.
  EXPECT_EQ(dispatch(effCanBeAutomated, 0), 1);
  EXPECT_EQ(dispatch(effCanBeAutomated, 1), 1);
  EXPECT_EQ(dispatch(effCanBeAutomated, 2), 0);
  EXPECT_EQ(dispatch(effCanBeAutomated, 3), 0);
}

TEST_F(VstPluginTest, ParameterPropertiesRecordIsFilled) {
  VstParameterProperties p;
  // The 0xab fill shows which fields the effect writes.
  std::memset(&p, 0xab, sizeof p);
  ASSERT_EQ(dispatch(effGetParameterProperties, 0, 0, &p), 1);
  EXPECT_EQ(p.flags, kVstParameterUsesFloatStep);
  EXPECT_EQ(p.stepFloat, 0.01f);
  EXPECT_EQ(p.smallStepFloat, 0.001f);
  EXPECT_EQ(p.largeStepFloat, 0.1f);
  EXPECT_STREQ(p.label, "Gain");
  EXPECT_STREQ(p.shortLabel, "Gain");

  std::memset(&p, 0xab, sizeof p);
  ASSERT_EQ(dispatch(effGetParameterProperties, 2, 0, &p), 1);
  EXPECT_EQ(p.flags, kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep);
  EXPECT_EQ(p.minInteger, 0);
  EXPECT_EQ(p.maxInteger, 16);
  EXPECT_EQ(p.stepInteger, 1);
  EXPECT_EQ(p.largeStepInteger, 4);
  EXPECT_STREQ(p.label, "Delay");

  // Invert is a switch with the integer range 0..1.
  ASSERT_EQ(dispatch(effGetParameterProperties, 1, 0, &p), 1);
  EXPECT_EQ(p.flags, kVstParameterIsSwitch | kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep);
  EXPECT_EQ(p.maxInteger, 1);

  // An invalid index leaves the record as it was, byte for byte.
  std::memset(&p, 0xab, sizeof p);
  const VstParameterProperties untouched = p;
  EXPECT_EQ(dispatch(effGetParameterProperties, 3, 0, &p), 0);
  EXPECT_EQ(std::memcmp(&p, &untouched, sizeof p), 0);
  EXPECT_EQ(dispatch(effGetParameterProperties, 0, 0, nullptr), 0);
}

TEST_F(VstPluginTest, ProgramsAndTheirNames) {
  EXPECT_EQ(dispatch(effGetProgram), 0);
  EXPECT_EQ(text(effGetProgramName), "Unity");
  dispatch(effSetProgram, 0, 2);
  EXPECT_EQ(dispatch(effGetProgram), 2);
  EXPECT_EQ(text(effGetProgramName), "Invert right");
  // Program 2 sets invert to 1.0.
  EXPECT_EQ(effect->getParameter(effect, 1), 1.0f);
  // 3 is one past the last program. None of these numbers changes the current program.
  for (VstIntPtr bad : {VstIntPtr{3}, VstIntPtr{-1}, VstIntPtr{1000}}) {
    dispatch(effSetProgram, 0, bad);
    EXPECT_EQ(dispatch(effGetProgram), 2) << bad;
  }

  const char* names[] = {"Unity", "Half gain", "Invert right"};
  for (VstInt32 k = 0; k < 3; ++k) {
    char buffer[64];
    std::memset(buffer, kCanary, sizeof buffer);
    EXPECT_EQ(dispatch(effGetProgramNameIndexed, k, -1, buffer), 1);
    EXPECT_STREQ(buffer, names[k]);
  }
  char buffer[64];
  std::memset(buffer, kCanary, sizeof buffer);
  // Index 3 answers 0 and writes nothing.
  EXPECT_EQ(dispatch(effGetProgramNameIndexed, 3, -1, buffer), 0);
  EXPECT_EQ(buffer[0], kCanary);
}

TEST_F(VstPluginTest, LongProgramNameFromTheHostIsCutWithATerminator) {
  std::string name = "A program name far longer than twenty-four bytes";
  // The answer is 0 even though the name is applied, as reading it back shows.
  EXPECT_EQ(dispatch(effSetProgramName, 0, 0, &name[0]), 0);
  char buffer[64];
  std::memset(buffer, kCanary, sizeof buffer);
  dispatch(effGetProgramName, 0, 0, buffer);
  // 23 characters are kept, the terminator sits at 23, and nothing is written from byte 24 on.
  EXPECT_EQ(std::string(buffer), name.substr(0, kVstMaxProgNameLen - 1));
  for (std::size_t k = kVstMaxProgNameLen; k < sizeof buffer; ++k) {
    ASSERT_EQ(buffer[k], kCanary) << k;
  }
}

// Reads a 32-bit word in the machine's byte order; memcpy avoids any alignment requirement on
// offset.
uint32_t wordAt(const unsigned char* data, std::size_t offset) {
  uint32_t word;
  std::memcpy(&word, data + offset, 4);
  return word;
}

TEST_F(VstPluginTest, ChunkRoundTripWithSizes) {
  // Program 1 is made current and its gain changed to 0.125, so the bank has to carry live values.
  dispatch(effSetProgram, 0, 1);
  effect->setParameter(effect, 0, 0.125f);
  void* data = nullptr;
  // Index 0 asks for the bank: 20 header bytes + 3 × 36 = 128.
  const VstIntPtr bankSize = dispatch(effGetChunk, 0, 0, &data);
  ASSERT_EQ(bankSize, 128);
  ASSERT_NE(data, nullptr);
  // Kept as a copy for the restore and for the corrupted variant below.
  const std::vector<unsigned char> bank(static_cast<const unsigned char*>(data),
                                        static_cast<const unsigned char*>(data) + bankSize);
  EXPECT_EQ(wordAt(bank.data(), 0), 0x5A546368u);  // 'ZTch'
  EXPECT_EQ(wordAt(bank.data(), 4), 1u);
  // Kind 0 (bank), 3 programs, and current program 1.
  EXPECT_EQ(wordAt(bank.data(), 8), 0u);
  EXPECT_EQ(wordAt(bank.data(), 12), 3u);
  EXPECT_EQ(wordAt(bank.data(), 16), 1u);
  // Record 1 starts at 20 + 36 = 56. Its name takes 24 bytes, so its first value, the gain, sits
  // at 80.
  EXPECT_STREQ(reinterpret_cast<const char*>(bank.data() + 20 + 36), "Half gain");
  float gain;
  std::memcpy(&gain, bank.data() + 20 + 36 + 24, 4);
  EXPECT_EQ(gain, 0.125f);

  void* programData = nullptr;
  // Index 1 asks for the current program alone: 20 + 36 = 56 bytes.
  EXPECT_EQ(dispatch(effGetChunk, 1, 0, &programData), 56);

  // Change everything, then restore from the saved bank.
  effect->setParameter(effect, 0, 0.9f);
  dispatch(effSetProgram, 0, 2);
  std::vector<unsigned char> copy = bank;
  // Restores both the current program (1) and its gain.
  EXPECT_EQ(dispatch(effSetChunk, 0, static_cast<VstIntPtr>(copy.size()), copy.data()), 1);
  EXPECT_EQ(dispatch(effGetProgram), 1);
  EXPECT_EQ(effect->getParameter(effect, 0), 0.125f);

  // Refusals leave the state alone.
  std::vector<unsigned char> bad = bank;
  // Flipping the first magic byte makes the chunk invalid.
  bad[0] ^= 0xff;
  // A value that must survive every refused chunk below.
  effect->setParameter(effect, 0, 0.3f);
  EXPECT_EQ(dispatch(effSetChunk, 0, static_cast<VstIntPtr>(bad.size()), bad.data()), 0);
  // 127 bytes is not the bank size of 128.
  EXPECT_EQ(dispatch(effSetChunk, 0, static_cast<VstIntPtr>(copy.size() - 1), copy.data()), 0);
  EXPECT_EQ(dispatch(effSetChunk, 0, -1, copy.data()), 0);
  EXPECT_EQ(dispatch(effSetChunk, 0, 128, nullptr), 0);
  EXPECT_EQ(effect->getParameter(effect, 0), 0.3f);
  // With no place to store the pointer, the answer is 0.
  EXPECT_EQ(dispatch(effGetChunk, 0, 0, nullptr), 0);
}

// Inputs with short mantissas, so that 1.5 times them is exact in float too.
std::vector<double> ramp(int n, double scale) {
  std::vector<double> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // (i*7)%17 - 8 lies in -8..8, and dividing by 64 keeps the mantissa short. For example, i = 3
    // gives 21%17 - 8 = -4, and -4/64 = -0.0625.
    v[static_cast<std::size_t>(i)] = scale * static_cast<double>((i * 7) % 17 - 8) / 64.0;
  }
  return v;
}

template <typename Sample>
struct StereoBuffers {
  // Outputs start at 9 so that any unwritten sample stays visible. The inputs are converted to
  // Sample.
  explicit StereoBuffers(const std::vector<double>& left, const std::vector<double>& right)
      : in0(left.begin(), left.end()), in1(right.begin(), right.end()), out0(left.size(), Sample(9)),
        out1(left.size(), Sample(9)) {}
  Sample* inputs[2] = {nullptr, nullptr};
  Sample* outputs[2] = {nullptr, nullptr};
  // Fills the pointer array from the vectors on each call so it matches their current storage.
  Sample** in() {
    inputs[0] = in0.data();
    inputs[1] = in1.data();
    return inputs;
  }
  Sample** out() {
    outputs[0] = out0.data();
    outputs[1] = out1.data();
    return outputs;
  }
  std::vector<Sample> in0, in1, out0, out1;
};

// Gain 0.75 (factor 1.5), right inverted, delay 3 samples.
template <typename Sample>
void expectGainInvertDelay(const StereoBuffers<Sample>& b, const std::vector<double>& left,
                           const std::vector<double>& right, bool rightConnected) {
  // The first three outputs come from the empty delay line and are zero. After that, input i-3 is
  // scaled by 1.5 with the right channel negated. When the right input is unconnected, the right
  // output takes the left input.
  constexpr std::size_t kDelay = 3;
  for (std::size_t i = 0; i < left.size(); ++i) {
    const double l = i >= kDelay ? left[i - kDelay] : 0.0;
    const double r = i >= kDelay ? (rightConnected ? right[i - kDelay] : left[i - kDelay]) : 0.0;
    // Compared exactly, since ramp values times 1.5 are exact in both precisions.
    ASSERT_EQ(b.out0[i], static_cast<Sample>(1.5 * l)) << i;
    ASSERT_EQ(b.out1[i], static_cast<Sample>(-1.5 * r)) << i;
  }
}

TEST_F(VstPluginTest, ProcessesBothPrecisionsWithTheReportedDelay) {
  effect->setParameter(effect, 0, 0.75f);
  effect->setParameter(effect, 1, 1.0f);
  effect->setParameter(effect, 2, 0.2f);  // trunc(17 * 0.2) = 3 samples
  // initialDelay stays 0 until the resume below publishes the 3 samples.
  EXPECT_EQ(effect->initialDelay, 0);
  dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  dispatch(effSetBlockSize, 0, 64);
  dispatch(effMainsChanged, 0, 1);
  EXPECT_EQ(effect->initialDelay, 3);

  const std::vector<double> left = ramp(40, 1.0), right = ramp(40, -0.5);
  // Precision answers 1 for both 32 and 64.
  EXPECT_EQ(dispatch(effSetProcessPrecision, 0, kVstProcessPrecision32), 1);
  StereoBuffers<float> f(left, right);
  effect->processReplacing(effect, f.in(), f.out(), 40);
  expectGainInvertDelay(f, left, right, true);

  EXPECT_EQ(dispatch(effSetProcessPrecision, 0, kVstProcessPrecision64), 1);
  EXPECT_EQ(probe->lastPrecision, kVstProcessPrecision64);
  // Suspend and resume come before the run, and the expected output begins again with three zeros.
  dispatch(effMainsChanged, 0, 0);
  dispatch(effMainsChanged, 0, 1);
  StereoBuffers<double> d(left, right);
  effect->processDoubleReplacing(effect, d.in(), d.out(), 40);
  expectGainInvertDelay(d, left, right, true);

  // The old accumulating entry gives the replacing result.
  dispatch(effMainsChanged, 0, 0);
  dispatch(effMainsChanged, 0, 1);
  StereoBuffers<float> old(left, right);
  // The outputs start at 9, so adding into them would fail this check.
  effect->process(effect, old.in(), old.out(), 40);
  expectGainInvertDelay(old, left, right, true);
  // 2 is neither precision and is refused with 0.
  EXPECT_EQ(dispatch(effSetProcessPrecision, 0, 2), 0);
}

TEST_F(VstPluginTest, PinAnswersDecideTheChannels) {
  effect->setParameter(effect, 0, 0.75f);
  effect->setParameter(effect, 1, 1.0f);
  effect->setParameter(effect, 2, 0.2f);
  dispatch(effMainsChanged, 0, 1);
  const std::vector<double> left = ramp(32, 1.0), right = ramp(32, 0.25);

  host.inputConnected[1] = false;  // the host answers 1: not connected
  // Cleared so only the pin queries made during processing are checked.
  host.calls.clear();
  StereoBuffers<float> b(left, right);
  effect->processReplacing(effect, b.in(), b.out(), 32);
  expectGainInvertDelay(b, left, right, false);
  bool askedInput = false, askedOutput = false;
  for (const HostCall& call : host.calls) {
    // For pin 1, value 0 asks about the input and 1 about the output.
    if (call.opcode == audioMasterPinConnected && call.index == 1) {
      askedInput = askedInput || call.value == 0;
      askedOutput = askedOutput || call.value == 1;
    }
  }
  EXPECT_TRUE(askedInput);
  EXPECT_TRUE(askedOutput);

  host.inputConnected[1] = true;
  // The unconnected right output keeps its 9s.
  host.outputConnected[1] = false;
  StereoBuffers<double> d(left, right);
  effect->processDoubleReplacing(effect, d.in(), d.out(), 32);
  for (double s : d.out1) {
    ASSERT_EQ(s, 9.0) << "an unconnected output was written";
  }
}

TEST_F(VstPluginTest, EditorOpcodesReachTheEditor) {
  ERect* rect = nullptr;
  // The rect pointer is stored through the pointer-to-pointer passed in ptr.
  ASSERT_EQ(dispatch(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, 120);
  EXPECT_EQ(rect->right, 200);
  ERect* again = nullptr;
  dispatch(effEditGetRect, 0, 0, &again);
  // Each request returns the same rect.
  EXPECT_EQ(again, rect);
  // A null place to store it answers 0.
  EXPECT_EQ(dispatch(effEditGetRect, 0, 0, nullptr), 0);

  const int opens = probe->editorOpens, idles = probe->editorIdles, closes = probe->editorCloses;
  // Opening without a parent answers 0. The open count checked below shows it never reached the
  // editor.
  EXPECT_EQ(dispatch(effEditOpen, 0, 0, nullptr), 0);
  void* parent = reinterpret_cast<void*>(static_cast<intptr_t>(0x4a0001));  // an X11 window id
  EXPECT_EQ(dispatch(effEditOpen, 0, 0, parent), 1);
  EXPECT_EQ(probe->editorOpens, opens + 1);
  EXPECT_EQ(probe->lastParent, 0x4a0001);
  dispatch(effEditIdle);
  dispatch(effEditIdle);
  EXPECT_EQ(probe->editorIdles, idles + 2);

  // Index carries the character, value the virtual key and opt the modifier: 'a', 0x10, 2.
  EXPECT_EQ(dispatch(effEditKeyDown, 'a', 0x10, nullptr, 2.0f), 1);
  EXPECT_EQ(probe->lastKeyCharacter, 'a');
  EXPECT_EQ(probe->lastKeyVirtual, 0x10);
  EXPECT_EQ(probe->lastKeyModifier, 2);
  // Character 0 is not printable, so the editor answers 0.
  EXPECT_EQ(dispatch(effEditKeyDown, 0, 0x0d), 0);
  EXPECT_EQ(dispatch(effEditKeyUp, 'a', 0x10), 0);
  EXPECT_EQ(probe->keyUps > 0, true);

  dispatch(effEditClose);
  EXPECT_EQ(probe->editorCloses, closes + 1);
}

TEST_F(VstPluginTest, CloseDeletesTheEffectAndItsEditor) {
  // Counts are read first, since the probe is shared across tests.
  const int destroyed = probe->destroyed, editors = probe->editorsDeleted;
  EXPECT_EQ(dispatch(effClose), 1);
  // Cleared so TearDown does not close a deleted effect.
  effect = nullptr;
  EXPECT_EQ(probe->destroyed, destroyed + 1);
  EXPECT_EQ(probe->editorsDeleted, editors + 1);
}

TEST_F(VstPluginTest, SpeakerArrangementsEventsAndSuspendResume) {
  VstSpeakerArrangement in{}, out{};
  in.numChannels = 1;
  out.numChannels = 2;
  // The input arrangement comes as a pointer in value and the output one in ptr. One input channel
  // is refused, but both counts are still recorded.
  EXPECT_EQ(dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out), 0);
  EXPECT_EQ(probe->lastSpeakerInputs, 1);
  EXPECT_EQ(probe->lastSpeakerOutputs, 2);
  in.numChannels = 2;
  // 2 inputs and 2 outputs are accepted.
  EXPECT_EQ(dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out), 1);
  in.numChannels = 5;
  // Without an input arrangement the call is refused, and the probe keeps the earlier 2, so
  // nothing was recorded.
  EXPECT_EQ(dispatch(effSetSpeakerArrangement, 0, 0, &out), 0);
  EXPECT_EQ(probe->lastSpeakerInputs, 2);

  VstEvent note{};
  VstEvents events{};
  events.numEvents = 2;
  events.events[0] = &note;
  events.events[1] = &note;
  const int received = probe->eventsReceived;
  // Each event counts, so the same pointer twice counts 2.
  EXPECT_EQ(dispatch(effProcessEvents, 0, 0, &events), 1);
  EXPECT_EQ(probe->eventsReceived, received + 2);
  EXPECT_EQ(dispatch(effProcessEvents, 0, 0, nullptr), 0);

  const int suspends = probe->suspends, resumes = probe->resumes;
  dispatch(effMainsChanged, 0, 1);
  dispatch(effMainsChanged, 0, 0);
  EXPECT_EQ(probe->resumes, resumes + 1);
  EXPECT_EQ(probe->suspends, suspends + 1);
}

TEST_F(VstPluginTest, OnlyTheVersionQueryComesWithoutAnEffect) {
  effect->setParameter(effect, 0, 0.5f);
  dispatch(effMainsChanged, 0, 1);
  StereoBuffers<float> b(ramp(8, 1.0), ramp(8, 1.0));
  effect->processReplacing(effect, b.in(), b.out(), 8);
  ASSERT_GE(host.count(audioMasterVersion), 1);
  ASSERT_GE(host.count(audioMasterPinConnected), 2);
  for (const HostCall& call : host.calls) {
    // audioMasterVersion is the only call sent with a null effect; every other call carries the
    // effect.
    EXPECT_EQ(call.nullEffect, call.opcode == audioMasterVersion) << call.opcode;
  }
}

}  // namespace

// The loader itself, as every host of ours uses it.
TEST(PluginLoaderTest, TheEntryPointIsVSTPluginMainAndOtherExportsAreFoundByName) {
  // entryName reports the symbol that was used, and entryPoint is that symbol's address.
  const PluginLibrary library(testEffectPath());
  EXPECT_STREQ(library.entryName(), "VSTPluginMain");
  EXPECT_EQ(reinterpret_cast<void*>(library.entryPoint()), library.symbol("VSTPluginMain"));
  EXPECT_NE(library.symbol("zefraTestEffectProbe"), nullptr);
  EXPECT_EQ(library.symbol("noSuchExport"), nullptr);
  // A null name returns null.
  EXPECT_EQ(library.symbol(nullptr), nullptr);
}

TEST(PluginLoaderTest, AMissingFileOrOneThatIsNoLibraryIsRefusedNamingIt) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  // The same .dll name is used on every platform, and the file holds text, not a library.
  const std::string notALibrary = (folder / "zefra-not-a-library.dll").string();
  {
    std::ofstream file(notALibrary, std::ios::binary);
    file << "not a library\n";
  }
  const std::string missing = (folder / "zefra-no-such-library.dll").string();
  // Removed first so the path does not exist.
  std::filesystem::remove(missing);
  for (const std::string& path : {notALibrary, missing}) {
    try {
      PluginLibrary library(path);
      ADD_FAILURE() << path << " was loaded";
    } catch (const PluginLoadError& error) {
      // rfind at position 0 tests that the message begins with the quoted path.
      EXPECT_EQ(std::string(error.what()).rfind("cannot load '" + path + "': ", 0), 0u) << error.what();
    }
  }
  // Removes the file that was written for this test.
  std::filesystem::remove(notALibrary);
}
