// Where the Linux store lives, by the XDG rules.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/os/posix/RegistryStoreRoot.h"

namespace {

// Saves HOME and XDG_CONFIG_HOME before each test and restores them after, unsetting any that were
// absent, since the tests change the process environment.
class RegistryStoreRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    save("XDG_CONFIG_HOME", config_);
    save("HOME", home_);
  }
  void TearDown() override {
    restore("XDG_CONFIG_HOME", config_);
    restore("HOME", home_);
  }

  // A null value unsets the variable, and anything else overwrites it.
  static void set(const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }

 private:
  struct Saved {
    bool present = false;
    std::string value;
  };
  static void save(const char* name, Saved& saved) {
    const char* value = std::getenv(name);
    saved.present = value != nullptr;
    if (value != nullptr) saved.value = value;
  }
  static void restore(const char* name, const Saved& saved) { set(name, saved.present ? saved.value.c_str() : nullptr); }
  Saved config_;
  Saved home_;
};

TEST_F(RegistryStoreRootTest, FollowsTheXdgRules) {
  const struct {
    const char* config;
    const char* home;
    const char* root;
  } cases[] = {
      {"/cfg", "/home/u", "/cfg/brantel-zefra/registry"},
      {"/cfg/", "/home/u", "/cfg/brantel-zefra/registry"},
      {nullptr, "/home/u", "/home/u/.config/brantel-zefra/registry"},
      {"", "/home/u", "/home/u/.config/brantel-zefra/registry"},
      // A relative XDG_CONFIG_HOME is invalid and ignored.
      {"cfg", "/home/u", "/home/u/.config/brantel-zefra/registry"},
      {"./cfg", "/home/u/", "/home/u/.config/brantel-zefra/registry"},
  };
  // XDG_CONFIG_HOME is used only when absolute, with a trailing slash dropped. When it is unset,
  // empty or relative, the root is HOME/.config, again without a doubled slash.
  for (const auto& c : cases) {
    set("XDG_CONFIG_HOME", c.config);
    set("HOME", c.home);
    std::string root;
    EXPECT_TRUE(registryStoreRoot(root));
    EXPECT_EQ(root, c.root) << (c.config ? c.config : "(unset)");
  }
}

// With XDG_CONFIG_HOME relative and HOME unset or relative, the root comes from the home folder in
// the password database for the real user id.
TEST_F(RegistryStoreRootTest, RelativeOrMissingHomeFallsBackToTheUserDatabase) {
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  const std::string expected = std::string(user->pw_dir) + "/.config/brantel-zefra/registry";
  set("XDG_CONFIG_HOME", "relative");
  for (const char* home : {static_cast<const char*>(nullptr), "relative/home"}) {
    set("HOME", home);
    std::string root;
    ASSERT_TRUE(registryStoreRoot(root));
    EXPECT_EQ(root, expected);
  }
}

}  // namespace
