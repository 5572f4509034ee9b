/*
 * Implements the shared test helpers. The host callback appends each opcode and index to a
 * process-wide list and answers only the version query. A global environment points the settings
 * store at a temporary folder outside Windows, and each subkey is made unique by process id and
 * counter. The byte-order helpers walk a blob's header and records, reading each record's type and
 * size from the unswapped input.
 */
#include "tests/presetsystem/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/os/Registry.h"
#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetRegistry.h"
#include "presetsystem/SwapBytes32.h"

#ifndef _WIN32
#include <unistd.h>
#else
#include <process.h>
#endif

namespace fs = std::filesystem;

// ---- host callback ----

std::vector<HostEvent>& hostEvents() {
  // Nothing here clears the list; it grows across tests.
  static std::vector<HostEvent> events;
  return events;
}

VstIntPtr VSTCALLBACK recordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float) {
  hostEvents().push_back({opcode, index});
  // The version query is answered with 2400; every other opcode gets 0.
  if (opcode == audioMasterVersion) return 2400;
  return 0;
}

// ---- settings store ----

namespace {

int processId() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<int>(getpid());
#endif
}

// On Linux the settings store of the whole test program lives in a temporary
// folder (the store's root follows XDG_CONFIG_HOME).
class PrivateSettingsStore : public ::testing::Environment {
 public:
  void SetUp() override {
#ifndef _WIN32
    folder_ = makeTemporaryFolder();
    // Set in the environment's SetUp, so it takes effect before any test opens the store.
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
#endif
  }
  void TearDown() override {
    // On Windows no folder was made, so folder_ stays empty and nothing is removed.
    if (!folder_.empty()) removeTree(folder_);
  }

 private:
  std::string folder_;
};

// The initializer registers the environment when the program loads; gtest takes ownership of it.
const bool kStoreInstalled = (::testing::AddGlobalTestEnvironment(new PrivateSettingsStore), true);

}  // namespace

std::u16string uniqueRegistrySubkey() {
  static std::atomic<int> counter{0};
  // For process 1234 and the third call this gives "BrantelzefraTest1234x3", widened char by char.
  const std::string name = "BrantelzefraTest" + std::to_string(processId()) + "x" + std::to_string(++counter);
  return std::u16string(name.begin(), name.end());
}

void clearRegistrySubkey(const std::u16string& subkey) {
  const std::u16string key = presetRegistryKey(subkey.c_str());
  // Only these named values are deleted; the key itself remains.
  for (const char16_t* name : {kRegDefaultPreset, kRegDefaultBank, kRegMemoA, kRegMemoB, kRegCurrDir, kRegCurrBank,
                               kRegCurrPreset, kRegKeyboardFocus, kRegManualPath}) {
    deleteRegistryValue(key, name);
  }
}

// ---- files ----

std::string makeTemporaryFolder() {
  // A name that already exists makes create_directory return false, so the loop draws another
  // number.
  static std::mt19937 random(static_cast<unsigned>(processId()) * 7919u);
  for (;;) {
    const fs::path p = fs::temp_directory_path() /
                       ("zefra-presets-" + std::to_string(processId()) + "-" + std::to_string(random()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) return p.string();
  }
}

void removeTree(const std::string& folder) {
  std::error_code ec;
  // The error_code overload does not throw; a failed removal is ignored.
  fs::remove_all(folder, ec);
}

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file yields an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string workingDirectory() { return fs::current_path().string(); }

// ---- byte order ----

std::vector<uint8_t> reversedBlob(const std::vector<uint8_t>& blob) {
  std::vector<uint8_t> out = blob;
  // The word at 0 and the nine words at 5..37 are swapped; byte 4 stays, and records begin at 41.
  swapBytes32(out.data());
  for (size_t o = 5; o < 41; o += 4) swapBytes32(out.data() + o);
  size_t at = 41;
  // Type and size come from the input blob, which is still in machine order while out is being
  // reversed.
  while (at + 12 <= out.size()) {
    const int32_t type = loadWord(blob.data() + at);
    const int32_t size = loadWord(blob.data() + at + 4);
    for (size_t o = 0; o < 12; o += 4) swapBytes32(out.data() + at + o);
    // Type 1 records also have the five words at offsets 12..28 reversed; other record bytes stay.
    if (type == 1) {
      for (size_t o = 12; o < 32; o += 4) swapBytes32(out.data() + at + o);
    }
    // Advances by the 12-byte record head plus size; a tail shorter than 12 bytes is left as it
    // is.
    at += 12 + static_cast<size_t>(size);
  }
  return out;
}

std::vector<uint8_t> reversedChunk(const std::vector<uint8_t>& chunk) {
  // A chunk is two head words followed by a blob, so the blob is reversed apart and copied back at
  // offset 8.
  std::vector<uint8_t> blob(chunk.begin() + 8, chunk.end());
  blob = reversedBlob(blob);
  std::vector<uint8_t> out = chunk;
  swapBytes32(out.data());
  swapBytes32(out.data() + 4);
  std::copy(blob.begin(), blob.end(), out.begin() + 8);
  return out;
}
