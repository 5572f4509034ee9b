// The bitmap resources of the kit's test programs: a few small pictures whose
// pixels the tests know.
#include "platform/gui/core/BitmapResource.h"

#include "tests/platform/gui/TestBitmaps.h"

PixelImage makeTestPattern(int32_t width, int32_t height) {
  PixelImage image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) image.at(x, y) = testPatternPixel(x, y);
  }
  return image;
}

bool loadBitmapResource(int32_t id, PixelImage& image) {
  switch (id) {
    case kTestPatternId:
      image = makeTestPattern(4, 3);
      return true;
    case kTestStripId:  // 10 x 40: four frames of 10, frame k filled with grey 10 * (k + 1)
      image = PixelImage(10, 40);
      for (int32_t y = 0; y < 40; ++y) {
        const uint32_t grey = static_cast<uint32_t>(10 * (y / 10 + 1));
        for (int32_t x = 0; x < 10; ++x) image.at(x, y) = 0xFF000000u | grey << 16 | grey << 8 | grey;
      }
      return true;
    default:
      return false;
  }
}
