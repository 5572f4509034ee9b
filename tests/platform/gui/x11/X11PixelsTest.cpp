// Colours to the pixels of TrueColor visuals and back, against pixel values
// worked out by hand from the visuals' masks.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gui/x11/X11Pixels.h"

namespace {

struct Visual3 {
  const char* name;
  unsigned long red, green, blue;
};

struct PixelCase {
  Visual3 visual;
  uint32_t argb;          // the kit's colour
  unsigned long pixel;    // the visual's pixel of it
  uint32_t readBack;      // the colour that pixel reads as
};

constexpr Visual3 kRgb24{"24-bit RGB", 0xFF0000, 0x00FF00, 0x0000FF};
constexpr Visual3 kBgr24{"24-bit BGR", 0x0000FF, 0x00FF00, 0xFF0000};
constexpr Visual3 k565{"16-bit 5-6-5", 0xF800, 0x07E0, 0x001F};
constexpr Visual3 k30{"30-bit 10-10-10", 0x3FF00000, 0x000FFC00, 0x000003FF};
constexpr Visual3 kNone{"no masks", 0, 0, 0};

}  // namespace

TEST(X11PixelsTest, ColoursTakeEachChannelToItsPlaceInTheVisualsPixelAndBack) {
  const PixelCase cases[] = {
      // 8-bit channels: the bytes move, the alpha is dropped.
      {kRgb24, 0x80123456u, 0x123456ul, 0xFF123456u},
      {kBgr24, 0xFF123456u, 0x563412ul, 0xFF123456u},
      // 5-6-5: the top 5, 6 and 5 bits: FF -> 31, 80 -> 32, 40 -> 8, so
      // 31 << 11 | 32 << 5 | 8 = 0xFC08; read back scaled and rounded:
      // 31 -> 255, 32 * 255 / 63 = 129.52 -> 130, 8 * 255 / 31 = 65.8 -> 66.
      {k565, 0xFFFF8040u, 0xFC08ul, 0xFFFF8242u},
      {k565, 0xFFFFFFFFu, 0xFFFFul, 0xFFFFFFFFu},
      {k565, 0xFF000000u, 0x0000ul, 0xFF000000u},
      // 10-bit channels: each byte two places up (12 -> 048, 34 -> 0D0,
      // 56 -> 158), read back from its top 8 bits.
      {k30, 0xFF123456u, (0x048ul << 20) | (0x0D0ul << 10) | 0x158ul, 0xFF123456u},
      // A visual without masks has nothing to place: black.
      {kNone, 0xFF123456u, 0ul, 0xFF000000u},
  };
  for (const PixelCase& c : cases) {
    const X11Pixels pixels(c.visual.red, c.visual.green, c.visual.blue);
    EXPECT_EQ(pixels.pixelOf(c.argb), c.pixel) << c.visual.name << " " << std::hex << c.argb;
    EXPECT_EQ(pixels.argbOf(c.pixel), c.readBack) << c.visual.name << " " << std::hex << c.pixel;
  }
}

TEST(X11PixelsTest, BitsOutsideTheMasksAreIgnoredWhenAPixelIsRead) {
  // The alpha byte of a 32-bit visual's pixel.
  const X11Pixels pixels(kRgb24.red, kRgb24.green, kRgb24.blue);
  EXPECT_EQ(pixels.argbOf(0xAB123456ul), 0xFF123456u);
}
