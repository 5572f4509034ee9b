// The last folder and file names in a settings store that several instances
// of an edition share, as hosts run them: two instances in the host's one
// process, or each in a process of its own. One instance saves a preset
// through the preset bar's file browser (a person clicks, types the name and
// presses Return) into a folder of its own; the host then closes it, and
// after it the other one, which chose no file: the store keeps what the
// first chose. An instance that chose no file stores no folder or name at
// all, and an absent folder leaves the working folder in place.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/os/Registry.h"
#include "tests/editorhost/BrowserInput.h"
#include "tests/editorhost/EditorPlugins.h"
#include "tests/editorhost/HostRunner.h"
#include "tests/editorhost/InProcessHost.h"
#include "tests/editorhost/ScreenPerson.h"
#include "tests/editorhost/TestDisplay.h"
#include "tests/editorhost/TestHostWindow.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAbsent = "<absent>";

// 0 for a file that is not there.
uintmax_t fileSize(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

class SharedSettingsStoreTest : public ::testing::TestWithParam<EditorPlugin> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(display.start(why)) << why;
    const char* before = std::getenv("XDG_CONFIG_HOME");
    if (before != nullptr) configHome = before;
    hadConfigHome = before != nullptr;
    for (std::string* folder : {&settings, &folderA, &folderB}) {
      char pattern[] = "/tmp/zefra-shared-store-XXXXXX";
      ASSERT_NE(mkdtemp(pattern), nullptr);
      *folder = pattern;
    }
    // The test's own store, shared by every instance of the test.
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
  }

  void TearDown() override {
    if (hadConfigHome) {
      setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ec;
    for (const std::string& folder : {settings, folderA, folderB}) {
      if (!folder.empty()) fs::remove_all(folder, ec);
    }
  }

  // An instance made while `folder` is the process's working folder, as a
  // host started there makes it.
  std::unique_ptr<InProcessHost> openIn(const std::string& folder) {
    std::error_code ec;
    const fs::path before = fs::current_path(ec);
    fs::current_path(folder, ec);
    std::unique_ptr<InProcessHost> host(new InProcessHost(GetParam().path));
    fs::current_path(before, ec);
    return host;
  }

  // A text value of the edition's key, as the next instance reads it.
  std::string stored(const char16_t* name) {
    const std::string edition = GetParam().name;
    const std::u16string key =
        u"SOFTWARE\\Brantel-sonics\\Brantelzefra" + std::u16string(edition.begin(), edition.end());
    RegKey k = nullptr;
    if (regOpenKey(key.c_str(), kRegQueryValue, &k) != kRegOk) return kAbsent;
    char16_t text[300];
    const bool read = regQueryString(k, name, text, 300) == kRegOk;
    regCloseKey(k);
    if (!read) return kAbsent;
    std::string ascii;
    for (const char16_t* c = text; *c != 0; ++c) ascii.push_back(static_cast<char>(*c));
    return ascii;
  }

  TestDisplay display;
  std::string settings, folderA, folderB;
  std::string configHome;
  bool hadConfigHome = false;
};

TEST_P(SharedSettingsStoreTest, AnInstanceThatChoseNoFileStoresNoFolderOrName) {
  // The first instance ever: nothing stored, and nothing stored after it.
  openIn(folderB).reset();
  EXPECT_EQ(stored(u"CurrDir"), kAbsent);
  EXPECT_EQ(stored(u"CurrBank"), kAbsent);
  EXPECT_EQ(stored(u"CurrPreset"), kAbsent);
}

TEST_P(SharedSettingsStoreTest, TwoInstancesInOneProcessKeepTheFolderAndNameTheOtherSavedInto) {
  // The host's window outlives both instances.
  TestHostWindow window;
  ASSERT_TRUE(window.create(800, 600)) << window.error();
  ScreenPerson person;
  ASSERT_TRUE(person.attach(TestHostWindow::kTitle)) << person.error();
  std::unique_ptr<InProcessHost> b = openIn(folderB);
  std::unique_ptr<InProcessHost> a = openIn(folderA);
  ASSERT_TRUE(a->ok() && b->ok()) << a->error() << b->error();
  const auto idle = [&] {
    for (int i = 0; i < 12; ++i) {
      a->dispatch(effEditIdle);
      window.pump();
      usleep(3000);
    }
  };
  ASSERT_EQ(a->dispatch(effEditOpen, 0, 0, window.handle()), 1);
  idle();
  window.takeKeyboardFocus(TestHostWindow::FocusPlace::kWindow);
  idle();

  // The person types the name into the browser and presses Return.
  EXPECT_TRUE(typeIntoBrowser(person, window, kSavePresetX, kSavePresetY, "keep", "Return", idle));
  EXPECT_EQ(fileSize(folderA + "/keep.brp"), 2929u);

  a->dispatch(effEditClose);
  idle();
  a.reset();
  b.reset();
  EXPECT_EQ(stored(u"CurrDir"), folderA + "/");
  EXPECT_EQ(stored(u"CurrPreset"), "keep.brp");
  EXPECT_EQ(stored(u"CurrBank"), kAbsent);
}

TEST_P(SharedSettingsStoreTest, AnInstanceInAnotherProcessKeepsTheFolderAndNameTheFirstSavedInto) {
  // B in the test's process; A in the command-line host, a process of its
  // own started in its working folder, whose browser opens there.
  std::unique_ptr<InProcessHost> b = openIn(folderB);
  ASSERT_TRUE(b->ok()) << b->error();
  HostRunner runner;
  ASSERT_TRUE(runner.ready());
  const std::string save = "click " + std::to_string(kSavePresetX) + " " + std::to_string(kSavePresetY) + "\n";
  const HostOutcome a =
      runner.run(GetParam().path, save, {}, {"XDG_CONFIG_HOME=" + settings}, {{1, {"type keep", "key Return"}}});
  ASSERT_EQ(a.code, 0) << a.describe();
  EXPECT_EQ(fileSize(runner.workFolder() + "/keep.brp"), 2929u);
  b.reset();
  EXPECT_EQ(stored(u"CurrDir"), runner.workFolder() + "/");
  EXPECT_EQ(stored(u"CurrPreset"), "keep.brp");
  EXPECT_EQ(stored(u"CurrBank"), kAbsent);
}

INSTANTIATE_TEST_SUITE_P(Editions, SharedSettingsStoreTest, ::testing::Values(kVanta, kQuilo, kDorra),
                         [](const ::testing::TestParamInfo<EditorPlugin>& info) { return info.param.name; });

}  // namespace
