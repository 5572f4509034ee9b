// The preset bar's buttons: keyboard focus switch (988: off, hover, on),
// user manual (989), load and save (990, 991), default bank and default
// preset (992, 993; idle, hover, pressed) and the previous/next rocker (995:
// idle, hover left, hover right, pressed left, pressed right). All stand on
// the bar's ground.
#include <string>

#include "resources/generator/ArtCanvas.h"
#include "resources/generator/Artwork.h"
#include "resources/generator/Palette.h"

namespace {

enum class Look { Idle, Hover, Pressed };

CColor faceOf(Look look) {
  return look == Look::Idle ? palette::kButtonOff : look == Look::Hover ? palette::kHover : palette::kPressed;
}
CColor inkOf(Look look) { return look == Look::Pressed ? palette::kLitText : palette::kLabel; }

// An arrow into (save) or out of (load) a tray.
void trayIcon(ArtCanvas& c, double w, double h, bool save, const CColor& ink) {
  const double cx = w / 2.0;
  c.fillRect(3, h - 4, w - 3, h - 3, ink);
  c.fillRect(3, h - 6, 4, h - 4, ink);
  c.fillRect(w - 4, h - 6, w - 3, h - 4, ink);
  c.fillRect(cx - 1, save ? 2 : 5, cx + 1, save ? 7 : 10, ink);
  const CPoint down[3] = {CPoint(cx - 4, 6), CPoint(cx + 4, 6), CPoint(cx, 10)};
  const CPoint up[3] = {CPoint(cx - 4, 6), CPoint(cx + 4, 6), CPoint(cx, 2)};
  c.polygon(save ? down : up, 3, ink);
}

}  // namespace

PixelImage drawPresetBarBitmap(const BitmapEntry& entry) {
  const int32_t w = entry.width, fh = entry.frameHeight();
  return drawStrip(w, fh, entry.frameCount, palette::kBar, [&](ArtCanvas& c, int32_t f) {
    switch (entry.id) {
      case 988: {  // off, hover while off, on
        // A slide switch: off is a pale track with a grey knob at the left;
        // hovering outlines the track and colours the knob in the lit blue,
        // so the pointer's effect shows before the click; on fills the track
        // blue with a white knob at the right.
        if (f == 2) {
          c.box(0, 0, w, fh, palette::kLit, palette::kDark);
          c.fillRect(w - 5, 1, w - 1, fh - 1, palette::kLitText);
        } else if (f == 1) {
          c.box(0, 0, w, fh, palette::kHover, palette::kLit);
          c.fillRect(2, 2, 5, fh - 2, palette::kLit);
        } else {
          c.box(0, 0, w, fh, palette::kButtonOff, palette::kButtonEdge);
          c.fillRect(2, 2, 5, fh - 2, palette::kButtonEdge);
        }
        break;
      }
      case 989: {
        const Look look = static_cast<Look>(f);
        c.box(0, 0, w, fh, faceOf(look), palette::kButtonEdge);
        c.textCentred(w / 2.0, fh - 2, "?", inkOf(look));
        break;
      }
      case 990:
      case 991: {
        const Look look = static_cast<Look>(f);
        c.box(0, 0, w, fh, faceOf(look), palette::kButtonEdge);
        trayIcon(c, w, fh, entry.id == 991, inkOf(look));
        break;
      }
      case 992:
      case 993: {
        const Look look = static_cast<Look>(f);
        c.box(0, 0, w, fh, faceOf(look), palette::kButtonEdge);
        c.textCentred(w / 2.0, fh - 3, entry.id == 992 ? "BANK" : "PRESET", inkOf(look));
        break;
      }
      case 995: {  // idle, hover left, hover right, pressed left, pressed right
        const int32_t half = w / 2;
        for (int32_t side = 0; side < 2; ++side) {
          Look look = Look::Idle;
          if (f == 1 + side) look = Look::Hover;
          if (f == 3 + side) look = Look::Pressed;
          const double l = side * half, r = side == 0 ? half + 1 : w;
          c.box(l, 0, r, fh, faceOf(look), palette::kButtonEdge);
          const double cx = (l + r) / 2.0;
          const CPoint left[3] = {CPoint(cx + 2.5, 3), CPoint(cx + 2.5, fh - 3), CPoint(cx - 2.5, fh / 2.0)};
          const CPoint right[3] = {CPoint(cx - 2.5, 3), CPoint(cx - 2.5, fh - 3), CPoint(cx + 2.5, fh / 2.0)};
          c.polygon(side == 0 ? left : right, 3, inkOf(look));
        }
        break;
      }
      default:
        break;
    }
  });
}
