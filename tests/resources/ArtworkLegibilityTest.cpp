// What a person reads off one edition's bitmaps (chosen by
// ZEFRA_TEST_EDITION_*), measured on the generated pixels: the band numbers
// against their ground by the WCAG contrast formula, the jog's captions inside
// their pills, the jog's ring round, the font's descenders, and the three
// pictures of the keyboard-focus switch apart from each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/gui/core/BitmapResource.h"
#include "platform/gui/core/BuiltinFont.h"
#include "platform/gui/core/CColor.h"
#include "platform/gui/core/PixelImage.h"

namespace {

#if defined(ZEFRA_TEST_EDITION_VANTA)
const char* const kEditionName = "Vanta";
#elif defined(ZEFRA_TEST_EDITION_QUILO)
const char* const kEditionName = "Quilo";
#else
const char* const kEditionName = "Dorra";
#endif

PixelImage load(int32_t id) {
  PixelImage image;
  EXPECT_TRUE(loadBitmapResource(id, image)) << id;
  return image;
}

// WCAG 2 relative luminance and contrast ratio, written out from the formula.
double linear(uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(uint32_t argb) {
  return 0.2126 * linear((argb >> 16) & 0xFF) + 0.7152 * linear((argb >> 8) & 0xFF) + 0.0722 * linear(argb & 0xFF);
}

double contrastRatio(uint32_t a, uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The largest difference of one colour channel between two pixels.
int32_t channelDistance(uint32_t a, uint32_t b) {
  int32_t d = 0;
  for (int shift : {0, 8, 16}) {
    d = std::max(d, std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF)));
  }
  return d;
}

TEST(ArtworkLegibility, TheContrastFormulaGivesTheKnownRatios) {
  EXPECT_NEAR(contrastRatio(0xFF000000, 0xFFFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(0xFF777777, 0xFFFFFFFF), 4.48, 0.01);
  // The band yellow on the window's pale panel, the pairing that was hard to read.
  EXPECT_NEAR(contrastRatio(CColor(229, 188, 5).toArgb(), CColor(210, 226, 235).toArgb()), 1.4, 0.05);
}

// --- band numbers ----------------------------------------------------------------

// A digit of the 5 x 7 font drawn crisply at (x, y) (its top-left corner):
// every ink pixel of the glyph one colour, every other pixel of the glyph's
// box and of a one-pixel margin around it one other colour.
bool digitAt(const PixelImage& img, char digit, int32_t x, int32_t y, uint32_t& ink, uint32_t& ground) {
  if (x < 1 || y < 1 || x + 6 > img.width || y + 8 > img.height) return false;
  const uint8_t* rows = BuiltinFont::glyph(static_cast<unsigned char>(digit));
  bool haveInk = false, haveGround = false;
  for (int32_t gy = -1; gy <= 7; ++gy) {
    for (int32_t gx = -1; gx <= 5; ++gx) {
      const bool isInk = gy >= 0 && gy < 7 && gx >= 0 && gx < 5 && ((rows[gy] >> (4 - gx)) & 1) != 0;
      const uint32_t p = img.at(x + gx, y + gy);
      uint32_t& want = isInk ? ink : ground;
      bool& have = isInk ? haveInk : haveGround;
      if (!have) {
        want = p;
        have = true;
      } else if (p != want) {
        return false;
      }
    }
  }
  return haveInk && haveGround && ink != ground;
}

TEST(ArtworkLegibility, EveryBandNumberStandsOutFromItsGroundByAtLeastThreeToOne) {
  const PixelImage background = load(128);
  ASSERT_EQ(background.width, 750);
  for (int32_t band = 0; band < 8; ++band) {
    // The number stands above the band's type switch (left 75 + 69 band, top
    // 248, 45 wide).
    const int32_t left = 75 + 69 * band;
    const char digit = static_cast<char>('1' + band);
    int found = 0;
    double ratio = 0;
    for (int32_t y = 226; y <= 240; ++y) {
      for (int32_t x = left; x + 5 <= left + 45; ++x) {
        uint32_t ink = 0, ground = 0;
        if (digitAt(background, digit, x, y, ink, ground)) {
          ++found;
          ratio = contrastRatio(ink, ground);
        }
      }
    }
    ASSERT_EQ(found, 1) << kEditionName << ": band number " << digit << " is not drawn once, crisply";
    EXPECT_GE(ratio, 3.0) << kEditionName << ": band number " << digit;
  }
}

// --- the jog -------------------------------------------------------------------------

struct Region {
  int32_t l, t, r, b;
};

// A caption in colour ink inside the region of an image stays inside its
// pill: the caption's bounding box with one pixel around it holds nothing but
// the caption and the pill's own colour (an outline, a corner or the ground
// outside the pill there would mean the caption runs over), and on each side
// of the caption the pill's outline closes it within the region.
void expectCaptionInsidePill(const PixelImage& img, const Region& region, uint32_t ink, const std::string& what) {
  int32_t l = region.r, t = region.b, r = region.l - 1, b = region.t - 1;
  int count = 0;
  for (int32_t y = region.t; y < region.b; ++y) {
    for (int32_t x = region.l; x < region.r; ++x) {
      if (img.at(x, y) != ink) continue;
      ++count;
      l = std::min(l, x);
      r = std::max(r, x);
      t = std::min(t, y);
      b = std::max(b, y);
    }
  }
  ASSERT_GT(count, 10) << what << ": no caption found";
  ASSERT_TRUE(l - 1 >= region.l && r + 1 < region.r && t - 1 >= region.t && b + 1 < region.b)
      << what << ": the caption touches the edge of its picture";
  // The pill's colour: the most frequent other colour around the caption.
  std::map<uint32_t, int> counts;
  for (int32_t y = t - 1; y <= b + 1; ++y) {
    for (int32_t x = l - 1; x <= r + 1; ++x) {
      if (img.at(x, y) != ink) ++counts[img.at(x, y)];
    }
  }
  const uint32_t fill =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& c) { return a.second < c.second; })
          ->first;
  for (int32_t y = t - 1; y <= b + 1; ++y) {
    for (int32_t x = l - 1; x <= r + 1; ++x) {
      const uint32_t p = img.at(x, y);
      if (p == ink) continue;
      EXPECT_LE(channelDistance(p, fill), 12) << what << ": pixel (" << x << ", " << y << ") next to the caption";
    }
  }
  // Along the caption's middle row, the outline on both sides.
  const int32_t mid = (t + b) / 2;
  auto outlineTowards = [&](int32_t start, int32_t step) {
    for (int32_t x = start; x >= region.l && x < region.r; x += step) {
      if (channelDistance(img.at(x, mid), fill) > 40 && img.at(x, mid) != ink) return true;
    }
    return false;
  };
  EXPECT_TRUE(outlineTowards(l - 1, -1)) << what << ": the pill does not close left of the caption";
  EXPECT_TRUE(outlineTowards(r + 1, 1)) << what << ": the pill does not close right of the caption";
}

const uint32_t kGreyCaption = CColor(79, 79, 79).toArgb();
const uint32_t kLightCaption = CColor(240, 250, 255).toArgb();

TEST(ArtworkLegibility, TheJogFaceCaptionsStayInsideTheirPills) {
  const PixelImage face = load(129);
  ASSERT_EQ(face.width, 129);
  // Where the jog draws the button pictures over the face.
  const struct {
    Region region;
    const char* name;
  } pills[] = {{{0, 0, 38, 37}, "LEFT"},
               {{91, 0, 129, 37}, "RIGHT"},
               {{41, 0, 89, 21}, "LINK"},
               {{2, 85, 40, 122}, "SPAN"},
               {{91, 85, 129, 122}, "MATRIX"}};
  for (const auto& p : pills) expectCaptionInsidePill(face, p.region, kGreyCaption, p.name);
}

TEST(ArtworkLegibility, TheRingButtonCaptionsStayInsideTheirPillsInEveryFrame) {
  // Frames: plain, selected, mid/side caption, mid/side selected, listening,
  // mid/side listening (the seventh, blank, has no caption).
  const uint32_t inks[6] = {kGreyCaption, kLightCaption, kGreyCaption, kLightCaption, kLightCaption, kLightCaption};
  for (int32_t id : {130, 131}) {
    const PixelImage strip = load(id);
    ASSERT_EQ(strip.height, 7 * 37);
    for (int32_t frame = 0; frame < 6; ++frame) {
      expectCaptionInsidePill(strip, {0, 37 * frame, 38, 37 * frame + 37}, inks[frame],
                              std::to_string(id) + " frame " + std::to_string(frame));
    }
  }
}

TEST(ArtworkLegibility, TheBadgeCaptionsStayInsideTheirPills) {
  expectCaptionInsidePill(load(132), {0, 0, 38, 37}, kLightCaption, "SPAN badge");
  expectCaptionInsidePill(load(133), {0, 0, 38, 37}, kLightCaption, "MATRIX badge");
  expectCaptionInsidePill(load(162), {0, 0, 48, 21}, CColor(255, 190, 60).toArgb(), "MONO badge");
}

TEST(ArtworkLegibility, TheJogRingIsRoundAtTheTopAsAtTheSides) {
  const PixelImage face = load(129);
  ASSERT_EQ(face.width, 129);
  ASSERT_EQ(face.height, 122);
  // The ring's centre within the face, where the jog's click zones are centred.
  const int32_t cx = 65, cy = 59;
  const uint32_t outside = face.at(0, 0);
  const uint32_t ring = face.at(cx, cy + 50);  // the ring's ground below the disc
  ASSERT_GT(channelDistance(outside, ring), 8) << "the ring does not stand apart from the face's ground";
  // Going in from the face's edge, the first pixel at least half way from the
  // ground outside to the ring's colour.
  auto reached = [&](int32_t x, int32_t y) {
    return channelDistance(face.at(x, y), outside) * 2 >= channelDistance(ring, outside);
  };
  int32_t top = 0, bottom = face.height - 1, leftEdge = 0, rightEdge = face.width - 1;
  while (top < cy && !reached(cx, top)) ++top;
  while (bottom > cy && !reached(cx, bottom)) --bottom;
  while (leftEdge < cx && !reached(leftEdge, cy)) ++leftEdge;
  while (rightEdge > cx && !reached(rightEdge, cy)) --rightEdge;
  // Pixel x covers x .. x + 1; the centre lies on the corner (65, 59).
  const int32_t radiusTop = cy - top, radiusBottom = bottom + 1 - cy;
  const int32_t radiusLeft = cx - leftEdge, radiusRight = rightEdge + 1 - cx;
  EXPECT_GT(top, 0) << "the ring reaches the face's top edge and is cut off there";
  EXPECT_LE(std::abs(radiusTop - radiusLeft), 1) << radiusTop << " " << radiusLeft;
  EXPECT_LE(std::abs(radiusTop - radiusRight), 1) << radiusTop << " " << radiusRight;
  EXPECT_LE(std::abs(radiusTop - radiusBottom), 1) << radiusTop << " " << radiusBottom;
  // And it is the ring the click zones describe (radius 46 to 61).
  EXPECT_GE(radiusTop, 46);
  EXPECT_LE(radiusTop, 61);
}

// --- the font strips -------------------------------------------------------------

struct Glyph {
  bool ink[8][5];
};

// The normal half's cell of a character: ink where the strip has its dark colour.
Glyph glyphOf(const PixelImage& strip, char ch, uint32_t dark) {
  Glyph g{};
  const int32_t cell = static_cast<unsigned char>(ch) - 32;
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 5; ++x) g.ink[y][x] = strip.at(x, 8 * cell + y) == dark;
  }
  return g;
}

int32_t topRow(const Glyph& g) {
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 5; ++x) {
      if (g.ink[y][x]) return y;
    }
  }
  return -1;
}

int32_t bottomRow(const Glyph& g) {
  for (int32_t y = 7; y >= 0; --y) {
    for (int32_t x = 0; x < 5; ++x) {
      if (g.ink[y][x]) return y;
    }
  }
  return -1;
}

class FontStrip : public ::testing::TestWithParam<int32_t> {
 protected:
  uint32_t dark() const { return GetParam() == 154 ? CColor(79, 79, 79).toArgb() : CColor(229, 53, 5).toArgb(); }
};

TEST_P(FontStrip, LowercaseDescendersReachBelowTheBaseline) {
  const PixelImage strip = load(GetParam());
  ASSERT_EQ(strip.height, 1536);
  // The baseline: the lowest row of the letters that sit on it.
  int32_t baseline = -1;
  for (char ch : std::string("acemnosuxz")) baseline = std::max(baseline, bottomRow(glyphOf(strip, ch, dark())));
  ASSERT_GE(baseline, 5);
  const int32_t xHeight = topRow(glyphOf(strip, 'o', dark()));
  for (char ch : std::string("gjpqy")) {
    const Glyph g = glyphOf(strip, ch, dark());
    EXPECT_GT(bottomRow(g), baseline) << ch << " has no descender";
    // The light half carries the same tail, light on the dark cell.
    const int32_t cell = 96 + ch - 32;
    const uint32_t light = CColor(223, 247, 255).toArgb();
    bool tail = false;
    for (int32_t x = 0; x < 5; ++x) tail = tail || strip.at(x, 8 * cell + bottomRow(g)) == light;
    EXPECT_TRUE(tail) << ch << " loses its tail in the inverted half";
    if (ch != 'j') {
      EXPECT_EQ(topRow(g), xHeight) << ch << " does not stand on the x-height";
    }
  }
}

TEST_P(FontStrip, LowercaseGDoesNotReadAsNine) {
  const PixelImage strip = load(GetParam());
  const Glyph g = glyphOf(strip, 'g', dark());
  const Glyph nine = glyphOf(strip, '9', dark());
  // 9 is a figure of full height standing on the baseline; g hangs below it
  // from the x-height.
  EXPECT_GT(topRow(g), topRow(nine));
  EXPECT_GT(bottomRow(g), bottomRow(nine));
  int differing = 0;
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 5; ++x) differing += g.ink[y][x] != nine.ink[y][x];
  }
  EXPECT_GE(differing, 8);
}

INSTANTIATE_TEST_SUITE_P(GreyAndRed, FontStrip, ::testing::Values(154, 160));

// --- the keyboard-focus switch --------------------------------------------------

TEST(ArtworkLegibility, TheKeyboardFocusSwitchsThreePicturesDifferClearly) {
  const PixelImage strip = load(988);
  ASSERT_EQ(strip.width, 11);
  ASSERT_EQ(strip.height, 21);
  const int32_t frameHeight = 7, area = 11 * frameHeight;
  const char* names[3] = {"off", "hover", "on"};
  for (int32_t a = 0; a < 3; ++a) {
    for (int32_t b = a + 1; b < 3; ++b) {
      // Pixels whose colour moves far enough to be seen on a 7-pixel switch.
      int32_t changed = 0;
      for (int32_t y = 0; y < frameHeight; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
          changed += channelDistance(strip.at(x, a * frameHeight + y), strip.at(x, b * frameHeight + y)) > 48;
        }
      }
      EXPECT_GE(changed * 4, area) << names[a] << " and " << names[b] << " differ in only " << changed << " pixels";
    }
  }
}

}  // namespace
