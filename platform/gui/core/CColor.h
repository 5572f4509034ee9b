// A colour of 8-bit red, green, blue and alpha (255 opaque).
#pragma once

#include <cstdint>

// A default-constructed colour is opaque black: every channel 0 and alpha 255.
struct CColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 255;

  constexpr CColor() = default;
  constexpr CColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : red(r), green(g), blue(b), alpha(a) {}

  constexpr bool operator==(const CColor& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
  constexpr bool operator!=(const CColor& o) const { return !(*this == o); }

  // The pixel value of PixelImage: 0xAARRGGBB.
  constexpr uint32_t toArgb() const {
    // Worked example: CColor(0x12, 0x34, 0x56) gives 0xFF123456, with the default alpha in the top
    // byte.
    return (uint32_t{alpha} << 24) | (uint32_t{red} << 16) | (uint32_t{green} << 8) | uint32_t{blue};
  }
  // Inverse of toArgb. The top byte becomes alpha, so fromArgb(c.toArgb()) == c for every colour.
  static constexpr CColor fromArgb(uint32_t v) {
    return CColor(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
                  static_cast<uint8_t>(v >> 24));
  }
};
