/*
 * Reads and writes the file that holds one key's values. The file starts with a header of four
 * magic bytes, the format version and the record count. Each record then gives its name length in
 * units, type and data size, followed by the name as little-endian UTF-16 and the data; a checksum
 * of everything before ends the file. encodeStoredValues and decodeStoredValues convert between
 * this layout and StoredValue lists, and readStoreFile classifies a file as missing, unreadable,
 * corrupt or read. replaceStoreFile writes a new file beside the old one and renames it over,
 * while keepCorruptStoreFile moves a bad file aside.
 */
#include "platform/os/posix/RegistryStoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr unsigned char kMagic[4] = {'Z', 'R', 'E', 'G'};
constexpr uint32_t kFormatVersion = 1;
constexpr size_t kHeaderSize = 12;
constexpr size_t kRecordHeaderSize = 12;
constexpr size_t kChecksumSize = 4;

// Words are stored low byte first, byte by byte, so the file does not depend on the host's byte
// order.
void putWord(std::vector<unsigned char>& out, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(word >> shift));
}

uint32_t getWord(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Only ASCII letters are folded, so names differing in any other unit never match.
char16_t foldAscii(char16_t unit) { return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + 32) : unit; }

bool writeAll(int fd, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    // An interrupted write retries as it is; a partial write advances and writes the rest.
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Make a rename inside a folder durable.
void syncFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The folder keeps its trailing slash, and a bare file name syncs the current folder. Failures
  // are ignored.
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

uint32_t storeChecksum(const unsigned char* bytes, size_t size) {
  // The table of the reflected CRC-32 is a function-local static, built once on the first call.
  static const struct Table {
    uint32_t entry[256];
    Table() {
      for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        entry[i] = crc;
      }
    }
  } table;
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table.entry[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

bool sameValueName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  }
  return true;
}

std::vector<unsigned char> encodeStoredValues(const std::vector<StoredValue>& values) {
  std::vector<unsigned char> out(kMagic, kMagic + 4);
  putWord(out, kFormatVersion);
  putWord(out, static_cast<uint32_t>(values.size()));
  for (const StoredValue& value : values) {
    putWord(out, static_cast<uint32_t>(value.name.size()));
    putWord(out, value.type);
    putWord(out, static_cast<uint32_t>(value.data.size()));
    for (const char16_t unit : value.name) {
      out.push_back(static_cast<unsigned char>(unit & 0xFF));
      out.push_back(static_cast<unsigned char>(unit >> 8));
    }
    out.insert(out.end(), value.data.begin(), value.data.end());
  }
  putWord(out, storeChecksum(out.data(), out.size()));
  return out;
}

bool decodeStoredValues(const unsigned char* bytes, size_t size, std::vector<StoredValue>& values) {
  values.clear();
  if (bytes == nullptr || size < kHeaderSize + kChecksumSize || size > kStoreFileMaxSize) return false;
  const size_t end = size - kChecksumSize;
  // The checksum is verified before any field is trusted, and it must be the file's last four
  // bytes.
  if (getWord(bytes + end) != storeChecksum(bytes, end)) return false;
  if (bytes[0] != kMagic[0] || bytes[1] != kMagic[1] || bytes[2] != kMagic[2] || bytes[3] != kMagic[3]) return false;
  if (getWord(bytes + 4) != kFormatVersion) return false;
  const uint32_t count = getWord(bytes + 8);
  // Every record takes at least its header: a count beyond that is corrupt,
  // and checking it first keeps the reservation below bounded.
  if (count > (end - kHeaderSize) / kRecordHeaderSize) return false;
  std::vector<StoredValue> decoded;
  decoded.reserve(count);
  size_t pos = kHeaderSize;
  for (uint32_t i = 0; i < count; ++i) {
    // pos never exceeds end, so these subtractions cannot wrap; each length is checked before its
    // bytes are read.
    if (end - pos < kRecordHeaderSize) return false;
    const uint32_t nameLength = getWord(bytes + pos);
    const uint32_t type = getWord(bytes + pos + 4);
    const uint32_t dataSize = getWord(bytes + pos + 8);
    pos += kRecordHeaderSize;
    if (nameLength > kRegMaxValueNameLength || dataSize > kRegMaxValueSize) return false;
    // With both lengths capped just above, this sum cannot overflow.
    if (end - pos < 2 * static_cast<size_t>(nameLength) + dataSize) return false;
    StoredValue value;
    value.type = type;
    value.name.resize(nameLength);
    for (uint32_t u = 0; u < nameLength; ++u) {
      value.name[u] = static_cast<char16_t>(bytes[pos + 2 * u] | (bytes[pos + 2 * u + 1] << 8));
    }
    pos += 2 * static_cast<size_t>(nameLength);
    value.data.assign(bytes + pos, bytes + pos + dataSize);
    pos += dataSize;
    // Two names equal apart from ASCII case make the file corrupt, since a lookup would only ever
    // find the first.
    for (const StoredValue& earlier : decoded) {
      if (sameValueName(earlier.name, value.name)) return false;
    }
    decoded.push_back(std::move(value));
  }
  // Bytes left after the last record are corrupt too. values is replaced only on full success, so
  // any failure leaves it empty.
  if (pos != end) return false;
  values.swap(decoded);
  return true;
}

StoreFileState readStoreFile(const std::string& path, std::vector<StoredValue>& values) {
  values.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // ENOENT is the only missing case; any other failure to open, such as no permission, is
  // Unreadable.
  if (fd < 0) return errno == ENOENT ? StoreFileState::Missing : StoreFileState::Unreadable;
  StoreFileState state = StoreFileState::Unreadable;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    state = StoreFileState::Corrupt;
    // An empty file, or one larger than kStoreFileMaxSize, stays Corrupt without being read.
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) <= kStoreFileMaxSize) {
      // Read one byte more than the size promised: a file that grew meanwhile
      // (which an atomic replace never does) is then seen as corrupt.
      std::vector<unsigned char> bytes(static_cast<size_t>(info.st_size) + 1);
      size_t got = 0;
      bool failed = false;
      while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        failed = n < 0;
        // n == 0 is end of file; a read error ends the loop with failed set, which makes the file
        // Unreadable.
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      if (failed) {
        state = StoreFileState::Unreadable;
      } else if (got == static_cast<size_t>(info.st_size) && decodeStoredValues(bytes.data(), got, values)) {
        state = StoreFileState::Read;
      }
    }
  }
  close(fd);
  return state;
}

bool keepCorruptStoreFile(const std::string& path) {
  // rename replaces any file already kept under that name.
  if (rename(path.c_str(), (path + kCorruptStoreSuffix).c_str()) != 0) return false;
  syncFolderOf(path);
  return true;
}

RegResult replaceStoreFile(const std::string& path, const std::vector<StoredValue>& values) {
  const std::vector<unsigned char> bytes = encodeStoredValues(values);
  // Checked before any file is created, so an oversized set leaves the old file untouched.
  if (bytes.size() > kStoreFileMaxSize) return kRegCantWrite;
  std::string temporary = path + ".XXXXXX";
  // The temporary lies in the same folder, so the rename stays atomic; mkostemp fills in the
  // XXXXXX and creates the file exclusively.
  const int fd = mkostemp(&temporary[0], O_CLOEXEC);
  if (fd < 0) return kRegCantWrite;
  // Syncing before the rename means the name never points at unwritten bytes; a failed close
  // counts as a failure too.
  bool ok = writeAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  // On any failure the temporary is removed and the old file stays as it was.
  if (!ok) {
    unlink(temporary.c_str());
    return kRegCantWrite;
  }
  syncFolderOf(path);
  return kRegOk;
}
