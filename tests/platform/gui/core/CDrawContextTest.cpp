// The rasteriser's footprints on small images, written out by hand: '#' is a
// pixel of the drawing colour, '.' an untouched one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/PngWriter.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
const CColor red(255, 0, 0);

std::string picture(const PixelImage& image, uint32_t ink) {
  std::string s;
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      const uint32_t p = image.at(x, y);
      s += p == ink ? '#' : p == kWhite ? '.' : '?';
    }
    s += '\n';
  }
  return s;
}

std::string rows(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + '\n';
  return s;
}

struct RectCase {
  CRect rect;
  CDrawStyle style;
  double width;
  std::string expected;
};

}  // namespace

TEST(CDrawContext, RectanglesCoverTheirHalfOpenArea) {
  const RectCase cases[] = {
      {CRect(1, 1, 4, 3), kDrawFilled, 1, rows({"......", ".###..", ".###..", "......", "......"})},
      {CRect(0, 0, 5, 4), kDrawStroked, 1, rows({"#####.", "#...#.", "#...#.", "#####.", "......"})},
      {CRect(0, 0, 6, 5), kDrawStroked, 2, rows({"######", "######", "##..##", "######", "######"})},
      // Fractional edges: pixels whose centre lies inside.
      {CRect(0.6, 1.4, 3.5, 2.6), kDrawFilled, 1, rows({"......", ".##...", ".##...", "......", "......"})},
      {CRect(2, 2, 2, 4), kDrawFilled, 1, rows({"......", "......", "......", "......", "......"})},
      {CRect(4, 3, 9, 9), kDrawFilled, 1, rows({"......", "......", "......", "....##", "....##"})},
  };
  for (const RectCase& c : cases) {
    PixelImage image(6, 5, kWhite);
    CDrawContext context(image);
    context.setFrameColor(red);
    context.setFillColor(red);
    context.setLineWidth(c.width);
    context.drawRect(c.rect, c.style);
    EXPECT_EQ(picture(image, kRed), c.expected) << c.rect.left << "," << c.rect.top;
  }
}

TEST(CDrawContext, FilledAndStrokedRectangleHasBothColours) {
  PixelImage image(4, 4, kWhite);
  CDrawContext context(image);
  context.setFrameColor(red);
  context.setFillColor(CColor(0, 0, 255));
  context.drawRect(CRect(0, 0, 4, 4), kDrawFilledAndStroked);
  EXPECT_EQ(picture(image, kRed), rows({"####", "#??#", "#??#", "####"}));
  EXPECT_EQ(image.at(1, 1), 0xFF0000FFu);
}

TEST(CDrawContext, ClipRectangleLimitsDrawingAndRestores) {
  PixelImage image(6, 4, kWhite);
  CDrawContext context(image);
  context.setFillColor(red);
  CRect saved;
  context.getClipRect(saved);
  EXPECT_EQ(saved, CRect(0, 0, 6, 4));
  context.setClipRect(CRect(2, 1, 4, 3));
  context.drawRect(CRect(0, 0, 6, 4), kDrawFilled);
  EXPECT_EQ(picture(image, kRed), rows({"......", "..##..", "..##..", "......"}));
  context.setClipRect(saved);
  context.drawRect(CRect(0, 3, 6, 4), kDrawFilled);
  EXPECT_EQ(picture(image, kRed), rows({"......", "..##..", "..##..", "######"}));
  // A clip beyond the image is kept inside it.
  context.setClipRect(CRect(-5, -5, 100, 100));
  context.getClipRect(saved);
  EXPECT_EQ(saved, CRect(0, 0, 6, 4));
}

TEST(CDrawContext, EveryClipIsCutDownToTheRegionBeingRedrawn) {
  PixelImage image(10, 8, 0xFFFFFFFFu);
  CDrawContext context(image);
  context.setUpdateRegion(CRect(2, 1, 7, 6));
  CRect clip;
  EXPECT_EQ(context.getClipRect(clip), CRect(2, 1, 7, 6));
  context.setClipRect(CRect(0, 0, 10, 8));
  EXPECT_EQ(context.getClipRect(clip), CRect(2, 1, 7, 6));
  context.setClipRect(CRect(4, 0, 20, 3));
  EXPECT_EQ(context.getClipRect(clip), CRect(4, 1, 7, 3));
  context.resetClipRect();
  EXPECT_EQ(context.getClipRect(clip), CRect(2, 1, 7, 6));
  // The region itself stays within the image.
  context.setUpdateRegion(CRect(-4, -4, 40, 40));
  EXPECT_EQ(context.getUpdateRegion(), CRect(0, 0, 10, 8));
}

TEST(CDrawContext, SourceOverBlendsStraightAlpha) {
  struct Case {
    uint32_t dst;
    CColor colour;
    float global;
    uint32_t expected;
  };
  // Results by the source-over formula: a = sa + da (1 - sa),
  // c = (sc sa + dc da (1 - sa)) / a, rounded to nearest.
  const Case cases[] = {
      {kWhite, CColor(255, 0, 0, 128), 1.0f, 0xFFFF7F7Fu},      // 255 (1 - 128/255) = 127
      {0x00000000u, CColor(255, 0, 0, 128), 1.0f, 0x80FF0000u}, // over nothing the colour stays
      {kWhite, CColor(0, 0, 0, 255), 0.5f, 0xFF7F7F7Fu},        // global alpha 0.5 = 128/255
      {0x80000000u, CColor(255, 255, 255, 128), 1.0f, 0xC0AAAAAAu},
      {kWhite, CColor(10, 20, 30, 0), 1.0f, kWhite},
  };
  for (const Case& c : cases) {
    PixelImage image(1, 1, c.dst);
    CDrawContext context(image);
    context.setGlobalAlpha(c.global);
    context.setFillColor(c.colour);
    context.drawRect(CRect(0, 0, 1, 1), kDrawFilled);
    EXPECT_EQ(image.at(0, 0), c.expected) << std::hex << c.dst << " " << c.expected;
  }
}

TEST(CDrawContext, AliasedThinLinesVisitBothEnds) {
  PixelImage image(6, 5, kWhite);
  CDrawContext context(image);
  context.setFrameColor(red);
  context.drawLine(CPoint(1, 0), CPoint(4, 0));
  context.drawLine(CPoint(0, 1), CPoint(3, 4));
  context.drawLine(CPoint(5, 4.9), CPoint(5, 2));
  EXPECT_EQ(picture(image, kRed), rows({".####.", "#.....", ".#...#", "..#..#", "...#.#"}));
}

TEST(CDrawContext, PolylineBlendsSharedPointsOnce) {
  PixelImage image(5, 3, kWhite);
  CDrawContext context(image);
  context.setFrameColor(CColor(0, 0, 0, 128));
  const CPoint points[] = {CPoint(0, 0), CPoint(2, 2), CPoint(4, 0)};
  context.drawLines(points, 3);
  const uint32_t half = 0xFF7F7F7Fu;
  EXPECT_EQ(picture(image, half), rows({"#...#", ".#.#.", "..#.."}));
}

TEST(CDrawContext, WideAliasedLinesCoverPixelCentresWithinHalfTheWidth) {
  struct Case {
    double y;
    double width;
    std::string expected;
  };
  const Case cases[] = {
      {2.0, 2.0, rows({"......", "####..", "####..", "......", "......"})},
      {2.0, 2.5, rows({"......", "####..", "####..", "......", "......"})},
      {2.5, 2.5, rows({"......", "####..", "####..", "####..", "......"})},
  };
  for (const Case& c : cases) {
    PixelImage image(6, 5, kWhite);
    CDrawContext context(image);
    context.setFrameColor(red);
    context.setLineWidth(c.width);
    context.drawLine(CPoint(0, c.y), CPoint(4, c.y));
    EXPECT_EQ(picture(image, kRed), c.expected) << c.y << " " << c.width;
  }
}

TEST(CDrawContext, AntiAliasedEdgesShareCoverage) {
  // A one-pixel line on a pixel boundary covers the rows above and below by
  // half each; on a pixel centre it covers its row fully.
  PixelImage image(6, 5, kWhite);
  CDrawContext context(image);
  context.setDrawMode(kAntiAliasing);
  context.setFrameColor(CColor(0, 0, 0));
  context.drawLine(CPoint(1, 2), CPoint(5, 2));
  context.drawLine(CPoint(1, 4.5), CPoint(5, 4.5));
  for (int x = 1; x < 5; ++x) {
    EXPECT_NEAR(static_cast<int>(image.at(x, 1) & 0xFF), 127, 1) << x;
    EXPECT_NEAR(static_cast<int>(image.at(x, 2) & 0xFF), 127, 1) << x;
    EXPECT_EQ(image.at(x, 4), 0xFF000000u) << x;
    EXPECT_EQ(image.at(x, 0), kWhite);
    EXPECT_EQ(image.at(x, 3), kWhite);
  }
  EXPECT_EQ(image.at(0, 2), kWhite);
  EXPECT_EQ(image.at(5, 2), kWhite);
}

TEST(CDrawContext, AntiAliasedDiscCoversItsArea) {
  // The summed coverage of a disc of radius 10 is its area, pi r^2.
  PixelImage image(24, 24, 0x00000000u);
  CDrawContext context(image);
  context.setDrawMode(kAntiAliasing);
  context.setFillColor(CColor(255, 255, 255));
  context.drawEllipse(CRect(2, 2, 22, 22), kDrawFilled);
  double covered = 0;
  for (uint32_t p : image.pixels) covered += (p >> 24) / 255.0;
  EXPECT_NEAR(covered, 3.14159265358979 * 100.0, 3.0);
  // Symmetric about the centre, up to the sample points met exactly by an
  // edge (inside on the left, outside on the right): at most one sample per
  // sample row, 16 of 256.
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      EXPECT_NEAR(static_cast<int>(image.at(x, y) >> 24), static_cast<int>(image.at(23 - x, 23 - y) >> 24), 16)
          << x << "," << y;
    }
  }
}

TEST(CDrawContext, AliasedEllipseHoldsThePixelCentresInside) {
  PixelImage image(13, 9, kWhite);
  CDrawContext context(image);
  context.setFillColor(red);
  context.drawEllipse(CRect(1, 1, 12, 8), kDrawFilled);
  const double cx = 6.5, cy = 4.5, rx = 5.5, ry = 3.5;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 13; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (std::fabs(d - 1.0) < 0.02) continue;  // on the edge either way is right
      EXPECT_EQ(image.at(x, y) == kRed, d < 1.0) << x << "," << y;
    }
  }
}

TEST(CDrawContext, StrokedEllipseIsARingInsideItsRectangle) {
  PixelImage image(9, 9, kWhite);
  CDrawContext context(image);
  context.setFrameColor(red);
  context.setFillColor(CColor(0, 0, 255));
  context.drawEllipse(CRect(0, 0, 9, 9), kDrawFilledAndStroked);
  EXPECT_EQ(image.at(4, 0), kRed);
  EXPECT_EQ(image.at(0, 4), kRed);
  EXPECT_EQ(image.at(8, 4), kRed);
  EXPECT_EQ(image.at(4, 4), 0xFF0000FFu);
  EXPECT_EQ(image.at(0, 0), kWhite);
}

TEST(CDrawContext, FilledPolygonUsesPixelCentres) {
  PixelImage image(6, 5, kWhite);
  CDrawContext context(image);
  context.setFillColor(red);
  const CPoint triangle[] = {CPoint(0, 0), CPoint(6, 0), CPoint(0, 5)};
  context.drawPolygon(triangle, 3, kDrawFilled);
  // Inside when x + 0.5 < 6 (1 - (y + 0.5) / 5).
  EXPECT_EQ(picture(image, kRed), rows({"#####.", "####..", "###...", "##....", "#....."}));
}

TEST(CDrawContext, TextUsesTheBuiltInFont) {
  PixelImage image(8, 10, kWhite);
  CDrawContext context(image);
  context.setFontColor(red);
  context.drawString("I", CPoint(1, 0));
  // The glyph of I: a bar over a stem over a bar, one row below the cell top.
  EXPECT_EQ(picture(image, kRed),
            rows({"........", "..###...", "...#....", "...#....", "...#....", "...#....", "...#....", "..###...",
                  "........", "........"}));
  EXPECT_EQ(context.getStringWidth("abc"), 18);
}

namespace {

// A scene of every kind of drawing, with coordinates that are not whole
// pixels and colours that are not opaque. The coordinates are computed with
// binary fractions only, so that every build hands the rasteriser the same
// numbers.
PixelImage drawScene() {
  PixelImage image(64, 48, 0xFFDFF7FFu);
  CDrawContext context(image);
  context.setClipRect(CRect(1, 1, 63, 47));
  std::vector<CPoint> curve;
  for (int i = 0; i < 60; ++i) curve.push_back(CPoint(2 + i, 4 + (i - 30) * (i - 30) / 64.0 + (i % 7) * 0.375));
  const CDrawMode modes[] = {kAliasing, kAntiAliasing};
  const double widths[] = {1.0, 2.0, 2.5};
  int k = 0;
  for (CDrawMode mode : modes) {
    context.setDrawMode(mode);
    for (double width : widths) {
      context.setLineWidth(width);
      context.setFrameColor(CColor(static_cast<uint8_t>(40 * k), 80, 160, static_cast<uint8_t>(120 + 20 * k)));
      for (CPoint& p : curve) p.y += 1.375;
      context.drawLines(curve.data(), static_cast<int32_t>(curve.size()));
      ++k;
    }
    context.setFillColor(CColor(191, 0, 0, 180));
    context.setFrameColor(CColor(222, 245, 253, 220));
    context.drawEllipse(CRect(10.5 + 6 * k, 5.25, 21.75 + 6 * k, 16.5), kDrawFilledAndStroked);
    const CPoint star[] = {CPoint(30, 30), CPoint(45.5, 44.2), CPoint(20.3, 35.1), CPoint(41.7, 33.3),
                           CPoint(27.9, 46.6)};
    context.drawPolygon(star, 5, kDrawFilledAndStroked);
    context.setGlobalAlpha(0.6f);
  }
  context.setDrawMode(kAliasing);
  context.setFontColor(CColor(79, 79, 79, 200));
  context.drawString("Zefra 1.5k", CRect(0, 36, 64, 48), kRightText);
  return image;
}

}  // namespace

TEST(CDrawContext, SamePixelsOnEveryPlatform) {
  // The checksum of the scene's pixels as every build draws it (the 64-bit
  // and 32-bit Linux builds and the Windows builds alike).
  const PixelImage image = drawScene();
  writePng(image, "gui_draw_scene.png");
  uint32_t crc = 0;
  for (uint32_t p : image.pixels) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16),
                              static_cast<uint8_t>(p >> 24)};
    crc = pngCrc32(bytes, 4, crc);
  }
  EXPECT_EQ(crc, 0x33E4938Cu) << std::hex << crc;
}
