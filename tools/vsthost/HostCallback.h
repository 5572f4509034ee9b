// The host side of the callback: what the host answers when the effect asks
// (version, sample rate, block size, pin connections, capabilities), and the
// log of every call. One effect per process, so the callback reaches the one
// HostCallback object through a process-wide pointer.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/vst/VstAbi.h"

class CallbackLog;

class HostCallback {
 public:
  static constexpr VstIntPtr kHostVstVersion = 2400;

  // Installs this object as the target of callback(); only one at a time.
  explicit HostCallback(CallbackLog& log);
  ~HostCallback();
  HostCallback(const HostCallback&) = delete;
  HostCallback& operator=(const HostCallback&) = delete;

  void setSampleRate(double rate) { sampleRate_ = rate; }
  void setBlockSize(VstInt32 frames) { blockSize_ = frames; }
  // Pins from 0; every other pin below the effect's counts is connected.
  void setDisconnectedPins(std::vector<int> inputs, std::vector<int> outputs);
  void setPinCounts(VstInt32 inputs, VstInt32 outputs);
  // The effect the entry point returned: from then on only it (or null, for
  // audioMasterVersion alone) is answered.
  void setEffect(AEffect* effect) { effect_ = effect; }

  // Runs `action` once, on the thread of the effect's next begin of an edit
  // of `index`, after that callback is logged and before it is answered (a
  // host that reacts to a gesture on another thread while the effect waits).
  void onNextBeginEdit(VstInt32 index, std::function<void()> action);

  // The function handed to the library's entry point.
  static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                        float opt);

 private:
  VstIntPtr answer(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  bool pinConnected(VstInt32 pin, bool output) const;

  CallbackLog& log_;
  std::atomic<AEffect*> effect_{nullptr};
  // Effects may ask from threads of their own.
  std::atomic<double> sampleRate_{44100.0};
  std::atomic<VstInt32> blockSize_{512};
  std::atomic<VstInt32> numInputs_{0};
  std::atomic<VstInt32> numOutputs_{0};
  std::mutex beginEditMutex_;
  VstInt32 beginEditIndex_ = -1;
  std::function<void()> beginEditAction_;
  std::vector<int> disconnectedInputs_;
  std::vector<int> disconnectedOutputs_;
};
