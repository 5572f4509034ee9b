// The generator's drawings, one function per kind of bitmap. Each answers an
// image of exactly the table entry's size; strips are drawn frame by frame.
#pragma once

#include <map>

#include "platform/gui/core/CColor.h"
#include "platform/gui/core/PixelImage.h"
#include "resources/BitmapTable.h"

// Where the editor puts the controls whose ground the art must match, per
// edition (frame pixels, left, top, right, bottom).
struct EditorLayout {
  int32_t jog[4];
  int32_t info[4];
  int32_t kex[4];
  bool hasLinPhase;
  bool hasResolution;
};
EditorLayout layoutOf(Edition edition);

PixelImage drawBackground(Edition edition);
PixelImage drawFontStrip(const CColor& dark);
// Knob strips of 101 frames: kind 1 Freq, 2 Gain, 3 Q, 4 Output; group 0..2
// (bands 1-3, 4-5, 6-8) picks the accent colour.
PixelImage drawKnobStrip(int32_t kind, int32_t group, int32_t width, int32_t frameHeight);
PixelImage drawTypeStrip(int32_t band);
PixelImage drawOnOffButton(int32_t id);
PixelImage drawResolutionSelector();
PixelImage drawSoloRow();
// The jog's parts over the face (129) they are drawn on.
PixelImage drawJogFace(Edition edition);
PixelImage drawJogRingStrip(const PixelImage& face, bool right);
PixelImage drawJogBadge(const PixelImage& face, int32_t id);
PixelImage drawJogHandle(const PixelImage& face);
PixelImage drawPresetBarBitmap(const BitmapEntry& entry);

// The whole window built from the edition's bitmaps, for people to look at.
PixelImage drawPreview(Edition edition, const std::map<int32_t, PixelImage>& bitmaps);
