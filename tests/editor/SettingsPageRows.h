// Where the settings page's rows stand, worked out by hand from the page's
// layout: 15 pixels apart from y = 29 (the graph's top - 7), from x = 30 (the
// plot's left) to int((70 + 523) / 2 - 16) = 280; the labels start at the
// graph's left - 16 = 54 and every text sits on the row's bottom - 4.
#pragma once

#include <cstdint>

namespace settings_page {

enum Slot {
  kSpeedSlot,
  kModeSlot,
  kHoldSlot,
  kResponseSlot,
  kGainSlot,
  kWidthSlot,
  kFiltersSlot,
  kZoomSlot,
  kLatencySlot
};

constexpr int32_t kRowLeft = 30;
constexpr int32_t kRowRight = 280;

constexpr int32_t rowTop(int slot) { return 29 + 15 * slot; }
constexpr int32_t rowMiddle(int slot) { return rowTop(slot) + 7; }
constexpr int32_t baseline(int slot) { return rowTop(slot) + 15 - 4; }

}  // namespace settings_page
