// The jog: its face (129), the LEFT and RIGHT ring buttons (130, 131), the
// SPAN, MATRIX and MONO badges (132, 133, 162) and the handle (134). Every part
// that the jog draws over the face starts as a copy of the face at its place,
// so it merges with the face pixel for pixel; only the button itself changes.
#include <cmath>
#include <string>

#include "resources/generator/ArtCanvas.h"
#include "resources/generator/Artwork.h"
#include "resources/generator/Palette.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCx = 65.0, kCy = 59.0;       // the centre within the face
constexpr double kDisc = 36.0;

// The handle cell's top-left corner for each of the 101 positions.
const int32_t kHandleX[101] = {35, 34, 34, 33, 32, 32, 31, 31, 30, 30, 29, 29, 29, 29, 28, 28, 28, 28, 28, 29, 29,
                               29, 29, 29, 30, 30, 31, 31, 32, 32, 33, 33, 34, 35, 36, 36, 37, 38, 39, 40, 41, 42,
                               43, 44, 45, 46, 47, 48, 49, 50, 51, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64,
                               65, 66, 66, 67, 68, 69, 69, 70, 71, 71, 72, 72, 73, 73, 73, 74, 74, 74, 74, 74, 74,
                               74, 74, 74, 74, 74, 74, 74, 73, 73, 72, 72, 71, 70, 70, 69, 69, 68};
const int32_t kHandleY[101] = {64, 63, 62, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 50, 49, 48, 47, 46, 45, 44,
                               43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 33, 32, 31, 30, 30, 29, 28, 28, 27, 27,
                               26, 26, 26, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 26, 26, 26, 27, 27, 28, 28,
                               29, 30, 30, 31, 32, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                               48, 49, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 62, 63, 64};

// The ring's ground reaches to kRing: the face is 122 high and the centre
// 59 below its top, so a wider ring would lose its top to the face's edge.
constexpr double kRing = 58.0;

// The five buttons on the ring, as pills (left, top, right, bottom within the
// face), each inside the rectangle where the jog draws its picture and
// within the ring zone that a click on it hits. The four corner pills are 37
// wide, as wide as the badge rectangles allow, so that MATRIX, the longest
// caption, keeps a column of the pill's own colour on both sides.
struct Pill {
  double l, t, r, b;
};
constexpr Pill kLeft{1, 18, 38, 31};
constexpr Pill kRight{92, 18, 129, 31};
constexpr Pill kLink{47, 3, 83, 16};
constexpr Pill kSpan{2, 88, 39, 101};
constexpr Pill kMatrix{91, 88, 128, 101};
// Small corners, so the captions' outer columns stay clear of the outline.
constexpr double kPillCorner = 2.5;

// A ring button with its caption, drawn into an image whose top-left corner
// lies at (ox, oy) of the face. The caption is set tight and centred, its
// seven rows in the middle of the pill's thirteen.
void ringButton(ArtCanvas& c, double ox, double oy, const Pill& p, const CColor& fillColor,
                const std::string& caption, const CColor& ink) {
  c.roundBox(p.l - ox, p.t - oy, p.r - ox, p.b - oy, kPillCorner, fillColor, palette::kButtonEdge);
  if (!caption.empty()) {
    c.captionCentred((p.l + p.r) / 2.0 - ox, static_cast<int32_t>(p.t - oy) + 9, caption, ink);
  }
}

}  // namespace

PixelImage drawJogFace(Edition) {
  PixelImage face(129, 122);
  ArtCanvas c(face);
  c.fill(palette::kPanel);
  // The ring's ground, then the five buttons in their plain state.
  c.ringSegment(kCx, kCy, kDisc + 2.0, kRing, 0.0, 2.0 * kPi, CColor(184, 201, 211));
  ringButton(c, 0, 0, kLeft, palette::kButtonOff, "LEFT", palette::kLabel);
  ringButton(c, 0, 0, kRight, palette::kButtonOff, "RIGHT", palette::kLabel);
  ringButton(c, 0, 0, kLink, palette::kButtonOff, "LINK", palette::kLabel);
  ringButton(c, 0, 0, kSpan, palette::kButtonOff, "SPAN", palette::kLabel);
  ringButton(c, 0, 0, kMatrix, palette::kButtonOff, "MATRIX", palette::kLabel);
  // The zoom disc: flat where the handle travels, with a scale of the zoom
  // range outside it.
  c.disc(kCx, kCy, kDisc + 1.0, palette::kKnobRim);
  c.disc(kCx, kCy, kDisc, palette::kKnobBody);
  c.disc(kCx, kCy, 6.0, CColor(90, 98, 106));
  c.textCentred(kCx, static_cast<int32_t>(kCy) + 30, "ZOOM", CColor(150, 162, 172));
  return face;
}

PixelImage drawJogRingStrip(const PixelImage& face, bool right) {
  const int32_t w = 38, h = 37;
  const int32_t ox = right ? 91 : 0;
  const Pill& pill = right ? kRight : kLeft;
  const std::string name = right ? "RIGHT" : "LEFT";
  const std::string ms = right ? "SIDE" : "MID";
  struct Look {
    CColor fillColor;
    std::string caption;
    CColor ink;
  };
  const Look looks[7] = {
      {palette::kButtonOff, name, palette::kLabel},   // plain
      {palette::kLit, name, palette::kLitText},       // selected
      {palette::kButtonOff, ms, palette::kLabel},     // mid/side caption
      {palette::kLit, ms, palette::kLitText},         // mid/side selected
      {palette::kRed, name, palette::kLitText},       // listening
      {palette::kRed, ms, palette::kLitText},         // mid/side listening
      {palette::kButtonOff, "", palette::kLabel},     // blank (mono)
  };
  return drawStrip(w, h, 7, palette::kPanel, [&](ArtCanvas& c, int32_t frame) {
    copyBlock(face, ox, 0, w, h, c.image(), 0, 0);
    ringButton(c, ox, 0, pill, looks[frame].fillColor, looks[frame].caption, looks[frame].ink);
  });
}

PixelImage drawJogBadge(const PixelImage& face, int32_t id) {
  if (id == 162) {
    // MONO, over LINK: one input and one output are connected.
    PixelImage img(48, 21);
    copyBlock(face, 41, 0, 48, 21, img, 0, 0);
    ArtCanvas c(img);
    c.box(4, 3, 44, 16, palette::kDark, palette::kKnobRim);
    c.captionCentred(24, 12, "MONO", CColor(255, 190, 60));
    return img;
  }
  const bool span = id == 132;
  const int32_t ox = span ? 2 : 91, oy = 85;
  PixelImage img(38, 37);
  copyBlock(face, ox, oy, 38, 37, img, 0, 0);
  ArtCanvas c(img);
  ringButton(c, ox, oy, span ? kSpan : kMatrix, palette::kLit,
             span ? "SPAN" : "MATRIX", palette::kLitText);
  return img;
}

PixelImage drawJogHandle(const PixelImage& face) {
  const int32_t cell = 27;
  return drawStrip(cell, cell, 101, palette::kPanel, [&](ArtCanvas& c, int32_t i) {
    copyBlock(face, kHandleX[i], kHandleY[i], cell, cell, c.image(), 0, 0);
    // The handle's dot, with a short tick pointing away from the centre.
    const double hx = cell / 2.0, hy = cell / 2.0;
    const double dx = kHandleX[i] + hx - kCx, dy = kHandleY[i] + hy - kCy;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double ux = len > 0 ? dx / len : 0, uy = len > 0 ? dy / len : -1;
    c.disc(hx, hy, 5.0, palette::kKnobRim);
    c.disc(hx, hy, 4.0, palette::kKnobPointer);
    c.line(hx + ux * 5.5, hy + uy * 5.5, hx + ux * 9.5, hy + uy * 9.5, palette::kKnobPointer, 2.0);
  });
}
