// The PNG writer: the file layout written out by hand, the checks against
// their published check values, and a file for an independent reader
// (check_png.py, run by CTest after this program).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gui/core/PngWriter.h"

namespace {

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The picture check_png.py expects: a varied band over a flat one.
uint32_t samplePixel(int x, int y) {
  if (y >= 10) return 0xFF336699u;
  const uint32_t a = static_cast<uint32_t>(x * 7 + y * 3) & 0xFFu, r = static_cast<uint32_t>(x * 5) & 0xFFu;
  const uint32_t g = static_cast<uint32_t>(y * 11) & 0xFFu, b = static_cast<uint32_t>(x ^ y) & 0xFFu;
  return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace

TEST(PngWriter, ChecksMatchTheirCheckValues) {
  const char* digits = "123456789";
  EXPECT_EQ(pngCrc32(reinterpret_cast<const uint8_t*>(digits), 9), 0xCBF43926u);
  const char* word = "Wikipedia";
  EXPECT_EQ(zlibAdler32(reinterpret_cast<const uint8_t*>(word), 9), 0x11E60398u);
  EXPECT_EQ(zlibAdler32(nullptr, 0), 1u);
}

TEST(PngWriter, FileLayout) {
  PixelImage image(3, 2, 0xFF112233u);
  const std::vector<uint8_t> png = encodePng(image);
  ASSERT_GT(png.size(), 8u + 25u + 12u + 12u);
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
  // IHDR: length 13, type, width 3, height 2, depth 8, colour type 6 (RGBA),
  // compression 0, filter 0, interlace 0, CRC over type and data.
  EXPECT_EQ(be32(png, 8), 13u);
  EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
  EXPECT_EQ(be32(png, 16), 3u);
  EXPECT_EQ(be32(png, 20), 2u);
  const uint8_t rest[5] = {8, 6, 0, 0, 0};
  EXPECT_EQ(std::memcmp(png.data() + 24, rest, 5), 0);
  EXPECT_EQ(be32(png, 29), pngCrc32(png.data() + 12, 17));
  // IDAT: a zlib stream (header 78 01) ending with the Adler-32 of the rows.
  const uint32_t idatLength = be32(png, 33);
  EXPECT_EQ(std::memcmp(png.data() + 37, "IDAT", 4), 0);
  EXPECT_EQ(png[41], 0x78);
  EXPECT_EQ(png[42], 0x01);
  const uint8_t rows[2 * 13] = {0, 0x11, 0x22, 0x33, 0xFF, 0x11, 0x22, 0x33, 0xFF, 0x11, 0x22, 0x33, 0xFF,
                                0, 0x11, 0x22, 0x33, 0xFF, 0x11, 0x22, 0x33, 0xFF, 0x11, 0x22, 0x33, 0xFF};
  EXPECT_EQ(be32(png, 41 + idatLength - 4), zlibAdler32(rows, sizeof rows));
  EXPECT_EQ(be32(png, 41 + idatLength), pngCrc32(png.data() + 37, 4 + idatLength));
  // IEND with its well-known CRC.
  const size_t iend = 45 + idatLength;
  ASSERT_EQ(png.size(), iend + 12);
  EXPECT_EQ(be32(png, iend), 0u);
  EXPECT_EQ(std::memcmp(png.data() + iend + 4, "IEND", 4), 0);
  EXPECT_EQ(be32(png, iend + 8), 0xAE426082u);
}

TEST(PngWriter, RefusesEmptyImagesAndBadPaths) {
  EXPECT_TRUE(encodePng(PixelImage()).empty());
  EXPECT_FALSE(writePng(PixelImage(), "empty.png"));
  EXPECT_FALSE(writePng(PixelImage(1, 1), "no-such-folder/x.png"));
}

TEST(PngWriter, WritesTheSampleForTheIndependentReader) {
  PixelImage image(37, 23);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.at(x, y) = samplePixel(x, y);
  }
  ASSERT_TRUE(writePng(image, "gui_png_sample.png"));
  std::FILE* file = std::fopen("gui_png_sample.png", "rb");
  ASSERT_NE(file, nullptr);
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  EXPECT_EQ(static_cast<size_t>(size), encodePng(image).size());
  // The flat band compresses: far fewer bytes than the 37 x 23 x 4 of pixels.
  EXPECT_LT(size, 37 * 23 * 4 / 2);
}
