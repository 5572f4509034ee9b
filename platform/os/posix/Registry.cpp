// The settings store of the Linux builds: one folder per key below the store
// root, the key's values in the file of posix/RegistryStoreFile.h inside it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/os/Registry.h"
#include "platform/os/RegistryKeyPath.h"
#include "platform/os/posix/RegistryStoreFile.h"
#include "platform/os/posix/RegistryStoreRoot.h"
#include "platform/os/UtfConversion.h"

struct RegKeyObject {
  std::string root;    // the store's root folder
  std::string folder;  // the key's folder
  uint32_t access;
};

namespace {

bool isFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Create a folder and its missing parents, private to the user.
bool makeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && !(errno == EEXIST && isFolder(part))) return false;
    if (slash == std::string::npos) return true;
  }
}

// Open a key whose folder exists, or create the folder and its parents first.
RegResult openKey(const char16_t* path, uint32_t access, RegKey* key, bool create) {
  if (key == nullptr) return kRegInvalidParameter;
  *key = nullptr;
  std::string relative;
  if (!keyRelativeFolder(path, relative)) return kRegBadKey;
  std::string root;
  if (!registryStoreRoot(root)) return kRegPathNotFound;
  const std::string folder = root + "/" + relative;
  if (create && !makeFolders(folder)) return kRegCantWrite;
  if (!create && !isFolder(folder)) return kRegNotFound;
  RegKeyObject* object = new (std::nothrow) RegKeyObject{root, folder, access};
  if (object == nullptr) return kRegOutOfMemory;
  *key = object;
  return kRegOk;
}

std::u16string valueName(const char16_t* name) { return name == nullptr ? std::u16string() : std::u16string(name); }

std::string storeFile(const RegKeyObject* key) { return key->folder + "/" + kStoreFileName; }

// Serialises the read, change and replace of a store file: among the threads
// of this process by a mutex, among processes by an advisory lock on a file in
// the store's root. A lock file that cannot be opened leaves only the former.
class StoreWriteLock {
 public:
  explicit StoreWriteLock(const std::string& root) : guard_(processLock()) {
    fd_ = open((root + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~StoreWriteLock() {
    if (fd_ >= 0) close(fd_);  // closing drops the advisory lock
  }
  StoreWriteLock(const StoreWriteLock&) = delete;
  StoreWriteLock& operator=(const StoreWriteLock&) = delete;

 private:
  static std::mutex& processLock() {
    static std::mutex lock;
    return lock;
  }
  std::lock_guard<std::mutex> guard_;
  int fd_ = -1;
};

// The key's values for a change: kRegOk with the values (a corrupt file kept
// aside first, since the change replaces it), or the refusal.
RegResult valuesToChange(const RegKeyObject* key, std::vector<StoredValue>& values) {
  switch (readStoreFile(storeFile(key), values)) {
    case StoreFileState::Unreadable:
      return kRegAccessDenied;
    case StoreFileState::Corrupt:
      return keepCorruptStoreFile(storeFile(key)) ? kRegOk : kRegCantWrite;
    default:
      return kRegOk;
  }
}

std::vector<StoredValue>::iterator findValue(std::vector<StoredValue>& values, const std::u16string& name) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (sameValueName(it->name, name)) return it;
  }
  return values.end();
}

}  // namespace

RegResult regOpenKey(const char16_t* path, uint32_t access, RegKey* key) {
  return openKey(path, access, key, false);
}

RegResult regCreateKey(const char16_t* path, uint32_t access, RegKey* key) {
  return openKey(path, access, key, true);
}

RegResult regQueryValue(RegKey key, const char16_t* name, uint32_t* type, void* data, uint32_t* size) {
  if (key == nullptr) return kRegInvalidHandle;
  if ((key->access & kRegQueryValue) == 0) return kRegAccessDenied;
  if (data != nullptr && size == nullptr) return kRegInvalidParameter;
  std::vector<StoredValue> values;
  if (readStoreFile(storeFile(key), values) == StoreFileState::Unreadable) return kRegAccessDenied;
  const auto found = findValue(values, valueName(name));
  if (found == values.end()) return kRegNotFound;
  const uint32_t needed = static_cast<uint32_t>(found->data.size());
  if (type != nullptr) *type = found->type;
  if (data != nullptr) {
    const uint32_t capacity = *size;
    *size = needed;
    if (capacity < needed) return kRegMoreData;
    if (needed > 0) std::memcpy(data, found->data.data(), needed);
  } else if (size != nullptr) {
    *size = needed;
  }
  return kRegOk;
}

RegResult regSetValue(RegKey key, const char16_t* name, uint32_t type, const void* data, uint32_t size) {
  if (key == nullptr) return kRegInvalidHandle;
  if ((key->access & kRegSetValue) == 0) return kRegAccessDenied;
  const std::u16string wanted = valueName(name);
  if (wanted.size() > kRegMaxValueNameLength || size > kRegMaxValueSize || (data == nullptr && size > 0)) {
    return kRegInvalidParameter;
  }
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  StoreWriteLock lock(key->root);
  std::vector<StoredValue> values;
  const RegResult readable = valuesToChange(key, values);
  if (readable != kRegOk) return readable;
  auto found = findValue(values, wanted);
  if (found == values.end()) {
    values.push_back(StoredValue{wanted, type, {}});
    found = values.end() - 1;
  }
  found->type = type;
  found->data.assign(bytes, bytes + size);
  return replaceStoreFile(storeFile(key), values);
}

RegResult regDeleteValue(RegKey key, const char16_t* name) {
  if (key == nullptr) return kRegInvalidHandle;
  if ((key->access & kRegSetValue) == 0) return kRegAccessDenied;
  StoreWriteLock lock(key->root);
  std::vector<StoredValue> values;
  // A corrupt file holds no value to delete: it stays as it is.
  const StoreFileState state = readStoreFile(storeFile(key), values);
  if (state == StoreFileState::Unreadable) return kRegAccessDenied;
  const auto found = findValue(values, valueName(name));
  if (found == values.end()) return kRegNotFound;
  values.erase(found);
  return replaceStoreFile(storeFile(key), values);
}

RegResult regCloseKey(RegKey key) {
  if (key == nullptr) return kRegInvalidHandle;
  delete key;
  return kRegOk;
}
