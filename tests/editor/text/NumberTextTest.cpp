// Numbers typed and shown in the editor: read and printed with a decimal
// point whatever the process locale, reading the leading number as the C
// library does in the "C" locale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "editor/text/NumberText.h"
#include "tests/editor/CommaLocale.h"

namespace {

// One input text for the reader, whether a number must be found in it, and the value it must give
// then; when none is found, the expected value is ignored.
struct ParseCase {
  const char* text;
  bool found;
  double value;
};

// The reader stops at the first character that cannot continue the number: "1.5.3" gives 1.5, "1e"
// gives 1 because an exponent without digits is left unread, and "0x10" gives 0. Out-of-range
// exponents give infinity or zero rather than failure, and "nan" counts as no number while "inf"
// does.
const ParseCase kParseCases[] = {
    {"1.5", true, 1.5},
    {"  -2.5e3 Hz", true, -2500.0},
    {"+7", true, 7.0},
    {".5", true, 0.5},
    {"5.", true, 5.0},
    {"1.5.3", true, 1.5},
    {"12abc", true, 12.0},
    {"1e", true, 1.0},
    {"2E-1", true, 0.2},
    {"0x10", true, 0.0},  // decimal numbers only: the 0 before the x
    {"1e400", true, std::numeric_limits<double>::infinity()},
    {"-1e400", true, -std::numeric_limits<double>::infinity()},
    {"1e-400", true, 0.0},
    {"inf", true, std::numeric_limits<double>::infinity()},
    {"-Infinity", true, -std::numeric_limits<double>::infinity()},
    {"", false, 0.0},
    {"   ", false, 0.0},
    {"abc", false, 0.0},
    {"-", false, 0.0},
    {"+-3", false, 0.0},
    {"--3", false, 0.0},
    {"e5", false, 0.0},
    {"nan", false, 0.0},
    {"k5", false, 0.0},
};

}  // namespace

TEST(NumberTextTest, ReadsTheLeadingNumberAsTheCLibraryDoesInTheCLocale) {
  for (const ParseCase& c : kParseCases) {
    // A sentinel value shows whether a failed read wrote to the output.
    double value = -123.0;
    EXPECT_EQ(NumberText::parseLeading(c.text, value), c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(value, -123.0) << c.text << ": left alone";
    }
    // leadingOrZero must agree with parseLeading, with 0 standing in for "no number".
    EXPECT_EQ(NumberText::leadingOrZero(c.text), c.found ? c.value : 0.0) << c.text;
  }
}

// A null pointer counts as no number: the output is left alone and leadingOrZero gives 0.
TEST(NumberTextTest, ANullTextHoldsNoNumber) {
  double value = 3.0;
  EXPECT_FALSE(NumberText::parseLeading(nullptr, value));
  EXPECT_EQ(value, 3.0);
  EXPECT_EQ(NumberText::leadingOrZero(nullptr), 0.0);
}

TEST(NumberTextTest, PrintsFixedPointTextsAsPrintfDoesInTheCLocale) {
  struct Case {
    double value;
    int decimals;
    bool sign;
    const char* text;
  };
  // Each case is a value, a count of decimals, whether to force a plus sign, and the exact text.
  // Halves round to even (0.5 to "0", 2.5 to "2"), and a negative value that rounds to zero keeps
  // its minus, as -0.04 at one decimal gives "-0.0".
  const Case cases[] = {
      {632.4555320336759, 0, false, "632"},
      {20000.0, 0, false, "20000"},
      {20.0, 0, false, "20"},
      {0.5, 0, false, "0"},     // ties to even, as printf
      {2.5, 0, false, "2"},
      {-12.5, 2, false, "-12.50"},
      {6.0, 2, false, "6.00"},
      {0.70710677, 2, false, "0.71"},
      {-6.0, 1, true, "-6.0"},
      {6.0, 1, true, "+6.0"},
      {0.0, 1, true, "+0.0"},
      {-0.0, 1, true, "-0.0"},
      {-0.04, 1, true, "-0.0"},
  };
  for (const Case& c : cases) {
    char text[32];
    // The returned length must equal the length of the text written, with no terminator counted.
    const size_t length = NumberText::formatFixed(text, sizeof text, c.value, c.decimals, c.sign);
    EXPECT_STREQ(text, c.text) << c.value;
    EXPECT_EQ(length, std::string(c.text).size());
  }
}

TEST(NumberTextTest, CutsTheTextToTheBufferAndWritesNothingIntoNoRoom) {
  char text[4] = {'x', 'x', 'x', 'x'};
  // A 4-byte buffer holds 3 characters and the terminator, so "-12.50" becomes "-12" and the count
  // is the 3 characters written.
  EXPECT_EQ(NumberText::formatFixed(text, sizeof text, -12.5, 2), 3u);
  EXPECT_STREQ(text, "-12");
  char none = 'x';
  // With a size of zero nothing is written, not even a terminator.
  EXPECT_EQ(NumberText::formatFixed(&none, 0, 1.0, 1), 0u);
  EXPECT_EQ(none, 'x');
  char big[400];
  // 1e300 printed in fixed point runs past 300 digits, so the printed text is not capped below the
  // buffer's size.
  EXPECT_GT(NumberText::formatFixed(big, sizeof big, 1e300, 2), 300u);
}

TEST(NumberTextTest, IgnoresACommaDecimalLocaleForReadingAndPrinting) {
  CommaLocale locale;
  // Without such a locale on the machine the test is skipped rather than failed.
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  double value = 0.0;
  ASSERT_TRUE(NumberText::parseLeading("1.5", value));
  EXPECT_EQ(value, 1.5);
  ASSERT_TRUE(NumberText::parseLeading("-2.25e1", value));
  EXPECT_EQ(value, -22.5);
  char text[32];
  NumberText::formatFixed(text, sizeof text, -12.5, 2);
  EXPECT_STREQ(text, "-12.50");
  NumberText::formatFixed(text, sizeof text, 1.5, 1, true);
  EXPECT_STREQ(text, "+1.5");
}
