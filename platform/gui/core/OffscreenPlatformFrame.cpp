// The window of a frame without a screen: invalid areas are collected into
// one rectangle and painted into the frame's image when the window is pumped.
#include "platform/gui/core/OffscreenPlatformFrame.h"

OffscreenPlatformFrame::OffscreenPlatformFrame(int32_t width, int32_t height, PlatformFrameCallback* frame)
    : bounds(0, 0, width, height), frame(frame) {}

void OffscreenPlatformFrame::invalidRect(const CRect& area) {
  CRect a = area;
  a.bound(bounds);
  invalidArea.unite(a);
}

void OffscreenPlatformFrame::pumpEvents() {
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

bool OffscreenPlatformFrame::queryButtonState(CButtonState& state) const {
  if (!buttonStateKnown) return false;
  state = buttonState;
  return true;
}

void OffscreenPlatformFrame::setButtonState(const CButtonState& state) {
  buttonState = state;
  buttonStateKnown = true;
}

void OffscreenPlatformFrame::clearButtonState() {
  buttonStateKnown = false;
  buttonState = CButtonState();
}

PlatformFrame* createOffscreenPlatformFrame(int32_t width, int32_t height, PlatformFrameCallback* frame) {
  if (frame == nullptr || width <= 0 || height <= 0) return nullptr;
  return new OffscreenPlatformFrame(width, height, frame);
}
