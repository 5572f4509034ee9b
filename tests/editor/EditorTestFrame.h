// An offscreen frame of the editor's size for the control tests: a background
// picture whose every pixel the tests know (blue 17, a colour no font strip or
// cell uses), a recording editor as its editor interface, a clock the test
// owns (presses are 1 s apart unless a test says otherwise, so two clicks
// never make a double click by accident), and the window's events as the
// platform would send them.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/PixelImage.h"
#include "tests/editor/RecordingListener.h"

inline constexpr int32_t kEditorWidth = 750;
inline constexpr int32_t kEditorHeight = 509;

inline uint32_t backgroundPixel(int32_t x, int32_t y) {
  return 0xFF000000u | (static_cast<uint32_t>(x * 7 & 0xFF) << 16) | (static_cast<uint32_t>(y * 5 & 0xFF) << 8) | 17u;
}

// The w x h area of image at (left, top).
inline PixelImage cropImage(const PixelImage& image, int32_t left, int32_t top, int32_t w, int32_t h) {
  PixelImage area(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) area.at(x, y) = image.at(left + x, top + y);
  return area;
}

// The w x h area of the frame's background at (left, top).
inline PixelImage backgroundArea(int32_t left, int32_t top, int32_t w, int32_t h) {
  PixelImage area(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) area.at(x, y) = backgroundPixel(left + x, top + y);
  return area;
}

class ClockedFrame : public CFrame {
 public:
  explicit ClockedFrame(EditorInterface* editor) : CFrame(CRect(0, 0, kEditorWidth, kEditorHeight), nullptr, editor) {}
  uint32_t getTicks() const override { return now; }
  uint32_t now = 10000;
};

class EditorTestFrame {
 public:
  EditorTestFrame() : frame(new ClockedFrame(&editor)) {
    PixelImage picture(kEditorWidth, kEditorHeight);
    for (int32_t y = 0; y < kEditorHeight; ++y)
      for (int32_t x = 0; x < kEditorWidth; ++x) picture.at(x, y) = backgroundPixel(x, y);
    CBitmap* background = new CBitmap(std::move(picture));
    frame->setBackground(background);
    background->forget();
  }
  ~EditorTestFrame() { frame->close(); }
  EditorTestFrame(const EditorTestFrame&) = delete;
  EditorTestFrame& operator=(const EditorTestFrame&) = delete;

  // Adds a view (the frame takes the caller's reference) and answers it.
  template <typename View>
  View* add(View* view) {
    frame->addView(view);
    return view;
  }

  // Paints the whole window and answers its pixels.
  const PixelImage& paint() { return frame->platformDrawRect(CRect(0, 0, kEditorWidth, kEditorHeight)); }

  CMouseEventResult press(CCoord x, CCoord y, int32_t buttons = kLButton) {
    frame->now += 1000;
    CPoint p(x, y);
    return frame->platformOnMouseDown(p, CButtonState(buttons));
  }
  // A second press right after the first at the same place: a double click.
  CMouseEventResult pressAgainQuickly(CCoord x, CCoord y, int32_t buttons = kLButton) {
    frame->now += 10;
    CPoint p(x, y);
    return frame->platformOnMouseDown(p, CButtonState(buttons));
  }
  CMouseEventResult move(CCoord x, CCoord y, int32_t buttons = kLButton) {
    CPoint p(x, y);
    return frame->platformOnMouseMoved(p, CButtonState(buttons));
  }
  CMouseEventResult release(CCoord x, CCoord y, int32_t buttons = kLButton) {
    CPoint p(x, y);
    return frame->platformOnMouseUp(p, CButtonState(buttons));
  }
  bool wheel(CCoord x, CCoord y, float distance, int32_t buttons = 0) {
    return frame->platformOnMouseWheel(CPoint(x, y), distance, CButtonState(buttons));
  }

  RecordingListener editor;
  ClockedFrame* frame;
};
