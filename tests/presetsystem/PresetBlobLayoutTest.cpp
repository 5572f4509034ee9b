// The byte layout of written blobs against bytes spelled out by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "presetsystem/FactoryBank.h"
#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetBlobWriter.h"
#include "tests/presetsystem/BlobBytes.h"

namespace {

// The effect's save rule: parameters 0..84.
ParameterMask savedByEffect() {
  // Bits 0 through 84 are set, so each preset gets 85 value records. With its one name record that
  // makes the 86 records seen in the headers below.
  ParameterMask m;
  for (int i = 0; i <= 84; ++i) m.set(static_cast<size_t>(i));
  return m;
}

std::vector<uint8_t> bytesOf(std::initializer_list<int> list) {
  std::vector<uint8_t> v;
  for (int b : list) v.push_back(static_cast<uint8_t>(b));
  return v;
}

// Copies n bytes starting at offset from. Every call below keeps from + n within sizes that have
// already been asserted.
std::vector<uint8_t> slice(const std::vector<uint8_t>& v, size_t from, size_t n) {
  return std::vector<uint8_t>(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(from + n));
}

class PresetBlobLayout : public ::testing::Test {
 protected:
  // Each test starts from the factory bank, so the names checked below are fixed: "More Air" for
  // preset 3 and "Car Audio" for preset 7.
  void SetUp() override { writeFactoryBank(table_); }
  PresetRecord table_[kPresetCount];
};

}  // namespace

TEST_F(PresetBlobLayout, PresetBlobHeaderAndFirstRecordsByteByByte) {
  std::vector<uint8_t> blob;
  writePresetBlob(kTestId, table_[3], savedByEffect(), blob);
  // The size is a 41-byte header, a 168-byte name record and 85 value records of 32 bytes: 41 +
  // 168 + 85 × 32 = 2929.
  ASSERT_EQ(blob.size(), 2929u);

  // ID 'BRzv' in machine (little-endian) order reads backwards.
  EXPECT_EQ(slice(blob, 0, 41), bytesOf({'v', 'z', 'R', 'B', 0x22, 0, 0, 0, 2, 94, 0, 0, 0, 86, 0, 0, 0, 0, 0, 0, 0,
                                         0x48, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Name record: type 0, size 156, preset 0, "More Air", zeros to 168 bytes.
  std::vector<uint8_t> name = bytesOf({0, 0, 0, 0, 156, 0, 0, 0, 0, 0, 0, 0, 'M', 'o', 'r', 'e', ' ', 'A', 'i', 'r'});
  // A name record is a 12-byte head (type, size, preset) and a 156-byte payload. Padding to 168
  // covers the unused name bytes and the rest of the payload.
  name.resize(168, 0);
  EXPECT_EQ(slice(blob, 41, 168), name);
  // First value record: parameter 0 (Power 0.75 = 0x3F400000).
  EXPECT_EQ(slice(blob, 209, 32), bytesOf({1, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0x00, 0x00, 0x40, 0x3F, 0, 0, 0, 0}));
  // Last value record: parameter 84.
  EXPECT_EQ(slice(blob, 2929 - 32, 16), bytesOf({1, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 84, 0, 0, 0}));
}

TEST_F(PresetBlobLayout, PresetBlobEqualsIndependentlyWrittenBytes) {
  std::vector<uint8_t> blob;
  writePresetBlob(kTestId, table_[7], savedByEffect(), blob);
  BlobBytes expected;
  // Kind 0x22 marks one preset here. The record bytes are 2888, which is 2929 less the 41-byte
  // header.
  expected.header(0x22, 86, 0, 2888).nameRecord("Car Audio");
  for (int i = 0; i <= 84; ++i) expected.valueRecord(i, table_[7].value[i]);
  EXPECT_EQ(blob, expected.bytes());
}

TEST_F(PresetBlobLayout, BankBlobEqualsIndependentlyWrittenBytes) {
  std::vector<uint8_t> blob;
  writeBankBlob(kTestId, table_, 5, savedByEffect(), blob);
  // 21 presets of 2888 record bytes each give 60648, plus the 41-byte header gives 60689. The 1806
  // records are 21 × 86.
  ASSERT_EQ(blob.size(), 60689u);
  BlobBytes expected;
  expected.header(0x38, 1806, 5, 60648);
  for (int p = 0; p < kPresetCount; ++p) {
    expected.nameRecord(std::string(table_[p].name), p);
    for (int i = 0; i <= 84; ++i) expected.valueRecord(i, table_[p].value[i], p);
  }
  EXPECT_EQ(blob, expected.bytes());
}

TEST_F(PresetBlobLayout, EveryParameterSavedFillsTheChunkBufferExactly) {
  ParameterMask all;
  all.set();
  std::vector<uint8_t> blob;
  writeBankBlob(kTestId, table_, 0, all, blob);
  // With all 94 parameters saved, each preset takes 168 + 94 × 32 = 3176 bytes, so 41 + 21 × 3176
  // = 66737.
  EXPECT_EQ(blob.size(), 66737u);  // 66745 - the 8-byte chunk head
}

TEST_F(PresetBlobLayout, FullNameFieldIsWrittenAsStored) {
  std::memcpy(table_[0].name, "ABCDEFGHIJKLMNOPQRSTUVWX", 24);  // no terminator
  std::vector<uint8_t> blob;
  writePresetBlob(kTestId, table_[0], savedByEffect(), blob);
  // The name field starts 12 bytes into the first record, after its head. All 24 bytes are copied
  // with no terminator put inside them.
  EXPECT_EQ(0, std::memcmp(blob.data() + 41 + 12, "ABCDEFGHIJKLMNOPQRSTUVWX", 24));
  // The byte after a full 24-character field is payload padding and stays zero.
  EXPECT_EQ(blob[41 + 12 + 24], 0);
}

TEST(PresetBlobHeaderSwap, ReversesTheNineWordsAfterTheKind) {
  BlobBytes little;
  little.header(0x38, 1806, 5, 60648);
  little.bytes()[25] = 1;  // a reserved byte: swapped with the rest
  BlobBytes big(Order::Big);
  // These are the same fields written big-endian. word(1) fills offset 25, matching the byte set
  // on little above, so the compare only holds if the reserved words are swapped as well.
  big.i32(kTestId).byte(0x38).i32(0x02000000).i32(94).i32(1806).i32(5).i32(60648).word(1).zeros(12);
  std::vector<uint8_t> h = big.bytes();
  swapBlobHeader(h.data());
  // The ID word is not swapped by the header swap (the reader compares it in
  // both orders itself).
  EXPECT_EQ(slice(h, 5, 36), slice(little.bytes(), 5, 36));
  // Offsets 5 to 40 are the nine 4-byte words after the one-byte kind at offset 4. After the swap
  // they read back as the values written above.
  const PresetBlobHeader fields = readBlobHeader(h.data());
  EXPECT_EQ(fields.kind, 0x38);
  EXPECT_EQ(fields.version, 0x02000000);
  EXPECT_EQ(fields.parameterCount, 94);
  EXPECT_EQ(fields.recordCount, 1806);
  EXPECT_EQ(fields.currentPreset, 5);
  EXPECT_EQ(fields.recordBytes, 60648);
}
