/*
 * Implements the test effect. The factory function allocates it, and the constructor copies the
 * three factory programs, sets identity, channels and flags, and installs the editor. Parameters
 * live in the current program and are read through value(). resume latches the delay and clears
 * the delay line, and one template serves both processing precisions. Chunks pass through
 * writeTestChunk/readTestChunk, and probe counters record lifecycle and host requests.
 */
#include "tests/platform/vst/TestEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/vst/EffectFactory.h"
#include "platform/vst/Float2String.h"
#include "platform/vst/VstStrings.h"
#include "tests/platform/vst/TestEffectEditor.h"
#include "tests/platform/vst/TestEffectProbe.h"

namespace {

constexpr std::size_t kParamText = kVstMaxParamStrLen;
const char* const kParameterNames[kTestEffectParams] = {"Gain", "Invert", "Delay"};

const TestEffectProgram kFactoryPrograms[kTestEffectPrograms] = {
    {"Unity", {0.5f, 0.0f, 0.0f}},
    {"Half gain", {0.25f, 0.0f, 0.0f}},
    {"Invert right", {0.5f, 1.0f, 0.0f}},
};

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  // The nothrow form answers null instead of throwing when allocation fails.
  return new (std::nothrow) TestEffect(audioMaster);
}

TestEffect::TestEffect(audioMasterCallback audioMaster)
    : AudioEffectX(audioMaster, kTestEffectPrograms, kTestEffectParams),
      chunk{},
      delayLine{},
      delayPos(0),
      activeDelay(0) {
  for (int k = 0; k < kTestEffectPrograms; ++k) {
    // Each instance edits its own copy of the programs, so setParameter never changes the factory
    // table.
    programs[k] = kFactoryPrograms[k];
  }
  setUniqueID(kUniqueId);
  setVersion(1000);
  setNumInputs(2);
  setNumOutputs(2);
  canProcessReplacing(true);
  canDoubleReplacing(true);
  programsAreChunks(true);
  setInitialDelay(0);
  setEditor(new TestEffectEditor(this));
  ++testEffectProbe().constructed;
}

TestEffect::~TestEffect() { ++testEffectProbe().destroyed; }

// Values are stored into the current program, so switching programs brings back each program's own
// values.
void TestEffect::setParameter(VstInt32 index, float v) { programs[curProgram].value[index] = v; }

float TestEffect::getParameter(VstInt32 index) { return value(index); }

void TestEffect::getParameterLabel(VstInt32 index, char* label) {
  if (index == 0) {
    vstStringCopy(label, "dB", kParamText);
  } else if (index == 2) {
    vstStringCopy(label, "smp", kParamText);
  }
}

void TestEffect::getParameterDisplay(VstInt32 index, char* text) {
  switch (index) {
    case 0: {
      // The factory is 2·v and the display is 20·log10 of it. v=0.5 gives 0 dB, v=0.25 gives
      // -6.02, and v=0 is given -INFINITY because log10(0) is not finite.
      const float factor = 2.0f * value(0);
      float2string(factor > 0.0f ? 20.0f * std::log10(factor) : -INFINITY, text, kParamText);
      break;
    }
    case 1:
      vstStringCopy(text, value(1) >= 0.5f ? "ON" : "OFF", kParamText);
      break;
    default:
      std::snprintf(text, kParamText, "%d", requestedDelay());
      break;
  }
}

void TestEffect::getParameterName(VstInt32 index, char* text) {
  vstStringCopy(text, kParameterNames[index], kParamText);
}

bool TestEffect::canParameterBeAutomated(VstInt32 index) { return index != 2; }

// Gain uses float steps. Invert is a 0..1 integer switch with a large step of 1, and delay runs
// 0..kMaxDelay with a large step of 4.
bool TestEffect::getParameterProperties(VstInt32 index, VstParameterProperties* p) {
  vstStringCopy(p->label, kParameterNames[index], sizeof p->label);
  vstStringCopy(p->shortLabel, kParameterNames[index], sizeof p->shortLabel);
  if (index == 0) {
    p->flags = kVstParameterUsesFloatStep;
    p->stepFloat = 0.01f;
    p->smallStepFloat = 0.001f;
    p->largeStepFloat = 0.1f;
  } else {
    p->flags = kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep;
    p->minInteger = 0;
    p->maxInteger = index == 1 ? 1 : kMaxDelay;
    p->stepInteger = 1;
    p->largeStepInteger = index == 1 ? 1 : 4;
    if (index == 1) {
      p->flags |= kVstParameterIsSwitch;
    }
  }
  return true;
}

void TestEffect::setProgram(VstInt32 program) { curProgram = program; }

void TestEffect::setProgramName(char* name) {
  vstStringCopy(programs[curProgram].name, name, sizeof programs[curProgram].name);
}

void TestEffect::getProgramName(char* name) {
  vstStringCopy(name, programs[curProgram].name, sizeof programs[curProgram].name);
}

bool TestEffect::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
  if (index < 0 || index >= kTestEffectPrograms) {
    return false;
  }
  vstStringCopy(text, programs[index].name, sizeof programs[index].name);
  return true;
}

VstInt32 TestEffect::getChunk(void** data, bool isPreset) {
  *data = chunk;
  return static_cast<VstInt32>(writeTestChunk(chunk, programs, curProgram, isPreset));
}

VstInt32 TestEffect::setChunk(void* data, VstInt32 byteSize, bool isPreset) {
  // Parsing goes into a copy, so a refused chunk leaves the programs and the current program
  // untouched.
  TestEffectProgram loaded[kTestEffectPrograms];
  std::memcpy(loaded, programs, sizeof loaded);
  int current = curProgram;
  if (!readTestChunk(static_cast<const unsigned char*>(data), static_cast<std::size_t>(byteSize), isPreset, loaded,
                     &current)) {
    return 0;
  }
  if (isPreset) {
    // A preset replaces only the current program, with the single parsed entry. A bank replaces
    // all three and the current index.
    programs[curProgram] = loaded[0];
  } else {
    std::memcpy(programs, loaded, sizeof programs);
    curProgram = current;
  }
  return 1;
}

int TestEffect::requestedDelay() const {
  // trunc(v·17), clamped to 0..16. v=0.5 gives 8, and v=1 gives 17, which is clamped to 16.
  const int d = static_cast<int>(value(2) * static_cast<float>(kMaxDelay + 1));
  return d < 0 ? 0 : (d > kMaxDelay ? kMaxDelay : d);
}

void TestEffect::suspend() { ++testEffectProbe().suspends; }

void TestEffect::resume() {
  // The delay changes only here, so moving the parameter while running takes effect at the next
  // resume. Clearing the line keeps samples from before suspend out of the output.
  activeDelay = requestedDelay();
  setInitialDelay(activeDelay);
  std::memset(delayLine, 0, sizeof delayLine);
  delayPos = 0;
  ++testEffectProbe().resumes;
}

template <typename Sample>
void TestEffect::process(Sample** inputs, Sample** outputs, VstInt32 sampleFrames) {
  const Sample* in0 = inputs[0];
  // A disconnected input 1 makes the right channel read input 0. A disconnected output 1 leaves
  // out1 null, so only the left output is written.
  const Sample* in1 = isInputConnected(1) ? inputs[1] : inputs[0];
  Sample* out0 = outputs[0];
  Sample* out1 = isOutputConnected(1) ? outputs[1] : nullptr;
  const double gain = 2.0 * static_cast<double>(value(0));
  const double rightGain = value(1) >= 0.5f ? -gain : gain;
  constexpr int ring = kMaxDelay + 1;
  for (VstInt32 i = 0; i < sampleFrames; ++i) {
    // Writing before reading lets a delay of 0 read the sample just stored. With delayPos=3 and a
    // delay of 5, read=(3+17-5)%17=15, the slot written five frames earlier.
    delayLine[0][delayPos] = in0[i];
    delayLine[1][delayPos] = in1[i];
    const int read = (delayPos + ring - activeDelay) % ring;
    const double left = delayLine[0][read] * gain;
    const double right = delayLine[1][read] * rightGain;
    delayPos = (delayPos + 1) % ring;
    out0[i] = static_cast<Sample>(left);
    if (out1 != nullptr) {
      out1[i] = static_cast<Sample>(right);
    }
  }
}

void TestEffect::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
  process(inputs, outputs, sampleFrames);
}

void TestEffect::processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames) {
  process(inputs, outputs, sampleFrames);
}

bool TestEffect::getEffectName(char* name) { return vstStringCopy(name, "Zefra Test Effect", kVstMaxEffectNameLen); }

bool TestEffect::getVendorString(char* text) { return vstStringCopy(text, "Brantel test bench", kVstMaxVendorStrLen); }

bool TestEffect::getProductString(char* text) {
  return vstStringCopy(text, "Zefra stereo gain test effect", kVstMaxProductStrLen);
}

VstInt32 TestEffect::getVendorVersion() { return 0x10002; }

VstPlugCategory TestEffect::getPlugCategory() { return kPlugCategEffect; }

VstInt32 TestEffect::canDo(char* text) {
  // 1 means yes, -1 means no, and 0 means unknown.
  if (std::strcmp(text, "receiveVstEvents") == 0 || std::strcmp(text, "receiveVstMidiEvent") == 0) {
    return 1;
  }
  if (std::strcmp(text, "sendVstEvents") == 0 || std::strcmp(text, "sendVstMidiEvent") == 0) {
    return -1;
  }
  return 0;
}

VstInt32 TestEffect::processEvents(VstEvents* events) {
  testEffectProbe().eventsReceived += events->numEvents;
  return 1;
}

bool TestEffect::setProcessPrecision(VstInt32 precision) {
  testEffectProbe().lastPrecision = precision;
  return true;
}

bool TestEffect::setSpeakerArrangement(VstSpeakerArrangement* pluginInput, VstSpeakerArrangement* pluginOutput) {
  ZefraTestEffectProbe& probe = testEffectProbe();
  probe.lastSpeakerInputs = pluginInput->numChannels;
  probe.lastSpeakerOutputs = pluginOutput->numChannels;
  // The channel counts are recorded even when the arrangement is refused.
  return pluginInput->numChannels == 2 && pluginOutput->numChannels == 2;
}
