// How texts that the effect writes reach the host's buffers.
//
// The interface fixes how many bytes a host buffer has for each text: program
// name 24, effect name 32, vendor and product 64 (each with its terminating
// zero). The effect's operations write into a zeroed scratch buffer of
// kHostTextScratchSize bytes, and the dispatcher copies the result into the
// host's buffer cut to that size and terminated, so a long name from the effect
// never runs past what the host gave.
//
// Parameter texts (name, label, display) are nominally 8 bytes. The texts
// shown to a user need more ("LOWCUT 12dB/oct" is 16 bytes with its zero), and
// every host in use gives at least 64, so the layer hands over up to
// kHostParameterTextCapacity bytes (23 characters and the zero) and no more.
// The scratch buffer for a parameter text starts with the host buffer's first
// 8 bytes (its nominal size, so reading them is within what the host gave):
// an effect that interprets what the host put there sees it, and when the
// effect writes nothing, the host's buffer is left exactly as it was.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/vst/VstAbi.h"
#include "platform/vst/VstStrings.h"

constexpr std::size_t kHostTextScratchSize = 256;
constexpr std::size_t kHostParameterTextCapacity = 24;

// Lets write fill a zeroed scratch buffer; when it answers true, copies the
// text into host (capacity bytes) and answers true. Nothing is written to the
// host when write answers false.
template <typename Write>
bool writeHostText(char* host, std::size_t capacity, Write&& write) {
  char scratch[kHostTextScratchSize] = {};
  if (!write(scratch)) {
    return false;
  }
  scratch[kHostTextScratchSize - 1] = '\0';
  vstStringCopy(host, scratch, capacity);
  return true;
}

// Parameter texts: see the file comment. Answers true when the effect wrote.
template <typename Write>
bool writeHostParameterText(char* host, Write&& write) {
  constexpr std::size_t kNominal = static_cast<std::size_t>(kVstMaxParamStrLen);
  char scratch[kHostTextScratchSize] = {};
  char before[kHostTextScratchSize] = {};
  std::memcpy(scratch, host, kNominal);
  std::memcpy(before, scratch, sizeof before);
  write(scratch);
  scratch[kHostTextScratchSize - 1] = '\0';
  if (std::memcmp(scratch, before, sizeof before) == 0) {
    return false;
  }
  vstStringCopy(host, scratch, kHostParameterTextCapacity);
  return true;
}
