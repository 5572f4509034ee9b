// The knob strips: 101 frames of the knob turned from its minimum (lower
// left) to its maximum (lower right) over 270 degrees, frame i showing the
// value i / 100. Each frame has a fixed scale of eleven ticks, an arc in the
// group's accent colour from the knob's origin to the value (the middle for
// Gain, where 0 dB sits), the dark body and a light pointer.
#include <algorithm>
#include <cmath>

#include "resources/generator/ArtCanvas.h"
#include "resources/generator/Artwork.h"
#include "resources/generator/Palette.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStart = 225.0 * kPi / 180.0;  // the minimum, lower left
constexpr double kSweep = 270.0 * kPi / 180.0;

const CColor kAccents[4] = {{54, 120, 179}, {49, 163, 157}, {106, 110, 186}, {206, 83, 4}};

double angleOf(double v) { return kStart - v * kSweep; }

void drawKnob(ArtCanvas& c, double cx, double cy, double size, double v, bool fromMiddle, const CColor& accent) {
  const double tickOuter = size * 0.49;
  const double tickInner = size * 0.425;
  const double arcOuter = size * 0.395;
  const double arcInner = size * 0.315;
  const double body = size * 0.255;
  for (int t = 0; t <= 10; ++t) {
    const double a = angleOf(t / 10.0);
    const double w = (t == 0 || t == 5 || t == 10) ? 1.5 : 1.0;
    c.line(cx + tickInner * std::cos(a), cy - tickInner * std::sin(a), cx + tickOuter * std::cos(a),
           cy - tickOuter * std::sin(a), palette::kScale, w);
  }
  // The track, then the value's part of it.
  c.ringSegment(cx, cy, arcInner, arcOuter, angleOf(1.0), angleOf(0.0), CColor(178, 196, 206));
  const double origin = fromMiddle ? 0.5 : 0.0;
  if (std::fabs(v - origin) > 1e-9) {
    const double a0 = angleOf(std::min(v, origin));
    const double a1 = angleOf(std::max(v, origin));
    c.ringSegment(cx, cy, arcInner, arcOuter, a1, a0, accent);
  }
  c.disc(cx, cy, body + 1.0, palette::kKnobRim);
  c.disc(cx, cy, body, palette::kKnobBody);
  const double a = angleOf(v);
  c.line(cx + body * 0.25 * std::cos(a), cy - body * 0.25 * std::sin(a), cx + body * 0.92 * std::cos(a),
         cy - body * 0.92 * std::sin(a), palette::kKnobPointer, size > 40 ? 2.5 : 2.0);
}

}  // namespace

PixelImage drawKnobStrip(int32_t kind, int32_t group, int32_t width, int32_t frameHeight) {
  const bool output = kind == 4;
  const CColor accent = output ? kAccents[3] : kAccents[group];
  // Band knobs stand on the panel; the Output knob is drawn with transparent
  // corners so it fits whatever lies under it.
  const CColor ground = output ? CColor(0, 0, 0, 0) : palette::kPanel;
  return drawStrip(width, frameHeight, 101, ground, [&](ArtCanvas& c, int32_t i) {
    drawKnob(c, width / 2.0, frameHeight / 2.0, std::min(width, frameHeight), i / 100.0, kind == 2 || output, accent);
  });
}
