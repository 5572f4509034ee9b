// loadBitmapResource of the Linux builds: the bitmaps come from the arrays
// that the generator wrote for this edition.
#include "platform/gui/core/BitmapResource.h"
#include "resources/BitmapBlob.h"
#include "resources/EmbeddedBitmaps.h"

bool loadBitmapResource(int32_t id, PixelImage& image) {
  size_t count = 0;
  const EmbeddedBitmap* table = embeddedBitmaps(count);
  for (size_t i = 0; i < count; ++i) {
    if (table[i].id == id) {
      return decodeBitmapBlob(reinterpret_cast<const uint8_t*>(table[i].blob), table[i].size, image);
    }
  }
  return false;
}
