// The readers of every kind: what they load, and that every bound or bad value
// refuses the whole blob with the output untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "presetsystem/FactoryBank.h"
#include "presetsystem/PresetBlobReader.h"
#include "presetsystem/PresetBlobWriter.h"
#include "presetsystem/PresetChunk.h"
#include "tests/presetsystem/BlobBytes.h"

namespace {

// Sets every bit from from to to, both included; range(72, 93) covers 22 parameters.
ParameterMask range(int from, int to) {
  ParameterMask m;
  for (int i = from; i <= to; ++i) m.set(static_cast<size_t>(i));
  return m;
}
const ParameterMask kSaved = range(0, 84);
// These are the parameters the old-format readers never take from the blob: indices 72..93 always
// come from the template.
const ParameterMask kProtected = range(72, 93);

// Compares whole records byte by byte, so name bytes after the terminator must match too, not just
// the visible string.
bool sameRecord(const PresetRecord& a, const PresetRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameTable(const PresetRecord* a, const PresetRecord* b) {
  return std::memcmp(a, b, sizeof(PresetRecord) * kPresetCount) == 0;
}

class Readers : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFactoryBank(factory_);
    writeFactoryBank(table_);
    // table_ and factory_ start equal, so factory_ serves as the reference proving that a refused
    // read left table_ unchanged.
    templ_ = factory_[0];
    templ_.value[90] = 0.125f;  // marks values that come from the template
    templ_.value[80] = 0.375f;
  }
  PresetRecord factory_[kPresetCount];
  PresetRecord table_[kPresetCount];
  PresetRecord templ_;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

}  // namespace

TEST_F(Readers, PresetRecordsRoundTripInBothByteOrders) {
  for (Order order : {Order::Little, Order::Big}) {
    BlobBytes b(order);
    b.nameRecord("Nasal");
    for (int i = 0; i <= 84; ++i) b.valueRecord(i, factory_[13].value[i]);
    // out starts as a different preset, so any value kept from it instead of the template would
    // show up.
    PresetRecord out = factory_[2];
    // Count 86 is the name record plus 85 value records. Values 85..93 have no record, so they
    // must come from the template.
    ASSERT_TRUE(readPresetRecords(b.data(), b.size(), 86, order == Order::Big, templ_, out));
    EXPECT_STREQ(out.name, "Nasal");
    for (int i = 0; i <= 84; ++i) EXPECT_EQ(out.value[i], factory_[13].value[i]) << i;
    for (int i = 85; i < 94; ++i) EXPECT_EQ(out.value[i], templ_.value[i]) << i;
  }
}

TEST_F(Readers, PresetWithoutValueRecordsIsTheTemplateWithItsName) {
  BlobBytes b;
  b.nameRecord("Only a name");
  PresetRecord out = factory_[5];
  // The count of 1 is the name record alone. Although out starts as factory preset 5, the result
  // equals the template with only the name replaced.
  ASSERT_TRUE(readPresetRecords(b.data(), b.size(), 1, false, templ_, out));
  PresetRecord expected = templ_;
  // All 24 bytes are cleared first because sameRecord also compares the bytes after the
  // terminator.
  std::memset(expected.name, 0, 24);
  std::strcpy(expected.name, "Only a name");
  EXPECT_TRUE(sameRecord(out, expected));
}

TEST_F(Readers, SkippedRecordsAndIndices) {
  BlobBytes b;
  // These two value records are the first of the 5 records counted below: two out-of-range
  // indices, the unknown type, the record marked preset 13 and the longer record.
  b.valueRecord(94, 0.5f).valueRecord(-1, 0.5f);                // indices outside 0..93
  b.i32(7).i32(4).i32(0).i32(0);                                // unknown type, 4-byte payload
  b.valueRecord(5, 0.25f, 13);                                  // preset field ignored
  // Type 1 with a 24-byte payload: index 6, eight zero bytes, float 0.5, then eight extra bytes.
  // The reader must step over them using the stated size.
  b.i32(1).i32(24).i32(0).i32(6).i32(0).i32(0).f32(0.5f).i32(0).i32(0);  // longer value payload
  PresetRecord out;
  ASSERT_TRUE(readPresetRecords(b.data(), b.size(), 5, false, templ_, out));
  PresetRecord expected = templ_;
  expected.value[5] = 0.25f;
  expected.value[6] = 0.5f;
  EXPECT_TRUE(sameRecord(out, expected));
}

TEST_F(Readers, PresetRefusalsLeaveTheOutputUntouched) {
  struct Case {
    const char* what;
    BlobBytes bytes;
    int32_t count;
  };
  // Each case starts from two valid records and adds one fault. count is how many records the
  // reader is told to expect.
  auto good = [] { return BlobBytes().nameRecord("x").valueRecord(0, 0.5f); };
  std::vector<Case> cases;
  cases.push_back({"value 1.5", good().valueRecord(3, 1.5f), 3});
  cases.push_back({"value -0.1", good().valueRecord(3, -0.1f), 3});
  cases.push_back({"NaN", good().valueRecord(3, kNaN), 3});
  cases.push_back({"+inf", good().valueRecord(3, kInf), 3});
  cases.push_back({"-inf", good().valueRecord(3, -kInf), 3});
  cases.push_back({"negative count", good(), -1});
  // Only two records exist but three are promised, so the reader runs out of bytes.
  cases.push_back({"more records than bytes", good(), 3});
  cases.push_back({"negative size", good().i32(1).i32(-12).i32(0), 3});
  // Type 9 claims a 100-byte payload, but only 99 bytes follow its head.
  cases.push_back({"size past the end", good().i32(9).i32(100).i32(0).zeros(99), 3});
  // Only 8 of the 12 head bytes are present.
  cases.push_back({"head cut short", good().i32(1).i32(20), 3});
  // A 23-byte name payload cannot hold the 24-byte name field.
  cases.push_back({"name record too short", good().i32(0).i32(23).i32(0).zeros(23), 3});
  // A value payload needs 16 bytes to reach the float at offset 12, so 15 is refused.
  cases.push_back({"value record too short", good().i32(1).i32(15).i32(0).zeros(15), 3});
  // Even the largest count has to be refused by the byte bound.
  cases.push_back({"huge count", good(), std::numeric_limits<int32_t>::max()});
  for (const Case& c : cases) {
    // out is reset for each case, so a partly applied refused read would show as a difference from
    // factory preset 9.
    PresetRecord out = factory_[9];
    EXPECT_FALSE(readPresetRecords(c.bytes.data(), c.bytes.size(), c.count, false, templ_, out)) << c.what;
    EXPECT_TRUE(sameRecord(out, factory_[9])) << c.what;
  }
}

TEST_F(Readers, BankRecordsRoundTripAndSkipForeignPresets) {
  BlobBytes b(Order::Big);
  for (int p = 0; p < kPresetCount; ++p) {
    b.nameRecord("P" + std::to_string(p), p);
    // Preset p gets factory preset 20 - p's values, so each slot receives values other than its
    // own factory ones.
    for (int i = 0; i <= 84; ++i) b.valueRecord(i, factory_[20 - p].value[i], p);
  }
  // Records for presets 21, -1 and 25 lie outside 0..20. They are skipped without failing the read
  // and make up the +3 in the count.
  b.nameRecord("stray", 21).valueRecord(0, 0.5f, -1).valueRecord(0, 0.5f, 25);
  // The count is 21 × 86 + 3 = 1809 records; true means big-endian.
  ASSERT_TRUE(readBankRecords(b.data(), b.size(), 21 * 86 + 3, true, templ_, table_));
  for (int p = 0; p < kPresetCount; ++p) {
    EXPECT_EQ(std::string(table_[p].name), "P" + std::to_string(p));
    for (int i = 0; i <= 84; ++i) EXPECT_EQ(table_[p].value[i], factory_[20 - p].value[i]);
    for (int i = 85; i < 94; ++i) EXPECT_EQ(table_[p].value[i], templ_.value[i]);
  }
}

TEST_F(Readers, BankPresetWithoutNameRecordKeepsItsOtherValues) {
  BlobBytes b;
  // This is a value record for preset 4 with no name record for that preset anywhere.
  b.valueRecord(5, 0.125f, 4);
  ASSERT_TRUE(readBankRecords(b.data(), b.size(), 1, false, templ_, table_));
  PresetRecord expected = factory_[4];
  expected.value[5] = 0.125f;
  // Preset 4 keeps its factory values except value 5, while the round-trip test fills 85..93 from
  // the template. So a bank preset is reset to the template only when a name record for it is
  // present. Preset 3, with no records, is untouched.
  EXPECT_TRUE(sameRecord(table_[4], expected));
  EXPECT_TRUE(sameRecord(table_[3], factory_[3]));
}

TEST_F(Readers, BankRefusedWholeOnALateBadValueOrBound) {
  for (int variant = 0; variant < 3; ++variant) {
    BlobBytes b;
    // These are 42 valid records that rename every preset, so anything applied before the late
    // fault would show.
    for (int p = 0; p < kPresetCount; ++p) b.nameRecord("renamed", p).valueRecord(0, 0.5f, p);
    // The 43rd record holds NaN for the last preset.
    if (variant == 0) b.valueRecord(1, kNaN, 20);
    // This name record head for preset 20 promises 156 bytes, but only 100 remain.
    if (variant == 1) b.i32(0).i32(156).i32(20).zeros(100);  // name record cut by the end
    // Variant 2 keeps the good records but passes a negative count.
    const int32_t count = variant == 2 ? -5 : 43;
    EXPECT_FALSE(readBankRecords(b.data(), b.size(), count, false, templ_, table_)) << variant;
    // table_ still equal to factory_ shows that nothing from the first 42 records was kept.
    EXPECT_TRUE(sameTable(table_, factory_)) << variant;
  }
}

TEST_F(Readers, OldPresetFillsUnprotectedParametersOnly) {
  for (Order order : {Order::Little, Order::Big}) {
    BlobBytes b(order);
    b.name("Old one");
    // Values run from 0.5 to 0.545 by index mod 10, so a float read from the wrong offset would
    // differ.
    for (int i = 0; i < 94; ++i) b.f32(0.5f + 0.005f * static_cast<float>(i % 10));
    PresetRecord out = factory_[1];
    // The old format is a 24-byte name followed by bare floats, with no record heads.
    ASSERT_TRUE(readOldPreset(b.data(), b.size(), order == Order::Big, kProtected, templ_, out));
    EXPECT_STREQ(out.name, "Old one");
    for (int i = 0; i < 72; ++i) EXPECT_EQ(out.value[i], 0.5f + 0.005f * static_cast<float>(i % 10)) << i;
    // Protected parameters come from the template even though the blob holds values for them.
    for (int i = 72; i < 94; ++i) EXPECT_EQ(out.value[i], templ_.value[i]) << i;
  }
}

TEST_F(Readers, OldPresetLengths) {
  // Fewer floats than parameters: the rest from the template; more: the
  // first 94 read; a trailing partial float is not read.
  for (size_t floats : {0u, 10u, 94u, 200u}) {
    BlobBytes b;
    b.name("n");
    for (size_t i = 0; i < floats; ++i) b.f32(0.25f);
    // The 3 zero bytes leave a partial float at the end in every case.
    b.zeros(3);
    PresetRecord out;
    ASSERT_TRUE(readOldPreset(b.data(), b.size(), false, kProtected, templ_, out)) << floats;
    // With 10 floats, indices 0..9 read 0.25 and 10..71 come from the template. With 200 floats
    // only the first 94 matter.
    for (size_t i = 0; i < 72; ++i) EXPECT_EQ(out.value[i], i < floats ? 0.25f : templ_.value[i]) << floats;
  }
  // Shorter than its name: refused.
  BlobBytes shortOne;
  // 23 bytes are one short of the 24-byte name.
  shortOne.zeros(23);
  PresetRecord out = factory_[6];
  EXPECT_FALSE(readOldPreset(shortOne.data(), shortOne.size(), false, kProtected, templ_, out));
  EXPECT_TRUE(sameRecord(out, factory_[6]));
  // A bad value, also an infinite one.
  for (float bad : {2.0f, kNaN, -kInf}) {
    BlobBytes b;
    // The bad value sits at index 1, which is unprotected, so it is read and refused.
    b.name("n").f32(0.5f).f32(bad);
    EXPECT_FALSE(readOldPreset(b.data(), b.size(), false, kProtected, templ_, out));
    EXPECT_TRUE(sameRecord(out, factory_[6]));
  }
  // A bad value at a protected index is never read.
  BlobBytes b;
  b.name("n");
  // The 7.0 values at 72..93 would fail the range check if they were read.
  for (int i = 0; i < 94; ++i) b.f32(i < 72 ? 0.5f : 7.0f);
  EXPECT_TRUE(readOldPreset(b.data(), b.size(), false, kProtected, templ_, out));
}

TEST_F(Readers, OldBankStrideFollowsTheStoredFloatCount) {
  // Each preset is 24 + 4 × floats bytes, which gives 400, 424 and 224.
  for (size_t floats : {94u, 100u, 50u}) {
    BlobBytes b;
    for (int p = 0; p < kPresetCount; ++p) {
      b.name("Bank " + std::to_string(p));
      for (size_t i = 0; i < floats; ++i) b.f32(static_cast<float>(p) / 40.0f);
    }
    b.zeros(20);  // fewer than 21 spare bytes do not change the stride
    // With 50 floats the size is 21 × 224 + 20 = 4724. Split among 21 presets that is still 224
    // bytes each with 20 over, and the names load from the right offsets.
    ASSERT_TRUE(readOldBank(b.data(), b.size(), false, kProtected, templ_, table_)) << floats;
    for (int p = 0; p < kPresetCount; ++p) {
      EXPECT_EQ(std::string(table_[p].name), "Bank " + std::to_string(p));
      EXPECT_EQ(table_[p].value[0], static_cast<float>(p) / 40.0f);
      EXPECT_EQ(table_[p].value[49], static_cast<float>(p) / 40.0f);
      // With 50 floats, index 71 has no stored value and comes from the template.
      EXPECT_EQ(table_[p].value[71], floats > 71 ? static_cast<float>(p) / 40.0f : templ_.value[71]);
      // Index 80 is protected, so it comes from the template whatever is stored.
      EXPECT_EQ(table_[p].value[80], templ_.value[80]);
    }
  }
}

TEST_F(Readers, OldBankRefusals) {
  PresetRecord before[kPresetCount];
  std::memcpy(before, table_, sizeof before);
  BlobBytes tooShort;
  // 503 bytes cannot hold 21 names of 24 bytes.
  tooShort.zeros(21 * 24 - 1);
  EXPECT_FALSE(readOldBank(tooShort.data(), tooShort.size(), false, kProtected, templ_, table_));
  BlobBytes bad;
  for (int p = 0; p < kPresetCount; ++p) {
    bad.name("x");
    // 1.0001 lies just above 1, placed at index 3 of the last preset so that every earlier preset
    // reads cleanly first.
    for (int i = 0; i < 94; ++i) bad.f32(p == 20 && i == 3 ? 1.0001f : 0.5f);
  }
  EXPECT_FALSE(readOldBank(bad.data(), bad.size(), false, kProtected, templ_, table_));
  EXPECT_TRUE(sameTable(table_, before));
}

namespace {

// An old chunk of c presets of `presetBytes` bytes each.
BlobBytes oldChunk(Order order, int32_t count, int32_t current, size_t presetBytes, float value = 0.5f) {
  BlobBytes b(order);
  // A 32-byte header: version 0x01000000, ID, preset count, current preset and four further words.
  b.i32(0x01000000).i32(kTestId).i32(count).i32(current).i32(1).i32(2).i32(3).i32(4);
  for (int32_t p = 0; p < count; ++p) {
    b.name("Old " + std::to_string(p));
    // Fills presetBytes - 24 with whole floats and pads the remainder with zeros; 400 bytes give
    // 94 floats.
    for (size_t i = 0; i < (presetBytes - 24) / 4; ++i) b.f32(value);
    b.zeros((presetBytes - 24) % 4);
  }
  return b;
}

}  // namespace

TEST_F(Readers, OldChunkRestoresNamesAndUnprotectedParameters) {
  for (Order order : {Order::Little, Order::Big}) {
    writeFactoryBank(table_);
    const BlobBytes b = oldChunk(order, 21, 7, 400);
    // 32 header bytes plus 21 × 400 = 8432.
    ASSERT_EQ(b.size(), 8432u);
    int32_t current = -1;
    ASSERT_TRUE(readOldChunk(b.data(), b.size(), order == Order::Big, kProtected, templ_, table_, current));
    EXPECT_EQ(current, 7);
    for (int p = 0; p < kPresetCount; ++p) {
      EXPECT_EQ(std::string(table_[p].name), "Old " + std::to_string(p));
      for (int i = 0; i < 72; ++i) EXPECT_EQ(table_[p].value[i], 0.5f);
      for (int i = 72; i < 94; ++i) EXPECT_EQ(table_[p].value[i], templ_.value[i]);
    }
  }
}

TEST_F(Readers, OldChunkWithFewerPresetsKeepsTheOthers) {
  const BlobBytes b = oldChunk(Order::Little, 3, 30, 400);
  int32_t current = -1;
  ASSERT_TRUE(readOldChunk(b.data(), b.size(), false, kProtected, templ_, table_, current));
  EXPECT_EQ(current, 0);  // 30 is outside 0..20
  EXPECT_EQ(std::string(table_[2].name), "Old 2");
  // Only presets 0..2 are present, so preset 3 keeps its factory contents.
  EXPECT_TRUE(sameRecord(table_[3], factory_[3]));
}

TEST_F(Readers, OldChunkRefusals) {
  struct Case {
    const char* what;
    BlobBytes bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"shorter than its header", oldChunk(Order::Little, 0, 0, 400)});
  // The header is cut to 31 bytes, one short of 32.
  cases.back().bytes.bytes().resize(31);
  cases.push_back({"count 0", oldChunk(Order::Little, 0, 0, 400)});
  cases.push_back({"negative count", oldChunk(Order::Little, 0, 0, 400)});
  // Byte 11 is the top byte of the little-endian count at offset 8, so setting it to 0x80 makes
  // the count negative.
  cases.back().bytes.bytes()[11] = 0x80;
  cases.push_back({"presets shorter than a name", oldChunk(Order::Little, 21, 0, 400)});
  // This leaves each of the 21 presets 23 bytes, too few for a name.
  cases.back().bytes.bytes().resize(32 + 21 * 23);
  // Two presets of 30000 bytes: the second lies beyond the used 8432 bytes.
  cases.push_back({"preset beyond the used part", oldChunk(Order::Little, 2, 0, 30000)});
  cases.push_back({"bad value in the last preset", oldChunk(Order::Little, 21, 0, 400)});
  // Preset 20 starts at 32 + 20 × 400. Past its 24-byte name, 4 × 10 reaches float 10, which is
  // unprotected.
  storeFloat(cases.back().bytes.bytes().data() + 32 + 20 * 400 + 24 + 4 * 10, kNaN);
  for (const Case& c : cases) {
    // current starts at 99 so the check can show that a refused read never writes it.
    int32_t current = 99;
    EXPECT_FALSE(readOldChunk(c.bytes.data(), c.bytes.size(), false, kProtected, templ_, table_, current)) << c.what;
    EXPECT_TRUE(sameTable(table_, factory_)) << c.what;
    EXPECT_EQ(current, 99) << c.what;
  }
}

TEST_F(Readers, OldChunkOfOnePresetLongerThanTheUsedPartReadsItsFirst94) {
  // This chunk holds one preset in 32 + 30000 bytes. It is taken, and value 71 comes from the
  // preset's floats.
  const BlobBytes b = oldChunk(Order::Little, 1, 0, 30000);
  int32_t current = -1;
  ASSERT_TRUE(readOldChunk(b.data(), b.size(), false, kProtected, templ_, table_, current));
  EXPECT_EQ(table_[0].value[71], 0.5f);
}
