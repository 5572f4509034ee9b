/*
 * Fills the effect record the host sees and gives the base versions of the virtual operations.
 * Most do nothing or answer zero, while program selection, ownership of the editor and the flag
 * bits keep real state. Every call back to the host goes through callHost, which answers 0 when no
 * host callback was given.
 */
#include "platform/vst/AudioEffect.h"

#include <cstring>

// Negative counts become 0: numPrograms -3 gives 0 programs, so every later setProgram is ignored.
AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster),
      editor(nullptr),
      sampleRate(44100.0f),
      blockSize(1024),
      numPrograms(numPrograms > 0 ? numPrograms : 0),
      numParams(numParams > 0 ? numParams : 0),
      curProgram(0) {
  // Zeroing first leaves flags, uniqueID, initialDelay and the reserved fields at 0 before the
  // chosen fields are set.
  std::memset(&cEffect, 0, sizeof cEffect);
  cEffect.magic = kEffectMagic;
  cEffect.dispatcher = dispatchEffect;
  // The old accumulating call is served by the replacing one: hosts that still
  // use it get correct samples, only without the accumulation.
  cEffect.process = processReplacingEntry;
  cEffect.setParameter = setParameterEntry;
  cEffect.getParameter = getParameterEntry;
  cEffect.processReplacing = processReplacingEntry;
  cEffect.processDoubleReplacing = processDoubleReplacingEntry;
  cEffect.numPrograms = this->numPrograms;
  cEffect.numParams = this->numParams;
  cEffect.numInputs = 2;
  cEffect.numOutputs = 2;
  cEffect.ioRatio = 1.0f;
  // The static trampolines find this object through this field.
  cEffect.object = this;
  cEffect.version = 1;
}

AudioEffect::~AudioEffect() { deleteEditor(); }

void AudioEffect::deleteEditor() {
  AEffEditor* leaving = editor;
  if (leaving == nullptr) return;
  // Whatever the window does while it is taken down (a field that hands over
  // its text) reaches no effect, and a host called meanwhile finds no editor.
  editor = nullptr;
  // Detached before deletion, so a derived editor drops its own effect pointers before its
  // destructor runs.
  leaving->detachEffect();
  delete leaving;
}

void AudioEffect::setParameter(VstInt32, float) {}

float AudioEffect::getParameter(VstInt32) { return 0.0f; }

void AudioEffect::getParameterLabel(VstInt32, char*) {}

void AudioEffect::getParameterDisplay(VstInt32, char*) {}

void AudioEffect::getParameterName(VstInt32, char*) {}

void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
  // The value is set before the host is told, so a host that reads it back during
  // audioMasterAutomate sees the new value.
  setParameter(index, value);
  callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstInt32 AudioEffect::getProgram() { return curProgram; }

void AudioEffect::setProgram(VstInt32 program) {
  // An index out of range keeps the current program: with 4 programs, setProgram(4) changes
  // nothing.
  if (program >= 0 && program < numPrograms) {
    curProgram = program;
  }
}

void AudioEffect::setProgramName(char*) {}

void AudioEffect::getProgramName(char* name) {
  if (name != nullptr) {
    name[0] = '\0';
  }
}

VstInt32 AudioEffect::getChunk(void**, bool) { return 0; }

VstInt32 AudioEffect::setChunk(void*, VstInt32, bool) { return 0; }

void AudioEffect::setSampleRate(float rate) { sampleRate = rate; }

void AudioEffect::setBlockSize(VstInt32 size) { blockSize = size; }

void AudioEffect::suspend() {}

void AudioEffect::resume() {}

void AudioEffect::processDoubleReplacing(double**, double**, VstInt32) {}

void AudioEffect::setEditor(AEffEditor* newEditor) {
  // Handing over the current editor again does not delete it. The flag is updated in every case,
  // so a null editor clears effFlagsHasEditor.
  if (newEditor != editor) {
    delete editor;
    editor = newEditor;
  }
  setFlag(effFlagsHasEditor, editor != nullptr);
}

VstInt32 AudioEffect::getMasterVersion() { return static_cast<VstInt32>(callHost(audioMasterVersion)); }

void AudioEffect::masterIdle() { callHost(audioMasterIdle); }

bool AudioEffect::isInputConnected(VstInt32 input) {
  // The value argument tells the host which side is meant: 0 for an input pin, 1 for an output
  // pin.
  return audioMaster == nullptr || callHost(audioMasterPinConnected, input, 0) == 0;
}

bool AudioEffect::isOutputConnected(VstInt32 output) {
  return audioMaster == nullptr || callHost(audioMasterPinConnected, output, 1) == 0;
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  if (audioMaster == nullptr) {
    return 0;
  }
  return audioMaster(&cEffect, opcode, index, value, ptr, opt);
}

void AudioEffect::setFlag(VstInt32 flag, bool state) {
  if (state) {
    // Only the given bits change; the other flags of the record are kept.
    cEffect.flags |= flag;
  } else {
    cEffect.flags &= ~flag;
  }
}
