// Stands in for CFrame in the window tests: an image of the editor's size
// with a known pattern, and a log of what the window asked for and told.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/core/PlatformFrame.h"

// The same 750 x 509 as the probe editor's size.
inline constexpr int kWidth = 750;
inline constexpr int kHeight = 509;

// Opaque; red is 3x, green is y and blue is x + 2y, each taken mod 256. For (1, 2): red 3, green
// 2, blue 5, giving 0xFF030205.
inline uint32_t patternAt(int x, int y) {
  return 0xFF000000u | (static_cast<uint32_t>(x * 3 & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) |
         static_cast<uint32_t>((x + 2 * y) & 0xFF);
}

class RecordingFrame : public PlatformFrameCallback {
 public:
  RecordingFrame() : image(kWidth, kHeight) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) image.at(x, y) = patternAt(x, y);
  }

  // Whatever area is asked for, the whole image comes back; the list of areas lets a test check
  // what the window requested.
  const PixelImage& platformDrawRect(const CRect& area) override {
    drawn.push_back(area);
    return image;
  }
  // The third argument is dropped, so press entries have the same form as releases.
  CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons, uint32_t) override {
    return log("down", where, buttons);
  }
  CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) override {
    return log("up", where, buttons);
  }
  CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) override {
    return log("moved", where, buttons);
  }
  CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) override {
    return log("exited", where, buttons);
  }
  bool platformOnMouseWheel(const CPoint& where, float distance, const CButtonState& buttons) override {
    // The distance is truncated to an int. For 1.7 at (3, 4) with no buttons the entry is "wheel 1
    // 3,4 0".
    events.push_back("wheel " + std::to_string(static_cast<int>(distance)) + " " + point(where) + " " +
                     std::to_string(static_cast<int32_t>(buttons)));
    return true;
  }
  bool platformOnKeyDown(KeyEvent& key) override {
    events.push_back("key " + std::to_string(key.character) + " " + std::to_string(key.virt) + " " +
                     std::to_string(key.modifier));
    return true;
  }

  PixelImage image;
  std::vector<CRect> drawn;
  std::vector<std::string> events;

 private:
  static std::string point(const CPoint& p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  // Each mouse entry is the event's name, the point as integers and the button state as one int32,
  // and the event is always reported as handled.
  CMouseEventResult log(const char* what, const CPoint& where, const CButtonState& buttons) {
    events.push_back(std::string(what) + " " + point(where) + " " + std::to_string(static_cast<int32_t>(buttons)));
    return kMouseEventHandled;
  }
};

// All four edges must match exactly, with no tolerance.
inline bool sameRect(const CRect& a, const CRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
