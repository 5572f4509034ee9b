// Chooses the presentation of a frame's window.
#include "platform/gui/core/PlatformFrame.h"

#include "platform/gui/core/NativePlatformFrame.h"
#include "platform/gui/core/OffscreenPlatformFrame.h"

// A null callback or a size of zero or less answers null. A null parent gives the offscreen
// window, and any other parent the native one, which may itself answer null.
PlatformFrame* PlatformFrame::create(void* parent, int32_t width, int32_t height, PlatformFrameCallback* frame) {
  if (frame == nullptr || width <= 0 || height <= 0) return nullptr;
  if (parent == nullptr) return createOffscreenPlatformFrame(width, height, frame);
  return createNativePlatformFrame(parent, width, height, frame);
}
