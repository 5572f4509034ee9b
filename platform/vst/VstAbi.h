// The VST 2.4 binary interface: the effect record, the opcodes in both
// directions, the flags and the small records that hosts and effects exchange.
// Layouts follow natural C alignment; the static checks at the end pin the
// offsets real hosts read on x86 and x64.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
// Pins cdecl on 32-bit Windows, where calling conventions differ, so that host and effect agree on
// every callback; other targets use the default convention.
#define VSTCALLBACK __cdecl
#else
#define VSTCALLBACK
#endif

typedef int32_t VstInt32;
// VstIntPtr is pointer-wide, so the value argument can carry a pointer, as it does for
// effSetSpeakerArrangement.
typedef intptr_t VstIntPtr;

struct AEffect;

// This is the host's callback; VSTPluginMain calls it with audioMasterVersion and a null effect
// before any effect exists.
typedef VstIntPtr(VSTCALLBACK* audioMasterCallback)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                    VstIntPtr value, void* ptr, float opt);
// This is the signature AudioEffect::dispatchEffect has: an opcode plus an index, a pointer-wide
// value, a pointer and a float, whose meaning depends on the opcode.
typedef VstIntPtr(VSTCALLBACK* AEffectDispatcherProc)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                      VstIntPtr value, void* ptr, float opt);
// The process callbacks receive arrays of channel pointers and a frame count; the entry
// trampolines skip the call on null arrays or a negative count.
typedef void(VSTCALLBACK* AEffectProcessProc)(AEffect* effect, float** inputs, float** outputs,
                                              VstInt32 sampleFrames);
typedef void(VSTCALLBACK* AEffectProcessDoubleProc)(AEffect* effect, double** inputs, double** outputs,
                                                    VstInt32 sampleFrames);
typedef void(VSTCALLBACK* AEffectSetParameterProc)(AEffect* effect, VstInt32 index, float parameter);
typedef float(VSTCALLBACK* AEffectGetParameterProc)(AEffect* effect, VstInt32 index);

// Four characters packed with the first one in the most significant byte.
constexpr VstInt32 vstFourCharCode(char a, char b, char c, char d) {
  // Each char is widened through unsigned char first, so a char above 0x7F is not sign-extended
  // into the upper bytes; e.g. 'a','b','c','d' packs to 0x61626364.
  return static_cast<VstInt32>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                               (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                               (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                               static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

constexpr VstInt32 kEffectMagic = vstFourCharCode('V', 's', 't', 'P');

// This is the record handed to the host. Field order and sizes are pinned by the checks at the
// end, so no field may be added, removed or reordered.
struct AEffect {
  VstInt32 magic;
  AEffectDispatcherProc dispatcher;
  AEffectProcessProc process;  // deprecated accumulating call
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 numInputs;
  VstInt32 numOutputs;
  VstInt32 flags;
  VstIntPtr resvd1;
  VstIntPtr resvd2;
  VstInt32 initialDelay;
  VstInt32 realQualities;
  VstInt32 offQualities;
  float ioRatio;
  // object holds the AudioEffect, which effectOf reads back for every trampoline; a null object
  // makes each entry answer its neutral value.
  void* object;
  void* user;
  VstInt32 uniqueID;
  VstInt32 version;
  AEffectProcessProc processReplacing;
  AEffectProcessDoubleProc processDoubleReplacing;
  // future pads the record: 56 bytes bring it from 136 to 192 bytes on x64 and from 88 to 144 on
  // x86.
  char future[56];
};

// These bits are combined into AEffect::flags.
enum VstAEffectFlags : VstInt32 {
  effFlagsHasEditor = 1 << 0,
  effFlagsCanReplacing = 1 << 4,
  effFlagsProgramChunks = 1 << 5,
  effFlagsIsSynth = 1 << 8,
  effFlagsNoSoundInStop = 1 << 9,
  effFlagsCanDoubleReplacing = 1 << 12,
};

// Host to effect.
enum AEffectOpcodes : VstInt32 {
  // Values are fixed by the interface; any opcode without a case in the dispatchers, named here or
  // not, answers 0.
  effOpen = 0,
  // effClose is handled in dispatchEffect, which deletes the effect and answers 1.
  effClose = 1,
  effSetProgram = 2,
  effGetProgram = 3,
  effSetProgramName = 4,
  effGetProgramName = 5,
  effGetParamLabel = 6,
  effGetParamDisplay = 7,
  effGetParamName = 8,
  effSetSampleRate = 10,
  effSetBlockSize = 11,
  effMainsChanged = 12,
  effEditGetRect = 13,
  effEditOpen = 14,
  effEditClose = 15,
  effEditIdle = 19,
  // For effGetChunk, ptr is a void** that receives the data; for effSetChunk, ptr is the data and
  // value its size.
  effGetChunk = 23,
  effSetChunk = 24,
  effProcessEvents = 25,
  effCanBeAutomated = 26,
  effString2Parameter = 27,
  effGetProgramNameIndexed = 29,
  effGetInputProperties = 33,
  effGetOutputProperties = 34,
  effGetPlugCategory = 35,
  effSetSpeakerArrangement = 42,
  effSetBypass = 44,
  effGetEffectName = 45,
  effGetVendorString = 47,
  effGetProductString = 48,
  effGetVendorVersion = 49,
  effVendorSpecific = 50,
  effCanDo = 51,
  effGetTailSize = 52,
  effGetParameterProperties = 56,
  effGetVstVersion = 58,
  effEditKeyDown = 59,
  effEditKeyUp = 60,
  effSetEditKnobMode = 61,
  effBeginSetProgram = 67,
  effEndSetProgram = 68,
  effGetSpeakerArrangement = 69,
  effStartProcess = 71,
  effStopProcess = 72,
  effBeginLoadBank = 75,
  effBeginLoadProgram = 76,
  effSetProcessPrecision = 77,
};

// Effect to host.
enum AudioMasterOpcodes : VstInt32 {
  audioMasterAutomate = 0,
  // VSTPluginMain creates no effect when the host answers this query with 0.
  audioMasterVersion = 1,
  audioMasterCurrentId = 2,
  audioMasterIdle = 3,
  audioMasterPinConnected = 4,
  audioMasterGetTime = 7,
  audioMasterIOChanged = 13,
  audioMasterSizeWindow = 15,
  audioMasterGetSampleRate = 16,
  audioMasterGetBlockSize = 17,
  audioMasterGetCurrentProcessLevel = 23,
  audioMasterGetVendorString = 32,
  audioMasterGetProductString = 33,
  audioMasterGetVendorVersion = 34,
  audioMasterCanDo = 37,
  audioMasterUpdateDisplay = 42,
  // AudioEffectX sends these two only through EditBrackets, so for each parameter they alternate.
  audioMasterBeginEdit = 43,
  audioMasterEndEdit = 44,
};

enum VstStringConstants : VstInt32 {
  // Sizes in bytes, each with its terminating zero: 24, 32 and 64 cap the texts written to the
  // host, and 8 is the nominal parameter text size that writeHostParameterText reads from the
  // host's buffer.
  kVstMaxProgNameLen = 24,
  kVstMaxParamStrLen = 8,
  kVstMaxVendorStrLen = 64,
  kVstMaxProductStrLen = 64,
  kVstMaxEffectNameLen = 32,
  // These label sizes also size the arrays inside VstParameterProperties and VstPinProperties, so
  // changing them breaks the layout checks.
  kVstMaxLabelLen = 64,
  kVstMaxShortLabelLen = 8,
  kVstMaxCategLabelLen = 24,
};

enum VstPlugCategory : VstInt32 {
  // kPlugCategUnknown is AudioEffectX's default answer to effGetPlugCategory.
  kPlugCategUnknown = 0,
  kPlugCategEffect = 1,
  kPlugCategSynth = 2,
  kPlugCategAnalysis = 3,
  kPlugCategMastering = 4,
  kPlugCategSpacializer = 5,
  kPlugCategRoomFx = 6,
  kPlugSurroundFx = 7,
  kPlugCategRestoration = 8,
  kPlugCategOfflineProcess = 9,
  kPlugCategShell = 10,
  kPlugCategGenerator = 11,
};

enum VstProcessPrecision : VstInt32 {
  // These are the only two values effSetProcessPrecision accepts; any other answers 0.
  kVstProcessPrecision32 = 0,
  kVstProcessPrecision64 = 1,
};

// Four 16-bit edges make 8 bytes with no padding, as checked below.
struct ERect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

// These bits go into VstParameterProperties::flags.
enum VstParameterFlags : VstInt32 {
  kVstParameterIsSwitch = 1 << 0,
  kVstParameterUsesIntegerMinMax = 1 << 1,
  kVstParameterUsesFloatStep = 1 << 2,
  kVstParameterUsesIntStep = 1 << 3,
  kVstParameterSupportsDisplayIndex = 1 << 4,
  kVstParameterSupportsDisplayCategory = 1 << 5,
  kVstParameterCanRamp = 1 << 6,
};

// Offsets follow from the sizes. Three floats put label at 12, and its 64 bytes put flags at 76.
// Five int32 fields reach 96 for shortLabel, and its 8 bytes give displayIndex at 104. Four int16
// fields reach 112 for categoryLabel, and 24 plus 16 bytes end the record at 152.
struct VstParameterProperties {
  float stepFloat;
  float smallStepFloat;
  float largeStepFloat;
  char label[kVstMaxLabelLen];
  VstInt32 flags;
  VstInt32 minInteger;
  VstInt32 maxInteger;
  VstInt32 stepInteger;
  VstInt32 largeStepInteger;
  char shortLabel[kVstMaxShortLabelLen];
  int16_t displayIndex;
  int16_t category;
  int16_t numParametersInCategory;
  int16_t reserved;
  char categoryLabel[kVstMaxCategLabelLen];
  char future[16];
};

// 16 bytes of floats, a 64-byte name, a 4-byte type and 28 bytes of future make 112.
struct VstSpeakerProperties {
  float azimuth;
  float elevation;
  float radius;
  float reserved;
  char name[64];
  VstInt32 type;
  char future[28];
};

// Eight speakers are held inline after the two int32 fields, making 8 + 8 * 112 bytes.
struct VstSpeakerArrangement {
  VstInt32 type;
  VstInt32 numChannels;
  VstSpeakerProperties speakers[8];
};

enum VstPinPropertiesFlags : VstInt32 {
  kVstPinIsActive = 1 << 0,
  kVstPinIsStereo = 1 << 1,
  kVstPinUseSpeaker = 1 << 2,
};

// 64 + 4 + 4 + 8 + 48 makes 128 bytes with no padding.
struct VstPinProperties {
  char label[kVstMaxLabelLen];
  VstInt32 flags;
  VstInt32 arrangementType;
  char shortLabel[kVstMaxShortLabelLen];
  char future[48];
};

struct VstEvent {
  VstInt32 type;
  VstInt32 byteSize;
  VstInt32 deltaFrames;
  VstInt32 flags;
  char data[16];
};

// On x64, reserved is 8-aligned, so 4 bytes of padding follow numEvents and events sits at 16; on
// x86 it sits at 8. The host passes numEvents pointers in events, however many are declared, and
// the dispatcher refuses a negative count.
struct VstEvents {
  VstInt32 numEvents;
  VstIntPtr reserved;
  VstEvent* events[2];  // variable length: numEvents entries
};

// Entry point signature of a VST 2.4 library.
typedef AEffect*(VSTCALLBACK* VstPluginMainProc)(audioMasterCallback host);

// ---- layout checks: what hosts read at fixed offsets ----
#if INTPTR_MAX == INT64_MAX
static_assert(offsetof(AEffect, dispatcher) == 8, "AEffect layout (x64)");
// On x64, magic takes 4 bytes and 4 of padding follow, so the four function pointers run from 8 to
// 40.
static_assert(offsetof(AEffect, process) == 16, "AEffect layout (x64)");
static_assert(offsetof(AEffect, setParameter) == 24, "AEffect layout (x64)");
static_assert(offsetof(AEffect, getParameter) == 32, "AEffect layout (x64)");
static_assert(offsetof(AEffect, numPrograms) == 40, "AEffect layout (x64)");
static_assert(offsetof(AEffect, numParams) == 44, "AEffect layout (x64)");
static_assert(offsetof(AEffect, numInputs) == 48, "AEffect layout (x64)");
static_assert(offsetof(AEffect, numOutputs) == 52, "AEffect layout (x64)");
static_assert(offsetof(AEffect, flags) == 56, "AEffect layout (x64)");
// After flags ends at 60, resvd1 needs 8-byte alignment, so 4 bytes of padding put it at 64.
static_assert(offsetof(AEffect, resvd1) == 64, "AEffect layout (x64)");
static_assert(offsetof(AEffect, resvd2) == 72, "AEffect layout (x64)");
static_assert(offsetof(AEffect, initialDelay) == 80, "AEffect layout (x64)");
static_assert(offsetof(AEffect, realQualities) == 84, "AEffect layout (x64)");
static_assert(offsetof(AEffect, offQualities) == 88, "AEffect layout (x64)");
static_assert(offsetof(AEffect, ioRatio) == 92, "AEffect layout (x64)");
// object at 96 follows from four 4-byte fields starting at 80; the pointer-sized fields continue
// to 104, and the two int32 fields reach 120.
static_assert(offsetof(AEffect, object) == 96, "AEffect layout (x64)");
static_assert(offsetof(AEffect, user) == 104, "AEffect layout (x64)");
static_assert(offsetof(AEffect, uniqueID) == 112, "AEffect layout (x64)");
static_assert(offsetof(AEffect, version) == 116, "AEffect layout (x64)");
static_assert(offsetof(AEffect, processReplacing) == 120, "AEffect layout (x64)");
static_assert(offsetof(AEffect, processDoubleReplacing) == 128, "AEffect layout (x64)");
static_assert(offsetof(AEffect, future) == 136, "AEffect layout (x64)");
// future starts at 136, and its 56 bytes make 192.
static_assert(sizeof(AEffect) == 192, "AEffect size (x64)");
static_assert(offsetof(VstEvents, events) == 16, "VstEvents layout (x64)");
#elif INTPTR_MAX == INT32_MAX
// On x86, every pointer and VstIntPtr is 4 bytes, so no padding arises and the fields follow each
// other at 4-byte steps.
static_assert(offsetof(AEffect, dispatcher) == 4, "AEffect layout (x86)");
static_assert(offsetof(AEffect, process) == 8, "AEffect layout (x86)");
static_assert(offsetof(AEffect, setParameter) == 12, "AEffect layout (x86)");
static_assert(offsetof(AEffect, getParameter) == 16, "AEffect layout (x86)");
static_assert(offsetof(AEffect, numPrograms) == 20, "AEffect layout (x86)");
static_assert(offsetof(AEffect, numParams) == 24, "AEffect layout (x86)");
static_assert(offsetof(AEffect, numInputs) == 28, "AEffect layout (x86)");
static_assert(offsetof(AEffect, numOutputs) == 32, "AEffect layout (x86)");
static_assert(offsetof(AEffect, flags) == 36, "AEffect layout (x86)");
static_assert(offsetof(AEffect, resvd1) == 40, "AEffect layout (x86)");
static_assert(offsetof(AEffect, resvd2) == 44, "AEffect layout (x86)");
static_assert(offsetof(AEffect, initialDelay) == 48, "AEffect layout (x86)");
static_assert(offsetof(AEffect, realQualities) == 52, "AEffect layout (x86)");
static_assert(offsetof(AEffect, offQualities) == 56, "AEffect layout (x86)");
static_assert(offsetof(AEffect, ioRatio) == 60, "AEffect layout (x86)");
static_assert(offsetof(AEffect, object) == 64, "AEffect layout (x86)");
static_assert(offsetof(AEffect, user) == 68, "AEffect layout (x86)");
static_assert(offsetof(AEffect, uniqueID) == 72, "AEffect layout (x86)");
static_assert(offsetof(AEffect, version) == 76, "AEffect layout (x86)");
static_assert(offsetof(AEffect, processReplacing) == 80, "AEffect layout (x86)");
static_assert(offsetof(AEffect, processDoubleReplacing) == 84, "AEffect layout (x86)");
static_assert(offsetof(AEffect, future) == 88, "AEffect layout (x86)");
// The fields end at 88, and future's 56 bytes make 144.
static_assert(sizeof(AEffect) == 144, "AEffect size (x86)");
static_assert(offsetof(VstEvents, events) == 8, "VstEvents layout (x86)");
#else
#error "unsupported pointer size"
#endif

// The host reads the rectangle through the ERect** that getRect fills in, so its size must stay 8.
static_assert(sizeof(ERect) == 8, "ERect size");
static_assert(offsetof(VstParameterProperties, label) == 12, "VstParameterProperties layout");
static_assert(offsetof(VstParameterProperties, flags) == 76, "VstParameterProperties layout");
static_assert(offsetof(VstParameterProperties, shortLabel) == 96, "VstParameterProperties layout");
static_assert(offsetof(VstParameterProperties, displayIndex) == 104, "VstParameterProperties layout");
static_assert(offsetof(VstParameterProperties, categoryLabel) == 112, "VstParameterProperties layout");
// This record is passed as the host gave it, so its size must match what the host allocated.
static_assert(sizeof(VstParameterProperties) == 152, "VstParameterProperties size");
static_assert(sizeof(VstSpeakerProperties) == 112, "VstSpeakerProperties size");
static_assert(sizeof(VstSpeakerArrangement) == 8 + 8 * 112, "VstSpeakerArrangement size");
static_assert(sizeof(VstPinProperties) == 64 + 4 + 4 + 8 + 48, "VstPinProperties size");
