// One key's values in the Linux settings store: the file "values.reg" in the
// key's folder, read whole and replaced whole.
//
// Byte layout (every number a little-endian 32-bit word):
//   offset  size  content
//   0       4     magic "ZREG" (5A 52 45 47)
//   4       4     format version, 1
//   8       4     number of values N
//   12      ...   N records, each:
//                   4   name length L in UTF-16 units, without terminator
//                   4   type (1 REG_SZ, 3 REG_BINARY, 4 REG_DWORD; others kept as given)
//                   4   data size S in bytes
//                   2L  name, UTF-16 little-endian
//                   S   data, exactly the bytes the caller stored
//   end-4   4     CRC-32 (reflected, polynomial 0xEDB88320, initial value and
//                 final xor 0xFFFFFFFF) of every byte before it
// A file that breaks any of these rules (too short or too long, wrong magic or
// version, wrong checksum, a record running past the end or bytes left over, a
// name or value over the limits of Registry.h, two values of the same name)
// is corrupt and reads as a key without values. Before the first write over
// it, it is kept beside the new file as "values.reg.bad", for the user.
//
// A file that exists but cannot be read (no permission, an I/O error, not a
// regular file) is never replaced: its values read as absent and writes to
// it are refused, as the Win32 registry refuses a key that may not be opened.
//
// A replacement goes to a temporary file in the same folder, is flushed to the
// disk and then renamed over the old file, so a crash or a full disk leaves
// either the old or the new file, never a mixture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/Registry.h"

struct StoredValue {
  std::u16string name;
  uint32_t type;
  std::vector<unsigned char> data;
};

constexpr size_t kStoreFileMaxSize = 16u << 20;
constexpr const char* kStoreFileName = "values.reg";
// Appended to the store file's name for the corrupt file kept aside.
constexpr const char* kCorruptStoreSuffix = ".bad";

// The checksum of the layout above.
uint32_t storeChecksum(const unsigned char* bytes, size_t size);

// Value names compare without regard to ASCII case.
bool sameValueName(const std::u16string& a, const std::u16string& b);

std::vector<unsigned char> encodeStoredValues(const std::vector<StoredValue>& values);

// False (and no values) when the bytes are not a valid store file.
bool decodeStoredValues(const unsigned char* bytes, size_t size, std::vector<StoredValue>& values);

// What reading a store file found.
enum class StoreFileState {
  Missing,     // no file: a key without values
  Read,        // the values were read
  Corrupt,     // read, but not a valid store file: a key without values
  Unreadable,  // there, but it could not be read: never to be replaced
};

// The values of a store file; none unless the answer is Read.
StoreFileState readStoreFile(const std::string& path, std::vector<StoredValue>& values);

// Renames a corrupt store file to its name plus kCorruptStoreSuffix (over an
// older one). False when it could not.
bool keepCorruptStoreFile(const std::string& path);

// Replace a store file atomically: kRegOk, or kRegCantWrite with the old file
// untouched (a file that would exceed kStoreFileMaxSize is refused likewise).
RegResult replaceStoreFile(const std::string& path, const std::vector<StoredValue>& values);
