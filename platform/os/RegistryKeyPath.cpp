/*
 * Checks backslash-separated key paths and turns each checked component into a portable folder
 * name. splitKeyPath does the checking, keyFolderName maps one component to lower-case ASCII with
 * %XX escapes of its UTF-8 bytes, and keyRelativeFolder runs both and joins the names with '/'. If
 * any step fails, the whole path is refused and the outputs are left empty.
 */
#include "platform/os/RegistryKeyPath.h"

#include "platform/os/Registry.h"
#include "platform/os/UtfConversion.h"

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool isAcceptedComponent(const std::u16string& component) {
  if (component.empty() || component.size() > kRegMaxKeyNameLength) return false;
  if (component == u"." || component == u"..") return false;
  for (size_t i = 0; i < component.size(); ++i) {
    const char16_t unit = component[i];
    if (unit == u'/') return false;
    // A high surrogate must be followed by a low one, and the pair is skipped as one unit; a low
    // surrogate on its own is refused.
    if (isHighSurrogate(unit)) {
      if (i + 1 >= component.size() || !isLowSurrogate(component[i + 1])) return false;
      ++i;
    } else if (isLowSurrogate(unit)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool splitKeyPath(const char16_t* path, std::vector<std::u16string>& components) {
  components.clear();
  if (path == nullptr || path[0] == 0) return false;
  std::u16string current;
  for (const char16_t* p = path;; ++p) {
    // The terminator closes the last component just as a backslash does. So a doubled, leading or
    // trailing backslash yields an empty component, which refuses the whole path.
    if (*p == u'\\' || *p == 0) {
      if (!isAcceptedComponent(current)) {
        components.clear();
        return false;
      }
      components.push_back(current);
      current.clear();
      if (*p == 0) return true;
    } else {
      current.push_back(*p);
    }
  }
}

std::string keyFolderName(const std::u16string& component) {
  // Four UTF-8 bytes per character at most, plus the terminator.
  std::string utf8(component.size() * 4 + 1, '\0');
  const TextConversion converted = utf16ToUtf8(component.c_str(), &utf8[0], utf8.size());
  // The buffer always suffices, since each UTF-16 unit yields at most three bytes and each
  // surrogate pair four, so the conversion is never cut short.
  utf8.resize(converted.length);
  static const char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (const char c : utf8) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') {
      name.push_back(static_cast<char>(byte - 'A' + 'a'));
    } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' || byte == '_') {
      name.push_back(static_cast<char>(byte));
    } else {
      // Example: "Key.1" becomes "key%2E1"; every non-ASCII byte is escaped the same way, three
      // characters per byte.
      name.push_back('%');
      name.push_back(kHex[byte >> 4]);
      name.push_back(kHex[byte & 15]);
    }
  }
  // A component within the unit limit can still outgrow this once escaped: 86 two-byte characters
  // give 516 characters. The empty answer makes keyRelativeFolder refuse the path.
  if (name.size() > 255) name.clear();
  return name;
}

bool keyRelativeFolder(const char16_t* path, std::string& folder) {
  folder.clear();
  std::vector<std::u16string> components;
  if (!splitKeyPath(path, components)) return false;
  for (const std::u16string& component : components) {
    const std::string name = keyFolderName(component);
    if (name.empty()) {
      folder.clear();
      return false;
    }
    if (!folder.empty()) folder.push_back('/');
    folder += name;
  }
  return true;
}
