/*
 * Turns opcode numbers into their conventional names for the callback log, using one table for
 * host callback opcodes and one for dispatcher opcodes. Each table is searched from front to back,
 * and a fixed fallback name is returned for any number that is not in it. The returned text is
 * always a string literal, so callers may keep the pointer.
 */
#include "OpcodeNames.h"

namespace {

struct OpcodeName {
  VstInt32 opcode;
  const char* name;
};

// Stringizes the argument, so each entry pairs a constant's value with its own spelling, e.g.
// {effOpen, "effOpen"}.
#define ZEFRA_OPCODE(name) {name, #name}

// Host opcodes that are not listed here are logged under the fallback name.
const OpcodeName kAudioMasterNames[] = {
    ZEFRA_OPCODE(audioMasterAutomate),
    ZEFRA_OPCODE(audioMasterVersion),
    ZEFRA_OPCODE(audioMasterCurrentId),
    ZEFRA_OPCODE(audioMasterIdle),
    ZEFRA_OPCODE(audioMasterPinConnected),
    ZEFRA_OPCODE(audioMasterGetTime),
    ZEFRA_OPCODE(audioMasterIOChanged),
    ZEFRA_OPCODE(audioMasterSizeWindow),
    ZEFRA_OPCODE(audioMasterGetSampleRate),
    ZEFRA_OPCODE(audioMasterGetBlockSize),
    ZEFRA_OPCODE(audioMasterGetCurrentProcessLevel),
    ZEFRA_OPCODE(audioMasterGetVendorString),
    ZEFRA_OPCODE(audioMasterGetProductString),
    ZEFRA_OPCODE(audioMasterGetVendorVersion),
    ZEFRA_OPCODE(audioMasterCanDo),
    ZEFRA_OPCODE(audioMasterUpdateDisplay),
    ZEFRA_OPCODE(audioMasterBeginEdit),
    ZEFRA_OPCODE(audioMasterEndEdit),
};

// Dispatcher opcodes, used for each call that HostedEffect::dispatch logs; unlisted ones fall back
// to "effOpcode".
const OpcodeName kEffectNames[] = {
    ZEFRA_OPCODE(effOpen),
    ZEFRA_OPCODE(effClose),
    ZEFRA_OPCODE(effSetProgram),
    ZEFRA_OPCODE(effGetProgram),
    ZEFRA_OPCODE(effSetProgramName),
    ZEFRA_OPCODE(effGetProgramName),
    ZEFRA_OPCODE(effGetParamLabel),
    ZEFRA_OPCODE(effGetParamDisplay),
    ZEFRA_OPCODE(effGetParamName),
    ZEFRA_OPCODE(effSetSampleRate),
    ZEFRA_OPCODE(effSetBlockSize),
    ZEFRA_OPCODE(effMainsChanged),
    ZEFRA_OPCODE(effEditGetRect),
    ZEFRA_OPCODE(effEditOpen),
    ZEFRA_OPCODE(effEditClose),
    ZEFRA_OPCODE(effEditIdle),
    ZEFRA_OPCODE(effGetChunk),
    ZEFRA_OPCODE(effSetChunk),
    ZEFRA_OPCODE(effProcessEvents),
    ZEFRA_OPCODE(effCanBeAutomated),
    ZEFRA_OPCODE(effString2Parameter),
    ZEFRA_OPCODE(effGetProgramNameIndexed),
    ZEFRA_OPCODE(effGetInputProperties),
    ZEFRA_OPCODE(effGetOutputProperties),
    ZEFRA_OPCODE(effGetPlugCategory),
    ZEFRA_OPCODE(effSetSpeakerArrangement),
    ZEFRA_OPCODE(effSetBypass),
    ZEFRA_OPCODE(effGetEffectName),
    ZEFRA_OPCODE(effGetVendorString),
    ZEFRA_OPCODE(effGetProductString),
    ZEFRA_OPCODE(effGetVendorVersion),
    ZEFRA_OPCODE(effVendorSpecific),
    ZEFRA_OPCODE(effCanDo),
    ZEFRA_OPCODE(effGetTailSize),
    ZEFRA_OPCODE(effGetParameterProperties),
    ZEFRA_OPCODE(effGetVstVersion),
    ZEFRA_OPCODE(effEditKeyDown),
    ZEFRA_OPCODE(effEditKeyUp),
    ZEFRA_OPCODE(effSetEditKnobMode),
    ZEFRA_OPCODE(effBeginSetProgram),
    ZEFRA_OPCODE(effEndSetProgram),
    ZEFRA_OPCODE(effGetSpeakerArrangement),
    ZEFRA_OPCODE(effStartProcess),
    ZEFRA_OPCODE(effStopProcess),
    ZEFRA_OPCODE(effBeginLoadBank),
    ZEFRA_OPCODE(effBeginLoadProgram),
    ZEFRA_OPCODE(effSetProcessPrecision),
};

#undef ZEFRA_OPCODE

// N is deduced from the array, so the loop covers every entry. The first match wins, so if two
// constants were equal, the earlier name would show.
template <size_t N>
const char* lookUp(const OpcodeName (&table)[N], VstInt32 opcode, const char* unknown) {
  for (const OpcodeName& entry : table) {
    if (entry.opcode == opcode) return entry.name;
  }
  return unknown;
}

}  // namespace

const char* audioMasterOpcodeName(VstInt32 opcode) {
  return lookUp(kAudioMasterNames, opcode, "audioMasterOpcode");
}

const char* effectOpcodeName(VstInt32 opcode) { return lookUp(kEffectNames, opcode, "effOpcode"); }
