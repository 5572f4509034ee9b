// Key paths: which are refused, and the folder each accepted one gets in the
// Linux store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/RegistryKeyPath.h"

namespace {

TEST(RegistryKeyPath, FoldersOfAcceptedPaths) {
  const struct {
    const char16_t* path;
    const char* folder;
  } cases[] = {
      {u"SOFTWARE\\Brantel-sonics\\BrantelzefraVanta", "software/brantel-sonics/brantelzefravanta"},
      {u"Software\\brantel-SONICS\\BrantelzefraDorra", "software/brantel-sonics/brantelzefradorra"},
      // Everything but letters, digits, '-' and '_' is escaped: no '.', no
      // '/', no leading dot can appear in a folder name.
      {u"a b%.c", "a%20b%25%2Ec"},
      {u"...a", "%2E%2E%2Ea"},
      {u"x.key\\_y_", "x%2Ekey/_y_"},
      {u"\u00dcn\u00ef\\\U0001D11E", "%C3%9Cn%C3%AF/%F0%9D%84%9E"},
      {u"~:*?<>|\"", "%7E%3A%2A%3F%3C%3E%7C%22"},
  };
  for (const auto& c : cases) {
    std::string folder;
    EXPECT_TRUE(keyRelativeFolder(c.path, folder)) << c.folder;
    EXPECT_EQ(folder, c.folder);
  }
}

TEST(RegistryKeyPath, RefusedPaths) {
  const std::u16string longest(255, u'k');
  const std::u16string tooLong(256, u'k');
  const std::vector<std::u16string> refused = {
      u"", u"\\", u"\\a", u"a\\", u"a\\\\b", u".", u"..", u"a\\..", u"..\\a", u"a\\.\\b",
      u"/", u"/etc", u"a/b", u"a\\b/..", u"a\\" + tooLong,
      std::u16string(u"a") + char16_t(0xDC00),         // low surrogate alone
      std::u16string(u"a") + char16_t(0xD834) + u"b",  // high surrogate without its pair
  };
  for (const std::u16string& path : refused) {
    std::string folder = "unchanged";
    std::vector<std::u16string> components = {u"x"};
    EXPECT_FALSE(keyRelativeFolder(path.c_str(), folder)) << std::string(path.begin(), path.end());
    EXPECT_TRUE(folder.empty());
    EXPECT_FALSE(splitKeyPath(path.c_str(), components));
    EXPECT_TRUE(components.empty());
  }
  std::string folder;
  EXPECT_FALSE(keyRelativeFolder(nullptr, folder));
  // A component of 255 characters is the longest accepted.
  EXPECT_TRUE(keyRelativeFolder((u"a\\" + longest).c_str(), folder));
  // Escaping can make a folder name longer than a file name may be.
  EXPECT_FALSE(keyRelativeFolder(std::u16string(100, u' ').c_str(), folder));
}

TEST(RegistryKeyPath, SplitsIntoComponents) {
  std::vector<std::u16string> components;
  ASSERT_TRUE(splitKeyPath(u"SOFTWARE\\Brantel-sonics\\BrantelzefraQuilo", components));
  EXPECT_EQ(components, std::vector<std::u16string>({u"SOFTWARE", u"Brantel-sonics", u"BrantelzefraQuilo"}));
}

}  // namespace
