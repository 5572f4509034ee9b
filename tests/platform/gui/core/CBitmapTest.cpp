// Bitmaps: loading by resource number, drawing from a source offset, clipping
// of source areas outside the picture, opacity.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gui/core/CBitmap.h"
#include "tests/platform/gui/TestBitmaps.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
}

TEST(CBitmap, LoadsByResourceNumber) {
  CBitmap* bitmap = new CBitmap(kTestPatternId);
  EXPECT_TRUE(bitmap->isLoaded());
  EXPECT_EQ(bitmap->getWidth(), 4);
  EXPECT_EQ(bitmap->getHeight(), 3);
  EXPECT_EQ(bitmap->getResourceId(), kTestPatternId);
  bitmap->remember();
  EXPECT_EQ(bitmap->getNbReference(), 2);
  bitmap->forget();
  bitmap->forget();
  CBitmap missing(999);
  EXPECT_FALSE(missing.isLoaded());
  EXPECT_EQ(missing.getWidth(), 0);
  PixelImage image(6, 5, kWhite);
  CDrawContext context(image);
  missing.draw(&context, CRect(0, 0, 6, 5));
  for (uint32_t p : image.pixels) EXPECT_EQ(p, kWhite);
}

TEST(CBitmap, DrawsFromTheOffsetAndNeverReadsOutside) {
  struct Case {
    CRect rect;
    CPoint offset;
  };
  const Case cases[] = {
      {CRect(1, 1, 4, 3), CPoint(0, 0)},  {CRect(1, 1, 4, 3), CPoint(2, 1)},   {CRect(0, 0, 6, 5), CPoint(-1, -2)},
      {CRect(2, 2, 6, 5), CPoint(3, 2)},  {CRect(-2, -1, 3, 2), CPoint(0, 0)}, {CRect(0, 0, 6, 5), CPoint(10, 0)},
      {CRect(0, 0, 2, 2), CPoint(-5, 0)},
  };
  const CBitmap bitmapSource(kTestPatternId);
  for (const Case& c : cases) {
    PixelImage image(6, 5, kWhite);
    CDrawContext context(image);
    CBitmap bitmap(kTestPatternId);
    bitmap.draw(&context, c.rect, c.offset);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) {
        // The source pixel of (x, y), when it exists and (x, y) is in the rectangle.
        const int sx = x - static_cast<int>(c.rect.left) + static_cast<int>(c.offset.x);
        const int sy = y - static_cast<int>(c.rect.top) + static_cast<int>(c.offset.y);
        const bool inRect = c.rect.pointInside(x, y);
        const bool inSource = sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
        const uint32_t expected = inRect && inSource ? testPatternPixel(sx, sy) : kWhite;
        EXPECT_EQ(image.at(x, y), expected) << x << "," << y << " rect " << c.rect.left << "," << c.rect.top;
      }
    }
  }
}

TEST(CBitmap, DrawsWithinTheClipAndAtOpacity) {
  PixelImage image(6, 5, kWhite);
  CDrawContext context(image);
  context.setClipRect(CRect(2, 0, 3, 5));
  CBitmap bitmap(kTestPatternId);
  bitmap.draw(&context, CRect(0, 0, 4, 3), CPoint(0, 0), 0.5f);
  EXPECT_EQ(image.at(1, 1), kWhite);
  EXPECT_EQ(image.at(3, 1), kWhite);
  // Pixel (2, 1) of the pattern is (33, 18, 3) over white at 128/255.
  const uint32_t blended = blendSourceOver(kWhite, testPatternPixel(2, 1), 128);
  EXPECT_EQ(image.at(2, 1), blended);
  EXPECT_EQ(blended, 0xFF908881u);  // 255 + (c - 255) 128/255, rounded
}

TEST(CBitmap, FromAnImage) {
  PixelImage source(2, 2, 0x80102030u);
  CBitmap bitmap(source);
  EXPECT_TRUE(bitmap.isLoaded());
  EXPECT_EQ(bitmap.getResourceId(), -1);
  PixelImage image(2, 2, 0);
  CDrawContext context(image);
  bitmap.draw(&context, CRect(0, 0, 2, 2));
  EXPECT_EQ(image.at(1, 1), 0x80102030u);
}

TEST(CBitmap, AFrameOfAStripBlendsItsOwnAlphaOverTheGround) {
  // A strip of three frames of 4 x 2 in one colour, opaque, half
  // transparent and fully transparent (the 32-bit strips with alpha; 8 and
  // 24-bit strips arrive opaque), each drawn from its offset over an opaque
  // grey ground at full and at half opacity.
  const uint8_t alphas[3] = {255, 128, 0};
  PixelImage strip(4, 6);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 4; ++x) strip.at(x, y) = CColor(200, 50, 0, alphas[y / 2]).toArgb();
  CBitmap bitmap(strip);
  for (int frame = 0; frame < 3; ++frame) {
    for (float opacity : {1.0f, 0.5f}) {
      PixelImage image(8, 4, 0xFF646464u);  // grey 100
      CDrawContext context(image);
      bitmap.draw(&context, CRect(2, 1, 6, 3), CPoint(0, 2 * frame), opacity);
      // By hand: a = alpha x opacity (of 255), then each channel
      // c = round((s a + g (255 - a)) / 255) over the ground g = 100.
      const double a = std::round(alphas[frame] * std::round(opacity * 255.0) / 255.0);
      auto channel = [a](double s) {
        return static_cast<uint32_t>(std::floor((s * a + 100.0 * (255.0 - a)) / 255.0 + 0.5));
      };
      const uint32_t expected = 0xFF000000u | channel(200) << 16 | channel(50) << 8 | channel(0);
      for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x) {
          const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
          EXPECT_EQ(image.at(x, y), inside ? expected : 0xFF646464u)
              << "frame " << frame << " opacity " << opacity << " at " << x << "," << y;
        }
    }
  }
}
