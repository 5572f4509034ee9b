// The Linux store's file: its byte layout written out by hand, corrupt and
// unreadable files, and the atomic replace.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/os/Registry.h"
#include "platform/os/posix/RegistryStoreFile.h"
#include "tests/platform/os/TestRegistryStore.h"
#include "tests/platform/os/posix/UnprivilegedChild.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian: lowest byte first, the order every word in the hand-written layout uses.
void appendWord(Bytes& out, uint32_t word) {
  out.push_back(static_cast<unsigned char>(word));
  out.push_back(static_cast<unsigned char>(word >> 8));
  out.push_back(static_cast<unsigned char>(word >> 16));
  out.push_back(static_cast<unsigned char>(word >> 24));
}

// The checksum covers every byte before it and becomes the file's last four bytes.
void appendChecksum(Bytes& out) { appendWord(out, storeChecksum(out.data(), out.size())); }

// Three values written out byte by byte as the layout in
// posix/RegistryStoreFile.h describes them.
Bytes seededFile() {
  // The header is the four magic bytes, the version word 1 and the value count 3, each word
  // little-endian.
  Bytes b = {'Z', 'R', 'E', 'G', 1, 0, 0, 0, 3, 0, 0, 0};
  // latencycomp: REG_DWORD 1
  b.insert(b.end(), {11, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0});
  // Each ASCII character becomes two bytes, the character and then a zero, which is its UTF-16
  // little-endian unit.
  for (const char c : std::string("latencycomp")) b.insert(b.end(), {static_cast<unsigned char>(c), 0});
  b.insert(b.end(), {1, 0, 0, 0});
  // CurrDir: REG_SZ "/p/" with its terminator, 8 bytes
  b.insert(b.end(), {7, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0});
  for (const char c : std::string("CurrDir")) b.insert(b.end(), {static_cast<unsigned char>(c), 0});
  // The text's data is its UTF-16 units including the terminator: 4 units, 8 bytes.
  b.insert(b.end(), {'/', 0, 'p', 0, '/', 0, 0, 0});
  // MemoA: REG_BINARY 5 bytes
  b.insert(b.end(), {5, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0});
  for (const char c : std::string("MemoA")) b.insert(b.end(), {static_cast<unsigned char>(c), 0});
  b.insert(b.end(), {0x22, 0x00, 0xFF, 0x10, 0x7F});
  appendChecksum(b);
  return b;
}

// Runs inside TestRegistryStore's temporary XDG_CONFIG_HOME, so the store's reads and writes stay
// in that folder.
class RegistryStoreFileTest : public TestRegistryStore {
 protected:
  // Writes the bytes straight into the store file, creating the key's folders first. This goes
  // around the store's writer, so malformed files can be planted.
  void writeTestKeyFile(const Bytes& bytes) {
    std::filesystem::create_directories(testKeyFolder());
    std::ofstream out(testKeyFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  Bytes readTestKeyFile() const {
    std::ifstream in(testKeyFile(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // How many of the seeded file's three values a reader finds.
  int readableSeededValues() {
    RegKey key = nullptr;
    EXPECT_EQ(regOpenKey(kTestKey, kRegRead, &key), kRegOk);
    int found = 0;
    for (const char16_t* name : {u"latencycomp", u"CurrDir", u"MemoA"}) {
      // 16 bytes fits each seeded value (at most 8), so a failed query means the value was not
      // found rather than not fitting.
      unsigned char buffer[16];
      uint32_t size = sizeof buffer;
      if (regQueryValue(key, name, nullptr, buffer, &size) == kRegOk) ++found;
    }
    regCloseKey(key);
    return found;
  }

  // Unsorted, so it is only compared with lists of a single entry.
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(testKeyFolder())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(RegistryStoreFileTest, ChecksumIsTheStandardCrc32) {
  const std::string check = "123456789";
  // "123456789" is the usual CRC-32 check input, and 0xCBF43926 is its check value.
  EXPECT_EQ(storeChecksum(reinterpret_cast<const unsigned char*>(check.data()), check.size()), 0xCBF43926u);
}

TEST_F(RegistryStoreFileTest, HandWrittenFileReadsBackAndEncodesIdentically) {
  writeTestKeyFile(seededFile());
  RegKey key = nullptr;
  ASSERT_EQ(regOpenKey(kTestKey, kRegRead, &key), kRegOk);
  uint32_t type = 0;
  uint32_t word = 0;
  // size is the buffer size going in and the number of bytes stored coming out.
  uint32_t size = 4;
  EXPECT_EQ(regQueryValue(key, u"latencycomp", &type, &word, &size), kRegOk);
  EXPECT_EQ(word, 1u);
  EXPECT_EQ(type, kRegDword);
  char16_t text[8];
  // Names match regardless of ASCII case, so "currdir" finds "CurrDir". The 8 units fit "/p/" and
  // its terminator.
  EXPECT_EQ(regQueryString(key, u"currdir", text, 8), kRegOk);
  EXPECT_EQ(std::u16string(text), u"/p/");
  unsigned char memo[5];
  size = 5;
  EXPECT_EQ(regQueryValue(key, u"MemoA", &type, memo, &size), kRegOk);
  EXPECT_EQ(Bytes(memo, memo + 5), Bytes({0x22, 0x00, 0xFF, 0x10, 0x7F}));
  EXPECT_EQ(type, kRegBinary);
  regCloseKey(key);

  // The writer produces the same bytes for the same values in the same order.
  const std::vector<StoredValue> values = {
      {u"latencycomp", kRegDword, {1, 0, 0, 0}},
      {u"CurrDir", kRegSz, {'/', 0, 'p', 0, '/', 0, 0, 0}},
      {u"MemoA", kRegBinary, {0x22, 0x00, 0xFF, 0x10, 0x7F}},
  };
  // The writer must give the hand-laid bytes exactly, checksum included, so reader and writer
  // agree on one layout.
  EXPECT_EQ(encodeStoredValues(values), seededFile());
}

// A file failing any check reads as wholly empty: none of the three values are found, not just the
// ones after the fault.
TEST_F(RegistryStoreFileTest, CorruptOrTruncatedFilesReadAsEmpty) {
  const Bytes good = seededFile();
  // Drops the old checksum and computes a new one, so only the named defect is wrong and not the
  // checksum as well.
  const auto withChecksum = [](Bytes b) {
    b.resize(b.size() - 4);
    appendChecksum(b);
    return b;
  };
  std::vector<std::pair<const char*, Bytes>> cases;
  // The cuts fall inside the magic (3), right after the header (12), inside the first record's
  // header (15), and one byte into the checksum.
  for (const size_t length : {size_t(0), size_t(3), size_t(12), size_t(15), good.size() - 1}) {
    cases.emplace_back("truncated", Bytes(good.begin(), good.begin() + static_cast<long>(length)));
  }
  Bytes flipped = good;
  // The last four bytes are the checksum, so size-5 is MemoA's last data byte, and the stored
  // checksum no longer matches.
  flipped[good.size() - 5] ^= 0x01;  // last byte of MemoA's data
  cases.emplace_back("data bit flipped", flipped);
  Bytes magic = good;
  magic[0] = 'X';
  cases.emplace_back("wrong magic", withChecksum(magic));
  Bytes version = good;
  version[4] = 2;
  cases.emplace_back("unknown version", withChecksum(version));
  Bytes count = good;
  // Bytes 8 to 11 become 0x7F0000FF, a count of about 2.1 billion records in a 115-byte file.
  count[8] = 0xFF;
  count[11] = 0x7F;
  cases.emplace_back("count far too large", withChecksum(count));
  Bytes overrun = good;
  // Offset 12 is the first record, and 8 bytes further on is its data size. It becomes 240 bytes,
  // more than the whole 115-byte file.
  overrun[12 + 8] = 0xF0;  // first record's data size
  cases.emplace_back("record past the end", withChecksum(overrun));
  Bytes trailing = good;
  // One zero byte goes after the last record and before the checksum.
  trailing.insert(trailing.end() - 4, 0x00);
  cases.emplace_back("bytes left over", withChecksum(trailing));
  // A fourth record whose name differs from "MemoA" only in ASCII case.
  Bytes duplicate(good.begin(), good.end() - 4);
  // The count is raised to 4, and a record named "memoa" with type 3 and no data is appended. The
  // layout is otherwise valid, so only the case-blind name clash can reject it.
  duplicate[8] = 4;
  duplicate.insert(duplicate.end(), {5, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0});
  for (const char c : std::string("memoa")) duplicate.insert(duplicate.end(), {static_cast<unsigned char>(c), 0});
  appendChecksum(duplicate);
  cases.emplace_back("same name twice", duplicate);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    writeTestKeyFile(c.second);
    EXPECT_EQ(readableSeededValues(), 0);
  }
  // The good file reads back fully afterwards, so the zeros above came from the defects and not
  // from the fixture.
  writeTestKeyFile(good);
  EXPECT_EQ(readableSeededValues(), 3);
}

// The store as an ordinary user meets it, in a child process that is not
// root (UnprivilegedChild.h), in a folder of that user's: the store's files
// are set up, acted on and compared byte by byte inside the child.
class StoreAsUserTest : public ::testing::Test {
 protected:
  // Same key as kTestKey. The child points XDG_CONFIG_HOME into folder instead of using
  // TestRegistryStore.
  static constexpr const char16_t* kKey = u"SOFTWARE\\Brantel-sonics\\ZefraOsTest";

  // Runs work in the child with the store in the child's folder, its key's
  // folder made afresh; a skip the child asks for skips the test.
  void runInChild(const std::function<std::string(const std::string& keyFolder)>& work) {
    // folder is not ok when its temporary folder could not be made, or could not be handed to the
    // child's user.
    ASSERT_TRUE(folder.ok());
    const std::string root = folder.path();
    // The lambda runs only in the forked child, so its setenv affects only the child. Its file
    // changes land in the shared folder, where this process can later remove them.
    const std::string answer = runAsUnprivilegedUser([&] {
      setenv("XDG_CONFIG_HOME", root.c_str(), 1);
      const std::string keyFolder = root + "/brantel-zefra/registry/software/brantel-sonics/zefraostest";
      std::error_code ec;
      std::filesystem::remove_all(keyFolder, ec);
      std::filesystem::create_directories(keyFolder, ec);
      if (ec) return std::string("cannot make the key's folder");
      return work(keyFolder);
    });
    // An answer starting with kSkipMark skips the test. Any other non-empty answer is the child's
    // failure message, and empty means every check passed.
    if (answer.rfind(kSkipMark, 0) == 0) GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "");
  }

  static bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good();
  }
  static Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Sorted so comparisons do not depend on the order the directory lists its entries.
    std::sort(names.begin(), names.end());
    return names;
  }

  FolderForChild folder;
};

TEST_F(StoreAsUserTest, AStoreThatCannotBeReadReadsAsAbsentAndIsNeverReplaced) {
  // What is taken away: the file's permissions, or its folder's.
  for (const bool wholeFolder : {false, true}) {
    SCOPED_TRACE(wholeFolder ? "key folder without permissions" : "store file without permissions");
    runInChild([&](const std::string& keyFolder) -> std::string {
      const std::string file = keyFolder + "/values.reg";
      if (!writeFile(file, seededFile())) return "cannot write the store";
      // becomesUnreadable is false when this user can still open the path, as root can. The test
      // then cannot stage the case, so it skips.
      if (!becomesUnreadable(wholeFolder ? keyFolder : file)) {
        return std::string(kSkipMark) + "this user reads files without permissions";
      }
      ChildChecks checks;
      RegKey key = nullptr;
      // Opening the key still succeeds. Each read, write and delete must then answer
      // kRegAccessDenied instead of treating the store as empty and writing over it.
      checks.expect(regCreateKey(kKey, kRegRead | kRegWrite, &key) == kRegOk, "the key does not open");
      uint32_t word = 0;
      uint32_t size = 4;
      checks.expect(regQueryValue(key, u"latencycomp", nullptr, &word, &size) == kRegAccessDenied, "a read answered");
      const uint32_t two = 2;
      checks.expect(regSetValue(key, u"latencycomp", kRegDword, &two, 4) == kRegAccessDenied, "a write was taken");
      checks.expect(regSetString(key, u"CurrDir", u"/q/") == kRegAccessDenied, "a text write was taken");
      checks.expect(regDeleteValue(key, u"MemoA") == kRegAccessDenied, "a delete was taken");
      regCloseKey(key);
      // Permissions are restored first, so readFile and entries, and the reopened key below, can
      // see the store.
      chmod(keyFolder.c_str(), 0700);
      chmod(file.c_str(), 0600);
      checks.expect(readFile(file) == seededFile(), "the store's bytes changed");
      // No temporary or .bad file may be left beside the store.
      checks.expect(entries(keyFolder) == std::vector<std::string>{"values.reg"}, "files were left beside the store");
      // Readable again, every value is back.
      checks.expect(regOpenKey(kKey, kRegRead, &key) == kRegOk, "the key does not open again");
      size = 4;
      checks.expect(regQueryValue(key, u"latencycomp", nullptr, &word, &size) == kRegOk && word == 1,
                    "a value is lost");
      regCloseKey(key);
      return checks.result();
    });
  }
}

TEST_F(StoreAsUserTest, ACorruptStoreIsKeptBesideTheNewOneBeforeTheFirstWrite) {
  const Bytes good = seededFile();
  Bytes flipped = good;
  flipped[flipped.size() - 5] ^= 0x01;
  // Dropping 7 bytes cuts off the checksum and MemoA's last three data bytes.
  const Bytes truncated(good.begin(), good.end() - 7);
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"data bit flipped", flipped}, {"truncated", truncated}, {"zero length", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    const Bytes corrupt = c.second;
    runInChild([&](const std::string& keyFolder) -> std::string {
      const std::string file = keyFolder + "/values.reg";
      if (!writeFile(file, corrupt)) return "cannot write the store";
      ChildChecks checks;
      RegKey key = nullptr;
      checks.expect(regOpenKey(kKey, kRegRead | kRegWrite, &key) == kRegOk, "the key does not open");
      // Reads and a delete find nothing and change nothing.
      checks.expect(regQueryValue(key, u"latencycomp", nullptr, nullptr, nullptr) == kRegNotFound, "a value was read");
      checks.expect(regDeleteValue(key, u"MemoA") == kRegNotFound, "a delete found a value");
      checks.expect(readFile(file) == corrupt && entries(keyFolder) == std::vector<std::string>{"values.reg"},
                    "reading or deleting touched the store");
      // The first write keeps the corrupt file, then starts the store afresh.
      const uint32_t word = 3;
      checks.expect(regSetValue(key, u"spanorder", kRegDword, &word, 4) == kRegOk, "the write failed");
      regCloseKey(key);
      checks.expect(entries(keyFolder) == std::vector<std::string>({"values.reg", "values.reg.bad"}),
                    "no values.reg.bad beside values.reg");
      checks.expect(readFile(file + ".bad") == corrupt, "values.reg.bad is not the corrupt file");
      const Bytes written = readFile(file);
      std::vector<StoredValue> values;
      // decodeStoredValues returns true only for a file that passes its checks, and fills values
      // with what it holds.
      checks.expect(decodeStoredValues(written.data(), written.size(), values) && values.size() == 1 &&
                        values[0].name == u"spanorder" && values[0].data == Bytes({3, 0, 0, 0}),
                    "the new store does not hold just the new value");
      return checks.result();
    });
  }
}

TEST_F(RegistryStoreFileTest, FailedWriteLeavesTheOldFileIntact) {
  writeTestKeyFile(seededFile());
  const Bytes before = readTestKeyFile();
  RegKey key = nullptr;
  ASSERT_EQ(regOpenKey(kTestKey, kRegRead | kRegWrite, &key), kRegOk);

  // Let the disk fill up part way through the temporary file: files may grow
  // to little more than the old store, and the new one is far larger.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  // A write past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process. With the signal
  // ignored, the write fails with an error instead.
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit oldLimit{};
  getrlimit(RLIMIT_FSIZE, &oldLimit);
  rlimit limit = oldLimit;
  // 64 bytes past the old file's size. The old file fits, but a store holding the 65536-byte value
  // cannot be written.
  limit.rlim_cur = before.size() + 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const Bytes large(65536, 0x5A);
  const RegResult result = regSetValue(key, u"DefaultBank", kRegBinary, large.data(), 65536);
  // Restored right after the call, before any EXPECT, so later tests and output are not held to
  // the small limit.
  setrlimit(RLIMIT_FSIZE, &oldLimit);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(result, kRegCantWrite);
  EXPECT_EQ(readTestKeyFile(), before);
  EXPECT_EQ(folderEntries(), std::vector<std::string>({"values.reg"})) << "temporary file left behind";
  regCloseKey(key);
  EXPECT_EQ(readableSeededValues(), 3);
}

TEST_F(RegistryStoreFileTest, LeftoverTemporaryFileIsIgnored) {
  const Bytes good = seededFile();
  writeTestKeyFile(good);
  // What a crash in the middle of a replace leaves: a partial temporary file.
  const Bytes partial(good.begin(), good.begin() + 20);
  // A partial file beside values.reg, its name made of values.reg plus a suffix. The reader must
  // keep using values.reg and not this file.
  std::ofstream(testKeyFolder() + "/values.reg.Ab12Cd", std::ios::binary)
      .write(reinterpret_cast<const char*>(partial.data()), static_cast<std::streamsize>(partial.size()));
  EXPECT_EQ(readableSeededValues(), 3);
}

TEST_F(RegistryStoreFileTest, StoreIsPrivateToTheUser) {
  RegKey key = nullptr;
  ASSERT_EQ(regCreateKey(kTestKey, kRegWrite, &key), kRegOk);
  const uint32_t word = 1;
  ASSERT_EQ(regSetValue(key, u"autozoom", kRegDword, &word, 4), kRegOk);
  regCloseKey(key);
  struct stat info {};
  ASSERT_EQ(stat(testKeyFile().c_str(), &info), 0);
  // The mask drops the file-type bits: the file must be 0600 and its folder 0700.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(testKeyFolder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
