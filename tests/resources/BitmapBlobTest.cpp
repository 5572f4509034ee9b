#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "resources/BitmapBlob.h"

namespace {

PixelImage row(std::vector<uint32_t> pixels) {
  PixelImage image(static_cast<int32_t>(pixels.size()), 1);
  image.pixels = std::move(pixels);
  return image;
}

TEST(BitmapBlob, OpaqueLayoutByHand) {
  // Two equal pixels make a run, the last one a literal of one.
  const std::vector<uint8_t> expected = {'Z', 'B', 'M', '1', 3, 0, 0, 0, 1, 0, 0, 0, 1,
                                         0x80, 0x33, 0x22, 0x11,  // run of 2: blue, green, red
                                         0x00, 0x66, 0x55, 0x44};  // literal of 1
  EXPECT_EQ(encodeBitmapBlob(row({0xFF112233, 0xFF112233, 0xFF445566})), expected);
}

TEST(BitmapBlob, AlphaLayoutByHand) {
  const std::vector<uint8_t> expected = {'Z', 'B', 'M', '1', 2, 0, 0, 0, 1, 0, 0, 0, 0,
                                         0x01, 0x03, 0x02, 0x01, 0x00, 0x06, 0x05, 0x04, 0x80};
  EXPECT_EQ(encodeBitmapBlob(row({0x00010203, 0x80040506})), expected);
}

TEST(BitmapBlob, RowDifferencesLayoutByHand) {
  // Three frames of one row: the second equals the first, the third differs
  // in one colour bit. Stored: the first row, then the XOR of the colours
  // with the row above (alpha kept as it is).
  PixelImage image(2, 3);
  image.pixels = {0x80102030, 0x80405060, 0x80102030, 0x80405060, 0x80102030, 0x80405061};
  const std::vector<uint8_t> expected = {'Z', 'B', 'M', '1', 2, 0, 0, 0, 3, 0, 0, 0, 2, 1, 0, 0, 0,
                                         0x01, 0x30, 0x20, 0x10, 0x80, 0x60, 0x50, 0x40, 0x80,  // literal of 2
                                         0x81, 0x00, 0x00, 0x00, 0x80,                          // run of 3
                                         0x00, 0x01, 0x00, 0x00, 0x80};                         // literal of 1
  EXPECT_EQ(encodeBitmapBlob(image, 1), expected);
  PixelImage back;
  ASSERT_TRUE(decodeBitmapBlob(expected.data(), expected.size(), back));
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(BitmapBlob, RowDifferencesOnlyWhenSmaller) {
  // Noise rows gain nothing from differences: the plain form is kept.
  PixelImage noise(8, 4);
  for (size_t i = 0; i < noise.pixels.size(); ++i) noise.pixels[i] = static_cast<uint32_t>(i * 2654435761u) | 0xFF000000u;
  EXPECT_EQ(encodeBitmapBlob(noise, 2), encodeBitmapBlob(noise));
  // Repeated frames shrink.
  PixelImage frames(8, 6);
  for (size_t i = 0; i < frames.pixels.size(); ++i) frames.pixels[i] = static_cast<uint32_t>((i % 16) * 2654435761u) | 0xFF000000u;
  const std::vector<uint8_t> blob = encodeBitmapBlob(frames, 2);
  EXPECT_LT(blob.size(), encodeBitmapBlob(frames).size());
  PixelImage back;
  ASSERT_TRUE(decodeBitmapBlob(blob.data(), blob.size(), back));
  EXPECT_EQ(back.pixels, frames.pixels);
}

TEST(BitmapBlob, RoundTripOfLongRunsAndLiterals) {
  PixelImage image(300, 3);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    // Long runs (longer than one control byte holds), then noise.
    image.pixels[i] = i < 400 ? 0xFF000000u : static_cast<uint32_t>(i * 2654435761u) | 0x01000000u;
  }
  const std::vector<uint8_t> blob = encodeBitmapBlob(image);
  PixelImage back;
  ASSERT_TRUE(decodeBitmapBlob(blob.data(), blob.size(), back));
  EXPECT_EQ(back.width, 300);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(BitmapBlob, DamagedBlobsAreRefusedAndLeaveTheImage) {
  PixelImage image(4, 4, 0xFF808080);
  for (uint32_t i = 0; i < 16; ++i) image.pixels[i] ^= i * 0x010203u;
  const std::vector<uint8_t> good = encodeBitmapBlob(image);
  const PixelImage sentinel(2, 2, 0x12345678);

  std::vector<std::vector<uint8_t>> bad;
  for (size_t cut = 0; cut < good.size(); ++cut) bad.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  bad.push_back(trailing);
  std::vector<uint8_t> magic = good;
  magic[3] = '2';
  bad.push_back(magic);
  std::vector<uint8_t> zeroWidth = good;
  zeroWidth[4] = 0;
  bad.push_back(zeroWidth);
  std::vector<uint8_t> huge = good;
  huge[7] = 0x7F;  // a width of about 2^31
  bad.push_back(huge);
  std::vector<uint8_t> flags = good;
  flags[12] = 2;
  bad.push_back(flags);
  // Row distances of 0 or of the whole height.
  PixelImage sameRows(4, 4);
  for (size_t i = 0; i < 16; ++i) sameRows.pixels[i] = 0xFF000000u | static_cast<uint32_t>((i % 4) * 0x3F1F0Fu);
  for (uint8_t d : {0, 4}) {
    std::vector<uint8_t> delta = encodeBitmapBlob(sameRows, 1);
    ASSERT_EQ(delta[12] & 2, 2);
    delta[13] = d;
    bad.push_back(delta);
  }
  // A run that would go past the last pixel.
  std::vector<uint8_t> overrun = {'Z', 'B', 'M', '1', 2, 0, 0, 0, 1, 0, 0, 0, 1, 0x81, 1, 2, 3};
  bad.push_back(overrun);

  for (const auto& blob : bad) {
    PixelImage out = sentinel;
    EXPECT_FALSE(decodeBitmapBlob(blob.data(), blob.size(), out)) << "size " << blob.size();
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.pixels, sentinel.pixels);
  }
  PixelImage out = sentinel;
  EXPECT_FALSE(decodeBitmapBlob(nullptr, 20, out));
  EXPECT_TRUE(decodeBitmapBlob(good.data(), good.size(), out));
  EXPECT_EQ(out.pixels, image.pixels);
}

}  // namespace
