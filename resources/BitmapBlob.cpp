/*
 * Turns a PixelImage into the run-coded blob laid out in BitmapBlob.h and back. encodeBitmapBlob
 * always builds the plain form through encodeWith and, for a usable row distance, a delta form
 * too, keeping whichever is shorter. decodeBitmapBlob checks the header, expands the runs into a
 * fresh image, undoes the row differences and only then replaces the caller's image.
 */
#include "resources/BitmapBlob.h"

#include <utility>

namespace {

constexpr uint8_t kOpaqueFlag = 1;
constexpr uint8_t kDeltaFlag = 2;
constexpr uint32_t kColourBits = 0x00FFFFFFu;
// Largest width or height the decoder accepts; the encoder does not check it.
constexpr int32_t kMaxSide = 16384;
constexpr size_t kMaxLiteral = 128;
// Both limits fill a control byte exactly: a literal of 128 pixels is coded 127, and a repeat of
// 129 pixels is coded 128 + 127 = 255.
constexpr size_t kMaxRepeat = 129;

void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t getU32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The low three bytes of argb go first, so the order is blue, green, red, then alpha only in the
// 4-byte form.
void putPixel(std::vector<uint8_t>& out, uint32_t argb, bool opaque) {
  out.push_back(static_cast<uint8_t>(argb));
  out.push_back(static_cast<uint8_t>(argb >> 8));
  out.push_back(static_cast<uint8_t>(argb >> 16));
  if (!opaque) out.push_back(static_cast<uint8_t>(argb >> 24));
}

std::vector<uint8_t> encodeWith(const PixelImage& image, int32_t rowDistance) {
  std::vector<uint8_t> out{'Z', 'B', 'M', '1'};
  putU32(out, static_cast<uint32_t>(image.width));
  putU32(out, static_cast<uint32_t>(image.height));
  bool opaque = true;
  // A single pixel with alpha below 0xFF makes the whole image use 4 bytes per pixel.
  for (uint32_t p : image.pixels) opaque = opaque && (p >> 24) == 0xFF;
  out.push_back(static_cast<uint8_t>((opaque ? kOpaqueFlag : 0) | (rowDistance > 0 ? kDeltaFlag : 0)));
  std::vector<uint32_t> px = image.pixels;
  if (rowDistance > 0) {
    putU32(out, static_cast<uint32_t>(rowDistance));
    const size_t step = static_cast<size_t>(rowDistance) * static_cast<size_t>(image.width);
    // Runs backwards down to index step, the first pixel of row d. It reads the unchanged
    // image.pixels, so the order does not change the result, and the alpha bits stay as they were.
    for (size_t i = px.size(); i-- > step;) px[i] ^= image.pixels[i - step] & kColourBits;
  }

  const size_t n = px.size();
  size_t i = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < kMaxRepeat && px[i + run] == px[i]) ++run;
    if (run >= 2) {
      out.push_back(static_cast<uint8_t>(128 + (run - 2)));
      putPixel(out, px[i], opaque);
      i += run;
      continue;
    }
    // A literal stretch: up to the next pair of equal pixels.
    size_t len = 1;
    while (i + len < n && len < kMaxLiteral && !(i + len + 1 < n && px[i + len] == px[i + len + 1])) ++len;
    out.push_back(static_cast<uint8_t>(len - 1));
    for (size_t k = 0; k < len; ++k) putPixel(out, px[i + k], opaque);
    i += len;
  }
  return out;
}

}  // namespace

std::vector<uint8_t> encodeBitmapBlob(const PixelImage& image, int32_t rowDistance) {
  std::vector<uint8_t> plain = encodeWith(image, 0);
  // The delta form needs 0 < d < height, the same range the decoder checks. When both forms have
  // the same size, the plain form is kept.
  if (rowDistance <= 0 || rowDistance >= image.height) return plain;
  std::vector<uint8_t> delta = encodeWith(image, rowDistance);
  return delta.size() < plain.size() ? delta : plain;
}

bool decodeBitmapBlob(const uint8_t* data, size_t size, PixelImage& image) {
  if (data == nullptr || size < kBitmapBlobHeaderSize) return false;
  if (data[0] != 'Z' || data[1] != 'B' || data[2] != 'M' || data[3] != '1') return false;
  const uint32_t width = getU32(data + 4);
  const uint32_t height = getU32(data + 8);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
  // Unknown flag bits make the blob refused rather than misread.
  if ((data[12] & ~(kOpaqueFlag | kDeltaFlag)) != 0) return false;
  const bool opaque = (data[12] & kOpaqueFlag) != 0;
  const size_t bytesPerPixel = opaque ? 3 : 4;
  size_t pos = kBitmapBlobHeaderSize;
  uint32_t rowDistance = 0;
  if ((data[12] & kDeltaFlag) != 0) {
    if (size < pos + 4) return false;
    rowDistance = getU32(data + pos);
    pos += 4;
    if (rowDistance == 0 || rowDistance >= height) return false;
  }

  PixelImage out(static_cast<int32_t>(width), static_cast<int32_t>(height));
  const size_t total = out.pixels.size();
  size_t done = 0;
  auto readPixel = [&]() {
    const uint8_t* p = data + pos;
    pos += bytesPerPixel;
    const uint32_t alpha = opaque ? 0xFFu : p[3];
    return (alpha << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
  };
  while (done < total) {
    if (pos >= size) return false;
    const uint8_t c = data[pos++];
    const bool repeat = c >= 128;
    // For example, c = 200 repeats one pixel 74 times, and c = 5 reads 6 stored pixels.
    const size_t count = repeat ? size_t{c} - 128 + 2 : size_t{c} + 1;
    const size_t stored = repeat ? 1 : count;
    // Checked before anything is read, so a run can neither write past the image nor read past
    // size. Because done <= total and pos < size hold here, neither subtraction can underflow.
    if (count > total - done || stored * bytesPerPixel > size - pos) return false;
    if (repeat) {
      const uint32_t v = readPixel();
      for (size_t k = 0; k < count; ++k) out.pixels[done++] = v;
    } else {
      for (size_t k = 0; k < count; ++k) out.pixels[done++] = readPixel();
    }
  }
  // Bytes left over after the last pixel count as a fault.
  if (pos != size) return false;
  const size_t step = size_t{rowDistance} * width;
  if (step > 0) {
    // Runs forwards, unlike the encoder: the pixel d rows up must already be restored before it
    // can undo the one below.
    for (size_t i = step; i < total; ++i) out.pixels[i] ^= out.pixels[i - step] & kColourBits;
  }
  image = std::move(out);
  return true;
}
