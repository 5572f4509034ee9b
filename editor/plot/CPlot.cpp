#include "editor/plot/CPlot.h"

#include <cmath>
#include <cstring>

#include "editor/controls/CExtendedListener.h"
#include "platform/gui/core/CBitmap.h"
#include "platform/gui/core/CFrame.h"
#include "platform/os/TickCount.h"

CPlot::CPlot(const CRect& size, CExtendedListener* editor, CBitmap* background, float* firstCurve,
             float* secondCurve, float** firstBands, float** secondBands, CBitmap* fontStrip)
    : CControl(size, editor, 0, background),
      CTextPrinter(fontStrip),
      editor(editor),
      firstCurve(firstCurve),
      secondCurve(secondCurve),
      firstBands(firstBands),
      secondBands(secondBands) {
  graphArea = CRect(size.left + 40, size.top + 16, size.right - 25, size.bottom - 1);
  width = static_cast<int>(graphArea.right - graphArea.left);
  centre = static_cast<int>((graphArea.top + graphArea.bottom) * 0.5);
  half = static_cast<int>(centre - graphArea.top);
  for (int i = 0; i < kAnalyzerBands; ++i) {
    levels[i] = kLevelFloor;
    holdLevels[i] = kLevelFloor;
  }
  setDirty(true);
}

CPlot::CPlot(const CPlot& other) = default;

bool CPlot::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CPlot") == 0) || CControl::isTypeOf(className);
}

uint32_t CPlot::frameTicks() const { return frame != nullptr ? frame->getTicks() : getTickCount(); }

void CPlot::updateBars() {
  if (analyzerOn && editor != nullptr) editor->getAnalyzerLevels(levels);
  const uint32_t now = frameTicks();
  const uint32_t elapsed = now - lastTick;
  lastTick = now;
  barElapsed = elapsed;
  if (analyzerOn) {
    const double raised = barAlpha + static_cast<double>(elapsed) * 255.0 / 500.0;
    barAlpha = raised >= 255.0 ? 255 : static_cast<int>(raised);
  } else {
    const double lowered = barAlpha - static_cast<double>(elapsed) * 255.0 / 1000.0;
    barAlpha = lowered <= 0.0 ? 0 : static_cast<int>(lowered);
  }
  // While the analyser runs, the drive (whole dB) lifts the fresh levels;
  // once it is off, the stale ones creep up 1 dB per redraw as the bars fade.
  const float lift = analyzerOn ? static_cast<float>(static_cast<int>(drive)) : 1.0f;
  for (float& level : levels) level += lift;
}

void CPlot::draw(CDrawContext* context) {
  // The part of the editor's background under the plot.
  if (context != nullptr && background != nullptr) background->draw(context, size, CPoint(size.left, size.top));
  if (settingsPage)
    drawSettingsPage(context);
  else if (aboutPage)
    drawAboutPage(context);
  else
    drawGraph(context);
  setDirty(false);
}

void CPlot::setPlotRange(float p) {
  // The control's value is the range too: the wheel hands the plot itself to
  // the editor, which writes its value to PlotRange.
  plotRange = p;
  value = p;
  halfRange = static_cast<float>(6.0 * std::pow(2.0, 3.0 * (1.0 - static_cast<double>(p)) - 1.0));
  setDirty(true);
}

void CPlot::setEditChannels(int channels) {
  editChannels = channels;
  setDirty(true);
}

void CPlot::setAnalyzerOn(bool on) {
  // The holds measure this run of the analyser only.
  if (on && !analyzerOn) resetPeakHold();
  analyzerOn = on;
  if (on) {
    for (float& level : levels) level = kLevelFloor;
    lastTick = frameTicks();
  }
  setDirty(true);
}

void CPlot::setBandEnabled(int band, bool enabled) {
  if (!validBand(band)) return;
  bandEnabled[band] = enabled;
  setDirty(true);
}

void CPlot::setBandFrequency(int band, float value) {
  if (!validBand(band)) return;
  bandFrequency[band] = value;
  nodeX[band] = static_cast<float>(static_cast<int>(static_cast<double>(value) * width));
  setDirty(true);
}

void CPlot::setBandGain(int band, float value) {
  if (!validBand(band)) return;
  bandGain[band] = value;
  nodeY[band] = static_cast<float>(centre - static_cast<double>(half) * (static_cast<double>(value) - 0.5) * 2.0);
  setDirty(true);
}

void CPlot::setBandQ(int band, float value) {
  if (!validBand(band)) return;
  bandQ[band] = value;
  setDirty(true);
}

void CPlot::setBandType(int band, int type) {
  if (!validBand(band)) return;
  bandType[band] = type;
  setDirty(true);
}

float CPlot::drawnNodeY(int band) const {
  const int type = bandType[band];
  if (type < 2 || type > 4) return static_cast<float>(centre);
  return static_cast<float>(centre - (centre - nodeY[band]) * 24.0f / halfRange);
}

void CPlot::setPower(bool on) {
  power = on;
  setDirty(true);
}

bool CPlot::isAnalyzerFadedOut() { return barAlpha <= 0; }

void CPlot::setAnalyzerColor(int index) {
  colorIndex = index >= 0 && index <= 2 ? index : 3;
  settingsValueChanged();
}

void CPlot::setAnalyzerSpeed(int step) {
  speed = step;
  settingsValueChanged();
}

void CPlot::setAnalyzerMode(int step) {
  mode = step;
  settingsValueChanged();
}

void CPlot::setAnalyzerHold(int step) {
  static constexpr int kHoldTime[] = {0, 500, 1000, 2000, 5000};
  holdIndex = step;
  holdTime = step >= 0 && step <= 4 ? kHoldTime[step] : 0;
  for (int& timer : holdTimers) timer = 0;
  settingsValueChanged();
}

void CPlot::setAnalyzerResponse(int step) {
  response = step;
  setDirty(true);
}

void CPlot::setAnalyzerDrive(float v) {
  drive = 36.0f * v - 12.0f;
  settingsValueChanged();
}

void CPlot::setAnalyzerWidth(int step) {
  barWidth = step;
  settingsValueChanged();
}

void CPlot::setAnalyzerFilter(int step) {
  filter = step;
  settingsValueChanged();
}

void CPlot::resetPeakHold() {
  for (float& level : holdLevels) level = kLevelFloor;
}

void CPlot::setSoloMask(int mask) {
  soloMask = mask;
  setDirty(true);
}

void CPlot::setFade(int value) {
  // The editor's idle sends the fade at every pass, also when it has not
  // moved (255 with the analyser off): only a new value asks for a redraw, so
  // that an idle pass with nothing changed leaves the plot alone.
  if (value == fade) return;
  fade = value;
  setDirty(true);
}

void CPlot::setAutoZoom(bool on) {
  autoZoom = on;
  setDirty(true);
}

void CPlot::setListenWidth(float value) {
  listenWidth = value;
  setDirty(true);
}

void CPlot::setListenGain(float value) {
  listenGain = value;
  setDirty(true);
}
