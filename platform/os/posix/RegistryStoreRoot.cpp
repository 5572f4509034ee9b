/*
 * Builds the settings store's folder, recomputed on every call from the current environment: an
 * absolute XDG_CONFIG_HOME, or else the home folder with ".config" added, then the store's fixed
 * subfolder.
 */
#include "platform/os/posix/RegistryStoreRoot.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Takes HOME only when it is absolute; otherwise it asks the user database for the real user id's
// home folder.
bool homeFolder(std::string& home) {
  const char* fromEnvironment = std::getenv("HOME");
  if (isAbsolute(fromEnvironment)) {
    home = fromEnvironment;
    return true;
  }
  long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf answers -1 when the system gives no size hint, so a 16384-byte buffer is used instead.
  if (bufferSize <= 0) bufferSize = 16384;
  std::vector<char> buffer(static_cast<size_t>(bufferSize));
  passwd entry{};
  passwd* found = nullptr;
  // A lookup error and a missing entry for the user id both answer false.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return false;
  if (!isAbsolute(found->pw_dir)) return false;
  home = found->pw_dir;
  return true;
}

}  // namespace

bool registryStoreRoot(std::string& folder) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (isAbsolute(config)) {
    folder = config;
  } else {
    if (!homeFolder(folder)) return false;
    // The slash is added only when missing: HOME "/home/u" gives "/home/u/.config", and "/" gives
    // "/.config". back() is safe because an absolute path is never empty.
    if (folder.back() != '/') folder.push_back('/');
    folder += ".config";
  }
  if (folder.back() != '/') folder.push_back('/');
  folder += "brantel-zefra/registry";
  return true;
}
