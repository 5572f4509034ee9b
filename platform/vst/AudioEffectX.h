// The VST 2.x part of an effect: identity texts, capabilities, events,
// speaker arrangements, parameter properties, indexed program names,
// processing precision, and the edit-gesture and display calls to the host.
#pragma once

#include "platform/vst/AudioEffect.h"
#include "platform/vst/EditBrackets.h"

class AudioEffectX : public AudioEffect {
 public:
  AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
  ~AudioEffectX() override;

  // Handles the 2.x opcodes and passes the others to AudioEffect.
  VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

  // ---- identity (texts go to the host cut to 32, 64 and 64 bytes) ----
  virtual bool getEffectName(char* name);
  virtual bool getVendorString(char* text);
  virtual bool getProductString(char* text);
  virtual VstInt32 getVendorVersion();
  virtual VstPlugCategory getPlugCategory();
  // 1 yes, -1 no, 0 don't know.
  virtual VstInt32 canDo(char* text);

  // ---- parameters and programs ----
  virtual bool canParameterBeAutomated(VstInt32 index);
  // The host's record is handed over as it came; fields not written keep the
  // host's values.
  virtual bool getParameterProperties(VstInt32 index, VstParameterProperties* p);
  // Writes the name of program index (cut to 24 bytes for the host); false
  // when there is no such program, and then the host's buffer is untouched.
  virtual bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text);

  // ---- processing setup ----
  virtual VstInt32 processEvents(VstEvents* events);
  // precision is kVstProcessPrecision32 or kVstProcessPrecision64.
  virtual bool setProcessPrecision(VstInt32 precision);
  virtual bool setSpeakerArrangement(VstSpeakerArrangement* pluginInput, VstSpeakerArrangement* pluginOutput);

  // ---- calls to the host ----
  // A user gesture on parameter index starts and ends (e.g. a knob drag).
  // The host hears each parameter's begins and ends alternate
  // (EditBrackets.h): a nested begin and its end, an end without a begin and
  // a begin while the effect's own announcement is on its way stay with the
  // effect. True when the host was told and answered 1.
  bool beginEdit(VstInt32 index);
  bool endEdit(VstInt32 index);
  // The effect's own begin and end of index back to back (a preset was
  // applied), on any thread; left out while a gesture on index is open.
  void announceEdit(VstInt32 index);
  // Ends every gesture still open (the editor closes, or the effect goes):
  // the host hears each end once.
  void endOpenEdits();
  // The first step of destruction, while all the effect owns still exists:
  // the editor leaves (deleteEditor), then the host hears the end of every
  // gesture still open. A host that idles or paints the editor, or asks the
  // effect, from inside those callbacks meets nothing freed. Derived effects
  // call it first in their destructors; later calls do nothing more.
  void detachEditorAndEndEdits();
  // Program names or parameter values changed in a way the host should redraw.
  bool updateDisplay();

 private:
  EditBrackets editBrackets;
};
