// A settings store of its own for each registry test. Linux builds point
// XDG_CONFIG_HOME at a fresh temporary folder (removed afterwards); Windows
// builds use the real registry under a test-only subkey that is deleted
// before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/os/Registry.h"

#include "platform/os/win32/Win32Api.h"

#ifndef _WIN32
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#endif

class TestRegistryStore : public ::testing::Test {
 protected:
  static constexpr const char16_t* kTestKey = u"SOFTWARE\\Brantel-sonics\\ZefraOsTest";

  void SetUp() override {
#ifdef _WIN32
    RegDeleteTreeW(HKEY_CURRENT_USER, wide(kTestKey));
#else
    const char* old = std::getenv("XDG_CONFIG_HOME");
    hadConfigHome_ = old != nullptr;
    if (hadConfigHome_) oldConfigHome_ = old;
    std::string pattern = (std::filesystem::temp_directory_path() / "zefra-os-XXXXXX").string();
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    configHome_ = pattern;
    setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
#endif
  }

  void TearDown() override {
#ifdef _WIN32
    RegDeleteTreeW(HKEY_CURRENT_USER, wide(kTestKey));
#else
    std::error_code ignored;
    std::filesystem::remove_all(configHome_, ignored);
    if (hadConfigHome_) {
      setenv("XDG_CONFIG_HOME", oldConfigHome_.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
#endif
  }

#ifdef _WIN32
  static LPCWSTR wide(const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); }
#else
  // The test key's folder and values file, as the store lays them out.
  std::string registryRoot() const { return configHome_ + "/brantel-zefra/registry"; }
  std::string testKeyFolder() const { return registryRoot() + "/software/brantel-sonics/zefraostest"; }
  std::string testKeyFile() const { return testKeyFolder() + "/values.reg"; }

  std::string configHome_;
  std::string oldConfigHome_;
  bool hadConfigHome_ = false;
#endif
};
