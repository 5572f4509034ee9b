// The bounded copies and the number formatting that texts for hosts go through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/vst/Float2String.h"
#include "platform/vst/VstStrings.h"

namespace {

// Each case first fills a 32-byte buffer with 0x55, so any write past the given capacity shows up
// as a changed byte. The return value must be true only when the whole source fit. For example, a
// 24-character source in capacity 24 keeps 23 characters plus the terminator and returns false.
TEST(VstStrings, CopyCutsAndAlwaysTerminates) {
  struct Case {
    const char* src;
    std::size_t capacity;
    const char* expected;
    bool whole;
  };
  const Case cases[] = {
      {"Flat", 24, "Flat", true},
      {"exactly twenty-three ch", 24, "exactly twenty-three ch", true},
      {"exactly twenty-four char", 24, "exactly twenty-four cha", false},
      {"abc", 1, "", false},
      {"", 4, "", true},
      {nullptr, 4, "", true},
  };
  for (const Case& c : cases) {
    char buffer[32];
    std::memset(buffer, 0x55, sizeof buffer);
    EXPECT_EQ(vstStringCopy(buffer, c.src, c.capacity), c.whole) << c.expected;
    EXPECT_STREQ(buffer, c.expected);
    // Every byte from the capacity up to the buffer's end must still hold the fill. ASSERT stops
    // the loop at the first stray byte, so one overrun is not reported 32 times.
    for (std::size_t k = c.capacity; k < sizeof buffer; ++k) {
      ASSERT_EQ(buffer[k], 0x55) << "past the capacity: " << c.expected;
    }
  }
  // With no destination, copying a non-empty text fails. Copying an empty text into capacity 0
  // still counts as whole.
  EXPECT_FALSE(vstStringCopy(nullptr, "x", 4));
  EXPECT_TRUE(vstStringCopy(nullptr, "", 0));
}

TEST(VstStrings, AppendCutsAtTheEnd) {
  char buffer[8] = "dB";
  EXPECT_TRUE(vstStringAppend(buffer, "/oct", sizeof buffer));
  EXPECT_STREQ(buffer, "dB/oct");
  // "dB/oct" uses 6 of the 8 bytes, so only one more character fits before the terminator. "ave"
  // is cut to "a" and the append reports the cut.
  EXPECT_FALSE(vstStringAppend(buffer, "ave", sizeof buffer));
  EXPECT_STREQ(buffer, "dB/octa");
  char full[4] = {'a', 'b', 'c', 'd'};  // no terminator inside
  // A buffer with no terminator inside its capacity counts as full. The append fails, and the last
  // byte is overwritten with a terminator, which keeps "abc".
  EXPECT_FALSE(vstStringAppend(full, "e", sizeof full));
  EXPECT_EQ(std::string(full, 3), "abc");
  EXPECT_EQ(full[3], '\0');
}

TEST(VstStrings, LengthReadsNoFurtherThanAsked) {
  const char unterminated[3] = {'a', 'b', 'c'};
  // Reading stops at the given limit, so three unterminated characters measure 3. A null pointer
  // measures 0.
  EXPECT_EQ(vstStringLength(unterminated, 3), 3u);
  EXPECT_EQ(vstStringLength("ab", 24), 2u);
  EXPECT_EQ(vstStringLength(nullptr, 24), 0u);
}

// maxLen counts the terminator, as the fill check from maxLen onward shows. Two decimals are used
// when they fit and fewer when room runs short: 12345.678 in 8 bytes becomes "12345.7". Small
// negative values print as "0.00". A value too long for 3 bytes gives "ov", and 1 byte leaves only
// the terminator.
TEST(Float2String, FormatsWithinTheBuffer) {
  struct Case {
    float value;
    VstInt32 maxLen;
    const char* expected;
  };
  const Case cases[] = {
      {0.0f, 8, "0.00"},          {-0.001f, 8, "0.00"},        {-0.0f, 8, "0.00"},
      {1.5f, 8, "1.50"},          {-12.0f, 8, "-12.00"},       {-6.0206f, 8, "-6.02"},
      {12345.678f, 8, "12345.7"}, {-123456.0f, 8, "-123456"},  {1.0e12f, 8, "1e+12"},
      {-24.0f, 12, "-24.00"},     {0.5f, 4, "0.5"},            {123.0f, 3, "ov"},
      {INFINITY, 8, "inf"},       {-INFINITY, 8, "-inf"},      {NAN, 8, "nan"},
      {3.0f, 1, ""},
  };
  for (const Case& c : cases) {
    char buffer[32];
    std::memset(buffer, 0x55, sizeof buffer);
    float2string(c.value, buffer, c.maxLen);
    EXPECT_STREQ(buffer, c.expected) << c.value << " in " << c.maxLen;
    for (std::size_t k = static_cast<std::size_t>(c.maxLen); k < sizeof buffer; ++k) {
      ASSERT_EQ(buffer[k], 0x55) << c.value << " written past " << c.maxLen;
    }
  }
  // A maxLen of 0 must leave even the first byte alone, and a null buffer only has to return
  // without writing.
  char untouched = 0x55;
  float2string(1.0f, &untouched, 0);
  EXPECT_EQ(untouched, 0x55);
  float2string(1.0f, nullptr, 8);
}

TEST(Float2String, NominalSizeIsEightBytes) {
  char buffer[16];
  std::memset(buffer, 0x55, sizeof buffer);
  // With no length given, -1234.5 fills exactly 8 bytes with its terminator, and byte 8 keeps the
  // fill.
  float2string(-1234.5f, buffer);
  EXPECT_STREQ(buffer, "-1234.5");
  EXPECT_EQ(buffer[8], 0x55);
}

}  // namespace
