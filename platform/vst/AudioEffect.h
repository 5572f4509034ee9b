// Base class of a VST 2.4 effect: the effect record the host holds, the core
// dispatcher opcodes, the direct entries (parameters, processing) and the calls
// back to the host.
//
// One object is one effect instance. The host reaches it only through the
// record returned by getAeffect(): its function pointers lead to static
// trampolines that find the object in the record's `object` field and call the
// virtual operations below. effClose deletes the object, and the destructor
// deletes the editor handed over with setEditor.
//
// effClose may come from inside any callback the effect makes: code that
// goes on after calling the host checks liveness() (Liveness.h).
//
// What the layer checks before an operation is called, so that overrides can
// rely on it:
// - parameter operations (direct entries and dispatcher) get an index within
//   0..numParams-1; other indices are answered without a call: the direct
//   getParameter with kNoParameterValue (-1), everything else with 0;
// - setProgram gets a program within 0..numPrograms-1; others are ignored;
// - pointers that an opcode needs (texts, chunk, rectangles) are not null;
// - setChunk gets a byte size of 0 or more that fits an int32;
// - the processing calls get non-null channel arrays and a frame count of 0
//   or more.
// Texts go to the host through HostText.h, cut to the sizes it fixes.
#pragma once

#include "platform/vst/AEffEditor.h"
#include "platform/vst/Liveness.h"
#include "platform/vst/VstAbi.h"

// What the direct getParameter entry answers for an index outside
// 0..numParams-1.
constexpr float kNoParameterValue = -1.0f;

class AudioEffect {
 public:
  AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
  virtual ~AudioEffect();

  AudioEffect(const AudioEffect&) = delete;
  AudioEffect& operator=(const AudioEffect&) = delete;

  // The record handed to the host; it lives as long as this object.
  AEffect* getAeffect() { return &cEffect; }

  // Every dispatcher opcode arrives here; unknown opcodes answer 0.
  virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

  // ---- parameters ----
  virtual void setParameter(VstInt32 index, float value);
  virtual float getParameter(VstInt32 index);
  // The text operations write at most the bytes documented in HostText.h; a
  // text that is not written leaves the host's buffer as it was.
  virtual void getParameterLabel(VstInt32 index, char* label);
  virtual void getParameterDisplay(VstInt32 index, char* text);
  virtual void getParameterName(VstInt32 index, char* text);
  // Sets the value and tells the host that the user changed it
  // (audioMasterAutomate), for edits made in the effect's own editor.
  virtual void setParameterAutomated(VstInt32 index, float value);

  // ---- programs and chunks ----
  virtual VstInt32 getProgram();
  virtual void setProgram(VstInt32 program);
  virtual void setProgramName(char* name);
  virtual void getProgramName(char* name);
  // Hands out a buffer owned by the effect (valid until the next call) and
  // answers its byte size; 0 when there is no chunk.
  virtual VstInt32 getChunk(void** data, bool isPreset = false);
  // Answers what the host is told (the interface reads nonzero as taken).
  virtual VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset = false);

  // ---- host settings ----
  virtual void setSampleRate(float sampleRate);
  virtual void setBlockSize(VstInt32 blockSize);
  float getSampleRate() const { return sampleRate; }
  VstInt32 getBlockSize() const { return blockSize; }
  // effMainsChanged with 0 and 1.
  virtual void suspend();
  virtual void resume();

  // ---- processing (the host's audio thread) ----
  virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) = 0;
  // Does nothing unless overridden; declare it with canDoubleReplacing(true).
  virtual void processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames);

  // ---- the effect record ----
  void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }
  void setVersion(VstInt32 version) { cEffect.version = version; }
  void setNumInputs(VstInt32 inputs) { cEffect.numInputs = inputs; }
  void setNumOutputs(VstInt32 outputs) { cEffect.numOutputs = outputs; }
  // The latency in samples that the host compensates; hosts read it after
  // resume (effMainsChanged 1).
  void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
  void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
  void canDoubleReplacing(bool state = true) { setFlag(effFlagsCanDoubleReplacing, state); }
  void programsAreChunks(bool state = true) { setFlag(effFlagsProgramChunks, state); }

  // ---- editor ----
  // Takes ownership of editor (a previous one is deleted) and tells the host
  // whether there is one.
  void setEditor(AEffEditor* editor);
  AEffEditor* getEditor() const { return editor; }

  // Whether this effect still exists once a call to the host has returned.
  Liveness::Watch liveness() const { return life.watch(); }

  // ---- calls to the host (each answers 0 or does nothing without a callback) ----
  // The host's VST version; 0 for a very old host or none.
  VstInt32 getMasterVersion();
  void masterIdle();
  // The host answers 0 for a connected pin. Without a host callback every
  // declared pin counts as connected.
  bool isInputConnected(VstInt32 input);
  bool isOutputConnected(VstInt32 output);

 protected:
  VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f);
  bool isParameterIndex(VstInt32 index) const { return index >= 0 && index < numParams; }
  void setFlag(VstInt32 flag, bool state);
  // The editor leaves: detached (it calls this effect no more) and deleted,
  // its window with it; the host finds no editor from then on. A derived
  // effect does this before it frees anything the editor shows; the
  // destructor here does it for the others.
  void deleteEditor();

  audioMasterCallback audioMaster;
  AEffEditor* editor;
  float sampleRate;
  VstInt32 blockSize;
  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 curProgram;
  AEffect cEffect;

 private:
  Liveness life;

  VstIntPtr dispatchEditor(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

  static VstIntPtr VSTCALLBACK dispatchEffect(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                              void* ptr, float opt);
  static void VSTCALLBACK setParameterEntry(AEffect* e, VstInt32 index, float value);
  static float VSTCALLBACK getParameterEntry(AEffect* e, VstInt32 index);
  static void VSTCALLBACK processReplacingEntry(AEffect* e, float** inputs, float** outputs, VstInt32 frames);
  static void VSTCALLBACK processDoubleReplacingEntry(AEffect* e, double** inputs, double** outputs,
                                                      VstInt32 frames);
};
