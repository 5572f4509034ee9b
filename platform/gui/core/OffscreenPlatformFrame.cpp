// The window of a frame without a screen: invalid areas are collected into
// one rectangle and painted into the frame's image when the window is pumped.
#include "platform/gui/core/OffscreenPlatformFrame.h"

namespace {

class OffscreenPlatformFrame : public PlatformFrame {
 public:
  OffscreenPlatformFrame(int32_t width, int32_t height, PlatformFrameCallback* frame)
      : bounds(0, 0, width, height), frame(frame) {}

  void invalidRect(const CRect& area) override {
    CRect a = area;
    a.bound(bounds);
    invalidArea.unite(a);
  }

  void pumpEvents() override {
    if (pumping) return;
    pumping = true;
    // Painting may invalidate more (a view marking itself dirty while drawn):
    // paint until nothing is left, a bounded number of times.
    for (int round = 0; round < 4 && !invalidArea.isEmpty(); ++round) {
      const CRect area = invalidArea;
      invalidArea = CRect();
      frame->platformDrawRect(area);
    }
    pumping = false;
  }

  void setCursor(CCursorType) override {}
  void takeFocus() override {}
  void* getNativeHandle() const override { return nullptr; }
  CRect getInvalidArea() const override { return invalidArea; }

 private:
  CRect bounds;
  PlatformFrameCallback* frame;
  CRect invalidArea;
  bool pumping = false;
};

}  // namespace

PlatformFrame* createOffscreenPlatformFrame(int32_t width, int32_t height, PlatformFrameCallback* frame) {
  if (frame == nullptr || width <= 0 || height <= 0) return nullptr;
  return new OffscreenPlatformFrame(width, height, frame);
}
