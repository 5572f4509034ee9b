// Registry defaults, memories, paths and the keyboard-focus switch.
#include "platform/os/Registry.h"
#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetRegistry.h"
#include "tests/presetsystem/BlobBytes.h"
#include "tests/presetsystem/EffectFixture.h"

namespace {

// The helpers read and write values under the key made from subkey_ directly, without the editor,
// so tests can plant values for the editor or check what it stored.
class PresetRegistry : public EffectFixture {
 protected:
  std::u16string key() { return presetRegistryKey(subkey_.c_str()); }
  CPresetSystemEditor* editor() { return effect_->presetEditor(); }
  void storeValue(const char16_t* name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(storeRegistryBlob(key(), name, bytes));
  }
  bool hasValue(const char16_t* name) {
    std::vector<uint8_t> bytes;
    return readRegistryBlob(key(), name, bytes);
  }
  // Writes a string value and creates the key if it is absent.
  void storeText(const char16_t* name, const std::u16string& text) {
    RegKey k = nullptr;
    ASSERT_EQ(regCreateKey(key().c_str(), kRegWrite, &k), kRegOk);
    regSetString(k, name, text.c_str());
    regCloseKey(k);
  }
  // The stored type and byte size of a value.
  void expectStored(const char16_t* name, uint32_t expectedType, uint32_t expectedSize) {
    RegKey k = nullptr;
    ASSERT_EQ(regOpenKey(key().c_str(), kRegRead, &k), kRegOk);
    uint32_t type = 0, size = 0;
    EXPECT_EQ(regQueryValue(k, name, &type, nullptr, &size), kRegOk);
    regCloseKey(k);
    EXPECT_EQ(type, expectedType);
    EXPECT_EQ(size, expectedSize);
  }
};

}  // namespace

// The memo keeps the current index at 7. It copies the name and values 0..84 from preset 3, and
// values 85..93 come from the template preset.
TEST_F(PresetRegistry, MemoStoredFromOnePresetRecalledIntoAnother) {
  scribble();
  effect_->selectPreset(3);
  editor()->storeMemoA();
  std::vector<uint8_t> stored;
  ASSERT_TRUE(readRegistryBlob(key(), kRegMemoA, stored));
  EXPECT_EQ(stored.size(), 2929u);
  const PresetRecord three = table()[3];

  effect_->selectPreset(7);
  effect_->calls.clear();
  editor()->recallMemoA();
  EXPECT_EQ(effect_->getCurrentPreset(), 7);
  EXPECT_STREQ(table()[7].name, three.name);
  for (int i = 0; i <= 84; ++i) EXPECT_EQ(table()[7].value[i], three.value[i]) << i;
  for (int i = 85; i < 94; ++i) EXPECT_EQ(table()[7].value[i], effect_->getTemplatePreset().value[i]) << i;
  // 94 calls, one for each value, shows that the recalled preset was applied to the effect.
  EXPECT_EQ(effect_->calls.size(), 94u);  // applied
  EXPECT_EQ(programName(), three.name);
}

TEST_F(PresetRegistry, MemoBIsItsOwnValueAndAMissingMemoChangesNothing) {
  const auto before = tableBytes();
  // Recalling a memo that was never stored leaves the table unchanged.
  editor()->recallMemoB();
  EXPECT_EQ(tableBytes(), before);
  editor()->storeMemoB();
  EXPECT_TRUE(hasValue(kRegMemoB));
  // Storing memo B creates only its own value.
  EXPECT_FALSE(hasValue(kRegMemoA));
}

TEST_F(PresetRegistry, StoreAndClearDefaults) {
  editor()->storeDefaultPreset();
  editor()->storeDefaultBank();
  std::vector<uint8_t> bank;
  ASSERT_TRUE(readRegistryBlob(key(), kRegDefaultBank, bank));
  // A bank is 60689 bytes and a preset 2929, and both are stored as binary values.
  EXPECT_EQ(bank.size(), 60689u);
  expectStored(kRegDefaultBank, kRegBinary, 60689);
  expectStored(kRegDefaultPreset, kRegBinary, 2929);
  editor()->clearDefaultPreset();
  editor()->clearDefaultBank();
  EXPECT_FALSE(hasValue(kRegDefaultPreset));
  EXPECT_FALSE(hasValue(kRegDefaultBank));
}

TEST_F(PresetRegistry, ConstructionLoadsTheDefaultBankThenTheDefaultPreset) {
  scribble();
  effect_->selectPreset(9);
  // The bank also records preset 9 as current, yet construction ends with preset 0 current.
  editor()->storeDefaultBank();  // names preset 9 as current
  effect_->selectPreset(14);
  editor()->storeDefaultPreset();
  PresetRecord bank[kPresetCount];
  std::memcpy(bank, table(), sizeof bank);

  // The rebuilt effect loads the default bank, then makes preset 0 current, then loads the default
  // preset (from 14) into it.
  remake();
  // The bank, then preset 0 current, then the default preset loaded into it.
  EXPECT_EQ(effect_->getCurrentPreset(), 0);
  EXPECT_STREQ(table()[0].name, bank[14].name);
  for (int i = 0; i <= 84; ++i) EXPECT_EQ(table()[0].value[i], bank[14].value[i]) << i;
  for (int p = 1; p < kPresetCount; ++p) {
    EXPECT_STREQ(table()[p].name, bank[p].name);
    // Presets 1 and up are compared on values 0..71 only.
    for (int i = 0; i <= 71; ++i) EXPECT_EQ(table()[p].value[i], bank[p].value[i]) << p << " " << i;
  }
  EXPECT_EQ(programName(), bank[14].name);
}

TEST_F(PresetRegistry, BadValuesAreIgnored) {
  // Each of the five bad blobs below must be refused without touching any preset, so the table
  // bytes match at the end.
  const auto before = tableBytes();
  // 4 bytes; a header cut short; a foreign ID; a bank blob as the default
  // preset; a preset with a value outside 0..1.
  storeValue(kRegDefaultPreset, {'v', 'z', 'R', 'B'});
  editor()->loadDefaultPreset();
  BlobBytes shortHeader;
  // The header is written and then cut to 40 bytes.
  shortHeader.header(0x22, 0, 0, 0).bytes().resize(40);
  storeValue(kRegDefaultPreset, shortHeader.bytes());
  editor()->loadDefaultPreset();
  BlobBytes foreign;
  foreign.header(0x22, 1, 0, 168, 0x42527A71).nameRecord("foreign");
  storeValue(kRegMemoA, foreign.bytes());
  editor()->recallMemoA();
  BlobBytes bankKind;
  bankKind.header(0x38, 1, 0, 168).nameRecord("bank", 0);
  storeValue(kRegMemoB, bankKind.bytes());
  editor()->recallMemoB();
  BlobBytes badValue;
  badValue.header(0x22, 2, 0, 200).nameRecord("bad").valueRecord(3, 1.25f);
  storeValue(kRegDefaultPreset, badValue.bytes());
  editor()->loadDefaultPreset();
  EXPECT_EQ(tableBytes(), before);
}

TEST_F(PresetRegistry, ByteReversedAndOldKindsLoad) {
  // The same layout written big-endian still loads.
  BlobBytes reversed(Order::Big);
  reversed.header(0x22, 2, 0, 200).nameRecord("Reversed").valueRecord(5, 0.125f);
  storeValue(kRegMemoA, reversed.bytes());
  editor()->recallMemoA();
  EXPECT_STREQ(table()[0].name, "Reversed");
  EXPECT_EQ(table()[0].value[5], 0.125f);

  BlobBytes old;
  old.oldHead(0x21).name("Old kind");
  // The old kind carries 94 floats, but only values 0..71 are taken: value 71 comes from the blob
  // and value 72 from the template.
  for (int i = 0; i < 94; ++i) old.f32(0.0625f);
  storeValue(kRegMemoB, old.bytes());
  editor()->recallMemoB();
  EXPECT_STREQ(table()[0].name, "Old kind");
  EXPECT_EQ(table()[0].value[71], 0.0625f);
  EXPECT_EQ(table()[0].value[72], effect_->getTemplatePreset().value[72]);
}

TEST_F(PresetRegistry, KeyboardFocus) {
  // With no stored value, the switch reads as false. Once written, it is a 4-byte DWORD.
  EXPECT_FALSE(readKeyboardFocus(key()));
  writeKeyboardFocus(key(), true);
  EXPECT_TRUE(readKeyboardFocus(key()));
  expectStored(kRegKeyboardFocus, kRegDword, 4);
  writeKeyboardFocus(key(), false);
  EXPECT_FALSE(readKeyboardFocus(key()));
}

TEST_F(PresetRegistry, CurrentPathsAreReadBackAndAbsentOnesKeepTheirDefaults) {
  // With nothing stored, the folder stays the working folder, the names empty.
  editor()->loadCurrentPaths();
  EXPECT_EQ(std::string(editor()->getPresetFolder()), workingDirectory());
  EXPECT_STREQ(editor()->getBankFileName(), "");
  EXPECT_STREQ(editor()->getPresetFileName(), "");

  storeText(kRegCurrDir, u"/presets/\u00e9t\u00e9/");
  storeText(kRegCurrBank, u"b.brb");
  storeText(kRegCurrPreset, u"p.brp");
  remake();  // the old editor chose no file and wrote nothing; the new one read them
  // The UTF-16 é becomes the two UTF-8 bytes C3 A9.
  EXPECT_STREQ(editor()->getPresetFolder(), "/presets/\xc3\xa9t\xc3\xa9/");
  EXPECT_STREQ(editor()->getBankFileName(), "b.brb");
  EXPECT_STREQ(editor()->getPresetFileName(), "p.brp");
  // Size 12 = 2 bytes × (5 characters + terminator).
  expectStored(kRegCurrBank, kRegSz, 2 * (5 + 1));
}

TEST_F(PresetRegistry, PathsThatDoNotFitTheBuffersAreNotTaken) {
  // 256 characters fit; 257 do not; 200 two-byte characters fit as UTF-16 but
  // not as 8-bit text.
  storeText(kRegCurrBank, std::u16string(256, u'a'));
  storeText(kRegCurrPreset, std::u16string(257, u'b'));
  storeText(kRegCurrDir, std::u16string(200, u'\u00e9'));
  // The 200 é would need 400 bytes as UTF-8, so the folder keeps its working-folder default. The
  // 257-character name leaves the preset name empty.
  editor()->loadCurrentPaths();
  EXPECT_EQ(std::string(editor()->getBankFileName()), std::string(256, 'a'));
  EXPECT_STREQ(editor()->getPresetFileName(), "");
  EXPECT_EQ(std::string(editor()->getPresetFolder()), workingDirectory());
}

TEST_F(PresetRegistry, ManualPath) {
  char16_t path[kManualPathLength + 1];
  readManualPath(key(), path);
  // With nothing stored, the path is empty.
  EXPECT_EQ(path[0], 0);
  storeText(kRegManualPath, std::u16string(1024, u'm'));
  readManualPath(key(), path);
  // 1024 units are taken. 1025 leaves the path empty instead of truncating it.
  EXPECT_EQ(std::u16string(path), std::u16string(1024, u'm'));
  storeText(kRegManualPath, std::u16string(1025, u'm'));
  readManualPath(key(), path);
  EXPECT_EQ(path[0], 0);
}
