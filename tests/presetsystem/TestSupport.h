// Shared pieces of the preset system tests: a host callback that records what
// the effect tells the host, a private settings store, temporary folders and
// whole-chunk byte reversal. The scripted file selector of the preset bar's
// dialogs is TestFileSelector.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vst/VstAbi.h"

// ---- host callback ----
struct HostEvent {
  VstInt32 opcode;
  VstInt32 index;
};
std::vector<HostEvent>& hostEvents();
VstIntPtr VSTCALLBACK recordingHost(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                    float opt);

// ---- settings store ----
// A registry subkey of its own for each call, so tests never see each
// other's values; on Linux the whole store lives in a temporary folder.
std::u16string uniqueRegistrySubkey();
// Deletes the preset system's values of a subkey.
void clearRegistrySubkey(const std::u16string& subkey);

// ---- files ----
// A new empty folder; removed with removeTree.
std::string makeTemporaryFolder();
void removeTree(const std::string& folder);
std::vector<uint8_t> fileBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::string workingDirectory();

// ---- byte order ----
// Reverses every 32-bit field of a current-version chunk (head, blob header
// words, every record word), as a machine of the other byte order writes it.
std::vector<uint8_t> reversedChunk(const std::vector<uint8_t>& chunk);
// The same for a stored preset or bank blob (header and records).
std::vector<uint8_t> reversedBlob(const std::vector<uint8_t>& blob);
