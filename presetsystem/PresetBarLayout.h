// The preset bar along the bottom edge of the editor window (750 x 509): the
// tags its controls report with, their rectangles and their bitmaps. The rows
// of kPresetBarButtons are in the order in which the bar adds its buttons.
#pragma once

#include <cstdint>

// Tags.
constexpr int32_t kTagPresetName = 1000;
constexpr int32_t kTagPresetRocker = 1001;
constexpr int32_t kTagLoadBank = 1002;
constexpr int32_t kTagSaveBank = 1003;
constexpr int32_t kTagLoadPreset = 1004;
constexpr int32_t kTagSavePreset = 1005;
constexpr int32_t kTagPresetMenu = 1012;
constexpr int32_t kTagDefaultBank = 1013;
constexpr int32_t kTagDefaultPreset = 1014;
constexpr int32_t kTagStoreMemoA = 1015;
constexpr int32_t kTagStoreMemoB = 1016;
constexpr int32_t kTagRecallMemoA = 1017;
constexpr int32_t kTagRecallMemoB = 1018;
constexpr int32_t kTagKeyboardFocus = 1019;
constexpr int32_t kTagManual = 1020;

// Bitmaps.
constexpr int32_t kBitmapWindowBackground = 128;
constexpr int32_t kBitmapKeyboardFocus = 988;  // 3 frames
constexpr int32_t kBitmapManual = 989;         // 3 frames
constexpr int32_t kBitmapLoad = 990;           // 3 frames
constexpr int32_t kBitmapSave = 991;           // 3 frames
constexpr int32_t kBitmapDefaultBank = 992;    // 3 frames
constexpr int32_t kBitmapDefaultPreset = 993;  // 3 frames
constexpr int32_t kBitmapRocker = 995;         // 5 frames
constexpr int32_t kButtonFrames = 3;
constexpr int32_t kRockerFrames = 5;

struct PresetBarRect {
  int32_t left, top, right, bottom;
};

// The name field's rectangle before its height is fitted to the font, and the
// font: Arial, 10 points.
constexpr PresetBarRect kPresetNameRect = {194, 494, 318, 508};
constexpr int32_t kPresetNameFontSize = 10;
constexpr PresetBarRect kPresetMenuRect = {320, 495, 333, 507};
constexpr PresetBarRect kPresetRockerRect = {340, 494, 370, 507};
// Preset menu: entries per column, and its style (list at the control's
// top-left corner, check mark on the current entry, no title).
constexpr int32_t kPresetMenuItemsPerColumn = 11;
constexpr int32_t kPresetMenuStyle = 0x1E00;

enum class PresetBarButtonKind { SaveLoad, Kick, DoubleClickKick, OnOff };

struct PresetBarButton {
  int32_t tag;
  PresetBarButtonKind kind;
  PresetBarRect rect;
  int32_t bitmap;
};

// After the name field, the menu and the rocker, in this order.
constexpr PresetBarButton kPresetBarButtons[] = {
    {kTagLoadBank, PresetBarButtonKind::SaveLoad, {72, 494, 89, 509}, kBitmapLoad},
    {kTagSaveBank, PresetBarButtonKind::SaveLoad, {22, 494, 39, 509}, kBitmapSave},
    {kTagDefaultBank, PresetBarButtonKind::DoubleClickKick, {39, 494, 71, 507}, kBitmapDefaultBank},
    {kTagLoadPreset, PresetBarButtonKind::SaveLoad, {166, 494, 183, 509}, kBitmapLoad},
    {kTagSavePreset, PresetBarButtonKind::SaveLoad, {104, 494, 121, 509}, kBitmapSave},
    {kTagDefaultPreset, PresetBarButtonKind::DoubleClickKick, {122, 494, 166, 507}, kBitmapDefaultPreset},
    {kTagRecallMemoA, PresetBarButtonKind::Kick, {421, 494, 438, 509}, kBitmapLoad},
    {kTagStoreMemoA, PresetBarButtonKind::Kick, {388, 494, 405, 509}, kBitmapSave},
    {kTagRecallMemoB, PresetBarButtonKind::Kick, {486, 494, 503, 509}, kBitmapLoad},
    {kTagStoreMemoB, PresetBarButtonKind::Kick, {452, 494, 469, 509}, kBitmapSave},
    {kTagKeyboardFocus, PresetBarButtonKind::OnOff, {710, 497, 721, 504}, kBitmapKeyboardFocus},
    {kTagManual, PresetBarButtonKind::Kick, {729, 496, 740, 505}, kBitmapManual},
};
constexpr int kPresetBarButtonCount = sizeof(kPresetBarButtons) / sizeof(kPresetBarButtons[0]);
