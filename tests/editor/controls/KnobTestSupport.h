// Helpers of the knob, jog and switch tests: the recording editor's log read
// as calls, the numbers in it, and the pixels a bitmap leaves on the test
// frame's background.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CRect.h"
#include "platform/gui/core/PixelImage.h"
#include "tests/editor/EditorTestFrame.h"

using Log = std::vector<std::string>;

// The lines of log that start with one of the prefixes, in their order.
inline Log only(const Log& log, std::initializer_list<const char*> prefixes) {
  Log kept;
  for (const std::string& line : log) {
    for (const char* prefix : prefixes) {
      if (line.rfind(prefix, 0) == 0) {
        kept.push_back(line);
        break;
      }
    }
  }
  return kept;
}

// The number at the end of a log line ("setBandGain 0 0.625000" gives 0.625).
inline double lastNumber(const std::string& line) {
  const size_t space = line.rfind(' ');
  return std::strtod(line.c_str() + (space == std::string::npos ? 0 : space + 1), nullptr);
}

// What the frame shows where a picture's area starting at `source` was drawn
// into `rect` over the test frame's background at full opacity.
inline uint32_t drawnOverBackground(const PixelImage& picture, int32_t sx, int32_t sy, int32_t x, int32_t y) {
  return blendSourceOver(backgroundPixel(x, y), picture.at(sx, sy), 255);
}

// Every pixel of `rect` in the frame equals `expected(x, y)`.
template <typename Expected>
::testing::AssertionResult regionMatches(const PixelImage& image, const CRect& rect, Expected expected) {
  for (int32_t y = static_cast<int32_t>(rect.top); y < static_cast<int32_t>(rect.bottom); ++y) {
    for (int32_t x = static_cast<int32_t>(rect.left); x < static_cast<int32_t>(rect.right); ++x) {
      const uint32_t want = expected(x, y);
      if (image.at(x, y) != want) {
        char text[96];
        std::snprintf(text, sizeof text, "(%d, %d) is %08X, expected %08X", x, y, image.at(x, y), want);
        return ::testing::AssertionFailure() << text;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A picture's frame `frame` of height `frameHeight` over the test background,
// drawn into rect.
inline ::testing::AssertionResult showsStripFrame(const PixelImage& image, const CRect& rect, const PixelImage& strip,
                                                  int32_t frame, int32_t frameHeight) {
  const int32_t left = static_cast<int32_t>(rect.left), top = static_cast<int32_t>(rect.top);
  return regionMatches(image, rect, [&](int32_t x, int32_t y) {
    return drawnOverBackground(strip, x - left, y - top + frame * frameHeight, x, y);
  });
}
