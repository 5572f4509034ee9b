/*
 * Decodes an 8-bit RGBA, non-interlaced PNG file into a PixelImage. readPng loads the whole file,
 * walks its chunks to take the size from IHDR and join every IDAT body, then hands the joined
 * bytes to inflateZlib. inflateZlib reads deflate blocks through a BitReader and decodes
 * Huffman-coded blocks with two Huffman tables in inflateBlock. The inflated rows are then
 * unfiltered one by one against the row above and packed into pixels, and every Failure thrown on
 * the way becomes readPng's error text and false result.
 */
#include "tests/editorhost/PngReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Only this exception type is caught in readPng; anything else thrown inside, such as an
// allocation failure, leaves the function.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Reads deflate's bit stream least significant bit first within each byte, keeping a bit position
// over a borrowed vector that must outlive the reader.
class BitReader {
 public:
  explicit BitReader(const std::vector<uint8_t>& data) : data(data) {}
  // The first bit read lands in bit 0 of the result, and bits(0) returns 0 without reading; it
  // throws once the position passes the data's end.
  uint32_t bits(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      if (position >= data.size() * 8) throw Failure("the compressed data ends early");
      value |= uint32_t((data[position / 8] >> (position % 8)) & 1) << i;
      ++position;
    }
    return value;
  }
  // Rounds up to the next byte boundary, so bit 13 goes to 16 and bit 16 stays where it is.
  void toByte() { position = (position + 7) / 8 * 8; }
  size_t bytePosition() const { return position / 8; }
  void skipBytes(size_t n) { position += n * 8; }
  const std::vector<uint8_t>& data;

 private:
  size_t position = 0;
};

// A canonical Huffman code from its code lengths.
class Huffman {
 public:
  // Counts the codes of each length, then gives each length the first slot of its run in symbols,
  // so symbols is ordered by length and, within a length, by symbol number; lengths must be 0 to
  // 15, and 0 takes no slot.
  explicit Huffman(const std::vector<int>& lengths) {
    counts.assign(16, 0);
    for (int l : lengths) ++counts[static_cast<size_t>(l)];
    counts[0] = 0;
    std::vector<int> offsets(16, 0);
    for (int l = 1; l < 16; ++l) offsets[static_cast<size_t>(l)] = offsets[static_cast<size_t>(l - 1)] + counts[static_cast<size_t>(l - 1)];
    symbols.assign(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s) {
      if (lengths[s] != 0) symbols[static_cast<size_t>(offsets[static_cast<size_t>(lengths[s])]++)] = static_cast<int>(s);
    }
  }
  // Reads one bit at a time, most significant first, with first as the first code of the current
  // length and index as where that length's symbols start. With lengths {2, 1, 3, 3}, bit 0 gives
  // symbol 1, bits 1 0 give symbol 0, and 1 1 0 and 1 1 1 give symbols 2 and 3.
  int decode(BitReader& in) const {
    int code = 0, first = 0, index = 0;
    for (int l = 1; l < 16; ++l) {
      code |= static_cast<int>(in.bits(1));
      const int count = counts[static_cast<size_t>(l)];
      if (code - first < count) return symbols[static_cast<size_t>(index + code - first)];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    throw Failure("a bad Huffman code");
  }

 private:
  std::vector<int> counts;
  std::vector<int> symbols;
};

const int kLengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int kDistanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Decodes until the end symbol 256. Symbol 265 gives index 8, base 11 plus one extra bit, so a
// length of 11 or 12.
void inflateBlock(BitReader& in, const Huffman& literals, const Huffman& distances, std::vector<uint8_t>& out) {
  for (;;) {
    const int symbol = literals.decode(in);
    if (symbol < 256) {
      out.push_back(static_cast<uint8_t>(symbol));
    } else if (symbol == 256) {
      return;
    } else {
      const int l = symbol - 257;
      if (l >= 29) throw Failure("a bad length code");
      const int length = kLengthBase[l] + static_cast<int>(in.bits(kLengthExtra[l]));
      const int d = distances.decode(in);
      if (d >= 30) throw Failure("a bad distance code");
      const size_t distance = static_cast<size_t>(kDistanceBase[d]) + in.bits(kDistanceExtra[d]);
      if (distance > out.size()) throw Failure("a distance before the start");
      // Copies one byte at a time so a length longer than the distance repeats what was just
      // written: distance 1 and length 4 repeat the last byte four times.
      for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
  }
}

std::vector<uint8_t> inflateZlib(const std::vector<uint8_t>& data) {
  // Checks the two-byte zlib header: method 8 in the low nibble, the pair divisible by 31 as a
  // 16-bit number, and no preset dictionary bit.
  if (data.size() < 6 || (data[0] & 0x0F) != 8 || ((data[0] << 8) | data[1]) % 31 != 0 || (data[1] & 0x20) != 0) {
    throw Failure("not a zlib stream");
  }
  std::vector<uint8_t> body(data.begin() + 2, data.end());
  BitReader in(body);
  std::vector<uint8_t> out;
  bool last = false;
  while (!last) {
    // Each block starts with its final flag and a two-bit type: 0 stored, 1 fixed codes, 2 dynamic
    // codes, 3 reserved.
    last = in.bits(1) != 0;
    const uint32_t type = in.bits(2);
    if (type == 0) {
      in.toByte();
      const size_t at = in.bytePosition();
      if (at + 4 > body.size()) throw Failure("a stored block ends early");
      // The stored length and its one's complement follow, each two bytes little-endian, then the
      // bytes themselves.
      const size_t length = body[at] | (size_t(body[at + 1]) << 8);
      const size_t check = body[at + 2] | (size_t(body[at + 3]) << 8);
      if ((length ^ 0xFFFF) != check || at + 4 + length > body.size()) throw Failure("a bad stored block");
      out.insert(out.end(), body.begin() + static_cast<long>(at + 4), body.begin() + static_cast<long>(at + 4 + length));
      in.skipBytes(4 + length);
    } else if (type == 1) {
      // Fixed codes: literals 0 to 143 and 280 to 287 take 8 bits, 144 to 255 take 9, 256 to 279
      // take 7, and every distance code takes 5 bits.
      std::vector<int> lengths(288, 8);
      for (int s = 144; s < 256; ++s) lengths[static_cast<size_t>(s)] = 9;
      for (int s = 256; s < 280; ++s) lengths[static_cast<size_t>(s)] = 7;
      inflateBlock(in, Huffman(lengths), Huffman(std::vector<int>(30, 5)), out);
    } else if (type == 2) {
      const int literalCount = static_cast<int>(in.bits(5)) + 257;
      const int distanceCount = static_cast<int>(in.bits(5)) + 1;
      const int codeCount = static_cast<int>(in.bits(4)) + 4;
      static const int kOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
      std::vector<int> codeLengths(19, 0);
      for (int i = 0; i < codeCount; ++i) codeLengths[static_cast<size_t>(kOrder[i])] = static_cast<int>(in.bits(3));
      const Huffman codes(codeLengths);
      std::vector<int> lengths;
      while (static_cast<int>(lengths.size()) < literalCount + distanceCount) {
        const int symbol = codes.decode(in);
        // Symbols 0 to 15 are lengths; 16 repeats the previous length 3 to 6 times, 17 writes 3 to
        // 10 zeros, 18 writes 11 to 138 zeros. Symbol 16 with extra bits 2 adds five copies.
        if (symbol < 16) {
          lengths.push_back(symbol);
        } else {
          int repeat = 0, value = 0;
          if (symbol == 16) {
            if (lengths.empty()) throw Failure("a repeat with nothing before it");
            value = lengths.back();
            repeat = 3 + static_cast<int>(in.bits(2));
          } else if (symbol == 17) {
            repeat = 3 + static_cast<int>(in.bits(3));
          } else {
            repeat = 11 + static_cast<int>(in.bits(7));
          }
          lengths.insert(lengths.end(), static_cast<size_t>(repeat), value);
        }
      }
      // A repeat can run past the count, which is refused rather than trimmed.
      if (static_cast<int>(lengths.size()) != literalCount + distanceCount) throw Failure("too many code lengths");
      inflateBlock(in, Huffman(std::vector<int>(lengths.begin(), lengths.begin() + literalCount)),
                   Huffman(std::vector<int>(lengths.begin() + literalCount, lengths.end())), out);
    } else {
      throw Failure("a reserved block type");
    }
  }
  return out;
}

// Returns whichever of a, b and c is nearest to a + b - c, ties going to a, then b: for a 10, b
// 20, c 15, p is 15 and c wins.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p;
  const int pb = p > b ? p - b : b - p;
  const int pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

bool readPng(const std::string& path, PixelImage& image, std::string& error) {
  try {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) throw Failure("cannot open " + path);
    std::vector<uint8_t> data;
    uint8_t buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.insert(data.end(), buffer, buffer + got);
    std::fclose(file);
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() < 8 || !std::equal(kSignature, kSignature + 8, data.begin())) throw Failure("no PNG signature");
    size_t at = 8;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> compressed;
    bool ended = false;
    while (!ended) {
      // Each chunk is a four-byte length, a four-byte type, the body and a four-byte check value,
      // 12 bytes beyond the body; the check value is not read.
      if (at + 12 > data.size()) throw Failure("a chunk ends early");
      const uint32_t length = bigEndian32(&data[at]);
      const std::string kind(data.begin() + static_cast<long>(at + 4), data.begin() + static_cast<long>(at + 8));
      if (length > data.size() - at - 12) throw Failure("a chunk longer than the file");
      const uint8_t* body = &data[at + 8];
      if (kind == "IHDR") {
        if (length != 13) throw Failure("a bad header");
        width = bigEndian32(body);
        height = bigEndian32(body + 4);
        // Header bytes 8, 9 and 12 are bit depth, colour type and interlace method; only depth 8,
        // colour type 6 and no interlace pass.
        if (body[8] != 8 || body[9] != 6 || body[12] != 0) throw Failure("not 8-bit RGBA without interlace");
      } else if (kind == "IDAT") {
        // The IDAT bodies form one zlib stream only when joined; chunks of other kinds are stepped
        // over.
        compressed.insert(compressed.end(), body, body + length);
      } else if (kind == "IEND") {
        ended = true;
      }
      at += 12 + length;
    }
    if (width == 0 || height == 0 || width > 16384 || height > 16384) throw Failure("a bad size");
    const std::vector<uint8_t> raw = inflateZlib(compressed);
    const size_t stride = 4 * size_t(width);
    // Each row is one filter byte then four bytes per pixel: width 2 gives 9 bytes a row, 18 for
    // two rows.
    if (raw.size() != (stride + 1) * height) throw Failure("the pixel data has the wrong size");
    std::vector<uint8_t> rows(stride * height);
    for (size_t y = 0; y < height; ++y) {
      const uint8_t filter = raw[y * (stride + 1)];
      const uint8_t* in = &raw[y * (stride + 1) + 1];
      uint8_t* row = &rows[y * stride];
      const uint8_t* up = y > 0 ? &rows[(y - 1) * stride] : nullptr;
      for (size_t i = 0; i < stride; ++i) {
        // a is the same channel one pixel to the left, b the one above, c the one above-left, each
        // 0 outside the image; the sum below wraps modulo 256.
        const int a = i >= 4 ? row[i - 4] : 0;
        const int b = up != nullptr ? up[i] : 0;
        const int c = (i >= 4 && up != nullptr) ? up[i - 4] : 0;
        int predicted = 0;
        switch (filter) {
          case 0: predicted = 0; break;
          case 1: predicted = a; break;
          case 2: predicted = b; break;
          case 3: predicted = (a + b) / 2; break;
          case 4: predicted = paeth(a, b, c); break;
          default: throw Failure("a bad row filter");
        }
        row[i] = static_cast<uint8_t>(in[i] + predicted);
      }
    }
    image = PixelImage(static_cast<int32_t>(width), static_cast<int32_t>(height));
    for (size_t y = 0; y < height; ++y) {
      for (size_t x = 0; x < width; ++x) {
        const uint8_t* p = &rows[y * stride + 4 * x];
        // Bytes R, G, B, A become 0xAARRGGBB.
        image.at(static_cast<int32_t>(x), static_cast<int32_t>(y)) =
            (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
      }
    }
    return true;
  } catch (const Failure& failure) {
    error = failure.what();
    return false;
  }
}
