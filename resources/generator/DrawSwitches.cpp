// The switch and button strips of the band area and the side column: the
// band type windows (145-152), the KEX, LinPhase and Power buttons (153, 157,
// 158), the Resolution selector (159) and the solo row (161).
#include <algorithm>
#include <cmath>
#include <vector>

#include "resources/generator/ArtCanvas.h"
#include "resources/generator/Artwork.h"
#include "resources/generator/Palette.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double sigmoid(double x) { return 1.0 / (1.0 + std::exp(-x)); }

// The response shape of band kind 0..6 at u (0 left .. 1 right), as a pixel
// row inside a window 16 high.
double kindShape(int32_t kind, double u) {
  switch (kind) {
    // The cuts fall out of the window; the shelves level off inside it.
    case 0: return 4.5 + 16.0 * sigmoid(-(u - 0.30) * 10.0);  // low cut, 12 dB/oct
    case 1: return 4.5 + 16.0 * sigmoid(-(u - 0.32) * 24.0);  // low cut, 24 dB/oct
    case 2: return 8.0 - 3.0 * std::tanh((0.45 - u) * 7.0);   // low shelf
    case 3: return 11.0 - 7.0 * std::exp(-std::pow((u - 0.5) / 0.14, 2.0));  // peaking
    case 4: return 8.0 - 3.0 * std::tanh((u - 0.55) * 7.0);   // high shelf
    case 5: return 4.5 + 16.0 * sigmoid((u - 0.70) * 10.0);   // high cut, 12 dB/oct
    default: return 4.5 + 16.0 * sigmoid((u - 0.68) * 24.0);  // high cut, 24 dB/oct
  }
}

}  // namespace

PixelImage drawTypeStrip(int32_t band) {
  const int32_t w = 22, h = 16;
  return drawStrip(w, h, 14, palette::kPanel, [&](ArtCanvas& c, int32_t frame) {
    const bool on = frame < 7;
    const int32_t kind = frame % 7;
    // Blue when the band is on, grey when off; a stripe in the band's colour
    // at the lamp side.
    c.box(0, 0, w, h, on ? CColor(34, 80, 134) : palette::kOffSwitch, palette::kDark);
    c.fillRect(1, 1, 3, h - 1, on ? palette::kBandColours[band] : CColor(120, 126, 130));
    std::vector<CPoint> pts;
    for (double x = 4.0; x <= 19.5; x += 0.5) pts.emplace_back(x, kindShape(kind, (x - 4.0) / 15.5));
    c.polyline(pts.data(), static_cast<int32_t>(pts.size()), on ? palette::kLitText : CColor(214, 218, 221), 1.5);
  });
}

namespace {

// A push button of w x h: a rounded key with a lamp on top and a caption (or
// the power sign) below it, off or lit.
void drawKey(ArtCanvas& c, int32_t w, int32_t h, bool on, const char* caption) {
  c.fill(palette::kPanel);
  c.roundBox(0.5, 0.5, w - 0.5, h - 0.5, 5.0, on ? palette::kLit : palette::kButtonOff, palette::kButtonEdge);
  // The lamp.
  const double lx = w / 2.0, ly = 9.0;
  c.disc(lx, ly, 3.5, on ? CColor(120, 230, 255) : CColor(150, 166, 176));
  if (on) c.disc(lx - 0.8, ly - 0.8, 1.3, CColor(230, 250, 255));
  const CColor ink = on ? palette::kLitText : palette::kLabel;
  if (caption != nullptr) {
    c.textCentred(w / 2.0, h - 9, caption, ink);
  } else {
    // The power sign: an open ring and a bar through its gap.
    const double px = w / 2.0, py = h - 13.0, pr = 5.5;
    c.ringSegment(px, py, pr - 1.0, pr + 0.6, kPi / 2.0 + 0.7, kPi / 2.0 + 2.0 * kPi - 0.7, ink);
    c.line(px, py - pr - 1.5, px, py + 0.5, ink, 2.0);
  }
}

}  // namespace

PixelImage drawOnOffButton(int32_t id) {
  const int32_t w = id == 153 ? 37 : id == 157 ? 39 : 36;
  const int32_t h = id == 153 ? 39 : id == 157 ? 38 : 37;
  const char* caption = id == 153 ? "KEX" : id == 157 ? "LIN" : nullptr;
  return drawStrip(w, h, 2, palette::kPanel,
                   [&](ArtCanvas& c, int32_t frame) { drawKey(c, w, h, frame == 1, caption); });
}

PixelImage drawResolutionSelector() {
  const int32_t w = 108, h = 33;
  const char* names[3] = {"LOW", "MED", "HIGH"};
  return drawStrip(w, h, 3, palette::kPanel, [&](ArtCanvas& c, int32_t frame) {
    for (int32_t b = 0; b < 3; ++b) {
      const bool lit = b == frame;
      const double l = b * 36 + 1, r = b * 36 + 35;
      c.box(l, 1, r, 18, lit ? palette::kLit : palette::kButtonOff, palette::kButtonEdge);
      c.textCentred((l + r) / 2.0, 13, names[b], lit ? palette::kLitText : palette::kLabel);
      // The lit line under the chosen step.
      c.fillRect(l + 2, 20, r - 2, 22, lit ? palette::kLit : CColor(182, 198, 208));
    }
    c.textCentred(w / 2.0, 31, "RESOLUTION", palette::kLabel);
  });
}

PixelImage drawSoloRow() {
  const int32_t w = 523, h = 21;
  const int32_t xs[8] = {8, 78, 147, 215, 285, 355, 423, 493};
  return drawStrip(w, h, 2, palette::kPanel, [&](ArtCanvas& c, int32_t frame) {
    for (int32_t i = 0; i < 8; ++i) {
      const double l = xs[i], r = xs[i] + 21;
      const bool lit = frame == 1;
      c.disc((l + r) / 2.0, h / 2.0, 9.5, palette::kButtonEdge);
      c.disc((l + r) / 2.0, h / 2.0, 8.5, lit ? palette::kRed : palette::kButtonOff);
      const char digit[2] = {static_cast<char>('1' + i), 0};
      c.textCentred((l + r) / 2.0, 13, digit, lit ? palette::kLitText : palette::kTextGrey);
    }
  });
}
