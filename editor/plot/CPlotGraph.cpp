// The plot's graph page: the dB grid and its labels by range, the decade
// lines, the analyser bars with their peak-hold markers, the other set's and
// the edited set's summed curves, the band nodes, and the hovered band's own
// curve with its marks (frequency lock arrows, listen marker).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editor/plot/CPlot.h"
#include "platform/gui/core/CDrawContext.h"

namespace {

const CColor kGridGrey(180, 180, 180, 255);
const CColor kDecadeGrey(49, 49, 49, 255);
const CColor kBlack(0, 0, 0, 255);
// Darkens the graph outside the band being listened to.
const CColor kListenShade(0, 0, 0, 100);

struct Rgb {
  uint8_t red, green, blue;
};
// Bands 1 to 8.
constexpr Rgb kBandColours[CPlot::kBands] = {{54, 120, 179}, {206, 83, 4},   {191, 0, 0},    {49, 163, 157},
                                             {229, 188, 5},  {78, 173, 91},  {106, 110, 186}, {156, 81, 79}};

// The node rim and the bars' outline.
constexpr Rgb kRim = {222, 245, 253};
// The summed curves: the other set's, the edited set's.
constexpr Rgb kOtherSetGrey = {79, 79, 79};
constexpr Rgb kCurveBlack = {0, 0, 0};

// Opacity of the curves and nodes while Power is off, of 255.
constexpr int kPowerOffOpacity = 75;

// Pixels of the bar scale (-30..0 dB) on the graph page.
constexpr int kBarScale = 125;
// The bars: 15 pixels apart, band 0 (20 kHz) at the right.
constexpr int kBarSpacing = 15;

// How far beyond the graph a curve value may be drawn, in pixels: keeps the
// conversion to whole pixels defined for any value the effect hands over.
constexpr double kMostPixels = 100000.0;

int wholePixels(double v) {
  if (!(v == v)) return 0;
  if (v > kMostPixels) v = kMostPixels;
  if (v < -kMostPixels) v = -kMostPixels;
  return static_cast<int>(v);
}

CColor withAlpha(const Rgb& c, int alpha) {
  return CColor(c.red, c.green, c.blue, static_cast<uint8_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha));
}

// An HSL channel: x the hue moved by a third of a turn, wrapped into 0..1.
double hslChannel(double m1, double m2, double x) {
  if (x < 0.0) x += 1.0;
  if (x > 1.0) x -= 1.0;
  if (x < 1.0 / 6.0) return m1 + (m2 - m1) * 6.0 * x;
  if (x < 0.5) return m2;
  if (x < 2.0 / 3.0) return m1 + (m2 - m1) * (2.0 / 3.0 - x) * 6.0;
  return m1;
}

// The analyser's four colour tables (GREY, CYAN, BROWN, RAINBOW), entry i for
// band i (0 = the 20 kHz band), built once.
struct AnalyzerColourTables {
  CColor entries[4][CPlot::kAnalyzerBands];

  AnalyzerColourTables() {
    for (int i = 0; i < CPlot::kAnalyzerBands; ++i) {
      const auto u = static_cast<uint8_t>(i);
      entries[0][i] = CColor(static_cast<uint8_t>(179 - u), static_cast<uint8_t>(199 - u),
                             static_cast<uint8_t>(209 - u), 150);
      entries[1][i] = CColor(static_cast<uint8_t>(49 - u), static_cast<uint8_t>(151 + u), 180, 95);
      entries[2][i] = CColor(static_cast<uint8_t>(172 - u), static_cast<uint8_t>(172 - u),
                             static_cast<uint8_t>(172 - u), 200);
      // Hue from 223 degrees at the 20 kHz band down by 8 degrees a band;
      // saturation 0.61, lightness 0.65.
      const double hue = (223.0 - 8.0 * i) / 360.0;
      const double m1 = 0.4365, m2 = 0.8635;
      entries[3][i] = CColor(static_cast<uint8_t>(255.0 * hslChannel(m1, m2, hue + 1.0 / 3.0)),
                             static_cast<uint8_t>(255.0 * hslChannel(m1, m2, hue)),
                             static_cast<uint8_t>(255.0 * hslChannel(m1, m2, hue - 1.0 / 3.0)), 150);
    }
  }
};

const AnalyzerColourTables& colourTables() {
  static const AnalyzerColourTables tables;
  return tables;
}

// The grid's lines: d dB at n pixels from the centre.
struct GridLine {
  int db;
  int pixels;
};

// The lines of the grid for the half-range r and t, the height of 24 dB.
int gridLines(float r, int t, GridLine* lines) {
  int count = 0;
  auto add = [&](int db, int pixels) { lines[count++] = GridLine{db, pixels}; };
  if (r < 6.0f) {
    add(1, t / 24);
    add(2, t / 12);
    add(3, t / 8);
    if (r >= 4.0f) add(4, t / 6);
    if (r >= 5.0f) add(5, 5 * t / 24);
  } else if (r < 12.0f) {
    add(3, t / 8);
    add(6, t / 4);
    if (r >= 9.0f) add(9, 3 * t / 8);
  } else {
    add(6, t / 4);
    add(12, t / 2);
    if (r >= 18.0f) add(18, 3 * t / 4);
    if (r >= 24.0f) add(24, t);
  }
  return count;
}

}  // namespace

CCoord CPlot::curveY(float db, int k) const {
  return centre - wholePixels(static_cast<double>(k) * static_cast<double>(db) / static_cast<double>(halfRange));
}

void CPlot::setBarColours(CDrawContext* context, int band) const {
  context->setFrameColor(withAlpha(kRim, barAlpha));
  const int table = colorIndex >= 0 && colorIndex <= 3 ? colorIndex : 3;
  const int entry = band < 0 ? 0 : band >= kAnalyzerBands ? kAnalyzerBands - 1 : band;
  CColor fill = colourTables().entries[table][entry];
  fill.alpha = static_cast<uint8_t>(fill.alpha * barAlpha / 255);
  context->setFillColor(fill);
}

void CPlot::drawAnalyzerBand(CDrawContext* context, int band, CCoord left, CCoord right, CCoord barFloor,
                             CCoord holdBase, int scale) {
  if (context == nullptr || band < 0 || band >= kAnalyzerBands || scale <= 0) return;
  setBarColours(context, band);
  const float level = levels[band];
  int h = wholePixels((static_cast<double>(level) + 30.0) * scale / 30.0);
  CCoord bottom = barFloor;
  if (h > scale) {
    // A level above 0 dB hangs from the top, its bottom raised.
    bottom -= h - scale;
    h = scale;
  }
  if (h > 0) context->drawRect(CRect(left, barFloor - h, right, bottom), kDrawFilledAndStroked);

  if (holdIndex == 0) return;
  float& hold = holdLevels[band];
  if (holdIndex != 5) {
    // Past its time a marker falls 36 dB per second, to the floor at most.
    int& timer = holdTimers[band];
    const int64_t remaining = static_cast<int64_t>(timer) - static_cast<int64_t>(barElapsed);
    if (remaining < 0) {
      timer = 0;
      hold -= static_cast<float>(static_cast<double>(-remaining) * 36.0 / 1000.0);
      if (hold < kLevelFloor) hold = kLevelFloor;
    } else {
      timer = static_cast<int>(remaining);
    }
  }
  if (level >= hold) {
    hold = level;
    holdTimers[band] = holdTime;
  }
  int hh = wholePixels((static_cast<double>(hold) + 30.0) * scale / 30.0);
  if (hh > scale) hh = scale;
  if (hh > 1) context->drawRect(CRect(left, holdBase - 3 - hh, right, holdBase - hh + 1), kDrawFilledAndStroked);
}

void CPlot::drawGrid(CDrawContext* context) {
  const CCoord left = graphArea.left, right = graphArea.right, top = graphArea.top, bottom = graphArea.bottom;
  const int t = wholePixels(static_cast<double>(half) * 24.0 / static_cast<double>(halfRange));
  GridLine lines[5];
  const int count = gridLines(halfRange, t, lines);
  context->setFrameColor(kGridGrey);
  for (int i = 0; i < count; ++i) {
    const CCoord upper = centre + 1 - lines[i].pixels;
    const CCoord lower = centre + 1 + lines[i].pixels;
    context->drawLine(CPoint(left + 1, upper), CPoint(right - 2, upper));
    context->drawLine(CPoint(left + 1, lower), CPoint(right - 2, lower));
    char upperText[8], lowerText[8];
    std::snprintf(upperText, sizeof upperText, "+%d", lines[i].db);
    std::snprintf(lowerText, sizeof lowerText, "-%d", lines[i].db);
    // Labels of two characters start 13 pixels left of the graph, those of
    // three 19; the right ones 2 pixels beyond it.
    const CCoord labelLeft = left - (std::strlen(upperText) > 2 ? 19 : 13);
    CCoord upperY = upper + 3;
    if (upperY < top + 8) upperY = top + 8;
    CCoord lowerY = lower + 3;
    if (lowerY > bottom) lowerY = bottom;
    printText(context, CPoint(labelLeft, upperY), upperText, false, false);
    printText(context, CPoint(right + 2, upperY), upperText, false, false);
    printText(context, CPoint(labelLeft, lowerY), lowerText, false, false);
    printText(context, CPoint(right + 2, lowerY), lowerText, false, false);
  }
  // 100 Hz, 1 kHz and 10 kHz.
  context->setFrameColor(kDecadeGrey);
  for (const CCoord x : {left + 105, left + 256, left + 407}) context->drawLine(CPoint(x, bottom), CPoint(x, top - 1));
}

void CPlot::drawCurveSegments(CDrawContext* context, const float* curve, int k, CCoord firstX) {
  if (curve == nullptr) return;
  const int points = width < 453 ? width : 453;
  if (points < 1) return;
  const CCoord left = graphArea.left;
  context->moveTo(CPoint(firstX, curveY(curve[0], k)));
  for (int j = 1; j < points; ++j) context->lineTo(CPoint(left + j, curveY(curve[j], k)));
}

void CPlot::drawGraph(CDrawContext* context) {
  updateBars();
  if (context == nullptr) return;
  CDrawContext::SavedState keep(*context);
  CRect entryClip;
  context->getClipRect(entryClip);
  // Every clip of the plot's own stays within the one it was handed.
  auto clipTo = [&](CRect area) {
    area.bound(entryClip);
    context->setClipRect(area);
  };
  const CCoord left = graphArea.left, right = graphArea.right, top = graphArea.top, bottom = graphArea.bottom;

  // 1. Colours: the curves and nodes follow the fade, dimmed while Power is
  // off; the grid does not.
  const int a = static_cast<int>(fade / 255.0 * (power ? 255 : kPowerOffOpacity));

  // 2.-4. The grid, with the labels printed beside the graph.
  context->setDrawMode(kAliasing);
  context->setLineWidth(1);
  context->setLineStyle(kLineSolid);
  clipTo(CRect(left - 20, top + 1, right + 20, bottom));
  drawGrid(context);

  // 5.-6. Inside the graph: the analyser's bars and peak-hold markers.
  clipTo(CRect(left + 1, top + 1, right - 1, bottom));
  const int inset = barWidth == 1 ? 2 : barWidth == 2 ? 4 : 0;
  const CCoord barFloor = size.bottom - 1;
  for (int i = 0; i < kAnalyzerBands; ++i) {
    const CCoord x0 = size.left + 35 + 450 - kBarSpacing * i;
    CCoord barLeft = x0 - 1, barRight = x0 + 15;
    // The two end bands are half bars, inset on their inner side only.
    if (i == 0) {
      barRight = x0 + 7;
      barLeft += inset;
    } else if (i == kAnalyzerBands - 1) {
      barLeft = x0 + 6;
      barRight -= inset;
    } else {
      barLeft += inset;
      barRight -= inset;
    }
    drawAnalyzerBand(context, i, barLeft, barRight, barFloor, size.bottom, kBarScale);
  }

  // 7. The summed curves.
  context->setDrawMode(kAntiAliasing);
  bool anyEnabled = false;
  for (bool enabled : bandEnabled) anyEnabled = anyEnabled || enabled;
  const bool secondEdited = editChannels == 2;
  const float* edited = secondEdited ? secondCurve : firstCurve;
  const float* other = secondEdited ? firstCurve : secondCurve;
  if (anyEnabled && modifierMode != kModeListening) {
    if (editChannels != 3 && other != nullptr) {
      context->setFrameColor(withAlpha(kOtherSetGrey, a));
      context->setLineWidth(1);
      const int points = width < 453 ? width : 453;
      for (int j = 0; j < points; ++j) {
        curvePoints[j] = CPoint(left + 1 + (j == 0 ? 1 : j), curveY(other[j], half + 1));
      }
      context->drawLines(curvePoints, points);
    }
    context->setFrameColor(withAlpha(kCurveBlack, a));
    context->setLineWidth(2.5);
    drawCurveSegments(context, edited, half + 2, left + 1);
  }

  // 8. The nodes of the bands shown (all, or the soloed ones), but the
  // hovered one.
  context->setLineWidth(1);
  context->setFrameColor(withAlpha(kRim, fade));
  for (int b = 0; b < kBands; ++b) {
    if (!bandEnabled[b] || b == hoverBand) continue;
    if (soloMask != 0 && (soloMask & (1 << b)) == 0) continue;
    const CCoord x = left + nodeX[b] - 3.5, y = drawnNodeY(b) - 3.5;
    context->setFillColor(withAlpha(kBandColours[b], a));
    context->drawEllipse(CRect(x, y, x + 8, y + 8), kDrawFilledAndStroked);
  }

  // 9. The hovered band.
  if (validBand(hoverBand) && bandEnabled[hoverBand]) drawHoveredBand(context, a);

  context->setClipRect(entryClip);
}

void CPlot::drawHoveredBand(CDrawContext* context, int alpha) {
  const int b = hoverBand;
  const CColor colour = withAlpha(kBandColours[b], alpha);
  const CCoord left = graphArea.left;
  float* const* bands = editChannels == 2 ? secondBands : firstBands;
  const float* curve = bands != nullptr ? bands[b] : nullptr;
  context->setLineWidth(2);
  context->setFrameColor(colour);
  if (modifierMode == kModeListening) {
    // Only the curve's first point is visited: nothing is drawn.
    if (curve != nullptr) context->moveTo(CPoint(left, curveY(curve[0], half + 2)));
  } else {
    drawCurveSegments(context, curve, half + 2, left);
  }

  const CCoord nx = left + nodeX[b], ny = drawnNodeY(b);
  const CRect box(nx - 3, ny - 3, nx + 4, ny + 4);
  context->setLineWidth(1);
  context->setFrameColor(kBlack);
  auto rings = [&] {
    context->setDrawMode(kAntiAliasing);
    context->setLineWidth(2);
    context->setFrameColor(colour);
    context->drawEllipse(box, kDrawStroked);
    CRect inner = box;
    context->drawEllipse(inner.inset(1, 1), kDrawStroked);
  };
  switch (modifierMode) {
    case kModeNormal:
      rings();
      break;
    case kModeFrequencyLocked: {
      // A vertical double arrow: the frequency stays, the gain moves.
      const CPoint from(box.left + 2, box.top + 3);
      for (const int direction : {1, -1}) {
        const CPoint tip(from.x, from.y + 30 * direction);
        context->drawLine(from, tip);
        context->drawLine(tip, CPoint(tip.x - 2, tip.y - 5 * direction));
        context->drawLine(tip, CPoint(tip.x + 2, tip.y - 5 * direction));
      }
      rings();
      break;
    }
    case kModeListening:
      drawListenMarker(context, b, alpha);
      break;
    default:
      break;
  }
}

void CPlot::drawListenMarker(CDrawContext* context, int band, int alpha) {
  const CColor colour = withAlpha(kBandColours[band], alpha);
  const CCoord left = graphArea.left, right = graphArea.right, top = graphArea.top, bottom = graphArea.bottom;
  const CCoord nx = left + nodeX[band];
  const CCoord y = centre - (static_cast<double>(listenGain) - 0.5) * 2.0 * half - 3;
  CRect ring(nx - 3, y, nx + 4, y + 6);
  ring.inset(-10, -10);
  const CCoord midX = (ring.left + ring.right) / 2, midY = (ring.top + ring.bottom) / 2;

  // The ring, with four ticks pointing in from the middle of its sides.
  context->setDrawMode(kAntiAliasing);
  context->setLineWidth(2);
  context->setFrameColor(colour);
  context->drawEllipse(ring, kDrawStroked);
  context->drawLine(CPoint(midX, ring.top), CPoint(midX, ring.top + 5));
  context->drawLine(CPoint(midX, ring.bottom), CPoint(midX, ring.bottom - 5));
  context->drawLine(CPoint(ring.left, midY), CPoint(ring.left + 5, midY));
  context->drawLine(CPoint(ring.right, midY), CPoint(ring.right - 5, midY));

  // The graph darkens outside the window heard: the wider the listen width,
  // the narrower the window.
  const double spread = (1.0 - static_cast<double>(listenWidth)) * 50.0;
  context->setFillColor(kListenShade);
  context->drawRect(CRect(left, top, ring.left + 8 - spread, bottom), kDrawFilled);
  context->drawRect(CRect(ring.right - 7 + spread, top, right, bottom), kDrawFilled);

  if (!harmonicSnapping) return;
  // The harmonic the frequency snaps to: -1 for half the frequency, 0 for the
  // band's own, 1 .. 9 for twice to ten times it; centred on the ring's
  // middle column, in a box. The box goes first: its left side lies on the
  // first glyph's column, which the number printed over it keeps whole.
  char text[12];
  std::snprintf(text, sizeof text, "%d", snapIndex - 1);
  const int length = static_cast<int>(std::strlen(text));
  const CCoord baseline = ring.bottom - 10;
  const CCoord x = std::floor(midX) - 3 * length + 1;
  context->setLineWidth(1);
  context->setFrameColor(withAlpha(kRim, barAlpha));
  context->drawRect(CRect(x, baseline - 8, x + 5 * length + 1, baseline), kDrawStroked);
  printText(context, CPoint(x, baseline), text, false, false);
}
