// One effect created from a loaded library and driven only through its effect
// record: the dispatcher, the parameter entries and the processing calls. Every
// buffer handed to the effect is the host's own, zeroed and generous; every
// pointer and size the effect hands back is checked before it is read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vst/VstAbi.h"

class CallbackLog;
class HostCallback;
class PluginLibrary;

class HostedEffect {
 public:
  // Bytes of every text buffer handed to the effect (nominal sizes are 8 to
  // 64; effects often write more).
  static constexpr size_t kTextBufferSize = 512;
  // Largest chunk the host accepts from an effect.
  static constexpr size_t kMaxChunkSize = size_t(1) << 28;
  // Largest channel count the host provides buffers for.
  static constexpr VstInt32 kMaxChannels = 64;

  // Calls the library's entry point with the host callback, checks what comes
  // back and opens the effect. Throws HostError(kExitLoadFailure) when the
  // entry point returns no effect or a record without the magic or dispatcher.
  HostedEffect(const PluginLibrary& library, HostCallback& host, CallbackLog& log);
  // Closes the effect (effClose), after which the record is gone.
  ~HostedEffect();
  HostedEffect(const HostedEffect&) = delete;
  HostedEffect& operator=(const HostedEffect&) = delete;

  const AEffect& record() const { return *effect_; }

  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  // effEditIdle, not logged (see CallbackLog).
  void idleEditor();
  // A dispatcher call that fills a text buffer; answers the text read back
  // (up to the first zero, never past the buffer).
  std::string queryText(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                        VstIntPtr* result = nullptr);

  // Channel counts checked to be within 0..kMaxChannels (HostError otherwise).
  VstInt32 numInputs() const;
  VstInt32 numOutputs() const;

  bool hasParameterEntries() const { return effect_->setParameter && effect_->getParameter; }
  // Only indices below the effect's parameter count reach the effect; others
  // throw HostError(kExitUsage).
  void setParameter(VstInt32 index, float value);
  float getParameter(VstInt32 index);

  // effGetChunk; the bytes are copied out at once. Throws
  // HostError(kExitEffectRefused) for a size <= 0, a null pointer or a size
  // beyond kMaxChunkSize.
  std::vector<uint8_t> getChunk(bool program);
  // effSetChunk; answers the effect's result (nonzero = accepted).
  VstIntPtr setChunk(std::vector<uint8_t> data, bool program);

  // One block through processReplacing / processDoubleReplacing; the caller
  // has checked that the entry exists.
  void process(float** inputs, float** outputs, VstInt32 frames);
  void process(double** inputs, double** outputs, VstInt32 frames);

 private:
  void checkParameterIndex(VstInt32 index) const;

  AEffect* effect_ = nullptr;
  CallbackLog& log_;
  HostCallback& host_;
};

// effSetChunk's answer: nonzero means accepted, but -1 (a partial load that
// the effect reports as failed) and other negative answers are refusals too.
inline bool chunkAccepted(VstIntPtr result) { return result > 0; }

// The unique ID as four characters, first character from the most
// significant byte; characters outside printable ASCII become '?'.
std::string fourCharacters(VstInt32 id);

// Names of the flags that are set, separated by spaces.
std::string effectFlagNames(VstInt32 flags);
