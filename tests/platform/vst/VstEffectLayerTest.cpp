// The layer's own promises, tested on an effect defined here: what reaches
// the effect's operations, what reaches the host's buffers, ownership of the
// editor, and the calls back to the host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vst/AudioEffectX.h"
#include "platform/vst/VstStrings.h"
#include "tests/platform/vst/RecordingHost.h"

namespace {

// Counts the CountedEditor objects alive. It is global so it survives the effect that deletes
// them.
int editorsAlive = 0;

// An editor whose only job is to show, through editorsAlive, when the effect deletes it.
class CountedEditor : public AEffEditor {
 public:
  explicit CountedEditor(AudioEffect* effect) : AEffEditor(effect) { ++editorsAlive; }
  ~CountedEditor() override { --editorsAlive; }
};

// Writes the texts it is given, records what it receives.
class ScriptedEffect : public AudioEffectX {
 public:
  // 2 programs and 4 parameters. These are the ranges the layer checks host indices against.
  explicit ScriptedEffect(audioMasterCallback host) : AudioEffectX(host, 2, 4) {}

  // Only adds up frames, so tests can see which processing calls got through and with how many
  // frames.
  void processReplacing(float**, float**, VstInt32 frames) override { processedFrames += frames; }

  void setParameter(VstInt32 index, float value) override {
    parameterCalls.push_back(index);
    lastValue = value;
  }
  // Index 3 is a valid parameter that throws, which shows that the layer catches the exception.
  float getParameter(VstInt32 index) override {
    if (index == 3) {
      throw std::runtime_error("parameter 3 fails");
    }
    parameterCalls.push_back(index);
    return 0.5f;
  }
  // Copies the first 16 bytes of the buffer it is given before writing, to show what the layer
  // passed in. An empty displayText writes nothing.
  void getParameterDisplay(VstInt32 index, char* text) override {
    parameterCalls.push_back(index);
    std::memcpy(seenByDisplay, text, sizeof seenByDisplay);
    if (!displayText.empty()) {
      std::strcpy(text, displayText.c_str());
    }
  }
  void setProgram(VstInt32 program) override { programCalls.push_back(program); }
  void setProgramName(char* name) override { receivedName = name; }
  // longText is 104 characters, longer than every host text buffer, so the layer has to cut it.
  void getProgramName(char* name) override { std::strcpy(name, longText.c_str()); }
  bool getEffectName(char* name) override {
    std::strcpy(name, longText.c_str());
    return true;
  }
  bool getVendorString(char* text) override {
    std::strcpy(text, longText.c_str());
    return true;
  }
  // Writes the text yet answers false. This tests that the layer then leaves the host's buffer
  // untouched.
  bool getProductString(char* text) override {
    std::strcpy(text, longText.c_str());
    return false;
  }
  // chunkData and chunkSize let each test decide what the host receives.
  VstInt32 getChunk(void** data, bool) override {
    *data = chunkData;
    return chunkSize;
  }
  // Returns 7 so tests can tell that the effect's own answer came back through the dispatcher.
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override {
    ++setChunkCalls;
    lastChunk = data;
    lastChunkSize = byteSize;
    lastChunkIsPreset = isPreset;
    return 7;
  }
  void setBlockSize(VstInt32 size) override { blockSizes.push_back(size); }
  void suspend() override { mains.push_back(0); }
  void resume() override { mains.push_back(1); }
  // Throws so the dispatcher's exception guard can be tested.
  VstInt32 canDo(char*) override { throw std::runtime_error("no answer"); }

  using AudioEffectX::beginEdit;
  using AudioEffectX::endEdit;
  using AudioEffectX::updateDisplay;

  std::vector<VstInt32> parameterCalls, programCalls, blockSizes, mains;
  float lastValue = 0.0f;
  std::string displayText, receivedName;
  std::string longText = std::string(100, 'x') + "tail";
  char seenByDisplay[16] = {};
  void* chunkData = nullptr;
  VstInt32 chunkSize = 0;
  int setChunkCalls = 0;
  void* lastChunk = nullptr;
  // Stays -1 until setChunk is first called.
  VstInt32 lastChunkSize = -1;
  bool lastChunkIsPreset = false;
  VstInt32 processedFrames = 0;
};

class VstEffectLayerTest : public ::testing::Test {
 protected:
  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f) {
    return e->dispatcher(e, opcode, index, value, ptr, opt);
  }

  RecordingHost host;
  // A raw pointer: effClose, in TearDown or in a test, ends the effect, so the fixture never
  // deletes it itself.
  ScriptedEffect* effect = new ScriptedEffect(RecordingHost::callback);
  AEffect* e = effect->getAeffect();

  // A test that closed the effect itself sets e to null so it is not closed twice.
  void TearDown() override {
    if (e != nullptr) {
      dispatch(effClose);
    }
  }
};

TEST_F(VstEffectLayerTest, HostTextsAreCutToTheirFixedSizes) {
  struct Case {
    VstInt32 opcode;
    std::size_t capacity;
    VstIntPtr answer;
  };
  // Buffer sizes: program name 24, effect name 32, vendor 64. getProgramName returns nothing, so
  // its opcode answers 0, while the two bool getters pass on their true.
  for (const Case& c : {Case{effGetProgramName, 24, 0}, Case{effGetEffectName, 32, 1},
                        Case{effGetVendorString, 64, 1}}) {
    char buffer[256];
    // The 0x55 fill marks the bytes the layer must not touch.
    std::memset(buffer, 0x55, sizeof buffer);
    EXPECT_EQ(dispatch(c.opcode, 0, 0, buffer), c.answer) << c.opcode;
    // capacity - 1 characters and a terminator. For example, 24 gives 23 x's with a zero at byte
    // 23, and from byte 24 on the fill must remain.
    EXPECT_EQ(std::string(buffer), std::string(c.capacity - 1, 'x')) << c.opcode;
    for (std::size_t k = c.capacity; k < sizeof buffer; ++k) {
      ASSERT_EQ(buffer[k], 0x55) << c.opcode << " wrote byte " << k;
    }
  }
  // An operation that answers false leaves the host's buffer alone.
  char buffer[8];
  std::memset(buffer, 0x55, sizeof buffer);
  EXPECT_EQ(dispatch(effGetProductString, 0, 0, buffer), 0);
  EXPECT_EQ(buffer[0], 0x55);
}

TEST_F(VstEffectLayerTest, ParameterTextsAreCutTo24BytesAndUnwrittenOnesLeftAlone) {
  char buffer[64];
  std::memset(buffer, 0x55, sizeof buffer);
  dispatch(effGetParamDisplay, 1, 0, buffer);  // writes nothing
  for (char c : buffer) {
    ASSERT_EQ(c, 0x55);
  }
  effect->displayText = "a display text of thirty-six bytes..";
  dispatch(effGetParamDisplay, 1, 0, buffer);
  // The 36-byte text is cut to 23 characters with the terminator at 23, and byte 24 still holds
  // the fill.
  EXPECT_EQ(std::string(buffer), effect->displayText.substr(0, 23));
  EXPECT_EQ(buffer[24], 0x55);
}

TEST_F(VstEffectLayerTest, EffectSeesTheFirstEightBytesTheHostPutThere) {
  // A value request: four tag bytes and a float in the nominal 8 bytes. Only
  // those 8 bytes are read from a host buffer.
  auto request = std::make_unique<char[]>(8);
  const float v = 0.25f;
  std::memcpy(request.get(), "1EAD", 4);
  std::memcpy(request.get() + 4, &v, 4);
  effect->displayText = "-6.0";
  dispatch(effGetParamDisplay, 2, 0, request.get());
  EXPECT_EQ(std::memcmp(effect->seenByDisplay, "1EAD", 4), 0);
  float seen;
  std::memcpy(&seen, effect->seenByDisplay + 4, 4);
  EXPECT_EQ(seen, 0.25f);
  // Bytes 8..15 read as zero, and the request is only 8 bytes long, so the effect worked on a
  // zero-padded buffer of the layer's own. Its text was then copied back into the host's buffer.
  for (std::size_t k = 8; k < sizeof effect->seenByDisplay; ++k) {
    EXPECT_EQ(effect->seenByDisplay[k], 0);
  }
  EXPECT_STREQ(request.get(), "-6.0");
}

TEST_F(VstEffectLayerTest, ProgramNameFromTheHostIsReadWithinItsSize) {
  // Exactly 24 bytes without a terminator: nothing past them is read.
  auto name = std::make_unique<char[]>(24);
  // The allocation is exactly 24 bytes, so any read past the name would leave it.
  std::memset(name.get(), 'n', 24);
  dispatch(effSetProgramName, 0, 0, name.get());
  EXPECT_EQ(effect->receivedName, std::string(24, 'n'));
  std::string shortName = "Bright";
  dispatch(effSetProgramName, 0, 0, &shortName[0]);
  EXPECT_EQ(effect->receivedName, "Bright");
  // A null name is refused with 0.
  EXPECT_EQ(dispatch(effSetProgramName, 0, 0, nullptr), 0);
}

TEST_F(VstEffectLayerTest, IndicesOutsideTheDeclaredRangesNeverReachTheEffect) {
  char buffer[64] = {};
  VstParameterProperties properties{};
  // numParams is 4, so 4 is one past the end, and INT32_MIN tests the most negative index.
  for (VstInt32 index : {-1, 4, 1000, INT32_MIN}) {
    e->setParameter(e, index, 0.5f);
    // -1.0 is the layer's answer for a refused index.
    EXPECT_EQ(e->getParameter(e, index), -1.0f);
    dispatch(effGetParamDisplay, index, 0, buffer);
    EXPECT_EQ(dispatch(effCanBeAutomated, index), 0);
    EXPECT_EQ(dispatch(effGetParameterProperties, index, 0, &properties), 0);
  }
  EXPECT_TRUE(effect->parameterCalls.empty());
  std::vector<VstIntPtr> programs = {-1, 2, 1000};
  if (sizeof(VstIntPtr) == 8) {
    // Cutting to 32 bits would turn this into a valid program, so the layer has to check the full
    // VstIntPtr value.
    programs.push_back(static_cast<VstIntPtr>((int64_t{1} << 32) + 1));  // would wrap to 1
  }
  for (VstIntPtr program : programs) {
    dispatch(effSetProgram, 0, program);
  }
  EXPECT_TRUE(effect->programCalls.empty());
  // With 2 programs, 1 is the last valid number and reaches the effect.
  dispatch(effSetProgram, 0, 1);
  EXPECT_EQ(effect->programCalls, std::vector<VstInt32>{1});

  // Index 3 is the last valid parameter and passes through. Only indices out of range are
  // filtered.
  e->setParameter(e, 3, 0.75f);
  EXPECT_EQ(effect->parameterCalls, std::vector<VstInt32>{3});
  EXPECT_EQ(effect->lastValue, 0.75f);
}

TEST_F(VstEffectLayerTest, ChunkPointersAndSizesAreCheckedBeforeTheEffect) {
  char data[16] = {};
  // Null data, a negative size and a size beyond 32 bits are all refused with 0 before setChunk
  // runs.
  EXPECT_EQ(dispatch(effSetChunk, 0, 16, nullptr), 0);
  EXPECT_EQ(dispatch(effSetChunk, 0, -1, data), 0);
  if (sizeof(VstIntPtr) == 8) {
    EXPECT_EQ(dispatch(effSetChunk, 0, static_cast<VstIntPtr>(int64_t{1} << 32), data), 0);
  }
  EXPECT_EQ(effect->setChunkCalls, 0);
  // Index 1 marks a preset and index 0 a bank, as lastChunkIsPreset shows.
  EXPECT_EQ(dispatch(effSetChunk, 1, 16, data), 7);
  EXPECT_EQ(effect->lastChunk, data);
  EXPECT_EQ(effect->lastChunkSize, 16);
  EXPECT_TRUE(effect->lastChunkIsPreset);
  // A zero size with data still reaches the effect.
  EXPECT_EQ(dispatch(effSetChunk, 0, 0, data), 7);
  EXPECT_FALSE(effect->lastChunkIsPreset);

  // A size without data, or no size, gives the host nothing to read.
  void* out = data;
  effect->chunkSize = 16;
  EXPECT_EQ(dispatch(effGetChunk, 0, 0, &out), 0);
  EXPECT_EQ(out, nullptr);
  effect->chunkData = data;
  // A negative size is refused in the same way and also clears the host's pointer.
  effect->chunkSize = -4;
  EXPECT_EQ(dispatch(effGetChunk, 0, 0, &out), 0);
  EXPECT_EQ(out, nullptr);
  effect->chunkSize = 16;
  EXPECT_EQ(dispatch(effGetChunk, 0, 0, &out), 16);
  EXPECT_EQ(out, data);
}

TEST_F(VstEffectLayerTest, HostSettingsAndMainsReachTheEffect) {
  // The sample rate travels as a float in opt.
  dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
  EXPECT_EQ(effect->getSampleRate(), 96000.0f);
  dispatch(effSetBlockSize, 0, 512);
  // A negative block size is dropped, so only 512 reaches setBlockSize.
  dispatch(effSetBlockSize, 0, -3);
  EXPECT_EQ(effect->blockSizes, std::vector<VstInt32>{512});
  // Value 1 resumes and 0 suspends, giving the record 1 then 0.
  dispatch(effMainsChanged, 0, 1);
  dispatch(effMainsChanged, 0, 0);
  EXPECT_EQ(effect->mains, (std::vector<VstInt32>{1, 0}));
}

TEST_F(VstEffectLayerTest, ProcessingEntriesRefuseMissingBuffers) {
  float sample = 0.0f;
  float* channels[2] = {&sample, &sample};
  // A null input, a null output or a negative frame count: none of them reaches the effect.
  e->processReplacing(e, nullptr, channels, 1);
  e->processReplacing(e, channels, nullptr, 1);
  e->processReplacing(e, channels, channels, -1);
  EXPECT_EQ(effect->processedFrames, 0);
  e->processReplacing(e, channels, channels, 1);
  // The accumulating entry also ends in processReplacing here and adds 2 frames, so 1 + 2 = 3.
  e->process(e, channels, channels, 2);
  EXPECT_EQ(effect->processedFrames, 3);
  // Without an override the double entry does nothing.
  double d = 1.0;
  double* dc[2] = {&d, &d};
  e->processDoubleReplacing(e, dc, dc, 1);
  EXPECT_EQ(d, 1.0);
}

TEST_F(VstEffectLayerTest, ExceptionsDoNotReachTheHost) {
  std::string text = "anything";
  // canDo throws, and the dispatcher answers 0 instead. The getParameter below answers 0.0 for the
  // throwing index 3.
  EXPECT_EQ(dispatch(effCanDo, 0, 0, &text[0]), 0);
  EXPECT_EQ(e->getParameter(e, 3), 0.0f);
}

TEST_F(VstEffectLayerTest, EditorOpcodesWithoutAnEditorAnswerZero) {
  ERect* rect = nullptr;
  // ScriptedEffect never sets an editor, so the flag is clear.
  EXPECT_EQ(e->flags & effFlagsHasEditor, 0);
  int parent = 0;
  for (VstInt32 opcode : {effEditGetRect, effEditOpen, effEditClose, effEditIdle, effEditKeyDown, effEditKeyUp}) {
    // effEditGetRect gets a place to store a rect pointer, and the others get a dummy parent.
    // Index 'a' serves as the key character for the key opcodes.
    EXPECT_EQ(dispatch(opcode, 'a', 0, opcode == effEditGetRect ? static_cast<void*>(&rect) : &parent), 0);
  }
}

TEST_F(VstEffectLayerTest, TheEffectOwnsItsEditor) {
  // setEditor takes ownership and sets effFlagsHasEditor.
  effect->setEditor(new CountedEditor(effect));
  EXPECT_EQ(editorsAlive, 1);
  EXPECT_NE(e->flags & effFlagsHasEditor, 0);
  // Replacing the editor deletes the old one, so the count stays at 1.
  effect->setEditor(new CountedEditor(effect));
  EXPECT_EQ(editorsAlive, 1);
  EXPECT_EQ(effect->getEditor()->getEffect(), effect);
  int parent = 0;
  EXPECT_EQ(dispatch(effEditOpen, 0, 0, &parent), 1);
  EXPECT_TRUE(effect->getEditor()->isOpen());
  EXPECT_EQ(effect->getEditor()->getParentWindow(), &parent);
  // The base key handling answers 0 even with NaN in opt.
  EXPECT_EQ(dispatch(effEditKeyDown, 'q', 0, nullptr, NAN), 0);
  dispatch(effEditClose);
  EXPECT_FALSE(effect->getEditor()->isOpen());
  // effClose answers 1 and deletes the editor along with the effect. Clearing e keeps TearDown
  // from closing it again.
  EXPECT_EQ(dispatch(effClose), 1);
  e = nullptr;
  EXPECT_EQ(editorsAlive, 0);

  // An effect on the stack without a host. setEditor(nullptr) deletes the current editor and
  // clears the flag.
  ScriptedEffect alone(nullptr);
  alone.setEditor(new CountedEditor(&alone));
  alone.setEditor(nullptr);
  EXPECT_EQ(editorsAlive, 0);
  EXPECT_EQ(alone.getAeffect()->flags & effFlagsHasEditor, 0);
}

TEST_F(VstEffectLayerTest, CallsToTheHost) {
  // Sets the value on the effect and reports it to the host through audioMasterAutomate, with the
  // index and the value in opt.
  effect->setParameterAutomated(2, 0.625f);
  ASSERT_EQ(effect->parameterCalls, std::vector<VstInt32>{2});
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].opcode, audioMasterAutomate);
  EXPECT_EQ(host.calls[0].index, 2);
  EXPECT_EQ(host.calls[0].opt, 0.625f);
  EXPECT_FALSE(host.calls[0].nullEffect);

  EXPECT_EQ(effect->getMasterVersion(), 2400);
  effect->beginEdit(3);
  effect->endEdit(3);
  // Not a parameter (4 of them): the host never hears of it.
  EXPECT_FALSE(effect->beginEdit(4));
  EXPECT_FALSE(effect->endEdit(-1));
  effect->updateDisplay();
  effect->masterIdle();
  // Only input 1 is reported unconnected; input 0 and output 1 stay connected.
  host.inputConnected[1] = false;
  EXPECT_TRUE(effect->isInputConnected(0));
  EXPECT_FALSE(effect->isInputConnected(1));
  EXPECT_TRUE(effect->isOutputConnected(1));
  // Nine calls in all; each of the three connection queries sends one audioMasterPinConnected.
  const std::vector<VstInt32> expected = {audioMasterAutomate,   audioMasterVersion,       audioMasterBeginEdit,
                                          audioMasterEndEdit,    audioMasterUpdateDisplay, audioMasterIdle,
                                          audioMasterPinConnected, audioMasterPinConnected, audioMasterPinConnected};
  std::vector<VstInt32> opcodes;
  for (const HostCall& call : host.calls) {
    opcodes.push_back(call.opcode);
    EXPECT_FALSE(call.nullEffect);
  }
  EXPECT_EQ(opcodes, expected);
  EXPECT_EQ(host.calls[2].index, 3);
  // Value 1 marks the output pin query of isOutputConnected.
  EXPECT_EQ(host.calls[8].value, 1);  // output pin
}

// With a null callback each host call falls back to a fixed answer: version 0, pins connected, and
// edits and display refused. setParameterAutomated still sets the value.
TEST(VstEffectWithoutHost, EveryHostCallIsSafe) {
  ScriptedEffect effect(nullptr);
  EXPECT_EQ(effect.getMasterVersion(), 0);
  EXPECT_TRUE(effect.isInputConnected(1));
  EXPECT_TRUE(effect.isOutputConnected(1));
  EXPECT_FALSE(effect.beginEdit(0));
  EXPECT_FALSE(effect.endEdit(0));
  EXPECT_FALSE(effect.updateDisplay());
  effect.masterIdle();
  effect.setParameterAutomated(1, 0.25f);
  EXPECT_EQ(effect.lastValue, 0.25f);
}

TEST(VstEffectRecord, DefaultsAndSetters) {
  ScriptedEffect effect(nullptr);
  AEffect* e = effect.getAeffect();
  EXPECT_EQ(e->magic, kEffectMagic);
  EXPECT_EQ(e->object, &effect);
  EXPECT_EQ(e->numPrograms, 2);
  EXPECT_EQ(e->numParams, 4);
  // flags start at zero, and each setter below adds one flag.
  EXPECT_EQ(e->flags, 0);
  EXPECT_EQ(e->dispatcher(e, effGetVstVersion, 0, 0, nullptr, 0.0f), 2400);
  effect.setUniqueID(vstFourCharCode('B', 'R', 'z', 'v'));
  EXPECT_EQ(e->uniqueID, 0x42527A76);
  effect.setVersion(2030);
  effect.setNumInputs(1);
  effect.setNumOutputs(1);
  effect.setInitialDelay(24638);
  effect.canProcessReplacing();
  effect.canDoubleReplacing();
  effect.programsAreChunks();
  EXPECT_EQ(e->version, 2030);
  EXPECT_EQ(e->numInputs, 1);
  EXPECT_EQ(e->numOutputs, 1);
  EXPECT_EQ(e->initialDelay, 24638);
  EXPECT_EQ(e->flags, effFlagsCanReplacing | effFlagsCanDoubleReplacing | effFlagsProgramChunks);
  // Passing false clears only that flag.
  effect.canDoubleReplacing(false);
  EXPECT_EQ(e->flags, effFlagsCanReplacing | effFlagsProgramChunks);
  // The reserved future bytes are all zero.
  for (unsigned char b : e->future) {
    EXPECT_EQ(b, 0);
  }
}

}  // namespace
