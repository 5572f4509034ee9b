// A fresh test effect with a registry subkey of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/presetsystem/TestEqEffect.h"
#include "tests/presetsystem/TestFileSelector.h"
#include "tests/presetsystem/TestSupport.h"

// Before each test the scripted file selector is installed, earlier host events are cleared, and a
// registry subkey is chosen. The effect is then built on the recording host and that subkey, so no
// test sees settings left by another.
class EffectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    installScriptedSelector();
    hostEvents().clear();
    subkey_ = uniqueRegistrySubkey();
    effect_ = std::make_unique<TestEqEffect>(recordingHost, subkey_.c_str());
  }
  void TearDown() override {
    // The effect goes first, so the subkey is cleared only after nothing uses it.
    effect_.reset();
    clearRegistrySubkey(subkey_);
  }

  // A new effect on the same registry subkey (the old one is destroyed first).
  void remake() {
    // The old effect is destroyed before the new one is made, so the two never exist together on
    // the subkey.
    effect_.reset();
    effect_ = std::make_unique<TestEqEffect>(recordingHost, subkey_.c_str());
  }

  // Copies the chunk out of the effect's own memory. A non-positive size or a null pointer gives
  // an empty vector.
  std::vector<uint8_t> chunk() {
    void* data = nullptr;
    const VstInt32 size = effect_->getChunk(&data, false);
    if (size <= 0 || data == nullptr) return {};
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
  }
  VstInt32 setChunk(std::vector<uint8_t> bytes) {
    // An empty vector is passed as a null pointer with size 0.
    return effect_->setChunk(bytes.empty() ? nullptr : bytes.data(), static_cast<VstInt32>(bytes.size()), false);
  }
  PresetRecord* table() { return effect_->getPresetTable(); }
  std::vector<uint8_t> tableBytes() {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(table());
    // The raw bytes of all kPresetCount records, for byte-wise comparisons of the whole table.
    return std::vector<uint8_t>(p, p + sizeof(PresetRecord) * kPresetCount);
  }
  // Something different from the factory bank in every preset.
  void scribble() {
    for (int p = 0; p < kPresetCount; ++p) {
      // For example, preset 1, value 2 gives (31 + 14) % 100 = 45, so 45/99. Every value stays
      // within 0..1.
      for (int i = 0; i < 94; ++i) table()[p].value[i] = static_cast<float>((p * 31 + i * 7) % 100) / 99.0f;
      std::snprintf(table()[p].name, 24, "Scribble %d", p);
    }
  }
  std::string programName() {
    char name[64];
    // The 0x7F fill lets the returned string show only what getProgramName itself wrote.
    std::memset(name, 0x7F, sizeof name);
    effect_->getProgramName(name);
    return name;
  }

  std::u16string subkey_;
  std::unique_ptr<TestEqEffect> effect_;
};
