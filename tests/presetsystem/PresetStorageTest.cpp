// The preset storage of an effect that has no editor object at all: the host
// chunk, preset and bank files, the stored defaults and memories and the last
// paths work on the effect's side alone (this program links no part of the
// kit), and a preset bar, while one is attached, is shown what loads change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "presetsystem/CPresetSystemEffect.h"
#include "presetsystem/PresetChunk.h"
#include "presetsystem/PresetName.h"
#include "presetsystem/PresetRegistry.h"
#include "presetsystem/PresetStorage.h"
#include "tests/presetsystem/TestSupport.h"

namespace {

constexpr VstInt32 kStorageTestId = vstFourCharCode('B', 'R', 'z', 's');

// The smallest effect on the preset system: the equaliser's save rule (0..84)
// and load rule (72..93 kept by old formats), no editor. With openStorage its
// constructor does what the equaliser's does: the template, then the storage
// opened on the subkey, then the defaults and preset 0.
class StorageOnlyEffect : public CPresetSystemEffect {
 public:
  StorageOnlyEffect(const char16_t* registrySubkey, bool openStorage) : CPresetSystemEffect(recordingHost) {
    setUniqueID(kStorageTestId);
    setNumInputs(2);
    setNumOutputs(2);
    initPresetDefaults();
    if (openStorage) openPresetStorage(registrySubkey);
    initPresetDefaults();
    CPresetSystemEffect::selectPreset(0);
  }
  bool isExcludedFromSave(VstInt32 index) override { return static_cast<uint32_t>(index) > 84; }
  bool isProtectedFromLoad(VstInt32 index) override { return static_cast<uint32_t>(index) > 71; }
  void processReplacing(float**, float**, VstInt32) override {}
};

// What a preset bar would show, in order.
class RecordingBar : public PresetBarView {
 public:
  void showPresetName(const char* name) override { shown.emplace_back(name); }
  void setMenuEntryTitle(int32_t entry, const char* title) override { titles.emplace_back(entry, title); }
  void selectMenuEntry(int32_t entry) override { selected.push_back(entry); }

  std::vector<std::string> shown;
  std::vector<std::pair<int32_t, std::string>> titles;
  std::vector<int32_t> selected;
};

class PresetStorageAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    subkey_ = uniqueRegistrySubkey();
    folder_ = makeTemporaryFolder();
    effect_ = make();
  }
  void TearDown() override {
    effect_.reset();
    clearRegistrySubkey(subkey_);
    removeTree(folder_);
  }

  std::unique_ptr<StorageOnlyEffect> make(bool openStorage = true) {
    return std::make_unique<StorageOnlyEffect>(subkey_.c_str(), openStorage);
  }
  PresetStorage& storage() { return effect_->getPresetStorage(); }
  PresetRecord* table() { return effect_->getPresetTable(); }
  std::u16string key() { return presetRegistryKey(subkey_.c_str()); }
  std::string path(const char* name) { return folder_ + "/" + name; }

  // Something different from the factory bank in every preset.
  void scribble(int salt) {
    for (int p = 0; p < kPresetCount; ++p) {
      for (int i = 0; i < kPresetParameterCount; ++i) {
        table()[p].value[i] = static_cast<float>((p * 31 + i * 7 + salt) % 100) / 99.0f;
      }
      char name[32];
      std::snprintf(name, sizeof name, "Scribble %d.%d", salt, p);
      copyPresetName(table()[p].name, name);
    }
  }
  // Names and the saved values 0..84 of two presets agree.
  static void expectSamePreset(const PresetRecord& a, const PresetRecord& b) {
    EXPECT_STREQ(PresetNameText(a.name).c_str(), PresetNameText(b.name).c_str());
    for (int i = 0; i <= 84; ++i) EXPECT_EQ(a.value[i], b.value[i]) << i;
  }
  std::string storedText(const char16_t* name) {
    char text[kPathBufferSize];
    readRegistryText(key(), name, text, sizeof text);
    return text;
  }
  bool hasStoredText(const char16_t* name) {
    char text[kPathBufferSize];
    return readRegistryText(key(), name, text, sizeof text);
  }

  std::u16string subkey_;
  std::string folder_;
  std::unique_ptr<StorageOnlyEffect> effect_;
};

}  // namespace

TEST_F(PresetStorageAlone, AnEffectWithoutAnEditorObjectSavesAndRestoresItsChunk) {
  ASSERT_EQ(effect_->getEditor(), nullptr);
  scribble(1);
  effect_->selectPreset(5);
  void* data = nullptr;
  const VstInt32 size = effect_->getChunk(&data, false);
  ASSERT_EQ(size, 60697);
  const std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  PresetRecord saved[kPresetCount];
  std::memcpy(saved, table(), sizeof saved);

  auto other = make();
  EXPECT_EQ(other->setChunk(const_cast<uint8_t*>(chunk.data()), size, false), kChunkTaken);
  EXPECT_EQ(other->getCurrentPreset(), 5);
  for (int p = 0; p < kPresetCount; ++p) expectSamePreset(other->getPresetTable()[p], saved[p]);
}

TEST_F(PresetStorageAlone, DefaultsAndMemoriesWorkWithoutAnEditorObject) {
  scribble(2);
  effect_->selectPreset(3);
  storage().storeDefaultPreset();
  storage().storeMemoA();
  const PresetRecord three = table()[3];

  // A new effect on the same key loads the default preset into preset 0 once
  // its storage is open.
  auto opened = make();
  EXPECT_EQ(opened->getCurrentPreset(), 0);
  expectSamePreset(opened->getPresetTable()[0], three);
  // The template was taken before the defaults: it is still "Flat".
  EXPECT_STREQ(opened->getTemplatePreset().name, "Flat");

  // The memory recalls into whatever preset is current.
  opened->selectPreset(7);
  opened->getPresetStorage().recallMemoA();
  EXPECT_EQ(opened->getCurrentPreset(), 7);
  expectSamePreset(opened->getPresetTable()[7], three);

  // A storage that is never opened reads nothing of the store.
  auto closed = make(false);
  EXPECT_STREQ(closed->getPresetTable()[0].name, "Flat");
}

TEST_F(PresetStorageAlone, PresetAndBankFilesAreWrittenAndReadBack) {
  scribble(3);
  effect_->selectPreset(4);
  const PresetRecord four = table()[4];
  ASSERT_TRUE(storage().saveFile(path("a.brp"), BlobTarget::Preset));
  EXPECT_EQ(std::string(storage().getPresetFolder()), folder_ + "/");
  EXPECT_STREQ(storage().getPresetFileName(), "a.brp");
  std::vector<uint8_t> blob;
  ASSERT_EQ(storage().makePreset(blob), 2929);
  EXPECT_EQ(fileBytes(path("a.brp")), blob);

  PresetRecord bank[kPresetCount];
  std::memcpy(bank, table(), sizeof bank);
  ASSERT_TRUE(storage().saveFile(path("b.brb"), BlobTarget::Bank));
  EXPECT_STREQ(storage().getBankFileName(), "b.brb");
  EXPECT_EQ(fileBytes(path("b.brb")).size(), 60689u);

  scribble(4);
  effect_->selectPreset(9);
  EXPECT_TRUE(storage().loadFile(path("a.brp"), BlobTarget::Preset, false));
  EXPECT_EQ(effect_->getCurrentPreset(), 9);
  expectSamePreset(table()[9], four);

  // A bank ends on preset 0, whatever preset it names (4 here).
  EXPECT_TRUE(storage().loadFile(path("b.brb"), BlobTarget::Bank, false));
  EXPECT_EQ(effect_->getCurrentPreset(), 0);
  for (int p = 0; p < kPresetCount; ++p) expectSamePreset(table()[p], bank[p]);

  // A file of another effect is read and refused; nothing changes.
  std::vector<uint8_t> foreign = fileBytes(path("a.brp"));
  foreign[0] ^= 0x5A;
  writeBytes(path("foreign.brp"), foreign);
  const PresetRecord before = table()[0];
  EXPECT_FALSE(storage().loadFile(path("foreign.brp"), BlobTarget::Preset, false));
  EXPECT_EQ(std::memcmp(&table()[0], &before, sizeof before), 0);
}

TEST_F(PresetStorageAlone, TheLastPathsAreStoredWhenChosenAndReadByTheNext) {
  ASSERT_TRUE(storage().saveFile(path("p.brp"), BlobTarget::Preset));
  ASSERT_TRUE(storage().saveFile(path("b.brb"), BlobTarget::Bank));
  EXPECT_EQ(storedText(kRegCurrDir), folder_ + "/");
  EXPECT_EQ(storedText(kRegCurrPreset), "p.brp");
  effect_.reset();
  EXPECT_EQ(storedText(kRegCurrDir), folder_ + "/");
  EXPECT_EQ(storedText(kRegCurrBank), "b.brb");
  EXPECT_EQ(storedText(kRegCurrPreset), "p.brp");

  effect_ = make();
  EXPECT_EQ(std::string(storage().getPresetFolder()), folder_ + "/");
  EXPECT_STREQ(storage().getBankFileName(), "b.brb");
  EXPECT_STREQ(storage().getPresetFileName(), "p.brp");

  // A storage that was never opened leaves the store alone when it goes.
  clearRegistrySubkey(subkey_);
  auto closed = make(false);
  ASSERT_TRUE(closed->getPresetStorage().saveFile(path("q.brp"), BlobTarget::Preset));
  closed.reset();
  EXPECT_EQ(storedText(kRegCurrPreset), "");
}

TEST_F(PresetStorageAlone, AnAttachedBarIsShownWhatLoadsChangeAndNothingOnceDetached) {
  scribble(5);
  effect_->selectPreset(4);
  void* data = nullptr;
  const VstInt32 size = effect_->getChunk(&data, false);
  const std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  const std::string name4 = PresetNameText(table()[4].name).c_str();

  RecordingBar bar;
  storage().attachBar(&bar);
  ASSERT_EQ(effect_->setChunk(const_cast<uint8_t*>(chunk.data()), size, false), kChunkTaken);
  ASSERT_EQ(bar.titles.size(), static_cast<size_t>(kPresetCount));
  for (int p = 0; p < kPresetCount; ++p) {
    EXPECT_EQ(bar.titles[p].first, p);
    EXPECT_EQ(bar.titles[p].second, PresetNameText(table()[p].name).c_str());
  }
  EXPECT_EQ(bar.selected, std::vector<int32_t>{4});
  EXPECT_EQ(bar.shown, std::vector<std::string>{name4});

  char renamed[] = "Renamed by the host";
  effect_->setProgramName(renamed);
  EXPECT_EQ(bar.shown.back(), "Renamed by the host");

  // Another bar detaching does not detach this one; this one detaching does.
  RecordingBar other;
  storage().detachBar(&other);
  effect_->setProgramName(renamed);
  EXPECT_EQ(bar.shown.size(), 3u);
  storage().detachBar(&bar);
  ASSERT_EQ(effect_->setChunk(const_cast<uint8_t*>(chunk.data()), size, false), kChunkTaken);
  effect_->setProgramName(renamed);
  EXPECT_EQ(bar.shown.size(), 3u);
  EXPECT_EQ(bar.titles.size(), static_cast<size_t>(kPresetCount));
}

TEST_F(PresetStorageAlone, InstancesClosedAfterAnotherChoseAFileLeaveItsPathsStored) {
  // effect_ opened on an empty store; a second instance saves a preset into
  // another folder and is closed first, then the one that chose nothing.
  auto other = make();
  ASSERT_TRUE(other->getPresetStorage().saveFile(path("kept.brp"), BlobTarget::Preset));
  other.reset();
  effect_.reset();
  EXPECT_EQ(storedText(kRegCurrDir), folder_ + "/");
  EXPECT_EQ(storedText(kRegCurrPreset), "kept.brp");
  EXPECT_FALSE(hasStoredText(kRegCurrBank));

  // The same with a bank loaded from a third folder.
  auto idle = make();
  auto loading = make();
  const std::string sub = path("sub");
  ASSERT_TRUE(std::filesystem::create_directory(sub));
  std::vector<uint8_t> bank;
  ASSERT_GT(idle->getPresetStorage().makeBank(bank), 0);
  writeBytes(sub + "/bank.brb", bank);
  EXPECT_TRUE(loading->getPresetStorage().loadFile(sub + "/bank.brb", BlobTarget::Bank, false));
  loading.reset();
  idle.reset();
  EXPECT_EQ(storedText(kRegCurrDir), sub + "/");
  EXPECT_EQ(storedText(kRegCurrBank), "bank.brb");
  EXPECT_EQ(storedText(kRegCurrPreset), "kept.brp");
}

TEST_F(PresetStorageAlone, WithNoStoredPathsTheWorkingFolderStaysAndClosingStoresNothing) {
  // The store holds no last folder or file: the folder is the working one.
  EXPECT_EQ(std::string(storage().getPresetFolder()), workingDirectory());
  EXPECT_STREQ(storage().getBankFileName(), "");
  EXPECT_STREQ(storage().getPresetFileName(), "");
  effect_.reset();
  for (const char16_t* name : {kRegCurrDir, kRegCurrBank, kRegCurrPreset}) EXPECT_FALSE(hasStoredText(name));
  effect_ = make();
  EXPECT_EQ(std::string(storage().getPresetFolder()), workingDirectory());
}
