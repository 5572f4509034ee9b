// The bitmap made from a resource number. In a file of its own so that only
// binaries that load resources need a loadBitmapResource (BitmapResource.h).
#include <utility>

#include "platform/gui/core/BitmapResource.h"
#include "platform/gui/core/CBitmap.h"

CBitmap::CBitmap(int32_t resourceId) : resourceId(resourceId) {
  PixelImage loaded;
  if (loadBitmapResource(resourceId, loaded) && !loaded.empty() &&
      loaded.pixels.size() == static_cast<size_t>(loaded.width) * static_cast<size_t>(loaded.height)) {
    image = std::move(loaded);
  }
}
