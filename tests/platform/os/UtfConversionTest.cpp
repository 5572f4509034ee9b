// UTF-8 <-> UTF-16 against code units written out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/UtfConversion.h"

namespace {

// The buffer has capacity units plus one guard unit, all preset to '#'. The guard must survive,
// and the unit at result.length must be the terminator. With capacity 0 there is no text to read
// back.
std::u16string toUtf16(const std::string& text, size_t capacity, bool* complete = nullptr) {
  std::vector<char16_t> out(capacity + 1, u'#');
  const TextConversion result = utf8ToUtf16(text.c_str(), out.data(), capacity);
  EXPECT_EQ(out[capacity], u'#') << "wrote past the buffer";
  if (capacity > 0) {
    EXPECT_EQ(out[result.length], 0) << "not terminated";
  }
  if (complete != nullptr) *complete = result.complete;
  return capacity == 0 ? std::u16string() : std::u16string(out.data(), result.length);
}

// The same checks for UTF-16 to UTF-8, counted in bytes instead of units.
std::string toUtf8(const std::u16string& text, size_t capacity, bool* complete = nullptr) {
  std::vector<char> out(capacity + 1, '#');
  const TextConversion result = utf16ToUtf8(text.c_str(), out.data(), capacity);
  EXPECT_EQ(out[capacity], '#') << "wrote past the buffer";
  if (capacity > 0) {
    EXPECT_EQ(out[result.length], 0) << "not terminated";
  }
  if (complete != nullptr) *complete = result.complete;
  return capacity == 0 ? std::string() : std::string(out.data(), result.length);
}

struct Pair {
  const char* utf8;
  std::u16string utf16;
};

TEST(UtfConversion, ValidTextBothWays) {
  const Pair cases[] = {
      {"", u""},
      {"C:\\Presets\\a.brp", u"C:\\Presets\\a.brp"},
      {"\xC3\xA9t\xC3\xA9", {0x00E9, u't', 0x00E9}},                   // two-byte
      {"\xE2\x82\xAC 5", {0x20AC, u' ', u'5'}},                         // three-byte
      {"\xF0\x9D\x84\x9E", {0xD834, 0xDD1E}},                           // U+1D11E, a surrogate pair
      {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", {0xFFFF, 0xDBFF, 0xDFFF}},       // U+FFFF, U+10FFFF
      {"\xC2\x80\xDF\xBF\xE0\xA0\x80", {0x0080, 0x07FF, 0x0800}},       // range edges
  };
  for (const Pair& c : cases) {
    bool complete = false;
    // 64 units is room for every case, so each conversion must report complete. Each direction is
    // checked on its own against the hand-written units.
    EXPECT_EQ(toUtf16(c.utf8, 64, &complete), c.utf16) << c.utf8;
    EXPECT_TRUE(complete);
    EXPECT_EQ(toUtf8(c.utf16, 64, &complete), c.utf8);
    EXPECT_TRUE(complete);
  }
}

// Each byte the decoder rejects becomes its own U+FFFD, so an overlong NUL gives two. A valid
// start that is cut short gives one U+FFFD for the whole prefix: "\xE2\x82z" gives one
// replacement, then 'z'.
TEST(UtfConversion, InvalidInputBecomesReplacementCharacters) {
  const char16_t r = 0xFFFD;
  const Pair utf8Cases[] = {
      {"a\x80z", {u'a', r, u'z'}},                      // stray continuation byte
      {"\xC0\x80", {r, r}},                             // overlong NUL
      {"\xE0\x80\x80", {r, r, r}},                      // overlong three-byte
      {"\xED\xA0\x80", {r, r, r}},                      // encoded surrogate
      {"\xF4\x90\x80\x80", {r, r, r, r}},               // beyond U+10FFFF
      {"\xF5\x80", {r, r}},                             // lead byte never valid
      {"\xE2\x82z", {r, u'z'}},                         // sequence cut short
      {"\xE2\x82", {r}},                                // cut short by the end
      {"\xF0\x9D\x84", {r}},
  };
  for (const Pair& c : utf8Cases) EXPECT_EQ(toUtf16(c.utf8, 16), c.utf16) << c.utf8;

  // Each unpaired surrogate becomes the three UTF-8 bytes EF BF BD. A low surrogate followed by a
  // high one is not a pair, so it gives two replacements.
  const struct {
    std::u16string utf16;
    const char* utf8;
  } utf16Cases[] = {
      {{u'a', 0xD800, u'z'}, "a\xEF\xBF\xBDz"},  // high surrogate alone
      {{0xDC00, u'z'}, "\xEF\xBF\xBDz"},         // low surrogate alone
      {{0xD834}, "\xEF\xBF\xBD"},                // high surrogate at the end
      {{0xDD1E, 0xD834}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : utf16Cases) EXPECT_EQ(toUtf8(c.utf16, 16), c.utf8);
}

TEST(UtfConversion, ShortBuffersCutAtWholeCharactersAndTerminate) {
  bool complete = true;
  // Capacity counts the terminator. "abc" needs 4 units, so capacity 3 keeps "ab" and complete is
  // false.
  EXPECT_EQ(toUtf16("abc", 3, &complete), u"ab");
  EXPECT_FALSE(complete);
  EXPECT_EQ(toUtf16("abc", 4, &complete), u"abc");
  EXPECT_TRUE(complete);
  // A surrogate pair is never split: with room for one unit it is left out.
  EXPECT_EQ(toUtf16("a\xF0\x9D\x84\x9E", 3, &complete), u"a");
  EXPECT_FALSE(complete);
  EXPECT_EQ(toUtf16("a\xF0\x9D\x84\x9E", 4, &complete), std::u16string({u'a', 0xD834, 0xDD1E}));
  EXPECT_TRUE(complete);
  // Nor is a multi-byte UTF-8 sequence.
  const std::u16string euro = {u'x', 0x20AC};
  // Capacity 4 leaves 3 bytes of text. 'x' takes one, and the euro sign's 3 bytes no longer fit,
  // so only "x" is kept. Capacity 5 fits all four bytes.
  EXPECT_EQ(toUtf8(euro, 4, &complete), "x");
  EXPECT_FALSE(complete);
  EXPECT_EQ(toUtf8(euro, 5, &complete), "x\xE2\x82\xAC");
  EXPECT_TRUE(complete);
  // Capacity 1 holds only the terminator, so even the first character is cut.
  EXPECT_EQ(toUtf8(u"abc", 1, &complete), "");
  EXPECT_FALSE(complete);
}

TEST(UtfConversion, NoBufferAndNoText) {
  char16_t unit = u'#';
  // With capacity 0 nothing is written, not even a terminator. complete is false for non-empty
  // text and true for empty text.
  TextConversion result = utf8ToUtf16("a", &unit, 0);
  EXPECT_EQ(result.length, 0u);
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(unit, u'#');
  result = utf8ToUtf16("", &unit, 0);
  EXPECT_TRUE(result.complete);
  char byte = '#';
  // A null UTF-16 source converts as empty text, but the terminator is still written into the one
  // byte.
  result = utf16ToUtf8(nullptr, &byte, 1);
  EXPECT_EQ(result.length, 0u);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(byte, 0);
  EXPECT_EQ(utf16Length(u"abc"), 3u);
  EXPECT_EQ(utf16Length(nullptr), 0u);
}

}  // namespace
