// Preset and bank files through the file dialogs.
#include <algorithm>
#include <filesystem>

#include "presetsystem/PresetBlob.h"
#include "presetsystem/PresetFile.h"
#include "tests/presetsystem/BlobBytes.h"
#include "tests/presetsystem/EffectFixture.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <winioctl.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
const char kSep = '\\';
#else
const char kSep = '/';
#endif

class PresetFiles : public EffectFixture {
 protected:
  void SetUp() override {
    EffectFixture::SetUp();
    folder_ = makeTemporaryFolder();
    cwd_ = workingDirectory();
    ASSERT_TRUE(editor()->open(&window_));
  }
  void TearDown() override {
    EXPECT_EQ(workingDirectory(), cwd_);  // no call moves the host's working directory
    editor()->close();
    EffectFixture::TearDown();
    removeTree(folder_);
  }
  TestPresetEditor* editor() { return effect_->presetEditor(); }
  std::string path(const std::string& name) { return folder_ + kSep + name; }
  void choose(const std::string& file) {
    selectorScript().files = {file};
    selectorScript().cancel = false;
  }

  // The names in a folder, sorted.
  static std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::u8path(folder))) {
      names.push_back(e.path().filename().u8string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  int window_ = 0;
  std::string folder_;
  std::string cwd_;
};

}  // namespace

TEST_F(PresetFiles, SavedPresetRemembersFolderAndNameAndIsTheBlob) {
  effect_->selectPreset(3);
  choose(path("a.brp"));
  editor()->savePresetFile();
  const SelectorScript& s = selectorScript();
  EXPECT_EQ(s.style, CNewFileSelector::kSelectSaveFile);
  EXPECT_EQ(s.title, "Save preset");
  EXPECT_EQ(s.extension, "brp");
  EXPECT_EQ(s.description, "Brantel Preset");
  EXPECT_EQ(std::string(editor()->getPresetFolder()), folder_ + kSep);
  EXPECT_STREQ(editor()->getPresetFileName(), "a.brp");
  std::vector<uint8_t> blob;
  editor()->makePreset(blob);
  EXPECT_EQ(fileBytes(path("a.brp")), blob);
  EXPECT_EQ(blob.size(), 2929u);

  // The next preset save proposes a.brp in that folder; the bank dialog
  // opens there too.
  selectorScript().cancel = true;
  editor()->savePresetFile();
  EXPECT_EQ(selectorScript().defaultSaveName, "a.brp");
  EXPECT_EQ(selectorScript().initialDirectory, folder_ + kSep);
  editor()->loadBankFile(false);
  EXPECT_EQ(selectorScript().initialDirectory, folder_ + kSep);
  EXPECT_EQ(selectorScript().title, "Load bank");
  EXPECT_FALSE(selectorScript().multiple);
}

TEST_F(PresetFiles, PresetFileRoundTripInBothByteOrders) {
  scribble();
  effect_->selectPreset(8);
  choose(path("p.brp"));
  editor()->savePresetFile();
  const PresetRecord saved = table()[8];
  writeBytes(path("reversed.brp"), reversedBlob(fileBytes(path("p.brp"))));

  for (const char* name : {"p.brp", "reversed.brp"}) {
    effect_->selectPreset(2);
    choose(path(name));
    editor()->loadPresetFile(false);
    EXPECT_EQ(selectorScript().title, "Load preset");
    EXPECT_EQ(effect_->getCurrentPreset(), 2) << name;
    EXPECT_STREQ(table()[2].name, saved.name) << name;
    for (int i = 0; i <= 84; ++i) EXPECT_EQ(table()[2].value[i], saved.value[i]) << name << " " << i;
    EXPECT_STREQ(editor()->getPresetFileName(), name);
  }
}

TEST_F(PresetFiles, ReversedDialogSwapsExactlyWhenTheNormalOneDoesNot) {
  effect_->selectPreset(5);
  choose(path("p.brp"));
  editor()->savePresetFile();
  writeBytes(path("reversed.brp"), reversedBlob(fileBytes(path("p.brp"))));
  effect_->selectPreset(1);

  // A normal file read as reversed: its byte total reads as 0x480B0000,
  // beyond the file: refused, nothing changes.
  const auto before = tableBytes();
  choose(path("p.brp"));
  editor()->loadPresetFile(true);
  EXPECT_EQ(selectorScript().title, "Load preset (endian-reversed)");
  EXPECT_EQ(tableBytes(), before);
  // A reversed file read as reversed is read as a normal one would be, and is
  // refused for the same reason.
  choose(path("reversed.brp"));
  editor()->loadPresetFile(true);
  EXPECT_EQ(tableBytes(), before);

  // An old preset (no byte totals) written reversed loads with the reversed
  // dialog only when it carries the own ID in machine order.
  BlobBytes old;
  old.oldHead(0x21).name("Old");
  for (int i = 0; i < 94; ++i) old.f32(0.5f);
  std::vector<uint8_t> bytes = old.bytes();
  for (size_t at = 29; at < bytes.size(); at += 4) swapBytes32(bytes.data() + at);  // floats only
  writeBytes(path("old.brp"), bytes);
  choose(path("old.brp"));
  editor()->loadPresetFile(true);
  EXPECT_STREQ(table()[1].name, "Old");
  EXPECT_EQ(table()[1].value[3], 0.5f);
}

TEST_F(PresetFiles, BankFileLoadsAndMakesPreset0Current) {
  scribble();
  effect_->selectPreset(12);
  choose(path("b.brb"));
  editor()->saveBankFile();
  EXPECT_EQ(selectorScript().title, "Save bank");
  EXPECT_EQ(selectorScript().extension, "brb");
  EXPECT_EQ(selectorScript().description, "Brantel Bank");
  EXPECT_EQ(fileBytes(path("b.brb")).size(), 60689u);
  const auto expected = tableBytes();

  remake();
  ASSERT_TRUE(editor()->open(&window_));
  effect_->selectPreset(4);
  choose(path("b.brb"));
  editor()->loadBankFile(false);
  EXPECT_EQ(effect_->getCurrentPreset(), 0);
  EXPECT_STREQ(editor()->getBankFileName(), "b.brb");
  for (int p = 0; p < kPresetCount; ++p) {
    const PresetRecord& want = reinterpret_cast<const PresetRecord*>(expected.data())[p];
    for (int i = 0; i <= 84; ++i) EXPECT_EQ(table()[p].value[i], want.value[i]);
  }
}

TEST_F(PresetFiles, WrongKindShortFileAndForeignIdChangeNothing) {
  choose(path("b.brb"));
  editor()->saveBankFile();
  choose(path("p.brp"));
  editor()->savePresetFile();
  writeBytes(path("four.brp"), {'v', 'z', 'R', 'B'});
  BlobBytes foreign;
  foreign.header(0x22, 1, 0, 168, 0x42527A71).nameRecord("foreign");
  writeBytes(path("foreign.brp"), foreign.bytes());
  effect_->selectPreset(6);
  const auto before = tableBytes();
  effect_->calls.clear();

  for (const char* name : {"b.brb", "four.brp", "foreign.brp", "missing.brp"}) {
    choose(path(name));
    editor()->loadPresetFile(false);
  }
  choose(path("p.brp"));
  editor()->loadBankFile(false);
  EXPECT_EQ(tableBytes(), before);
  EXPECT_EQ(effect_->getCurrentPreset(), 6);
  EXPECT_TRUE(effect_->calls.empty());
}

TEST_F(PresetFiles, NoDialogWithoutWindowSelectorCancelOrTwoFiles) {
  effect_->selectPreset(6);
  const auto before = tableBytes();
  choose(path("x.brp"));

  editor()->close();
  editor()->savePresetFile();
  editor()->loadPresetFile(false);
  EXPECT_EQ(selectorScript().created, 0);
  ASSERT_TRUE(editor()->open(&window_));

  selectorScript().failCreate = true;
  editor()->savePresetFile();
  editor()->saveBankFile();
  selectorScript().failCreate = false;

  selectorScript().cancel = true;
  editor()->savePresetFile();
  selectorScript().cancel = false;

  selectorScript().files = {path("x.brp"), path("y.brp")};
  editor()->savePresetFile();
  editor()->loadPresetFile(false);

  EXPECT_FALSE(fileBytes(path("x.brp")).size() > 0);
  EXPECT_EQ(tableBytes(), before);
  EXPECT_STRNE(editor()->getPresetFileName(), "x.brp");
}

TEST_F(PresetFiles, FailedSaveLeavesWhatWasThereAndNoTemporaryFile) {
  // A folder stands where the file would go: the finished file cannot
  // replace it.
  ASSERT_TRUE(std::filesystem::create_directory(path("taken.brp")));
  writeBytes(path("taken.brp") + kSep + "inside", {1, 2, 3});
  choose(path("taken.brp"));
  editor()->savePresetFile();
  EXPECT_EQ(fileBytes(path("taken.brp") + kSep + "inside"), (std::vector<uint8_t>{1, 2, 3}));
  // A folder that does not exist, and one that is a file.
  writeBytes(path("keep.brp"), {1, 2, 3});
  choose(folder_ + kSep + "none" + kSep + "keep.brp");
  editor()->savePresetFile();
  choose(path("keep.brp") + kSep + "keep.brp");
  editor()->savePresetFile();
  EXPECT_EQ(fileBytes(path("keep.brp")), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(entriesOf(folder_), (std::vector<std::string>{"keep.brp", "taken.brp"}));
}

TEST_F(PresetFiles, NamesUpToTheSystemsLimitSave) {
  // The longest name the system takes (255 bytes on Linux, 255 characters on
  // Windows, where the whole path is then longer than MAX_PATH, too).
  const std::string name = std::string(251, 'n') + ".brp";
  choose(path(name));
  editor()->savePresetFile();
  EXPECT_EQ(fileBytes(path(name)).size(), 2929u);
  EXPECT_EQ(entriesOf(folder_), (std::vector<std::string>{name}));
}

namespace {

// A symbolic link at `link` that leads to `leadsTo` (a file); empty, or why
// the system makes none (Windows allows them only to some users).
std::string makeSymbolicLink(const std::filesystem::path& leadsTo, const std::filesystem::path& link) {
#ifdef _WIN32
  constexpr DWORD kAllowUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  if (!CreateSymbolicLinkW(link.wstring().c_str(), leadsTo.wstring().c_str(), kAllowUnprivileged)) {
    return "CreateSymbolicLinkW failed with error " + std::to_string(GetLastError());
  }
  // Some systems (wine 8) answer success and make nothing.
  const DWORD attributes = GetFileAttributesW(link.wstring().c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return "CreateSymbolicLinkW answered success but made no link";
  }
  return "";
#else
  std::error_code ec;
  std::filesystem::create_symlink(leadsTo, link, ec);
  return ec ? ec.message() : "";
#endif
}

// What the symbolic link at `link` leads to, as written; empty when link is
// no symbolic link.
std::string symbolicLinkText(const std::filesystem::path& link) {
#ifdef _WIN32
  // The link's own entry (not the file it leads to) and its reparse data.
  HANDLE file = CreateFileW(link.wstring().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::vector<uint8_t> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
  DWORD size = 0;
  const BOOL read = DeviceIoControl(file, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                                    static_cast<DWORD>(data.size()), &size, nullptr);
  CloseHandle(file);
  // REPARSE_DATA_BUFFER of a symbolic link: tag, lengths, then the
  // substitute and print names (UTF-16) after a 20-byte head.
  DWORD tag = 0;
  std::memcpy(&tag, data.data(), 4);
  if (!read || size < 20 || tag != IO_REPARSE_TAG_SYMLINK) return "";
  uint16_t offset = 0, length = 0;
  std::memcpy(&offset, data.data() + 12, 2);
  std::memcpy(&length, data.data() + 14, 2);
  const std::wstring text(reinterpret_cast<const wchar_t*>(data.data() + 20 + offset), length / 2);
  return std::filesystem::path(text).u8string();
#else
  std::error_code ec;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(link, ec))) return "";
  return std::filesystem::read_symlink(link, ec).u8string();
#endif
}

}  // namespace

// Saving over a symbolic link replaces the file it leads to, in that file's
// own folder; the link stays the same link.
TEST_F(PresetFiles, SavingOverASymbolicLinkReplacesTheFileItLeadsTo) {
  namespace fs = std::filesystem;
  const fs::path root = fs::u8path(folder_);
  fs::create_directories(root / "shared");
  fs::create_directories(root / "sym");
  fs::create_directories(root / "chain");
  const fs::path target = root / "shared" / "lib.brb";
  writeBytes(target.u8string(), {9, 9, 9});
  struct Case {
    fs::path link;
    fs::path leadsTo;
  };
  const Case cases[] = {
      {root / "sym" / "lib.brb", fs::path("..") / "shared" / "lib.brb"},
      {root / "sym" / "absolute.brb", target},
      {root / "chain" / "twice.brb", fs::path("..") / "sym" / "lib.brb"},  // a link to the first link
  };
  for (const Case& c : cases) {
    const std::string made = makeSymbolicLink(c.leadsTo, c.link);
    if (!made.empty()) GTEST_SKIP() << "this system makes no symbolic link here: " << made;
  }
  scribble();
  for (int k = 0; k < 3; ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.link.u8string());
    writeBytes(target.u8string(), {9, 9, 9});
    effect_->selectPreset(k + 1);
    choose(c.link.u8string());
    editor()->saveBankFile();
    std::vector<uint8_t> bank;
    editor()->makeBank(bank);
    EXPECT_EQ(fileBytes(target.u8string()), bank);
    EXPECT_EQ(symbolicLinkText(c.link), c.leadsTo.u8string());
  }
  EXPECT_EQ(entriesOf((root / "shared").u8string()), (std::vector<std::string>{"lib.brb"}));
  EXPECT_EQ(entriesOf((root / "sym").u8string()), (std::vector<std::string>{"absolute.brb", "lib.brb"}));
  EXPECT_EQ(entriesOf((root / "chain").u8string()), (std::vector<std::string>{"twice.brb"}));
}

TEST_F(PresetFiles, SaveReplacesAnExistingFile) {
  writeBytes(path("old.brp"), std::vector<uint8_t>(5000, 7));
  choose(path("old.brp"));
  editor()->savePresetFile();
  EXPECT_EQ(fileBytes(path("old.brp")).size(), 2929u);
  EXPECT_EQ(entriesOf(folder_), (std::vector<std::string>{"old.brp"}));
}

#ifndef _WIN32
TEST_F(PresetFiles, ReadOnlyFileLoads) {
  if (geteuid() == 0) GTEST_SKIP() << "write protection does not hold for the superuser";
  effect_->selectPreset(9);
  choose(path("ro.brp"));
  editor()->savePresetFile();
  ASSERT_EQ(chmod(path("ro.brp").c_str(), 0444), 0);
  const PresetRecord saved = table()[9];
  effect_->selectPreset(1);
  choose(path("ro.brp"));
  editor()->loadPresetFile(false);
  EXPECT_STREQ(table()[1].name, saved.name);
}
#endif

TEST(PresetFilePaths, SplitAtTheLastSeparator) {
  const std::string sep(1, kSep);
  const struct {
    std::string path;
    bool split;
    std::string folder, name;
  } cases[] = {
      {sep + "a" + sep + "b.brp", true, sep + "a" + sep, "b.brp"},
      {"c.brp", false, "", ""},
      {sep + "a" + sep, false, "", ""},
      {sep + std::string(255, 'f') + sep + "n", true, sep + std::string(255, 'f') + sep, "n"},  // folder 257 long
      {sep + std::string(254, 'f') + sep + "n", true, sep + std::string(254, 'f') + sep, "n"},
      {sep + std::string(256, 'n'), true, sep, std::string(256, 'n')},
      {sep + std::string(257, 'n'), false, "", ""},
  };
  for (const auto& c : cases) {
    char name[kPathBufferSize] = "unchanged";
    char folder[kPathBufferSize] = "unchanged";
    const bool expectSplit = c.split && c.folder.size() < kPathBufferSize;
    EXPECT_EQ(splitFilePath(c.path.c_str(), name, folder), expectSplit) << c.path.size();
    EXPECT_EQ(std::string(folder), expectSplit ? c.folder : "unchanged");
    EXPECT_EQ(std::string(name), expectSplit ? c.name : "unchanged");
  }
}
