// The effect side: program interface, preset selection and the host chunk.
#include <cmath>
#include <limits>

#include "presetsystem/PresetChunk.h"
#include "presetsystem/SwapBytes32.h"
#include "tests/presetsystem/BlobBytes.h"
#include "tests/presetsystem/EffectFixture.h"

using PresetEffect = EffectFixture;

// The host sees a single program while the 21 presets live in the table behind it. The chunk flag
// means that is how the host saves them.
TEST_F(PresetEffect, ConstructionShowsOneProgramBackedByTheFactoryBank) {
  EXPECT_EQ(programName(), "Flat");
  EXPECT_EQ(effect_->getAeffect()->numPrograms, 1);
  EXPECT_EQ(effect_->getAeffect()->numParams, 94);
  EXPECT_NE(effect_->getAeffect()->flags & effFlagsProgramChunks, 0);
  // Program 5 does not select preset 5: the program stays 0 and preset 0 stays current.
  effect_->setProgram(5);
  EXPECT_EQ(effect_->getProgram(), 0);
  EXPECT_EQ(effect_->getCurrentPreset(), 0);
  EXPECT_EQ(effect_->getParameter(0), 1.0f);  // preset 0's Power, applied
  EXPECT_EQ(std::string(effect_->getTemplatePreset().name), "Flat");
}

TEST_F(PresetEffect, ProgramNamesFromTheHost) {
  const struct {
    std::string given, stored, shown;
  } cases[] = {
      {std::string(30, 'a'), std::string(23, 'a'), std::string(24, 'a')},
      {std::string(22, 'b'), std::string(22, 'b'), std::string(22, 'b')},
      {std::string(23, 'c'), std::string(23, 'c'), std::string(23, 'c')},
  };
  // 30 characters are cut to 23 in the table so byte 23 stays a terminator, while the editor is
  // shown 24. Names of 22 and 23 characters pass unchanged.
  for (const auto& c : cases) {
    std::string text = c.given;
    effect_->setProgramName(&text[0]);
    EXPECT_EQ(std::string(table()[0].name), c.stored);
    EXPECT_EQ(table()[0].name[23], 0);
    EXPECT_EQ(effect_->presetEditor()->shownNames.back(), c.shown);
    EXPECT_EQ(programName(), c.stored);
  }
}

TEST_F(PresetEffect, ProgramNameOfAFull24ByteNameShowsItsFirst23) {
  std::memcpy(table()[0].name, "ABCDEFGHIJKLMNOPQRSTUVWX", 24);
  char name[32];
  std::memset(name, 0x7F, sizeof name);
  // The buffer is filled with 0x7F so that any byte written past the copy shows.
  effect_->getProgramName(name);
  // 24 stored characters with no terminator come back as the first 23 plus a terminator.
  EXPECT_EQ(std::string(name), "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_EQ(name[24], 0x7F);  // never past the interface's 24 bytes
  std::memset(name, 0x7F, sizeof name);
  std::memcpy(table()[4].name, "ABCDEFGHIJKLMNOPQRSTUVWX", 24);
  ASSERT_TRUE(effect_->getProgramNameIndexed(0, 4, name));
  EXPECT_EQ(std::string(name), "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_EQ(name[24], 0x7F);
}

TEST_F(PresetEffect, IndexedProgramNames) {
  char name[32] = "untouched";
  ASSERT_TRUE(effect_->getProgramNameIndexed(0, 20, name));
  EXPECT_STREQ(name, "Spectrum Analyzer");
  // 21 is one past the last preset, -1 is below the first and 1 << 30 is far past. Each is refused
  // and leaves the buffer as it was.
  for (VstInt32 bad : {21, -1, 1 << 30}) {
    std::strcpy(name, "untouched");
    EXPECT_FALSE(effect_->getProgramNameIndexed(0, bad, name));
    EXPECT_STREQ(name, "untouched");
  }
}

TEST_F(PresetEffect, ParameterIndicesOutsideTheTable) {
  const auto before = tableBytes();
  effect_->CPresetSystemEffect::setParameter(94, 0.5f);
  effect_->CPresetSystemEffect::setParameter(-1, 0.5f);
  // Indices 94 and -1 lie outside 0..93. Setting them changes no table byte, and reading them
  // gives -1.
  EXPECT_EQ(tableBytes(), before);
  EXPECT_EQ(effect_->CPresetSystemEffect::getParameter(94), -1.0f);
  EXPECT_EQ(effect_->CPresetSystemEffect::getParameter(-1), -1.0f);
  EXPECT_EQ(effect_->getParameter(90), table()[0].value[90]);
}

TEST_F(PresetEffect, HostValuesOutsideTheRangeNeverEnterTheTable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float given, stored;
  } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {inf, 1.0f}, {-inf, 0.0f}, {nan, 0.0f}};
  // Out-of-range values clamp to 0 or 1. NaN stores 0 here only because the -inf case just before
  // it set 0; the next check shows that NaN keeps the previous value.
  for (const auto& c : cases) {
    effect_->setParameter(5, c.given);
    EXPECT_EQ(table()[0].value[5], c.stored) << c.given;
  }
  effect_->setParameter(5, 0.625f);
  effect_->setParameter(5, nan);
  EXPECT_EQ(table()[0].value[5], 0.625f);  // NaN keeps the previous value
  // And the chunk stays loadable.
  effect_->setParameter(7, 3.0f);
  // 3.0 is clamped to 1 on entry, so the saved chunk passes the readers' 0..1 check and is taken
  // back.
  const auto saved = chunk();
  EXPECT_EQ(setChunk(saved), kChunkTaken);
}

TEST_F(PresetEffect, SelectPresetFeedsEveryValueThenTellsTheHost) {
  effect_->calls.clear();
  hostEvents().clear();
  effect_->selectPreset(9);
  // There is one setParameter call per parameter, in index order, each made while the applying
  // flag is set.
  ASSERT_EQ(effect_->calls.size(), 94u);
  for (int k = 0; k < 94; ++k) {
    EXPECT_EQ(effect_->calls[k].index, k);
    EXPECT_EQ(effect_->calls[k].value, table()[9].value[k]);
    EXPECT_TRUE(effect_->calls[k].applying);
  }
  // The flag is cleared once all 94 values are in.
  EXPECT_FALSE(effect_->isApplyingPreset());
  // Only after the values does the host get told: a display update, then a begin and end edit of
  // parameter 0.
  ASSERT_EQ(hostEvents().size(), 3u);
  EXPECT_EQ(hostEvents()[0].opcode, audioMasterUpdateDisplay);
  EXPECT_EQ(hostEvents()[1].opcode, audioMasterBeginEdit);
  EXPECT_EQ(hostEvents()[1].index, 0);
  EXPECT_EQ(hostEvents()[2].opcode, audioMasterEndEdit);
  EXPECT_EQ(hostEvents()[2].index, 0);
  EXPECT_EQ(programName(), "Plexi");
}

TEST_F(PresetEffect, ResetPresetCopiesTheTemplate) {
  effect_->resetPreset(12);
  // The whole template record, name included, is copied into slot 12.
  EXPECT_EQ(std::memcmp(&table()[12], &effect_->getTemplatePreset(), sizeof(PresetRecord)), 0);
}

// ---- chunk ----

TEST_F(PresetEffect, ChunkHeadAndSizeByHand) {
  const auto c = chunk();
  // The size is the 8-byte chunk head plus the 60689-byte bank blob.
  ASSERT_EQ(c.size(), 60697u);
  // The head is the version word, stored as 0,0,0,2, and the ID. Then comes the blob header: ID,
  // kind '8' (0x38), version, 94 parameters, record count, current preset 0 and record bytes.
  const std::vector<uint8_t> head = {0, 0, 0, 2, 'v', 'z', 'R', 'B', 'v', 'z', 'R', 'B', '8', 0, 0, 0, 2,
                                     94, 0, 0, 0, 0x0E, 0x07, 0, 0, 0, 0, 0, 0, 0xE8, 0xEC, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(c.begin(), c.begin() + 33), head);  // 1806 records, 60648 bytes
}

TEST_F(PresetEffect, ChunkRoundTripRestoresEveryPresetAndTheCurrentOne) {
  scribble();
  effect_->selectPreset(6);
  const auto saved = chunk();
  PresetRecord expected[kPresetCount];
  std::memcpy(expected, table(), sizeof expected);

  remake();
  ASSERT_EQ(setChunk(saved), kChunkTaken);
  EXPECT_EQ(effect_->getCurrentPreset(), 6);
  EXPECT_EQ(programName(), "Scribble 6");
  // Values 85..93 are not saved, so after the load they equal the template rather than the
  // scribbled values.
  for (int p = 0; p < kPresetCount; ++p) {
    EXPECT_STREQ(table()[p].name, expected[p].name);
    for (int i = 0; i <= 84; ++i) EXPECT_EQ(table()[p].value[i], expected[p].value[i]);
    for (int i = 85; i < 94; ++i) EXPECT_EQ(table()[p].value[i], effect_->getTemplatePreset().value[i]);
  }
  // Saving again gives the same bytes as before the reload.
  EXPECT_EQ(chunk(), saved);
}

TEST_F(PresetEffect, ByteReversedChunkLoadsIdentically) {
  scribble();
  effect_->selectPreset(3);
  const auto saved = chunk();
  remake();
  ASSERT_EQ(setChunk(saved), kChunkTaken);
  const auto expected = tableBytes();
  remake();
  // The byte-reversed chunk must give the same table bytes and current preset as the original.
  ASSERT_EQ(setChunk(reversedChunk(saved)), kChunkTaken);
  EXPECT_EQ(tableBytes(), expected);
  EXPECT_EQ(effect_->getCurrentPreset(), 3);
}

TEST_F(PresetEffect, ChunkNamingPreset25MakesPreset0Current) {
  effect_->selectPreset(4);
  auto c = chunk();
  // Offset 8 skips the chunk head, and 17 is the current preset field in the blob header. 25 lies
  // outside 0..20.
  storeWord(c.data() + 8 + 17, 25);
  ASSERT_EQ(setChunk(c), kChunkTaken);
  EXPECT_EQ(effect_->getCurrentPreset(), 0);
}

TEST_F(PresetEffect, RefusedChunksChangeNothing) {
  scribble();
  effect_->selectPreset(5);
  const auto good = chunk();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  // Each case is a copy of the good chunk with one change applied.
  auto modified = [&](const char* what, auto change) {
    std::vector<uint8_t> b = good;
    change(b);
    cases.push_back({what, b});
  };
  // Byte 4 is the first byte of the ID in the chunk head.
  modified("foreign ID", [](std::vector<uint8_t>& b) { b[4] = 'x'; });
  modified("unknown version", [](std::vector<uint8_t>& b) { storeWord(b.data(), 0x03000000); });
  modified("shorter than the head", [](std::vector<uint8_t>& b) { b.resize(7); });
  // 48 bytes is one short of the 8-byte head plus the 41-byte blob header.
  modified("shorter than the blob header", [](std::vector<uint8_t>& b) { b.resize(48); });
  modified("cut in the last record", [](std::vector<uint8_t>& b) { b.resize(b.size() - 3); });
  // The last value record ends with its float and 4 zero bytes, so size - 8 is the float of
  // parameter 84 of preset 20.
  modified("value 1.5 in the last preset", [](std::vector<uint8_t>& b) { storeFloat(b.data() + b.size() - 8, 1.5f); });
  modified("NaN", [](std::vector<uint8_t>& b) {
    storeFloat(b.data() + b.size() - 8, std::numeric_limits<float>::quiet_NaN());
  });
  // Offset 49 is the first record, the name record of preset 0, and 4 bytes further is its size
  // field.
  modified("negative record size", [](std::vector<uint8_t>& b) { storeWord(b.data() + 49 + 4, -12); });
  modified("record size past the end", [](std::vector<uint8_t>& b) { storeWord(b.data() + 49 + 4, 0x7FFFFFF0); });
  modified("negative record count", [](std::vector<uint8_t>& b) { storeWord(b.data() + 8 + 13, -1); });
  // 1807 is one record more than the 1806 present.
  modified("more records than bytes", [](std::vector<uint8_t>& b) { storeWord(b.data() + 8 + 13, 1807); });
  cases.push_back({"empty", {}});
  // For each case, the table, the current preset, the applied calls and a fresh save must all be
  // unchanged.
  for (const Case& c : cases) {
    const auto tableBefore = tableBytes();
    const auto chunkBefore = chunk();
    const VstInt32 current = effect_->getCurrentPreset();
    effect_->calls.clear();
    EXPECT_EQ(setChunk(c.bytes), kChunkRefused) << c.what;
    EXPECT_EQ(tableBytes(), tableBefore) << c.what;
    EXPECT_EQ(effect_->getCurrentPreset(), current) << c.what;
    EXPECT_TRUE(effect_->calls.empty()) << c.what;  // nothing applied
    EXPECT_EQ(chunk(), chunkBefore) << c.what;
  }
}

namespace {

// An old chunk of c presets of 400 bytes, every value v.
std::vector<uint8_t> oldChunkBytes(int32_t count, int32_t current, float v, Order order = Order::Little) {
  BlobBytes b(order);
  // The header is the version 0x01000000, the unique ID, count, current and 16 zero bytes, 32 in
  // all. Each preset is 24 + 94 × 4 = 400 bytes.
  b.i32(0x01000000).i32(kTestUniqueId).i32(count).i32(current).zeros(16);
  for (int32_t p = 0; p < count; ++p) {
    b.name("Old " + std::to_string(p));
    for (int i = 0; i < 94; ++i) b.f32(v);
  }
  return b.bytes();
}

}  // namespace

TEST_F(PresetEffect, OldChunkRestoresNamesAndParameters0To71) {
  for (Order order : {Order::Little, Order::Big}) {
    remake();
    const auto bytes = oldChunkBytes(21, 11, 0.375f, order);
    ASSERT_EQ(bytes.size(), 8432u);
    ASSERT_EQ(setChunk(bytes), kChunkTaken);
    // Current 11 lies in 0..20, so it becomes the current preset and its name becomes the program
    // name.
    EXPECT_EQ(effect_->getCurrentPreset(), 11);
    EXPECT_EQ(programName(), "Old 11");
    for (int p = 0; p < kPresetCount; ++p) {
      EXPECT_EQ(std::string(table()[p].name), "Old " + std::to_string(p));
      for (int i = 0; i < 72; ++i) EXPECT_EQ(table()[p].value[i], 0.375f);
      for (int i = 72; i < 94; ++i) EXPECT_EQ(table()[p].value[i], effect_->getTemplatePreset().value[i]);
    }
  }
}

TEST_F(PresetEffect, RefusedOldChunksChangeNothing) {
  scribble();
  effect_->selectPreset(2);
  std::vector<std::vector<uint8_t>> cases = {oldChunkBytes(0, 0, 0.5f), oldChunkBytes(-3, 0, 0.5f),
                                             oldChunkBytes(21, 0, 0.5f), oldChunkBytes(21, 0, 0.5f)};
  // Count -3 with the size padded to a full 8432 bytes, so only the sign refuses it.
  cases[1].resize(8432);
  // 31 bytes fall short of the 32-byte header.
  cases[2].resize(31);
  // A bad value in preset 20: the presets read before it are restored.
  storeFloat(cases[3].data() + 32 + 20 * 400 + 24, -0.5f);
  // Case 3's bad value is the first float of preset 20, at 32 + 20 × 400 + 24.
  for (size_t k = 0; k < cases.size(); ++k) {
    const auto before = tableBytes();
    EXPECT_EQ(setChunk(cases[k]), kChunkRefused) << k;
    EXPECT_EQ(tableBytes(), before) << k;
    // Preset 2, chosen before the cases, stays current after each refusal.
    EXPECT_EQ(effect_->getCurrentPreset(), 2) << k;
  }
}

TEST_F(PresetEffect, ChunkWorksWithTheEditorWindowClosed) {
  ASSERT_EQ(effect_->presetEditor()->getFrame(), nullptr);
  // The chunk is the same 60697 bytes whether or not the editor window is open.
  EXPECT_EQ(chunk().size(), 60697u);
  int window = 0;
  ASSERT_TRUE(effect_->presetEditor()->open(&window));
  EXPECT_EQ(chunk().size(), 60697u);
  effect_->presetEditor()->close();
  EXPECT_EQ(effect_->presetEditor()->getFrame(), nullptr);
}
