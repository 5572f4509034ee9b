/*
 * Lays programs out as five 32-bit header words (magic, version, kind 1 for preset or 0 for bank,
 * count, current index), then each name and its three floats, in host byte order. The reader
 * checks the exact size and every header word, parses into a local array, and copies out only if
 * every value lies in 0..1.
 */
#include "tests/platform/vst/TestEffectChunk.h"

#include <cstring>

namespace {

void putWord(unsigned char*& p, uint32_t word) {
  std::memcpy(p, &word, 4);
  p += 4;
}

uint32_t getWord(const unsigned char*& p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  p += 4;
  return word;
}

}  // namespace

std::size_t writeTestChunk(unsigned char* out, const TestEffectProgram* programs, int current, bool program) {
  unsigned char* p = out;
  const int count = program ? 1 : kTestEffectPrograms;
  putWord(p, static_cast<uint32_t>(kTestChunkMagic));
  putWord(p, kTestChunkVersion);
  putWord(p, program ? 1u : 0u);
  putWord(p, static_cast<uint32_t>(count));
  putWord(p, static_cast<uint32_t>(current));
  for (int k = 0; k < count; ++k) {
    // A preset stores only the current program.
    const TestEffectProgram& source = programs[program ? current : k];
    std::memcpy(p, source.name, sizeof source.name);
    p += sizeof source.name;
    for (float v : source.value) {
      std::memcpy(p, &v, 4);
      p += 4;
    }
  }
  return static_cast<std::size_t>(p - out);
}

bool readTestChunk(const unsigned char* data, std::size_t size, bool program, TestEffectProgram* programs,
                   int* current) {
  const uint32_t count = program ? 1u : static_cast<uint32_t>(kTestEffectPrograms);
  if (data == nullptr || size != (program ? kTestChunkProgramBytes : kTestChunkBankBytes)) {
    return false;
  }
  const unsigned char* p = data;
  const uint32_t magic = getWord(p);
  const uint32_t version = getWord(p);
  const uint32_t kind = getWord(p);
  const uint32_t stored = getWord(p);
  const uint32_t storedCurrent = getWord(p);
  if (magic != static_cast<uint32_t>(kTestChunkMagic) || version != kTestChunkVersion ||
      kind != (program ? 1u : 0u) || stored != count || storedCurrent >= static_cast<uint32_t>(kTestEffectPrograms)) {
    return false;
  }
  TestEffectProgram loaded[kTestEffectPrograms] = {};
  for (uint32_t k = 0; k < count; ++k) {
    std::memcpy(loaded[k].name, p, sizeof loaded[k].name);
    // Forcing the last byte to zero keeps a name that fills its field terminated.
    loaded[k].name[sizeof loaded[k].name - 1] = '\0';
    p += sizeof loaded[k].name;
    for (float& v : loaded[k].value) {
      std::memcpy(&v, p, 4);
      p += 4;
      // Written as a negation, the test also refuses NaN, since every comparison with NaN is
      // false.
      if (!(v >= 0.0f && v <= 1.0f)) {
        return false;
      }
    }
  }
  for (uint32_t k = 0; k < count; ++k) {
    programs[k] = loaded[k];
  }
  // A preset leaves *current unchanged.
  if (!program) {
    *current = static_cast<int>(storedCurrent);
  }
  return true;
}
