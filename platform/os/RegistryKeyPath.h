// Key paths of the settings store: the check that both platforms apply, and
// the folder names that the Linux store gives to the checked components.
#pragma once

#include <string>
#include <vector>

// Split a backslash-separated key path into its components. Refuses (false)
// a null or empty path, an empty component (so also a leading, trailing or
// doubled backslash), the components "." and "..", a '/' anywhere, an
// unpaired surrogate and a component longer than kRegMaxKeyNameLength units.
bool splitKeyPath(const char16_t* path, std::vector<std::u16string>& components);

// The folder name of one checked component: ASCII letters in lower case (keys
// compare without regard to ASCII case), 'a'-'z', '0'-'9', '-' and '_' as they
// are, every other character as %XX of its UTF-8 bytes. The result therefore
// never contains '.', '/' or a leading dot, and different components (apart
// from ASCII case) get different names. Empty when the name would exceed the
// 255 bytes that a file name may have.
std::string keyFolderName(const std::u16string& component);

// The folder of a whole key path relative to the store's root, components
// joined by '/'; false when the path is refused.
bool keyRelativeFolder(const char16_t* path, std::string& folder);
