// The plot's settings and about pages: the analyser settings, the zoom and
// latency-compensation modes with SAVE AS / DEFAULT and EXIT, a small
// analyser display, and the about page with the process latency and the
// version. Every setting chosen here goes to the editor's listener
// operations; the effect stores it and the editor's parameter mirror brings
// it back through the plot's setters.
#include <cstdio>
#include <cstring>

#include "editor/controls/CExtendedListener.h"
#include "editor/plot/CPlot.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CFrame.h"

namespace {

const CColor kPageLineColour(205, 229, 237, 255);
const CColor kPageFillColour(223, 247, 255, 255);
const CColor kButtonColour(79, 79, 79, 255);

// The SPANDrive parameter, announced to the host around a drive drag.
constexpr int32_t kDriveParameter = 81;
constexpr float kMinDrive = -12.0f;
constexpr float kMaxDrive = 24.0f;

// The small display's bars: 97 pixels for -30..0 dB, 8 pixels apart.
constexpr int kSmallBarHeight = 97;

const char* const kLatencyTexts[] = {"NEVER (OBSOLETE)", "LP-OFF (OBSOLETE)", "ALWAYS (SAFE)"};
const char* const kSpeedTexts[] = {"FAST (125ms)", "MEDIUM (250ms)", "SLOW (1000ms)", "MEDIUM/FAST", "SLOW/MEDIUM"};
const char* const kModeTexts[] = {"PEAK", "AVERAGE"};
const char* const kHoldTexts[] = {"OFF", "500ms", "1000ms", "2000ms", "5000ms", "INFINITE"};
const char* const kResponseTexts[] = {"FLAT", "A-WEIGHTED", "C-WEIGHTED"};
const char* const kBarWidthTexts[] = {"WIDE", "MEDIUM", "NARROW"};
const char* const kFilterTexts[] = {"RESPONSIVE", "SELECTIVE"};

template <int N>
const char* stepText(const char* const (&texts)[N], int step) {
  return step >= 0 && step < N ? texts[step] : "n/a";
}

// The next of the offered steps 0..last, 0 after the last; a step outside
// them (host automation of the 16-step parameters) starts again at 0.
int nextStep(int step, int last) { return step >= 0 && step < last ? step + 1 : 0; }

float clampDrive(float drive) { return drive < kMinDrive ? kMinDrive : drive > kMaxDrive ? kMaxDrive : drive; }

// The rows from the top of the page, each 15 pixels high.
enum VerticalSlot {
  kSlotSpeed = 0,
  kSlotMode,
  kSlotHold,
  kSlotResponse,
  kSlotGain,
  kSlotBarWidth,
  kSlotFilters,
  kSlotZoom,
  kSlotLatency
};

}  // namespace

// ---- pages ----

void CPlot::cyclePage() {
  if (!settingsPage && !aboutPage) {
    settingsPage = true;
  } else if (settingsPage) {
    settingsPage = false;
    aboutPage = true;
  } else {
    aboutPage = false;
  }
  setDirty(true);
}

void CPlot::showSettings() {
  settingsPage = true;
  aboutPage = false;
  setDirty(true);
}

void CPlot::setPagesEdition(PagesEdition edition) {
  pagesEdition = edition;
  setDirty(true);
}

void CPlot::settingsValueChanged() {
  if (settingsPage) setDirty(true);
}

// ---- geometry ----

CRect CPlot::settingsArea(int row) const {
  const CCoord rowRight = static_cast<int>((graphArea.left + graphArea.right) / 2 - 16);
  const CCoord firstTop = graphArea.top - 7;
  auto rowAt = [&](int slot) { return CRect(size.left, firstTop + 15 * slot, rowRight, firstTop + 15 * (slot + 1)); };
  const CRect zoom = rowAt(kSlotZoom);
  const CRect latency = rowAt(kSlotLatency);
  switch (row) {
    case kRowLatency:
      return latency;
    case kRowZoom:
      return zoom;
    case kRowDisplay:
      return CRect(size.left + 260, size.bottom - 129, size.left + 508, size.bottom - 32);
    case kRowSpeed:
      return rowAt(kSlotSpeed);
    case kRowMode:
      return rowAt(kSlotMode);
    case kRowHold:
      return rowAt(kSlotHold);
    case kRowResponse:
      return rowAt(kSlotResponse);
    case kRowSave:
      return CRect(size.left + 410, zoom.top + 3, size.left + 457, latency.bottom - 3);
    case kRowGain:
      return rowAt(kSlotGain);
    case kRowBarWidth:
      return rowAt(kSlotBarWidth);
    case kRowFilters:
      return rowAt(kSlotFilters);
    case kRowExit:
      return CRect(size.left + 460, zoom.top + 3, size.left + 507, latency.bottom - 3);
    default:
      return CRect();
  }
}

bool CPlot::inSettingsArea(int row, const CPoint& where) const {
  const CRect area = settingsArea(row);
  return where.x >= area.left && where.x <= area.right && where.y >= area.top && where.y <= area.bottom;
}

bool CPlot::updateHoveredSettingsRow(const CPoint& where) {
  // The row numbers are the order in which the areas are tried.
  int row = -1;
  for (int r = 0; r < kSettingsRows; ++r) {
    if (inSettingsArea(r, where)) {
      row = r;
      break;
    }
  }
  if (row == hoveredSettingsRow) return false;
  hoveredSettingsRow = row;
  return true;
}

// ---- texts ----

void CPlot::settingsValueText(int row, char* text, int textSize) {
  const char* shown = "";
  switch (row) {
    case kRowLatency: {
      int32_t latency = -1;
      if (editor != nullptr) editor->getLatencyMode(&latency);
      shown = stepText(kLatencyTexts, latency);
      break;
    }
    case kRowZoom:
      shown = autoZoom ? "AUTOMATIC" : "MANUAL";
      break;
    case kRowSpeed:
      shown = stepText(kSpeedTexts, speed);
      break;
    case kRowMode:
      shown = stepText(kModeTexts, mode);
      break;
    case kRowHold:
      shown = stepText(kHoldTexts, holdIndex);
      break;
    case kRowResponse:
      shown = stepText(kResponseTexts, response);
      break;
    case kRowGain:
      std::snprintf(text, static_cast<size_t>(textSize), "%ddB", static_cast<int>(drive));
      return;
    case kRowBarWidth:
      shown = stepText(kBarWidthTexts, barWidth);
      break;
    case kRowFilters:
      shown = stepText(kFilterTexts, filter);
      break;
    default:
      break;
  }
  std::snprintf(text, static_cast<size_t>(textSize), "%s", shown);
}

// ---- drawing ----

void CPlot::drawPageBackground(CDrawContext* context) {
  const CCoord left = graphArea.left, top = graphArea.top;
  context->setFrameColor(kPageLineColour);
  context->setDrawMode(kAliasing);
  context->setLineWidth(1);
  context->drawLine(CPoint(left, top - 9), CPoint(left + 450, top - 9));
  context->setFillColor(kPageFillColour);
  context->drawRect(CRect(left - 16, top - 9, graphArea.right + 16, graphArea.bottom + 5), kDrawFilled);
}

void CPlot::drawSettingsPage(CDrawContext* context) {
  if (context == nullptr) return;
  CDrawContext::SavedState keep(*context);
  drawPageBackground(context);

  // The two buttons.
  context->setFrameColor(kButtonColour);
  context->setFillColor(kButtonColour);
  const CRect save = settingsArea(kRowSave);
  context->drawRect(save, kDrawStroked);
  if (!savedPressed) {
    const bool hovered = hoveredSettingsRow == kRowSave;
    if (hovered) context->drawRect(save, kDrawFilled);
    printText(context, CPoint(save.left + 3, save.top + 10), "SAVE AS", false, hovered);
    printText(context, CPoint(save.left + 3, save.top + 21), "DEFAULT", false, hovered);
  } else {
    context->drawRect(save, kDrawFilled);
    printText(context, CPoint(save.left + 9, save.top + 16), "SAVED", false, true);
  }
  const CRect exit = settingsArea(kRowExit);
  const bool exitHovered = hoveredSettingsRow == kRowExit;
  context->drawRect(exit, kDrawStroked);
  if (exitHovered) context->drawRect(exit, kDrawFilled);
  printText(context, CPoint(exit.left + 12, exit.top + 16), "EXIT", false, exitHovered);

  // The rows: a label, inverted while hovered, and the value right-aligned
  // in the inverted style on the same baseline. The labels' leading spaces
  // line them up under "Analyzer:".
  struct Row {
    int row;
    const char* label;
  };
  static const Row kRows[] = {
      {kRowLatency, "Latency compensation"}, {kRowZoom, "Response plot   zoom"},
      {kRowSpeed, "Analyzer:      speed"},   {kRowMode, "                mode"},
      {kRowHold, "                hold"},    {kRowResponse, "            response"},
      {kRowGain, "                gain"},    {kRowBarWidth, "           bar width"},
      {kRowFilters, "             filters"},
  };
  for (const Row& r : kRows) {
    // Only the largest linear-phase edition shows the compensation mode.
    if (r.row == kRowLatency && pagesEdition != kPagesVanta) continue;
    const CRect area = settingsArea(r.row);
    const CCoord baseline = area.bottom - 4;
    printText(context, CPoint(graphArea.left - 16, baseline), r.label, false, hoveredSettingsRow == r.row);
    char value[32];
    settingsValueText(r.row, value, sizeof value);
    const int length = static_cast<int>(std::strlen(value));
    printText(context, CPoint(area.right - 6 * length, baseline), value, false, true);
  }

  drawSmallDisplay(context);
}

void CPlot::drawSmallDisplay(CDrawContext* context) {
  // The bars of the graph page in small: 8 pixels apart with the 20 kHz band
  // at the right, -30..0 dB over 97 pixels standing on the display's floor
  // (a bar whose raised bottom would lie above the display is empty, so it
  // is not drawn), MEDIUM and NARROW inset by 1 and 2 pixels on both sides.
  updateBars();
  const CCoord floor = size.bottom - 32;
  const int inset = barWidth == 1 ? 1 : barWidth == 2 ? 2 : 0;
  context->setDrawMode(kAliasing);
  context->setLineWidth(1);
  for (int i = 0; i < kAnalyzerBands; ++i) {
    const CCoord x = size.left + 260 + 240 - 8 * i;
    drawAnalyzerBand(context, i, x - 1 + inset, x + 8 - inset, floor, floor, kSmallBarHeight);
  }
}

void CPlot::drawAboutPage(CDrawContext* context) {
  if (context == nullptr) return;
  CDrawContext::SavedState keep(*context);
  drawPageBackground(context);
  const CCoord left = graphArea.left, right = graphArea.right;
  const CCoord y0 = graphArea.top + 10;
  if (pagesEdition == kPagesDorra) {
    printText(context, CPoint(left, y0), "Brantel ZefraDorra", false, true);
  } else {
    printText(context, CPoint(left, y0), "Process latency:", false, false);
    char latency[128] = {};
    if (editor != nullptr) editor->getLatencyText(latency);
    latency[sizeof latency - 1] = '\0';
    const int length = static_cast<int>(std::strlen(latency));
    printText(context, CPoint(right + 3 - 6 * length, y0), latency, false, false);
  }
  printText(context, CPoint(left, y0 + 16), "Version:", false, false);
  printText(context, CPoint(right + 3 - 30, y0 + 16), "2.0.3", false, false);
  printText(context, CPoint(left, y0 + 102), "                     VST plugin technology by Steinberg", false, false);
}

// ---- presses, drags and the wheel ----

CMouseEventResult CPlot::settingsMouseDown(CPoint& where, const CButtonState& buttons) {
  if ((buttons & (kLButton | kRButton)) == 0) return kMouseEventNotHandled;
  const CMouseEventResult pressOnly = kMouseDownEventHandledButDontNeedMovedOrUpEvents;

  if (inSettingsArea(kRowLatency, where)) {
    // The oversampled edition has no latency row: a press there acts as on
    // the graph page (a drag of the hovered band's node, if one is hovered).
    if (pagesEdition == kPagesDorra) return nodeMouseDown(where, buttons);
    // The smaller linear-phase edition does not draw the row, but a press
    // there still cycles the mode.
    int32_t latency = 0;
    if (editor != nullptr) editor->getLatencyMode(&latency);
    if (editor != nullptr) editor->setLatencyMode(nextStep(latency, 2));
    setDirty(true);
    return pressOnly;
  }
  if (inSettingsArea(kRowSave, where)) {
    savedPressed = true;
    if (editor != nullptr) editor->saveAnalyzerDefaults();
    setDirty(true);
    return kMouseEventHandled;
  }
  if (inSettingsArea(kRowZoom, where)) {
    autoZoom = !autoZoom;
    if (editor != nullptr) editor->setAutoZoom(autoZoom);
    setDirty(true);
    return pressOnly;
  }
  struct Cycle {
    int row;
    int* step;
    int last;
    void (CExtendedListener::*send)(int32_t);
  };
  const Cycle cycles[] = {
      {kRowDisplay, &colorIndex, 3, &CExtendedListener::setAnalyzerColor},
      {kRowSpeed, &speed, 4, &CExtendedListener::setAnalyzerSpeed},
      {kRowMode, &mode, 1, &CExtendedListener::setAnalyzerMode},
      {kRowHold, &holdIndex, 5, &CExtendedListener::setAnalyzerHold},
      {kRowResponse, &response, 2, &CExtendedListener::setAnalyzerResponse},
  };
  for (const Cycle& c : cycles) {
    if (!inSettingsArea(c.row, where)) continue;
    const int next = nextStep(*c.step, c.last);
    // The plot's own copy changes at once (the hold time and the colour table
    // with it); the parameter comes back through the editor's mirror.
    switch (c.row) {
      case kRowDisplay:
        setAnalyzerColor(next);
        break;
      case kRowHold:
        setAnalyzerHold(next);
        break;
      default:
        *c.step = next;
        break;
    }
    if (editor != nullptr) (editor->*c.send)(next);
    setDirty(true);
    return pressOnly;
  }
  if (inSettingsArea(kRowGain, where)) {
    driveDrag = true;
    startPoint = where;
    lastPoint = where;
    startValue = drive;
    startButtons = buttons;
    dragging = true;
    if (frame != nullptr) frame->beginEdit(kDriveParameter);
    driveDragMoved(where, buttons);
    return kMouseEventHandled;
  }
  if (inSettingsArea(kRowBarWidth, where)) {
    barWidth = nextStep(barWidth, 2);
    if (editor != nullptr) editor->setAnalyzerWidth(barWidth);
    setDirty(true);
    return pressOnly;
  }
  if (inSettingsArea(kRowFilters, where)) {
    filter = nextStep(filter, 1);
    if (editor != nullptr) editor->setAnalyzerFilter(filter);
    setDirty(true);
    return pressOnly;
  }
  if (inSettingsArea(kRowExit, where)) {
    if (frame != nullptr) frame->setCursor(kCursorCrosshair);
    settingsPage = false;
    aboutPage = false;
    setDirty(true);
    return pressOnly;
  }
  return kMouseEventNotHandled;
}

CMouseEventResult CPlot::driveDragMoved(CPoint& where, const CButtonState&) {
  if (where != lastPoint) {
    lastPoint = where;
    const double moved = (startPoint.y - where.y) / 20.0 + (where.x - startPoint.x) / 40.0;
    drive = clampDrive(static_cast<float>(startValue + moved));
    if (editor != nullptr) editor->setAnalyzerDrive(drive);
    invalid();
  }
  return kMouseEventHandled;
}

bool CPlot::settingsWheel(const CPoint& where, float distance, const CButtonState&) {
  if (!inSettingsArea(kRowGain, where)) return false;
  drive = clampDrive(drive + distance);
  if (editor != nullptr) editor->setAnalyzerDrive(drive);
  invalid();
  return true;
}
