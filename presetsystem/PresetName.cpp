#include "presetsystem/PresetName.h"

#include <cstring>

namespace {
// Stops at the first zero or at limit, so an unterminated field is never read past limit bytes.
size_t boundedLength(const char* text, size_t limit) {
  size_t n = 0;
  while (n < limit && text[n] != 0) ++n;
  return n;
}
}  // namespace

void copyPresetName(char (&field)[kPresetNameSize], const char* name) {
  std::memset(field, 0, sizeof field);
  if (name == nullptr) return;
  const size_t n = boundedLength(name, kPresetNameSize - 1);
  std::memcpy(field, name, n);
}

PresetNameText::PresetNameText(const char (&field)[kPresetNameSize]) {
  std::memcpy(text, field, kPresetNameSize);
  // The whole field is copied and a 25th byte terminates it, so a full 24-byte name stays whole.
  text[kPresetNameSize] = 0;
}

void writePresetNameForHost(const char (&field)[kPresetNameSize], char* out) {
  const size_t n = boundedLength(field, kPresetNameSize - 1);
  std::memcpy(out, field, n);
  out[n] = 0;
}
