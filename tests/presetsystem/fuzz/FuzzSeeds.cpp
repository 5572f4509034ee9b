// Writes seed inputs for the fuzz targets: a valid blob of every kind in both
// byte orders, a current and an old chunk.
// usage: presetsystem_fuzz_seeds <chunk seed folder> <stored blob seed folder>
#include <cstdio>
#include <string>
#include <vector>

#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetChunk.h"
#include "tests/presetsystem/TestSupport.h"
#include "tests/presetsystem/fuzz/FuzzSupport.h"

namespace {

// A file that cannot be opened is skipped without a message, so a wrong folder simply yields no
// seed.
void write(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Grows the buffer by four bytes and lets storeWord fill them in place, so the byte order is
// whatever storeWord writes.
void appendWord(std::vector<uint8_t>& b, int32_t w) {
  const size_t at = b.size();
  b.resize(at + 4);
  storeWord(b.data() + at, w);
}

// An old preset body: a name and 94 floats of 0.5.
void appendOldPreset(std::vector<uint8_t>& b, const char* name) {
  // The field is zero-filled first, and snprintf cuts a longer name to 23 characters plus its
  // terminator. For example, "Old preset" becomes 10 characters followed by 14 zeros.
  char field[24] = {};
  std::snprintf(field, sizeof field, "%s", name);
  b.insert(b.end(), field, field + 24);
  for (int i = 0; i < 94; ++i) {
    const size_t at = b.size();
    b.resize(at + 4);
    storeFloat(b.data() + at, 0.5f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <chunk seeds> <stored blob seeds>\n", argv[0]);
    return 1;
  }
  const std::string chunks = argv[1], blobs = argv[2];
  TestEqEffect& effect = fuzzEffect();
  const int32_t id = effect.getPresetSystemId();

  std::vector<uint8_t> preset, bank;
  // Both blobs come from the editor, so they carry the current format, and reversedBlob gives the
  // other byte order of each.
  effect.presetEditor()->makePreset(preset);
  effect.presetEditor()->makeBank(bank);
  write(blobs + "/preset.brp", preset);
  write(blobs + "/preset-reversed.brp", reversedBlob(preset));
  write(blobs + "/bank.brb", bank);
  write(blobs + "/bank-reversed.brb", reversedBlob(bank));

  std::vector<uint8_t> oldPreset;
  appendWord(oldPreset, id);
  // An old blob is the id word, one kind byte, and then one preset body or kPresetCount of them.
  oldPreset.push_back(kBlobKindOldPreset);
  appendOldPreset(oldPreset, "Old preset");
  write(blobs + "/old-preset.brp", oldPreset);
  std::vector<uint8_t> oldBank;
  appendWord(oldBank, id);
  oldBank.push_back(kBlobKindOldBank);
  for (int p = 0; p < kPresetCount; ++p) appendOldPreset(oldBank, "Old bank");
  write(blobs + "/old-bank.brb", oldBank);

  void* data = nullptr;
  const VstInt32 size = effect.getChunk(&data, false);
  // The chunk bytes are copied out at once, before any other call on the effect.
  const std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  write(chunks + "/chunk.bin", chunk);
  write(chunks + "/chunk-reversed.bin", reversedChunk(chunk));
  std::vector<uint8_t> oldChunk;
  // Eight header words, then kPresetCount bodies of 24 + 94 × 4 = 400 bytes each.
  for (int32_t w : {kOldChunkVersion, id, kPresetCount, 3, 0, 0, 0, 0}) appendWord(oldChunk, w);
  for (int p = 0; p < kPresetCount; ++p) appendOldPreset(oldChunk, "Old chunk");
  write(chunks + "/old-chunk.bin", oldChunk);
  return 0;
}
