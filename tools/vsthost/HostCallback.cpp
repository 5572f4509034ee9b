#include "HostCallback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CallbackLog.h"

namespace {

std::atomic<HostCallback*> currentHost{nullptr};

// Capabilities this host has; everything else is answered 0 ("don't know").
const char* const kHostCanDo[] = {
    "startStopProcess",  // effStartProcess / effStopProcess bracket processing
    "acceptIOChanges",   // audioMasterIOChanged is accepted (the delay is re-read after resume)
};

constexpr size_t kMaxCallbackText = 256;

// The text an effect passes by pointer, read no further than a bound.
std::string boundedText(const void* ptr) {
  const char* text = static_cast<const char*>(ptr);
  size_t length = 0;
  while (length < kMaxCallbackText && text[length] != '\0') ++length;
  return std::string(text, length);
}

}  // namespace

HostCallback::HostCallback(CallbackLog& log) : log_(log) { currentHost.store(this); }

HostCallback::~HostCallback() { currentHost.store(nullptr); }

void HostCallback::setDisconnectedPins(std::vector<int> inputs, std::vector<int> outputs) {
  disconnectedInputs_ = std::move(inputs);
  disconnectedOutputs_ = std::move(outputs);
}

void HostCallback::setPinCounts(VstInt32 inputs, VstInt32 outputs) {
  numInputs_ = inputs;
  numOutputs_ = outputs;
}

bool HostCallback::pinConnected(VstInt32 pin, bool output) const {
  const std::vector<int>& disconnected = output ? disconnectedOutputs_ : disconnectedInputs_;
  VstInt32 count = output ? numOutputs_ : numInputs_;
  if (pin < 0 || pin >= count) return false;
  return std::find(disconnected.begin(), disconnected.end(), pin) == disconnected.end();
}

VstIntPtr VSTCALLBACK HostCallback::callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                             void* ptr, float opt) {
  HostCallback* host = currentHost.load();
  return host ? host->answer(effect, opcode, index, value, ptr, opt) : 0;
}

VstIntPtr HostCallback::answer(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                               float opt) {
  // Before the entry point has returned, the effect's own pointer is not known
  // yet; any non-null one is taken as its own.
  AEffect* known = effect_.load();
  const bool own = effect && (!known || effect == known);
  const char* effectState = own ? "self" : effect ? "other" : "null";
  const bool answerable = own || opcode == audioMasterVersion;

  // The one opcode here that carries text: the capability asked about.
  const bool hasText = opcode == audioMasterCanDo && ptr;
  const std::string text = hasText ? boundedText(ptr) : std::string();

  VstIntPtr result = 0;
  switch (answerable ? opcode : -1) {
    case audioMasterVersion:
      result = kHostVstVersion;
      break;
    case audioMasterPinConnected:
      // value 0 asks about an input, 1 about an output; 0 means connected.
      result = pinConnected(index, value != 0) ? 0 : 1;
      break;
    case audioMasterGetSampleRate:
      result = static_cast<VstIntPtr>(std::lround(sampleRate_.load()));
      break;
    case audioMasterGetBlockSize:
      result = blockSize_.load();
      break;
    case audioMasterCanDo:
      for (const char* capability : kHostCanDo) {
        if (hasText && text == capability) result = 1;
      }
      break;
    default:
      break;
  }

  log_.callback(opcode, effectState, index, value, opt, result, hasText ? &text : nullptr);
  if (own && opcode == audioMasterBeginEdit) {
    std::function<void()> action;
    {
      std::lock_guard<std::mutex> lock(beginEditMutex_);
      if (beginEditAction_ && index == beginEditIndex_) action.swap(beginEditAction_);
    }
    if (action) action();
  }
  return result;
}

void HostCallback::onNextBeginEdit(VstInt32 index, std::function<void()> action) {
  std::lock_guard<std::mutex> lock(beginEditMutex_);
  beginEditIndex_ = index;
  beginEditAction_ = std::move(action);
}
