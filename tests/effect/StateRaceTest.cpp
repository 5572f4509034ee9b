// The effect's state under host calls made at the same time on two threads:
// a chunk load, a chunk save or a preset selection on one thread, a parameter
// write on another. Whatever the order in which they meet, the effect's own
// value of a parameter and the value the next chunk saves for the current
// preset agree afterwards, and a global setting is the same in every preset.
// Built once per edition, and run under ThreadSanitizer in a build of its own
// (scripts/test, linux-x64-tsan).
//
// The editor here is a stand-in that holds the effect to its promise: the
// effect never calls its editor while it holds its preset lock. Its "idle"
// thread calls into the effect while holding the editor's mutex, as the real
// editor's idle does, and its mirror takes that same mutex and reads the
// effect's values under it (one of them from the preset table). An effect
// that called its editor under the preset lock would hang here: the mirror
// waiting for the editor's mutex under the preset lock, the idle thread
// waiting for the preset lock under the editor's mutex.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "edition/Edition.h"
#include "effect/EditorLink.h"
#include "effect/Plugin.h"
#include "effect/model/ParameterIndex.h"
#include "platform/vst/AEffEditor.h"
#include "tests/effect/ScratchRegistry.h"

namespace {

constexpr int32_t kRacedIndex = 55;  // "FLT2 Gain"
constexpr float kChunkValue = 0.2f;
constexpr float kHostValue = 0.8f;
constexpr float kStartValue = 0.5f;
constexpr int32_t kGlobalIndex = kParamSpanSpeed;  // written into all presets

// Trials per race. ThreadSanitizer finds an unguarded access from the order
// of lock and thread events, without needing the two calls to collide, so its
// build runs fewer (it is many times slower), as do the emulated 32-bit
// build and the Windows build under wine, whose threads and locks cost many
// times more; the native Linux builds run enough for the collisions
// themselves to show in the values.
#if defined(__SANITIZE_THREAD__) || defined(__i386__) || defined(_WIN32)
constexpr int kTrials = 40;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr int kTrials = 40;
#else
constexpr int kTrials = 300;
#endif
#else
constexpr int kTrials = 300;
#endif

// A host that answers the version query and the pin queries and counts what
// it is told; any thread may call it.
std::atomic<int> hostNotices{0};
VstIntPtr VSTCALLBACK threadSafeHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterPinConnected:
      return 0;  // connected
    default:
      hostNotices.fetch_add(1, std::memory_order_relaxed);
      return 0;
  }
}

// The editor's side as the effect meets it: the mirror runs on the thread that
// changed a value and reads the effect's values under the editor's mutex.
class LockingEditorLink : public AEffEditor, public EditorLink {
 public:
  explicit LockingEditorLink(Plugin& effect) : AEffEditor(&effect), effect(effect) {}

  void setParameter(int32_t index, float) override {
    std::lock_guard<std::recursive_mutex> lock(editorMutex);
    // A placeholder (90) lives in the preset table alone: reading it waits
    // for the preset lock while the editor's mutex is held.
    shown = effect.getParameter(index) + effect.getParameter(90);
    mirrors.fetch_add(1, std::memory_order_relaxed);
  }
  void refreshPlotRange() override {
    std::lock_guard<std::recursive_mutex> lock(editorMutex);
    shown = effect.getParameter(kParamPlotRange);
  }
  void setMono(int32_t) override {}

  // The host's idle as the real editor runs it: under the editor's mutex it
  // reads values and runs the effect's auto-zoom and band-listen update (the
  // auto-zoom's own mirror comes back here on the same thread).
  void idleOnce() {
    std::lock_guard<std::recursive_mutex> lock(editorMutex);
    shown = effect.getParameter(kParamSpan) + effect.getParameter(90);
    effect.autoZoom();
    effect.updateListenFilter();
  }

  std::atomic<int> mirrors{0};

 private:
  Plugin& effect;
  std::recursive_mutex editorMutex;
  float shown = 0.0f;  // under editorMutex
};

EditorParts makeLockingLink(Plugin& effect) {
  LockingEditorLink* editor = new LockingEditorLink(effect);
  EditorParts parts;
  parts.editor = editor;
  parts.link = editor;
  return parts;
}

// The saved value of parameter `index` in preset `preset` of a chunk, found
// by walking its bank blob's records (byte layout written out here: an 8-byte
// chunk head, the 41-byte blob header with the current preset at offset 17,
// then records of a 12-byte head - type, size, preset - and their payload; a
// value record's payload holds the index first and the value 12 bytes on).
struct SavedChunk {
  std::vector<uint8_t> bytes;

  int32_t word(size_t at) const {
    int32_t w;
    std::memcpy(&w, bytes.data() + at, 4);
    return w;
  }
  int32_t currentPreset() const { return word(8 + 17); }
  // NaN when the chunk holds no such record.
  float value(int32_t preset, int32_t index) const {
    size_t at = 8 + 41;
    while (at + 12 <= bytes.size()) {
      const int32_t type = word(at);
      const int32_t size = word(at + 4);
      if (type == 1 && word(at + 8) == preset && word(at + 12) == index) {
        float v;
        std::memcpy(&v, bytes.data() + at + 24, 4);
        return v;
      }
      at += 12 + static_cast<size_t>(size);
    }
    return std::numeric_limits<float>::quiet_NaN();
  }
};

SavedChunk saveChunk(Plugin& p) {
  void* data = nullptr;
  const VstInt32 size = p.getChunk(&data, false);
  SavedChunk c;
  if (size > 0 && data != nullptr) c.bytes.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  return c;
}

void spinFor(std::chrono::nanoseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until) {
  }
}

// What the first thread does in a trial.
enum class FirstCall { kLoadChunk, kSelectPreset, kSaveChunk };

class StateRaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry.clear();
    effect.reset(new Plugin(threadSafeHost, &makeLockingLink));
    ASSERT_TRUE(effect->isComplete());
    effect->setSampleRate(44100.0f);
    effect->setBlockSize(512);
    // The chunk to load: the current preset holds kChunkValue at the raced
    // index (the global setting is whatever the effect has).
    effect->setParameter(kRacedIndex, kChunkValue);
    chunk = saveChunk(*effect).bytes;
    ASSERT_EQ(chunk.size(), 60697u);
  }

  // Before a trial, on this thread alone: the effect holds kStartValue; for
  // a preset selection, preset 3 holds kChunkValue and another preset is
  // current.
  void prepare(FirstCall call) {
    if (call == FirstCall::kSelectPreset) {
      effect->selectPreset(3);
      effect->setParameter(kRacedIndex, kChunkValue);
      effect->selectPreset(4);
    }
    effect->setParameter(kRacedIndex, kStartValue);
  }

  LockingEditorLink* link() { return static_cast<LockingEditorLink*>(effect->getEditor()); }

  void first(FirstCall call) {
    switch (call) {
      case FirstCall::kLoadChunk:
        EXPECT_EQ(effect->setChunk(chunk.data(), static_cast<VstInt32>(chunk.size()), false), 1);
        break;
      case FirstCall::kSelectPreset:
        effect->selectPreset(3);
        break;
      case FirstCall::kSaveChunk:
        savedDuringRace = saveChunk(*effect);
        break;
    }
  }

  // How long the first call takes on its own, to spread the second thread's
  // start over it (a spread, not a measurement anything is judged by).
  std::chrono::nanoseconds lengthOf(FirstCall call) {
    prepare(call);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) first(call);
    return (std::chrono::steady_clock::now() - start) / 4;
  }

  // One trial: the first call starts; a little later (trial-dependent) the
  // second thread writes the raced parameter and the global setting, while
  // the editor's idle runs beside both.
  void trial(FirstCall call, int n, std::chrono::nanoseconds length, float global) {
    prepare(call);
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    const auto wait = length * (n % 32) / 32;
    std::thread second([&] {
      while (!started.load(std::memory_order_acquire)) {
      }
      spinFor(wait);
      effect->setParameter(kRacedIndex, kHostValue);
      effect->setParameter(kGlobalIndex, global);
    });
    std::thread idle([&] {
      while (!done.load(std::memory_order_acquire)) link()->idleOnce();
    });
    started.store(true, std::memory_order_release);
    first(call);
    second.join();
    done.store(true, std::memory_order_release);
    idle.join();
  }

  // The effect's values and those the next chunk saves agree.
  void expectAgreement(FirstCall call, int n) {
    SCOPED_TRACE(testing::Message() << "trial " << n);
    const SavedChunk saved = saveChunk(*effect);
    ASSERT_EQ(saved.bytes.size(), 60697u);
    const int32_t current = saved.currentPreset();
    ASSERT_EQ(current, effect->getCurrentPreset());
    const float own = effect->getParameter(kRacedIndex);
    EXPECT_EQ(own, saved.value(current, kRacedIndex));
    if (call == FirstCall::kSaveChunk) {
      EXPECT_EQ(own, kHostValue);
      // The chunk saved during the race holds the value before or after the
      // write, never anything else.
      const float during = savedDuringRace.value(savedDuringRace.currentPreset(), kRacedIndex);
      EXPECT_TRUE(during == kStartValue || during == kHostValue) << during;
    } else {
      EXPECT_TRUE(own == kChunkValue || own == kHostValue) << own;
    }
    const float global = effect->getParameter(kGlobalIndex);
    for (int32_t p = 0; p < 21; ++p) EXPECT_EQ(saved.value(p, kGlobalIndex), global) << "preset " << p;
  }

  void race(FirstCall call) {
    const auto length = lengthOf(call);
    for (int n = 0; n < kTrials; ++n) {
      // A new value every trial, so a lost write cannot pass for a kept one.
      const float global = static_cast<float>(n % 16) / 16.0f + 1.0f / 32.0f;
      trial(call, n, length, global);
      expectAgreement(call, n);
      if (HasFailure()) return;
    }
  }

  ScratchRegistry registry{(std::u16string(edition::kRegistryBase) + edition::kRegistrySubkey).c_str()};
  std::unique_ptr<Plugin> effect;
  std::vector<uint8_t> chunk;
  SavedChunk savedDuringRace;
};

TEST_F(StateRaceTest, AChunkLoadRacingAParameterWriteLeavesTheEffectAndItsNextChunkAgreeing) {
  race(FirstCall::kLoadChunk);
}

TEST_F(StateRaceTest, APresetSelectionRacingAParameterWriteLeavesTheEffectAndItsNextChunkAgreeing) {
  race(FirstCall::kSelectPreset);
}

TEST_F(StateRaceTest, AChunkSaveRacingAParameterWriteSavesTheValueBeforeOrAfterIt) {
  race(FirstCall::kSaveChunk);
}

TEST_F(StateRaceTest, TheEditorHearsEveryChangeOfARaceAfterItsLocksAreFree) {
  // Every stored change reached the mirror (a chunk load mirrors all 94
  // values), and the host heard of every preset applied.
  const int mirrorsBefore = link()->mirrors.load();
  const int noticesBefore = hostNotices.load();
  trial(FirstCall::kLoadChunk, 7, lengthOf(FirstCall::kLoadChunk), 0.5f);
  EXPECT_GE(link()->mirrors.load() - mirrorsBefore, 5 * 94 + 3);
  EXPECT_GE(hostNotices.load() - noticesBefore, 5 * 3);
}

}  // namespace
