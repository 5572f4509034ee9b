// Names of the opcodes in both directions, for the callback log.
#pragma once

#include "platform/vst/VstAbi.h"

// Conventional name of a host callback opcode, or "audioMasterOpcode" when
// the number is not one the host knows.
const char* audioMasterOpcodeName(VstInt32 opcode);

// Conventional name of a dispatcher opcode, or "effOpcode" when unknown.
const char* effectOpcodeName(VstInt32 opcode);
