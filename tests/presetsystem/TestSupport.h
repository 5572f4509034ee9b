// Shared pieces of the preset system tests: a host callback that records what
// the effect tells the host, a private settings store, a scripted file
// selector, temporary folders and whole-chunk byte reversal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/controls/CNewFileSelector.h"
#include "platform/vst/vst_abi.h"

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

// ---- file selector ----
struct SelectorScript {
  bool failCreate = false;        // create() answers null
  bool cancel = false;            // the user cancels
  std::vector<std::string> files; // what the user chooses
  // Runs while the dialog is up (what the window shows meanwhile).
  std::function<void()> whileOpen;
  // What the last selector was given.
  int created = 0;
  CNewFileSelector::Style style = CNewFileSelector::kSelectFile;
  std::string title, initialDirectory, defaultSaveName, extension, description;
  bool multiple = true;
};
SelectorScript& selectorScript();
void installScriptedSelector();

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
