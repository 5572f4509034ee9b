/*
 * Wraps the effect record that a library's entry point returns. The constructor checks the record
 * before anything in it is called, registers it with HostCallback and sends effOpen; the
 * destructor sends effClose and withdraws it. Dispatcher calls go through dispatch, which logs
 * each one first, while idleEditor, getParameter and the processing calls go straight to the
 * record. Two free helpers format the unique ID and the flags for reports.
 */
#include "HostedEffect.h"

#include <cstring>

#include "CallbackLog.h"
#include "HostCallback.h"
#include "HostError.h"
#include "OpcodeNames.h"
#include "tools/pluginloader/PluginLibrary.h"

HostedEffect::HostedEffect(const PluginLibrary& library, HostCallback& host, CallbackLog& log)
    : log_(log), host_(host) {
  // The entry call is logged with opcode -1, since it is not a dispatcher opcode.
  log_.hostCall(library.entryName(), -1, 0, 0, 0.0f);
  AEffect* effect = library.entryPoint()(&HostCallback::callback);
  if (!effect) throw HostError(kExitLoadFailure, std::string("the entry point ") + library.entryName() +
                                                     " returned no effect");
  if (effect->magic != kEffectMagic) {
    // Without the magic the record may be anything: nothing in it is called,
    // not even effClose.
    throw HostError(kExitLoadFailure, "the effect record lacks the magic 'VstP'");
  }
  if (!effect->dispatcher) throw HostError(kExitLoadFailure, "the effect record has no dispatcher");
  // Set only after every check has passed. A throw before this point leaves the object
  // unconstructed, so the destructor's effClose never reaches a rejected record.
  effect_ = effect;
  // Registered before effOpen so that callbacks the effect makes while opening are answered, with
  // the pin counts already in place.
  host_.setEffect(effect);
  host_.setPinCounts(effect->numInputs, effect->numOutputs);
  dispatch(effOpen);
}

HostedEffect::~HostedEffect() {
  dispatch(effClose);
  host_.setEffect(nullptr);
}

VstIntPtr HostedEffect::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  log_.hostCall(effectOpcodeName(opcode), opcode, index, value, opt);
  return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

void HostedEffect::idleEditor() { effect_->dispatcher(effect_, effEditIdle, 0, 0, nullptr, 0.0f); }

std::string HostedEffect::queryText(VstInt32 opcode, VstInt32 index, VstIntPtr value, VstIntPtr* result) {
  // Zeroed, so text without its own terminator still ends inside the buffer unless the effect
  // fills all 512 bytes; the scan below stops there either way, e.g. "Gain" gives length 4.
  char buffer[kTextBufferSize];
  std::memset(buffer, 0, sizeof buffer);
  VstIntPtr answer = dispatch(opcode, index, value, buffer, 0.0f);
  if (result) *result = answer;
  size_t length = 0;
  while (length < sizeof buffer && buffer[length] != '\0') ++length;
  return std::string(buffer, length);
}

VstInt32 HostedEffect::numInputs() const {
  // The allowed range is 0..kMaxChannels inclusive: 64 passes, while 65 or -1 throws
  // kExitEffectRefused.
  if (effect_->numInputs < 0 || effect_->numInputs > kMaxChannels) {
    throw HostError(kExitEffectRefused, "the effect reports " + std::to_string(effect_->numInputs) + " inputs");
  }
  return effect_->numInputs;
}

VstInt32 HostedEffect::numOutputs() const {
  if (effect_->numOutputs < 0 || effect_->numOutputs > kMaxChannels) {
    throw HostError(kExitEffectRefused, "the effect reports " + std::to_string(effect_->numOutputs) + " outputs");
  }
  return effect_->numOutputs;
}

void HostedEffect::checkParameterIndex(VstInt32 index) const {
  // With numParams 0 every index throws. The exit code is kExitUsage because the indices come from
  // the command line's parameter settings.
  if (index < 0 || index >= effect_->numParams) {
    throw HostError(kExitUsage, "parameter " + std::to_string(index) + " is outside the effect's " +
                                    std::to_string(effect_->numParams) + " parameters");
  }
}

void HostedEffect::setParameter(VstInt32 index, float value) {
  checkParameterIndex(index);
  if (!effect_->setParameter) throw HostError(kExitEffectRefused, "the effect record has no setParameter");
  // Logged as a host call with opcode -1; getParameter below is not logged.
  log_.hostCall("setParameter", -1, index, 0, value);
  effect_->setParameter(effect_, index, value);
}

float HostedEffect::getParameter(VstInt32 index) {
  checkParameterIndex(index);
  if (!effect_->getParameter) throw HostError(kExitEffectRefused, "the effect record has no getParameter");
  return effect_->getParameter(effect_, index);
}

std::vector<uint8_t> HostedEffect::getChunk(bool program) {
  void* data = nullptr;
  VstIntPtr size = dispatch(effGetChunk, program ? 1 : 0, 0, &data, 0.0f);
  // The checks run in this order: a non-positive size first, then the pointer, then the upper
  // bound. A size of exactly kMaxChunkSize is accepted.
  if (size <= 0) {
    throw HostError(kExitEffectRefused, "effGetChunk answered size " + std::to_string(size));
  }
  if (!data) throw HostError(kExitEffectRefused, "effGetChunk answered a null pointer");
  if (static_cast<size_t>(size) > kMaxChunkSize) {
    throw HostError(kExitEffectRefused, "effGetChunk answered size " + std::to_string(size) + " (too large)");
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

VstIntPtr HostedEffect::setChunk(std::vector<uint8_t> data, bool program) {
  // The effect reads the host's own copy, which lives through the call; an
  // empty chunk still comes with a valid pointer.
  const auto size = static_cast<VstIntPtr>(data.size());
  if (data.empty()) data.push_back(0);
  return dispatch(effSetChunk, program ? 1 : 0, size, data.data(), 0.0f);
}

void HostedEffect::process(float** inputs, float** outputs, VstInt32 frames) {
  effect_->processReplacing(effect_, inputs, outputs, frames);
}

void HostedEffect::process(double** inputs, double** outputs, VstInt32 frames) {
  effect_->processDoubleReplacing(effect_, inputs, outputs, frames);
}

std::string fourCharacters(VstInt32 id) {
  std::string text;
  // Converted to unsigned so that the shifts are defined for negative IDs.
  auto bits = static_cast<uint32_t>(id);
  for (int shift = 24; shift >= 0; shift -= 8) {
    auto c = static_cast<char>((bits >> shift) & 0xffu);
    // Bytes from 0x80 up fail one of the two tests whether char is signed or not, so they become
    // '?' as well; e.g. bytes 0x41 0x42 0x00 0x43 give "AB?C".
    text += (c >= 0x20 && c < 0x7f) ? c : '?';
  }
  return text;
}

std::string effectFlagNames(VstInt32 flags) {
  static const struct {
    VstInt32 bit;
    const char* name;
  } kFlags[] = {
      {effFlagsHasEditor, "HasEditor"},         {effFlagsCanReplacing, "CanReplacing"},
      {effFlagsProgramChunks, "ProgramChunks"}, {effFlagsIsSynth, "IsSynth"},
      {effFlagsNoSoundInStop, "NoSoundInStop"}, {effFlagsCanDoubleReplacing, "CanDoubleReplacing"},
  };
  std::string names;
  // Names come in the table's order, not in bit order. Bits not in the table are ignored, and
  // flags of 0 give an empty string; HasEditor plus IsSynth gives "HasEditor IsSynth".
  for (const auto& flag : kFlags) {
    if (flags & flag.bit) {
      if (!names.empty()) names += ' ';
      names += flag.name;
    }
  }
  return names;
}
