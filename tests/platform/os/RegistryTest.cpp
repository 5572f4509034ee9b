// The settings store through its public calls; the same tests run against the
// Linux file store and against the real (wine) registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/Registry.h"
#include "tests/platform/os/TestRegistryStore.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The tests assume kTestKey does not exist when each test begins; MissingKeysAndValuesAreNotFound
// opens it and expects not-found.
class RegistryTest : public TestRegistryStore {
 protected:
  // EXPECT rather than ASSERT records a failure and returns nullptr, so a caller that needs the
  // key checks it itself.
  RegKey createTestKey(uint32_t access = kRegRead | kRegWrite) {
    RegKey key = nullptr;
    EXPECT_EQ(regCreateKey(kTestKey, access, &key), kRegOk);
    return key;
  }

  // Type and size without data, then the bytes with an exact buffer.
  static Bytes queryBytes(RegKey key, const char16_t* name, uint32_t* type) {
    uint32_t size = 0;
    EXPECT_EQ(regQueryValue(key, name, type, nullptr, &size), kRegOk);
    // One extra guard byte of 0xEE follows the value. For example, a 4-byte word gets a 5-byte
    // buffer, and data[4] must still be 0xEE after the exact-size read.
    Bytes data(size + 1, 0xEE);
    uint32_t capacity = size;
    EXPECT_EQ(regQueryValue(key, name, nullptr, data.data(), &capacity), kRegOk);
    EXPECT_EQ(capacity, size);
    EXPECT_EQ(data[size], 0xEE) << "wrote past the value's size";
    data.resize(size);
    return data;
  }
};

struct RoundTrip {
  const char16_t* name;
  uint32_t type;
  Bytes data;
};

// units counts UTF-16 code units including the terminator, at two bytes each. For example,
// "C:\Presets\" has 11 characters, plus the terminator makes 12 units, so 24 bytes.
Bytes textBytes(const char16_t* text, size_t units) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  return Bytes(p, p + units * 2);
}

Bytes filledBytes(size_t size) {
  Bytes data(size);
  // Because 7 is odd, i * 7 + 3 reduced to a byte runs through all 256 byte values in every 256
  // bytes. For example, i = 37 gives 262, which becomes 6.
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>(i * 7 + 3);
  return data;
}

TEST_F(RegistryTest, EachTypeRoundTripsWithItsExactSize) {
  const std::vector<RoundTrip> cases = {
      // A 32-bit word is stored little-endian: 2 = 02 00 00 00.
      {u"latencycomp", kRegDword, {0x02, 0x00, 0x00, 0x00}},
      // The bits of the float 0.25f, as the auto-zoom setting keeps them.
      {u"autozoom", kRegDword, {0x00, 0x00, 0x80, 0x3E}},
      // UTF-16 text with its terminator: 2 * (characters + 1) bytes.
      {u"CurrDir", kRegSz, textBytes(u"C:\\Presets\\", 12)},
      {u"CurrBank", kRegSz, textBytes(u"", 1)},
      {u"CurrPreset", kRegSz, textBytes(u"\u00e9t\u00e9 \U0001D11E.brp", 11)},
      {u"MemoA", kRegBinary, {0x22, 0x00, 0xFF, 0x10, 0x7F}},
      {u"DefaultBank", kRegBinary, filledBytes(60689)},
      {u"Empty", kRegBinary, {}},
  };
  // All values are written and the handle is closed. The key is then reopened with query access
  // only, so the values must outlive the handle that wrote them.
  RegKey key = createTestKey();
  ASSERT_NE(key, nullptr);
  for (const RoundTrip& c : cases) {
    EXPECT_EQ(regSetValue(key, c.name, c.type, c.data.data(), static_cast<uint32_t>(c.data.size())), kRegOk);
  }
  EXPECT_EQ(regCloseKey(key), kRegOk);

  ASSERT_EQ(regOpenKey(kTestKey, kRegQueryValue, &key), kRegOk);
  for (const RoundTrip& c : cases) {
    // The name is narrowed unit by unit for the trace; that is exact for these ASCII names.
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    uint32_t type = 0;
    EXPECT_EQ(queryBytes(key, c.name, &type), c.data);
    EXPECT_EQ(type, c.type);
  }
  EXPECT_EQ(regCloseKey(key), kRegOk);
}

TEST_F(RegistryTest, SmallBufferAnswersMoreDataWithTheNeededSize) {
  RegKey key = createTestKey();
  const Bytes blob = filledBytes(2929);
  ASSERT_EQ(regSetValue(key, u"DefaultPreset", kRegBinary, blob.data(), 2929), kRegOk);
  // Each capacity is below 2929, and each must give kRegMoreData with the full size and the type.
  // The buffer has one spare byte, so its pointer is never null, even at capacity 0.
  for (const uint32_t capacity : {0u, 1u, 4u, 2928u}) {
    Bytes buffer(capacity + 1);
    uint32_t size = capacity;
    uint32_t type = 0;
    EXPECT_EQ(regQueryValue(key, u"DefaultPreset", &type, buffer.data(), &size), kRegMoreData) << capacity;
    EXPECT_EQ(size, 2929u);
    EXPECT_EQ(type, kRegBinary);
  }
  // A larger buffer takes the value and learns its size.
  Bytes buffer(4000);
  uint32_t size = 4000;
  EXPECT_EQ(regQueryValue(key, u"DefaultPreset", nullptr, buffer.data(), &size), kRegOk);
  // The size passed in as 4000 comes back as the value's 2929 bytes.
  EXPECT_EQ(size, 2929u);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 2929), blob);
  // A 4-byte read of a 4-byte word, as the settings are read.
  const uint32_t word = 2;
  ASSERT_EQ(regSetValue(key, u"latencycomp", kRegDword, &word, 4), kRegOk);
  uint32_t read = 0;
  size = 4;
  EXPECT_EQ(regQueryValue(key, u"latencycomp", nullptr, &read, &size), kRegOk);
  EXPECT_EQ(read, 2u);
  regCloseKey(key);
}

TEST_F(RegistryTest, MissingKeysAndValuesAreNotFound) {
  // The key starts non-null (its own address), so the test can see the failed open set it to
  // nullptr.
  RegKey key = reinterpret_cast<RegKey>(&key);  // must be cleared on failure
  EXPECT_EQ(regOpenKey(kTestKey, kRegRead, &key), kRegNotFound);
  EXPECT_EQ(key, nullptr);

  key = createTestKey();
  uint32_t size = 4;
  uint32_t word = 0;
  EXPECT_EQ(regQueryValue(key, u"spantype", nullptr, &word, &size), kRegNotFound);
  // A value is reported missing whether or not a buffer and size are passed.
  EXPECT_EQ(regQueryValue(key, u"spantype", nullptr, nullptr, nullptr), kRegNotFound);
  EXPECT_EQ(regDeleteValue(key, u"spantype"), kRegNotFound);
  regCloseKey(key);
}

TEST_F(RegistryTest, CreatedKeyAndItsParentsCanBeOpened) {
  RegKey key = nullptr;
  const std::u16string child = std::u16string(kTestKey) + u"\\Child";
  // Creating the child must also create kTestKey, which is opened next.
  ASSERT_EQ(regCreateKey(child.c_str(), kRegWrite, &key), kRegOk);
  regCloseKey(key);
  ASSERT_EQ(regOpenKey(kTestKey, kRegRead, &key), kRegOk);
  regCloseKey(key);
  // Creating an existing key opens it with its values.
  const uint32_t word = 7;
  ASSERT_EQ(regCreateKey(kTestKey, kRegWrite, &key), kRegOk);
  ASSERT_EQ(regSetValue(key, u"spanhold", kRegDword, &word, 4), kRegOk);
  regCloseKey(key);
  ASSERT_EQ(regCreateKey(kTestKey, kRegRead, &key), kRegOk);
  uint32_t read = 0;
  uint32_t size = 4;
  EXPECT_EQ(regQueryValue(key, u"spanhold", nullptr, &read, &size), kRegOk);
  EXPECT_EQ(read, 7u);
  regCloseKey(key);
}

TEST_F(RegistryTest, SettingReplacesTypeAndSizeAndDeletingLeavesTheOthers) {
  RegKey key = createTestKey();
  const Bytes blob = filledBytes(100);
  const uint32_t word = 1;
  ASSERT_EQ(regSetValue(key, u"MemoB", kRegBinary, blob.data(), 100), kRegOk);
  ASSERT_EQ(regSetValue(key, u"KeyboardFocus", kRegDword, &word, 4), kRegOk);
  // Setting MemoB again as a word replaces its 100-byte binary value; the query returns only 4
  // bytes.
  ASSERT_EQ(regSetValue(key, u"MemoB", kRegDword, &word, 4), kRegOk);
  uint32_t type = 0;
  EXPECT_EQ(queryBytes(key, u"MemoB", &type), Bytes({1, 0, 0, 0}));
  EXPECT_EQ(type, kRegDword);

  EXPECT_EQ(regDeleteValue(key, u"MemoB"), kRegOk);
  EXPECT_EQ(regQueryValue(key, u"MemoB", nullptr, nullptr, nullptr), kRegNotFound);
  EXPECT_EQ(queryBytes(key, u"KeyboardFocus", &type), Bytes({1, 0, 0, 0}));
  regCloseKey(key);
}

TEST_F(RegistryTest, NamesCompareWithoutAsciiCase) {
  RegKey key = createTestKey();
  const uint32_t word = 5;
  ASSERT_EQ(regSetValue(key, u"SpanColor", kRegDword, &word, 4), kRegOk);
  uint32_t type = 0;
  EXPECT_EQ(queryBytes(key, u"spancolor", &type), Bytes({5, 0, 0, 0}));
  regCloseKey(key);
  // The path must name kTestKey in a different ASCII case, so key paths are compared without ASCII
  // case as well.
  ASSERT_EQ(regOpenKey(u"software\\BRANTEL-SONICS\\zefraostest", kRegRead, &key), kRegOk);
  EXPECT_EQ(queryBytes(key, u"SPANCOLOR", &type), Bytes({5, 0, 0, 0}));
  regCloseKey(key);
}

TEST_F(RegistryTest, NullAndEmptyNameAreTheDefaultValue) {
  RegKey key = createTestKey();
  const uint32_t word = 9;
  // A null name and an empty name both address the key's default value.
  ASSERT_EQ(regSetValue(key, nullptr, kRegDword, &word, 4), kRegOk);
  uint32_t type = 0;
  EXPECT_EQ(queryBytes(key, u"", &type), Bytes({9, 0, 0, 0}));
  EXPECT_EQ(regDeleteValue(key, u""), kRegOk);
  EXPECT_EQ(regQueryValue(key, nullptr, nullptr, nullptr, nullptr), kRegNotFound);
  regCloseKey(key);
}

TEST_F(RegistryTest, RefusesWhatTheKeyWasNotOpenedFor) {
  RegKey key = createTestKey();
  regCloseKey(key);
  const uint32_t word = 1;
  // Query-only access refuses set and delete. Set-only access below refuses queries.
  ASSERT_EQ(regOpenKey(kTestKey, kRegQueryValue, &key), kRegOk);
  EXPECT_EQ(regSetValue(key, u"autozoom", kRegDword, &word, 4), kRegAccessDenied);
  EXPECT_EQ(regDeleteValue(key, u"autozoom"), kRegAccessDenied);
  regCloseKey(key);
  ASSERT_EQ(regOpenKey(kTestKey, kRegSetValue, &key), kRegOk);
  EXPECT_EQ(regSetValue(key, u"autozoom", kRegDword, &word, 4), kRegOk);
  EXPECT_EQ(regQueryValue(key, u"autozoom", nullptr, nullptr, nullptr), kRegAccessDenied);
  regCloseKey(key);
}

TEST_F(RegistryTest, RefusesBadArguments) {
  uint32_t size = 4;
  uint32_t word = 0;
  EXPECT_EQ(regQueryValue(nullptr, u"x", nullptr, &word, &size), kRegInvalidHandle);
  EXPECT_EQ(regSetValue(nullptr, u"x", kRegDword, &word, 4), kRegInvalidHandle);
  EXPECT_EQ(regDeleteValue(nullptr, u"x"), kRegInvalidHandle);
  EXPECT_EQ(regCloseKey(nullptr), kRegInvalidHandle);
  EXPECT_EQ(regOpenKey(kTestKey, kRegRead, nullptr), kRegInvalidParameter);

  RegKey key = createTestKey();
  ASSERT_EQ(regSetValue(key, u"x", kRegDword, &word, 4), kRegOk);
  // A data buffer without a size pointer, and a size without data, are both invalid parameters.
  EXPECT_EQ(regQueryValue(key, u"x", nullptr, &word, nullptr), kRegInvalidParameter);
  EXPECT_EQ(regSetValue(key, u"y", kRegBinary, nullptr, 4), kRegInvalidParameter);
  const Bytes tooLarge(kRegMaxValueSize + 1);
  EXPECT_EQ(regSetValue(key, u"y", kRegBinary, tooLarge.data(), kRegMaxValueSize + 1), kRegInvalidParameter);
  // The failed sets left nothing behind under "y".
  EXPECT_EQ(regQueryValue(key, u"y", nullptr, nullptr, nullptr), kRegNotFound);
  regCloseKey(key);
}

TEST_F(RegistryTest, ConcurrentWritersKeepEachOthersValues) {
  RegKey setup = createTestKey();
  regCloseKey(setup);
  std::vector<std::thread> writers;
  for (uint32_t t = 0; t < 4; ++t) {
    // Each thread opens its own handle and writes 20 distinct names of the form v, thread letter,
    // index letter. For example, t = 1 and i = 2 give "vbc" holding 102. All 80 values must
    // survive the other threads' writes.
    writers.emplace_back([t] {
      RegKey key = nullptr;
      // A failing ASSERT inside the lambda ends only that thread's lambda.
      ASSERT_EQ(regOpenKey(kTestKey, kRegWrite, &key), kRegOk);
      for (uint32_t i = 0; i < 20; ++i) {
        const uint32_t word = t * 100 + i;
        const std::u16string name = u"v" + std::u16string(1, char16_t(u'a' + t)) + char16_t(u'a' + i);
        EXPECT_EQ(regSetValue(key, name.c_str(), kRegDword, &word, 4), kRegOk);
      }
      regCloseKey(key);
    });
  }
  for (std::thread& writer : writers) writer.join();
  RegKey key = nullptr;
  ASSERT_EQ(regOpenKey(kTestKey, kRegRead, &key), kRegOk);
  for (uint32_t t = 0; t < 4; ++t) {
    for (uint32_t i = 0; i < 20; ++i) {
      const std::u16string name = u"v" + std::u16string(1, char16_t(u'a' + t)) + char16_t(u'a' + i);
      uint32_t word = 0;
      uint32_t size = 4;
      EXPECT_EQ(regQueryValue(key, name.c_str(), nullptr, &word, &size), kRegOk);
      EXPECT_EQ(word, t * 100 + i);
    }
  }
  regCloseKey(key);
}

TEST_F(RegistryTest, HostileKeyPathsAreRefused) {
  // 256 characters is one more than the longest component accepted.
  const std::u16string longName(256, u'a');
  const std::u16string loneSurrogate = std::u16string(u"SOFTWARE\\a") + char16_t(0xD800);
  const std::vector<std::u16string> paths = {
      u"",
      u"\\SOFTWARE\\Brantel-sonics",
      u"SOFTWARE\\Brantel-sonics\\",
      u"SOFTWARE\\\\Brantel-sonics",
      u"..",
      u"SOFTWARE\\..\\..\\..\\escape",
      u"SOFTWARE\\.\\Brantel-sonics",
      u"/etc/passwd",
      u"SOFTWARE\\a/../../escape",
      u"SOFTWARE\\" + longName,
      loneSurrogate,
  };
  for (const std::u16string& path : paths) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    // Each path must be refused with kRegBadKey for both create and open. Both calls must clear
    // the pre-seeded key.
    RegKey key = reinterpret_cast<RegKey>(&key);
    EXPECT_EQ(regCreateKey(path.c_str(), kRegWrite, &key), kRegBadKey);
    EXPECT_EQ(key, nullptr);
    key = reinterpret_cast<RegKey>(&key);
    EXPECT_EQ(regOpenKey(path.c_str(), kRegRead, &key), kRegBadKey);
    EXPECT_EQ(key, nullptr);
  }
  RegKey key = reinterpret_cast<RegKey>(&key);
  EXPECT_EQ(regOpenKey(nullptr, kRegRead, &key), kRegBadKey);
  EXPECT_EQ(key, nullptr);
#ifndef _WIN32
  // Nothing was made, inside the store or beside it.
  EXPECT_FALSE(std::filesystem::exists(configHome_ + "/brantel-zefra"));
  // configHome_ is where the fixture keeps the Linux store.
  EXPECT_FALSE(std::filesystem::exists(configHome_ + "/escape"));
#endif
}

TEST_F(RegistryTest, StringsKeepTheirTerminatorAndNeverOverflow) {
  RegKey key = createTestKey();
  // Sixteen characters are stored with their terminator: 17 units, so 34 bytes.
  ASSERT_EQ(regSetString(key, u"CurrDir", u"/home/u/presets/"), kRegOk);
  uint32_t type = 0;
  EXPECT_EQ(queryBytes(key, u"CurrDir", &type), textBytes(u"/home/u/presets/", 17));
  EXPECT_EQ(type, kRegSz);

  char16_t text[17];
  // The capacity counts char16_t units, so 17 holds the 16 characters and the terminator.
  EXPECT_EQ(regQueryString(key, u"CurrDir", text, 17), kRegOk);
  EXPECT_EQ(std::u16string(text), u"/home/u/presets/");
  // One unit short of the terminator: refused, and the buffer stays terminated.
  char16_t shortText[17];
  std::fill(shortText, shortText + 17, u'#');
  // With capacity 16, the call writes only the first unit (the cleared terminator). Index 16 lies
  // outside the capacity and keeps its '#'.
  EXPECT_EQ(regQueryString(key, u"CurrDir", shortText, 16), kRegMoreData);
  EXPECT_EQ(shortText[0], 0);
  EXPECT_EQ(shortText[16], u'#');

  // A stored text without terminator fits only with room for one.
  ASSERT_EQ(regSetValue(key, u"CurrBank", kRegSz, u"abc", 6), kRegOk);
  char16_t three[4];
  EXPECT_EQ(regQueryString(key, u"CurrBank", three, 4), kRegOk);
  EXPECT_EQ(std::u16string(three), u"abc");
  EXPECT_EQ(regQueryString(key, u"CurrBank", three, 3), kRegMoreData);
  EXPECT_EQ(three[0], 0);

  three[0] = u'x';
  // A missing value also leaves the buffer holding an empty string.
  EXPECT_EQ(regQueryString(key, u"ManualPath", three, 4), kRegNotFound);
  EXPECT_EQ(three[0], 0);
  regCloseKey(key);
}

}  // namespace
