/*
 * Encodes an image as PNG bytes. The pixels become unfiltered RGBA rows, which are compressed into
 * a zlib stream holding one deflate block with fixed Huffman codes and LZ77 matches found through
 * hash chains. The result is wrapped in IHDR, IDAT and IEND chunks, each closed by a CRC-32.
 * BitWriter appends to a vector it only references and keeps the partial byte to itself, so finish
 * must run before bytes are pushed onto that vector directly. writePng stores encodePng's bytes in
 * a file.
 */
#include "platform/gui/core/PngWriter.h"

#include <cstdio>

namespace {

// Writes bits into bytes, least significant bit first, as deflate does.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out(out) {}
  // Takes value's bits lowest first; a byte is pushed only when its eighth bit is set, so up to
  // seven bits wait in current.
  void bits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      if ((value >> i) & 1u) current |= static_cast<uint8_t>(1u << used);
      if (++used == 8) flush();
    }
  }
  // A Huffman code, sent from its most significant bit.
  void code(uint32_t value, int length) {
    // Sends the highest bit first, the reverse of bits(): code(0b110, 3) emits 1, 1, 0.
    for (int i = length - 1; i >= 0; --i) bits((value >> i) & 1u, 1);
  }
  void finish() {
    if (used > 0) flush();
  }

 private:
  void flush() {
    out.push_back(current);
    current = 0;
    used = 0;
  }
  std::vector<uint8_t>& out;
  uint8_t current = 0;
  int used = 0;
};

// Uses the fixed literal/length code: 0–143 map to 8 bits from 0x30, 144–255 to 9 bits from 0x190,
// 256–279 to 7 bits from 0, and 280–287 to 8 bits from 0xC0. For example, 'A' (65) is sent as 0x71
// in 8 bits.
void literal(BitWriter& w, uint32_t symbol) {
  if (symbol < 144) {
    w.code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    w.code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    w.code(symbol - 256, 7);
  } else {
    w.code(0xC0 + symbol - 280, 8);
  }
}

const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Each table is scanned down to the largest base not above the value. Length 12 stops at base 11
// (l = 8), giving symbol 265 and one extra bit of 1. Distance 100 stops at base 97 (d = 13),
// giving code 13 and five extra bits of 3. Callers keep length within 3–258 and distance within
// 1–32768.
void match(BitWriter& w, uint32_t length, uint32_t distance) {
  int l = 28;
  while (kLengthBase[l] > length) --l;
  literal(w, 257 + static_cast<uint32_t>(l));
  w.bits(length - kLengthBase[l], kLengthExtra[l]);
  int d = 29;
  while (kDistBase[d] > distance) --d;
  w.code(static_cast<uint32_t>(d), 5);
  w.bits(distance - kDistBase[d], kDistExtra[d]);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The CRC covers the type and the data but not the length, which is why start is taken after the
// length is written.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(type[i]));
  out.insert(out.end(), data.begin(), data.end());
  put32(out, pngCrc32(out.data() + start, out.size() - start));
}

}  // namespace

// With the default crc of 0 a new check starts; passing an earlier result continues it, because
// the inversions on entry and exit cancel.
uint32_t pngCrc32(const uint8_t* data, size_t size, uint32_t crc) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

uint32_t zlibAdler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    // Reducing at every step keeps a and b below 65521, so the sums cannot overflow.
    a = (a + data[i]) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data) {
  // A zlib header for deflate with a 32 KiB window; read as one number the two bytes are a
  // multiple of 31, as zlib requires.
  std::vector<uint8_t> out = {0x78, 0x01};
  BitWriter w(out);
  w.bits(1, 1);  // the final block
  w.bits(1, 2);  // fixed Huffman codes
  constexpr size_t kWindow = 32768;
  constexpr size_t kMaxMatch = 258;
  constexpr int kChain = 32;
  constexpr size_t kHashSize = 1 << 15;
  // head holds the newest position for each 3-byte hash, and previous links each position to the
  // one before it with the same hash, with -1 ending a chain.
  std::vector<int64_t> head(kHashSize, -1);
  std::vector<int64_t> previous(data.size(), -1);
  const size_t n = data.size();
  auto hashAt = [&data](size_t i) {
    return ((uint32_t{data[i]} << 10) ^ (uint32_t{data[i + 1]} << 5) ^ data[i + 2]) & (kHashSize - 1);
  };
  auto insert = [&](size_t i) {
    // A hash needs three bytes, so the last two positions are never inserted.
    if (i + 2 >= n) return;
    const uint32_t h = hashAt(i);
    previous[i] = head[h];
    head[h] = static_cast<int64_t>(i);
  };
  size_t i = 0;
  while (i < n) {
    size_t bestLength = 0, bestDistance = 0;
    if (i + 2 < n) {
      // Tries at most kChain candidates, newest first, and stops at the first one more than a
      // window behind.
      int64_t candidate = head[hashAt(i)];
      const size_t limit = n - i < kMaxMatch ? n - i : kMaxMatch;
      for (int tries = 0; candidate >= 0 && tries < kChain; ++tries) {
        const size_t c = static_cast<size_t>(candidate);
        if (i - c > kWindow) break;
        size_t length = 0;
        while (length < limit && data[c + length] == data[i + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = i - c;
          if (length == limit) break;
        }
        candidate = previous[c];
      }
    }
    if (bestLength >= 3) {
      match(w, static_cast<uint32_t>(bestLength), static_cast<uint32_t>(bestDistance));
      // Each position a match covers is inserted, so later data can match against it.
      for (size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      literal(w, data[i]);
      insert(i);
      ++i;
    }
  }
  // The end-of-block symbol comes first, then finish pushes the partial byte, and only then is the
  // Adler-32 appended big-endian.
  literal(w, 256);
  w.finish();
  put32(out, zlibAdler32(data.data(), data.size()));
  return out;
}

std::vector<uint8_t> encodePng(const PixelImage& image) {
  if (image.empty()) return {};
  const size_t width = static_cast<size_t>(image.width);
  const size_t height = static_cast<size_t>(image.height);
  std::vector<uint8_t> raw;
  // Each row is one filter byte followed by four bytes per pixel.
  raw.reserve(height * (1 + 4 * width));
  for (size_t y = 0; y < height; ++y) {
    raw.push_back(0);  // no row filter
    for (size_t x = 0; x < width; ++x) {
      const uint32_t p = image.pixels[y * width + x];
      // Reorders 0xAARRGGBB into R, G, B, A, so 0x80FF0000 becomes FF 00 00 80.
      raw.push_back(static_cast<uint8_t>(p >> 16));
      raw.push_back(static_cast<uint8_t>(p >> 8));
      raw.push_back(static_cast<uint8_t>(p));
      raw.push_back(static_cast<uint8_t>(p >> 24));
    }
  }
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(image.width));
  put32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", zlibCompress(raw));
  chunk(out, "IEND", {});
  return out;
}

bool writePng(const PixelImage& image, const std::string& path) {
  const std::vector<uint8_t> bytes = encodePng(image);
  if (bytes.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // Success requires every byte to be written and fclose to succeed, since closing flushes
  // buffered data and that can fail.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}
