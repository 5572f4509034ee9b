// Names of presets: storing one into a record and reading one out of it.
#pragma once

#include "presetsystem/PresetRecord.h"

// Stores a name the way the system writes names: at most 23 characters, a
// terminator and zeros after it. Reads at most 24 bytes of `name`, so a text
// without a terminator is safe. A null name stores an empty one.
void copyPresetName(char (&field)[kPresetNameSize], const char* name);

// A terminated copy of a record's 24-byte name field (which may lack a
// terminator): every reader of a name goes through this.
struct PresetNameText {
  char text[kPresetNameSize + 1];
  explicit PresetNameText(const char (&field)[kPresetNameSize]);
  const char* c_str() const { return text; }
};

// Writes the name into a host buffer of the interface's 24 bytes: at most 23
// characters and the terminator.
void writePresetNameForHost(const char (&field)[kPresetNameSize], char* out);
