// A frame window without a screen: it collects invalid areas and paints them
// into the frame's image when pumped. Tests drive it with synthetic events
// through the frame's callback and save the image as PNG.
#pragma once

#include "platform/gui/core/PlatformFrame.h"

class OffscreenPlatformFrame : public PlatformFrame {
 public:
  OffscreenPlatformFrame(int32_t width, int32_t height, PlatformFrameCallback* frame);

  void invalidRect(const CRect& area) override;
  void pumpEvents() override;
  void setCursor(CCursorType) override {}
  void takeFocus() override {}
  void* getNativeHandle() const override { return nullptr; }
  CRect getInvalidArea() const override { return invalidArea; }

  // What the window reports as held now (queryButtonState): tests press and
  // release buttons and modifier keys here without sending the frame an
  // event. Until set (and after clearButtonState) the window cannot tell, and
  // the frame answers the last event's state.
  bool queryButtonState(CButtonState& state) const override;
  void setButtonState(const CButtonState& state);
  void clearButtonState();

 private:
  CRect bounds;
  PlatformFrameCallback* frame;
  CRect invalidArea;
  bool pumping = false;
  bool buttonStateKnown = false;
  CButtonState buttonState;
};

PlatformFrame* createOffscreenPlatformFrame(int32_t width, int32_t height, PlatformFrameCallback* frame);
