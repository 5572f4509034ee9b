// Storing and reading preset names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "presetsystem/PresetName.h"

// copyPresetName fills a 24-byte field with at most 23 characters and zeros every byte after the
// text.
TEST(PresetName, StoresAtMost23CharactersAndZeroFills) {
  const struct {
    std::string in;
    std::string stored;
  } cases[] = {
      {"", ""},
      {"Flat", "Flat"},
      {std::string(22, 'a'), std::string(22, 'a')},
      {std::string(23, 'b'), std::string(23, 'b')},
      {std::string(24, 'c'), std::string(23, 'c')},
      {std::string(30, 'd'), std::string(23, 'd')},
  };
  for (const auto& c : cases) {
    char field[24];
    // Prefilled with 0x55 so that any byte the copy leaves unwritten shows up.
    std::memset(field, 0x55, sizeof field);
    copyPresetName(field, c.in.c_str());
    EXPECT_EQ(std::string(field), c.stored);
    // For example, 24 'c' stores 23 'c', so byte 23 must be 0.
    for (size_t i = c.stored.size(); i < 24; ++i) EXPECT_EQ(field[i], 0) << c.in << " byte " << i;
  }
}

TEST(PresetName, ReadsNoMoreThan24BytesOfAnUnterminatedSource) {
  // 24 characters and no terminator: nothing after them may be read (the
  // sanitizer build would see it).
  char* source = new char[24];
  std::memset(source, 'x', 24);
  char field[24];
  copyPresetName(field, source);
  EXPECT_EQ(std::string(field), std::string(23, 'x'));
  delete[] source;
}

TEST(PresetName, UnterminatedFieldReadsAsItsFirst24OrHost23) {
  char field[24];
  std::memcpy(field, "ABCDEFGHIJKLMNOPQRSTUVWX", 24);
  // A field with no terminator reads back as all 24 bytes.
  EXPECT_EQ(std::string(PresetNameText(field).c_str()), "ABCDEFGHIJKLMNOPQRSTUVWX");
  char host[32];
  std::memset(host, 0x7F, sizeof host);
  // Only 23 characters plus a terminator are written for the host, which leaves host[24] at 0x7F.
  writePresetNameForHost(field, host);
  EXPECT_EQ(std::string(host), "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_EQ(host[24], 0x7F);  // the interface's 24 bytes, no more
}
