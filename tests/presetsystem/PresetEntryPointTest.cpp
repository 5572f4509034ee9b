// The chunk and the program name as a host sees them: the test effect's
// plug-in library loaded and driven only through its entry point and the
// effect record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/vst/VstAbi.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// Reports version 2400 for audioMasterVersion and answers 0 to every other opcode, so the plug-in
// sees a host that offers nothing else.
VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// Owns the loaded library and the effect it returns. Construction loads the library, looks up
// VSTPluginMain, calls it with host and sends effOpen. The destructor sends effClose before
// unloading, because the dispatcher lives inside the library.
class Plugin {
 public:
  Plugin() {
#ifdef _WIN32
    library_ = LoadLibraryA(ZEFRA_TEST_PLUGIN_NAME);
    if (library_ != nullptr) {
      main_ = reinterpret_cast<VstPluginMainProc>(
          reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library_), "VSTPluginMain")));
    }
#else
    library_ = dlopen(ZEFRA_TEST_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library_ != nullptr) main_ = reinterpret_cast<VstPluginMainProc>(dlsym(library_, "VSTPluginMain"));
#endif
    // Each step runs only if the one before it succeeded, so on any failure effect() stays null
    // and the tests stop at their ASSERT_NE.
    if (main_ != nullptr) effect_ = main_(host);
    if (effect_ != nullptr) dispatch(effOpen);
  }
  ~Plugin() {
    if (effect_ != nullptr) dispatch(effClose);
#ifdef _WIN32
    if (library_ != nullptr) FreeLibrary(static_cast<HMODULE>(library_));
#else
    if (library_ != nullptr) dlclose(library_);
#endif
  }

  AEffect* effect() { return effect_; }
  // effect_ is used without a check, so callers must first assert that effect() is not null. The
  // float argument is always 0.
  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr) {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, 0.0f);
  }
  // The plug-in points data at a buffer of its own and returns its size. The bytes are copied out
  // at once. A size of zero or less, or a null pointer, gives an empty vector.
  std::vector<uint8_t> getChunk() {
    void* data = nullptr;
    const VstIntPtr size = dispatch(effGetChunk, 0, 0, &data);
    if (size <= 0 || data == nullptr) return {};
    return std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  }
  // The vector is taken by value, so the plug-in reads from the test's own copy. The tests treat a
  // nonzero answer as accepted and 0 as refused.
  VstIntPtr setChunk(std::vector<uint8_t> bytes) {
    return dispatch(effSetChunk, 0, static_cast<VstIntPtr>(bytes.size()), bytes.data());
  }
  std::string programName() {
    char name[256];
    // Zero-filled so that the result is terminated even if the plug-in writes nothing.
    std::memset(name, 0, sizeof name);
    dispatch(effGetProgramName, 0, 0, name);
    return name;
  }
  std::string programNameIndexed(VstInt32 index) {
    char name[256] = "none";
    // A zero answer means there is no preset at that index, for example 21 while 20 still has a
    // name.
    if (dispatch(effGetProgramNameIndexed, index, -1, name) == 0) return "none";
    return name;
  }

 private:
  void* library_ = nullptr;
  VstPluginMainProc main_ = nullptr;
  AEffect* effect_ = nullptr;
};

// Writes w little-endian into bytes at..at+3 and does nothing if the vector is too short. For
// example, w=7 at 25 sets bytes 25..28 to 07 00 00 00.
void storeWord(std::vector<uint8_t>& bytes, size_t at, uint32_t w) {
  if (bytes.size() < at + 4) return;
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(w >> (8 * i));
}

}  // namespace

TEST(PresetEntryPoint, ChunkOutInOutGivesIdenticalBytes) {
  Plugin plugin;
  ASSERT_NE(plugin.effect(), nullptr);
  EXPECT_EQ(plugin.effect()->numPrograms, 1);
  EXPECT_NE(plugin.effect()->flags & effFlagsProgramChunks, 0);
  const auto first = plugin.getChunk();
  ASSERT_EQ(first.size(), 60697u);
  // A nonzero answer means the chunk was taken.
  EXPECT_NE(plugin.setChunk(first), 0);  // taken
  EXPECT_EQ(plugin.getChunk(), first);

  // Into a second instance, and out again.
  Plugin other;
  ASSERT_NE(other.effect(), nullptr);
  EXPECT_NE(other.setChunk(first), 0);
  EXPECT_EQ(other.getChunk(), first);
}

TEST(PresetEntryPoint, ProgramNameFollowsPresetSelection) {
  Plugin plugin;
  ASSERT_NE(plugin.effect(), nullptr);
  EXPECT_EQ(plugin.programName(), "Flat");
  EXPECT_EQ(plugin.programNameIndexed(20), "Spectrum Analyzer");
  EXPECT_EQ(plugin.programNameIndexed(21), "none");
  auto chunk = plugin.getChunk();
  ASSERT_EQ(chunk.size(), 60697u);
  // Byte offset 25 = 8 + 17.
  storeWord(chunk, 8 + 17, 7);  // the bank's current preset
  ASSERT_NE(plugin.setChunk(chunk), 0);
  EXPECT_EQ(plugin.programName(), "Car Audio");
  // The host-visible program stays 0, since numPrograms is 1, even though the preset shown is 7.
  EXPECT_EQ(plugin.dispatch(effGetProgram), 0);
  // Selecting program 0 again leaves preset 7 current.
  plugin.dispatch(effSetProgram, 0, 0);
  EXPECT_EQ(plugin.programName(), "Car Audio");
  // A host rename reaches the current preset; a refused chunk changes nothing.
  char name[] = "Renamed by the host";
  plugin.dispatch(effSetProgramName, 0, 0, name);
  EXPECT_EQ(plugin.programNameIndexed(7), "Renamed by the host");
  auto bad = plugin.getChunk();
  // Flipping the low bit of byte 4 makes setChunk answer 0 and keep the renamed preset.
  bad[4] ^= 0x01;
  EXPECT_EQ(plugin.setChunk(bad), 0);
  EXPECT_EQ(plugin.programName(), "Renamed by the host");
}
