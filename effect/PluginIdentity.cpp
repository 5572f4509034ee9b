// Who the effect is and what it can do, as the host asks.
#include <cstring>

#include "effect/Plugin.h"
#include "platform/vst/VstStrings.h"

bool Plugin::getEffectName(char* name) {
  vstStringCopy(name, edition::kEffectName, kVstMaxEffectNameLen);
  return true;
}

bool Plugin::getVendorString(char* text) {
  vstStringCopy(text, edition::kVendorString, kVstMaxVendorStrLen);
  return true;
}

bool Plugin::getProductString(char* text) {
  vstStringCopy(text, edition::kProductString, kVstMaxProductStrLen);
  return true;
}

VstInt32 Plugin::getVendorVersion() { return edition::kVendorVersion; }

VstPlugCategory Plugin::getPlugCategory() { return kPlugCategMastering; }

// Only this exact string (terminator included) is claimed.
VstInt32 Plugin::canDo(char* text) { return text != nullptr && std::strcmp(text, "receiveVstMidiEvent") == 0 ? 1 : 0; }

bool Plugin::setProcessPrecision(VstInt32) { return true; }
