// A 32-bit image: width x height pixels, row by row from the top, each
// 0xAARRGGBB with straight (not premultiplied) alpha. The drawing surface of
// the kit's rasteriser, the content of bitmaps and what windows present.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PixelImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;

  PixelImage() = default;
  PixelImage(int32_t w, int32_t h, uint32_t fill = 0)
      : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
        pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

  bool empty() const { return width == 0 || height == 0; }
  // No bounds check: callers clip first.
  uint32_t& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};
