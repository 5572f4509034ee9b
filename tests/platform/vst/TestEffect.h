// ZefraTestEffect: a small stereo effect built on platform/vst, used by the
// layer's own tests and by the command-line host's tests. Test-only: never
// shipped. Its behaviour is fixed here so that hosts can test against it.
//
// Identity: effect name "Zefra Test Effect", vendor "Brantel test bench",
// product "Zefra stereo gain test effect", unique ID 'ZfTe' (0x5A665465),
// version 1000, vendor version 0x10002, category 1 (effect), VST version 2400.
// 2 inputs, 2 outputs; flags: editor, replacing, double replacing, programs
// as chunks. 3 parameters, 3 programs.
//
// Parameters (normalised 0..1):
//   0 "Gain"   factor 2·v (0.5 is unity); display: the factor in dB through
//              float2string in 8 bytes ("0.00", "-6.02", "-inf" for 0);
//              label "dB"; float steps 0.01 / 0.001 / 0.1; automatable.
//   1 "Invert" on when v >= 0.5: the right output's polarity is inverted;
//              display "OFF" / "ON"; no label (the host's buffer is left as
//              it was); a switch with integer range 0..1; automatable.
//   2 "Delay"  d = min(trunc(17·v), 16) samples; display "%d"; label "smp";
//              integer range 0..16, step 1, large step 4; not automatable.
//              Taken at resume (effMainsChanged 1): the effect then delays
//              both channels by d samples and reports d as its initial delay.
// Every text is at most 7 characters and its zero.
//
// Processing, both precisions alike, per sample (computed in double, stored
// in the host's format): left = g·inL, right = ±g·inR, both delayed by d.
// When the host reports input 1 not connected the right channel reads input
// 0; when it reports output 1 not connected only output 0 is written. Resume
// clears the delay line.
//
// Programs: "Unity" (0.5, 0, 0), "Half gain" (0.25, 0, 0), "Invert right"
// (0.5, 1, 0). setProgram applies a program's values; setParameter stores
// into the current program; names are kept to 23 characters.
// Chunks: layout in TestEffectChunk.h; effSetChunk answers 1 when taken and
// 0 when refused (nothing changes then); a bank sets the current program.
//
// Capabilities: canDo answers 1 for "receiveVstEvents" and
// "receiveVstMidiEvent", -1 for "sendVstEvents" and "sendVstMidiEvent", 0
// otherwise. processEvents counts the events and answers 1.
// setProcessPrecision accepts both. setSpeakerArrangement records the two
// channel counts and accepts only stereo in and out.
// The editor (TestEffectEditor.h) records what reaches it; the probe
// (TestEffectProbe.h) exposes the counts.
#pragma once

#include "platform/vst/AudioEffectX.h"
#include "tests/platform/vst/TestEffectChunk.h"

class TestEffect : public AudioEffectX {
 public:
  static constexpr VstInt32 kUniqueId = vstFourCharCode('Z', 'f', 'T', 'e');
  static constexpr int kMaxDelay = 16;

  explicit TestEffect(audioMasterCallback audioMaster);
  ~TestEffect() override;

  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void getParameterLabel(VstInt32 index, char* label) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void getParameterName(VstInt32 index, char* text) override;
  bool canParameterBeAutomated(VstInt32 index) override;
  bool getParameterProperties(VstInt32 index, VstParameterProperties* p) override;

  void setProgram(VstInt32 program) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
  VstInt32 getChunk(void** data, bool isPreset) override;
  VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;

  void suspend() override;
  void resume() override;
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
  void processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames) override;

  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  VstInt32 getVendorVersion() override;
  VstPlugCategory getPlugCategory() override;
  VstInt32 canDo(char* text) override;
  VstInt32 processEvents(VstEvents* events) override;
  bool setProcessPrecision(VstInt32 precision) override;
  bool setSpeakerArrangement(VstSpeakerArrangement* pluginInput, VstSpeakerArrangement* pluginOutput) override;

 private:
  template <typename Sample>
  void process(Sample** inputs, Sample** outputs, VstInt32 sampleFrames);
  float value(int index) const { return programs[curProgram].value[index]; }
  int requestedDelay() const;

  TestEffectProgram programs[kTestEffectPrograms];
  unsigned char chunk[kTestChunkBankBytes];
  double delayLine[2][kMaxDelay + 1];
  int delayPos;
  int activeDelay;
};
