/*
 * Converts between the kit's 0xAARRGGBB colours and a TrueColor visual's pixels: the constructor
 * measures each mask once, pixelOf fits each 8-bit channel to its width and shifts it into place,
 * and argbOf reverses this.
 */
#include "platform/gui/x11/X11Pixels.h"

X11Pixels::X11Pixels(unsigned long redMask, unsigned long greenMask, unsigned long blueMask)
    : red(channelOf(redMask)), green(channelOf(greenMask)), blue(channelOf(blueMask)) {}

// Counts the mask's clear low bits as the shift, then its set bits as the width: mask 0xF800 gives
// shift 11, bits 5. A zero mask yields shift 0, bits 0.
X11Pixels::Channel X11Pixels::channelOf(unsigned long mask) {
  Channel c;
  if (mask == 0) return c;
  while ((mask & 1) == 0) {
    mask >>= 1;
    ++c.shift;
  }
  while ((mask & 1) != 0) {
    mask >>= 1;
    ++c.bits;
  }
  return c;
}

unsigned long X11Pixels::place(uint32_t value8, const Channel& c) {
  const uint32_t v = c.bits >= 8 ? (value8 << (c.bits - 8)) : (value8 >> (8 - c.bits));
  return static_cast<unsigned long>(v) << c.shift;
}

uint32_t X11Pixels::valueOf(unsigned long pixel, const Channel& c) {
  if (c.bits == 0) return 0;
  const uint32_t top = static_cast<uint32_t>((1ul << c.bits) - 1);
  const uint32_t v = static_cast<uint32_t>(pixel >> c.shift) & top;
  // Narrow channels are scaled with rounding: a 5-bit 31 gives (31*255+15)/31 = 255.
  return c.bits >= 8 ? (v >> (c.bits - 8)) : (v * 255u + top / 2) / top;
}

unsigned long X11Pixels::pixelOf(uint32_t argb) const {
  return place((argb >> 16) & 0xFF, red) | place((argb >> 8) & 0xFF, green) | place(argb & 0xFF, blue);
}

uint32_t X11Pixels::argbOf(unsigned long pixel) const {
  return 0xFF000000u | (valueOf(pixel, red) << 16) | (valueOf(pixel, green) << 8) | valueOf(pixel, blue);
}
