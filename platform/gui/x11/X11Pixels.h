// Pixels of a TrueColor X11 visual and the kit's 0xAARRGGBB pixels, both
// ways. Each channel's place and width in the visual's pixel come from the
// visual's red, green and blue masks (8 bits each at 24 and 32 bits, 5-6-5 at
// 16, 10 bits each at 30, or any other order).
#pragma once

#include <cstdint>

class X11Pixels {
 public:
  X11Pixels() = default;
  X11Pixels(unsigned long redMask, unsigned long greenMask, unsigned long blueMask);

  // The visual's pixel of a colour (its alpha is not used; bits outside the
  // three masks are 0): a channel wider than 8 bits takes the 8 bits at its
  // top, a narrower one the top bits of the 8.
  unsigned long pixelOf(uint32_t argb) const;
  // The opaque colour (0xFFRRGGBB) of a visual's pixel: a channel wider than
  // 8 bits gives its top 8 bits, a narrower one is scaled to 0..255, rounded.
  uint32_t argbOf(unsigned long pixel) const;

 private:
  // Position and width of one channel's mask.
  struct Channel {
    int shift = 0;
    int bits = 0;
  };
  static Channel channelOf(unsigned long mask);
  static unsigned long place(uint32_t value8, const Channel& c);
  static uint32_t valueOf(unsigned long pixel, const Channel& c);

  Channel red, green, blue;
};
