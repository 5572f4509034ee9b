// The window background (128), per edition: everything of the window that no
// control draws. The plot panel with the graph's frame, its logarithmic
// frequency grid and labels, the 0 dB line and its dB marks; the band area's
// row labels (on the row-reset areas), band numbers, lamps and group lines;
// the labels of the side column's controls; the preset bar's ground, boxes
// and captions.
#include <algorithm>
#include <cmath>
#include <string>

#include "resources/generator/ArtCanvas.h"
#include "resources/generator/Artwork.h"
#include "resources/generator/Palette.h"

EditorLayout layoutOf(Edition edition) {
  switch (edition) {
    case Edition::Vanta:
      return {{580, 30, 709, 152}, {616, 203, 695, 235}, {644, 254, 681, 293}, true, true};
    case Edition::Quilo:
      return {{580, 37, 709, 159}, {616, 188, 695, 220}, {644, 254, 681, 293}, true, false};
    case Edition::Dorra:
      return {{580, 37, 709, 159}, {616, 188, 695, 220}, {646, 274, 683, 313}, false, false};
  }
  return layoutOf(Edition::Vanta);
}

namespace {

// The graph of the plot: left, top, right, bottom and width as the plot
// computes them from its place (30, 20, 548, 163).
constexpr int32_t kGraphLeft = 70, kGraphTop = 36, kGraphRight = 523, kGraphBottom = 162;
constexpr int32_t kGraphWidth = kGraphRight - kGraphLeft;
constexpr int32_t kCentre = (kGraphTop + kGraphBottom) / 2;

int32_t frequencyX(double hz) {
  return kGraphLeft + static_cast<int32_t>(std::log10(hz / 20.0) * kGraphWidth / 3.0);
}

void drawPlotPanel(ArtCanvas& c) {
  c.box(24, 15, 553, 189, palette::kLightCell, palette::kPanelEdge);
  c.box(kGraphLeft, kGraphTop, kGraphRight, kGraphBottom + 1, palette::kPlotInside, palette::kPlotEdge);
  // 30-90 Hz, 100-900 Hz, 1-10 kHz.
  for (double decade = 10.0; decade <= 1000.0; decade *= 10.0) {
    for (int32_t k = (decade == 10.0 ? 3 : 1); k <= 9; ++k) {
      const int32_t x = frequencyX(k * decade);
      c.fillRect(x, kGraphTop + 1, x + 1, kGraphBottom, palette::kGridLine);
    }
  }
  const int32_t x10k = frequencyX(10000.0);
  c.fillRect(x10k, kGraphTop + 1, x10k + 1, kGraphBottom, palette::kGridLine);
  c.fillRect(kGraphLeft + 1, kCentre, kGraphRight - 1, kCentre + 1, palette::kZeroLine);
  const struct {
    double hz;
    const char* text;
  } labels[] = {{20, "20"},   {50, "50"}, {100, "100"}, {200, "200"}, {500, "500"},
                {1000, "1k"}, {2000, "2k"}, {5000, "5k"}, {10000, "10k"}, {20000, "20k"}};
  for (const auto& l : labels) {
    const int32_t x = l.hz >= 20000.0 ? kGraphRight - 1 : frequencyX(l.hz);
    c.textCentred(x + 0.5, kGraphTop - 3, l.text, palette::kLabel);
  }
  c.text(kGraphLeft - 13, kCentre + 3, "dB", palette::kLabel);
  c.text(kGraphRight + 2, kCentre + 3, "dB", palette::kLabel);
}

// Stacked letters centred in the rows [top, bottom) around column x.
void verticalLabel(ArtCanvas& c, int32_t x, int32_t top, int32_t bottom, const std::string& s) {
  const int32_t height = static_cast<int32_t>(s.size()) * 8 - 1;
  const int32_t first = (top + bottom - height) / 2;
  c.text(x, first + 6, s, palette::kLabel, true);
}

// WCAG's relative luminance of a colour, and the contrast ratio of two.
double luminance(const CColor& colour) {
  auto channel = [](uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.red) + 0.7152 * channel(colour.green) + 0.0722 * channel(colour.blue);
}

double contrast(const CColor& a, const CColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A band's number above its type switch, centred on x: a chip in the band's
// colour (the colour of its curve and node in the plot) with the number in
// whichever of the light and the dark text colour stands out more from it.
// Several band colours are too light to be read as text on the panel (the
// yellow of band 5 is 1.4:1 there), so the colour goes to the ground.
void bandNumber(ArtCanvas& c, double x, int32_t band) {
  const CColor& ground = palette::kBandColours[band];
  c.roundBox(x - 6.0, 236, x + 7.0, 247, 3.0, ground, ground);
  const CColor ink = contrast(palette::kLitText, ground) >= contrast(palette::kDark, ground) ? palette::kLitText
                                                                                           : palette::kDark;
  const std::string number(1, static_cast<char>('1' + band));
  c.textCentred(x, 244, number, ink);
}

void drawBandArea(ArtCanvas& c) {
  // The row-reset areas carry their rows' names.
  const struct {
    int32_t top, bottom;
    const char* name;
  } rows[] = {{229, 285, "TYPE"}, {286, 342, "FREQ"}, {344, 400, "GAIN"}, {401, 457, "Q"}};
  for (const auto& r : rows) {
    c.box(29, r.top + 1, 48, r.bottom - 1, CColor(202, 219, 229), palette::kPanelEdge);
    verticalLabel(c, 36, r.top, r.bottom, r.name);
  }
  for (int32_t band = 0; band < 8; ++band) {
    const int32_t left = 75 + 69 * band;
    bandNumber(c, left + 22.0, band);
    // The lamp at the type switch's left edge switches the band on and off.
    c.circle(left + 6.0, 259.5, 3.5, palette::kLabel, 1.0);
    c.fillRect(left + 5.5, 254, left + 6.5, 259, palette::kLabel);
  }
  // The knob groups: bands 1-3, 4-5, 6-8.
  c.fillRect(270, 238, 271, 458, palette::kPanelEdge);
  c.fillRect(408, 238, 409, 458, palette::kPanelEdge);
  c.text(50, 479, "SOLO", palette::kLabel);
}

void drawSideColumn(ArtCanvas& c, Edition edition) {
  const EditorLayout lay = layoutOf(edition);
  const int32_t* info = lay.info;
  c.box(info[0] + 1, info[1] + 2, info[2] - 1, info[3] - 2, palette::kButtonOff, palette::kButtonEdge);
  const double mid = (info[0] + info[2]) / 2.0;
  c.textCentred(mid, info[1] + 14, "SETTINGS", palette::kLabel);
  c.textCentred(mid, info[1] + 25, "ABOUT", palette::kLabel);
  if (lay.hasLinPhase) {
    c.text(645 - ArtCanvas::textWidth("LINEAR"), 325, "LINEAR", palette::kLabel);
    c.text(645 - ArtCanvas::textWidth("PHASE"), 335, "PHASE", palette::kLabel);
  }
  c.textCentred(673, 366, "OUTPUT", palette::kLabel);
  c.text(655 - ArtCanvas::textWidth("POWER"), 466, "POWER", palette::kLabel);
}

void drawPresetBar(ArtCanvas& c, Edition edition) {
  c.fillRect(0, 490, 750, 509, palette::kBar);
  c.fillRect(0, 490, 750, 491, palette::kBarEdge);
  // The name field and the preset menu.
  c.box(194, 494, 318, 508, palette::kNameField, palette::kNameText);
  c.box(320, 495, 333, 507, palette::kButtonOff, palette::kButtonEdge);
  const CPoint arrow[3] = {CPoint(323, 499), CPoint(330, 499), CPoint(326.5, 503.5)};
  c.polygon(arrow, 3, palette::kLabel);
  // Preset memories A and B: store, then recall.
  c.textCentred(413, 505, "A", palette::kLabel);
  c.textCentred(477.5, 505, "B", palette::kLabel);
  c.text(510, 505, "MEMO", palette::kLabel);
  c.text(706 - ArtCanvas::textWidth("KEYB"), 504, "KEYB", palette::kLabel);
  std::string title = std::string("Brantel Zefra ") + (edition == Edition::Vanta ? "Vanta" : edition == Edition::Quilo ? "Quilo" : "Dorra");
  c.text(560, 505, title, palette::kDark);
}

}  // namespace

PixelImage drawBackground(Edition edition) {
  PixelImage image(750, 509);
  ArtCanvas c(image);
  c.fill(palette::kPanel);
  drawPlotPanel(c);
  drawBandArea(c);
  drawSideColumn(c, edition);
  drawPresetBar(c, edition);
  return image;
}
