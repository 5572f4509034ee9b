// The plot's mouse and wheel handling: hovering picks the band the header
// shows; dragging a node sets its frequency and gain (its Q with Shift); the
// right button or Control turns the drag into listening to the band, with
// the vertical movement setting the listen gain; Alt locks the frequency;
// Shift while listening snaps the frequency to harmonics of the band; the
// wheel changes a band's Q, the listen width, the analyser drive or the plot
// range. Every change goes to the editor's operations, which bring the new
// values back through the plot's setters. The settings page's own presses,
// drive drag and wheel live with that page.
#include <cmath>
#include <cstdlib>

#include "editor/controls/CExtendedListener.h"
#include "editor/controls/EditChannels.h"
#include "editor/plot/CPlot.h"
#include "platform/gui/core/CFrame.h"

namespace {

// Half the side of a node's hit box, in pixels.
constexpr double kNodeReach = 10.0;
// A gain node this close to the centre line (in pixels) means 0 dB.
constexpr double kZeroDbSnap = 5.0;
// Pixels per full range of a Q drag: vertically and horizontally.
constexpr float kQDragUp = 200.0f;
constexpr float kQDragRight = 400.0f;
// The listen width per wheel step: the plot's wheel increment, 2.5 times.
constexpr float kListenWidthStep = 0.01302084f;
constexpr float kListenWidthFactor = 2.5f;
// The analyser drive's range in dB: -12..24.
constexpr float kDriveFloor = -12.0f;
constexpr float kDriveSpan = 36.0f;
// The SPANDrive parameter, whose edit the settings page's drive drag opens.
constexpr int32_t kDriveParameter = 81;

float clampUnit(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

bool gainType(int type) { return type >= 2 && type <= 4; }

}  // namespace

void CPlot::setHoverBand(int band) {
  if (modifierMode == kModeListening) return;
  if (band == -1) modifierMode = kModeNormal;
  if (band == hoverBand) return;
  hoverBand = band;
  setDirty(true);
}

int CPlot::hitTestNode(const CPoint& where) {
  if (dragging || modifierMode == kModeListening) return hoverBand;
  const double x = where.x - graphArea.left;
  int found = -1;
  // From the top band down, so that the lowest-numbered band under the
  // pointer wins.
  for (int b = kBands - 1; b >= 0; --b) {
    if (!bandEnabled[b]) continue;
    const double y = drawnNodeY(b);
    if (x >= nodeX[b] - kNodeReach && x <= nodeX[b] + kNodeReach && where.y >= y - kNodeReach &&
        where.y <= y + kNodeReach)
      found = b;
  }
  return found;
}

void CPlot::buildHarmonicSnaps() {
  harmonicSnapping = true;
  snapIndex = 1;
  const float v = validBand(hoverBand) ? bandFrequency[hoverBand] : 0.0f;
  const float f = 20.0f * std::pow(10.0f, 3.0f * v);
  snapPosition[0] = std::log10((f / 2.0f) / 20.0f) / 3.0f;
  snapPosition[1] = v;
  for (int i = 2; i < kSnapCount; ++i) snapPosition[i] = std::log10(static_cast<float>(i) * f / 20.0f) / 3.0f;
  for (int i = 0; i < kSnapCount; ++i) snapOffset[i] = static_cast<int>(snapPosition[i] * static_cast<float>(width));
}

void CPlot::setModifiers(const CButtonState& buttons) {
  modifiers = buttons;
  const int old = modifierMode;
  const bool shift = (buttons & kShift) != 0;
  if (old == kModeListening && shift && !harmonicSnapping) buildHarmonicSnaps();
  if (!shift && harmonicSnapping && hoverBand != -1) harmonicSnapping = false;
  if ((buttons & kAlt) != 0) {
    modifierMode = kModeFrequencyLocked;
  } else if ((buttons & (kRButton | kControl)) != 0) {
    modifierMode = kModeListening;
    if (hoverBand != -1 && editor != nullptr) editor->setListenBand(hoverBand);
  } else {
    modifierMode = kModeNormal;
  }
  if (old == kModeListening && modifierMode != old && editor != nullptr) editor->setListenBand(-1);
  invalid();
}

void CPlot::beginBandEdit(int band) {
  dragChannels = editChannels;
  edit_channels::begin(frame, {kFirstFreqIndex + band, kFirstGainIndex + band, kFirstQIndex + band}, dragChannels);
}

void CPlot::widenBandEdit(int band) {
  dragChannels = edit_channels::widen(frame, {kFirstFreqIndex + band, kFirstGainIndex + band, kFirstQIndex + band},
                                      dragChannels, editChannels);
}

void CPlot::endBandEdit(int band) {
  edit_channels::end(frame, {kFirstFreqIndex + band, kFirstGainIndex + band, kFirstQIndex + band}, dragChannels);
}

CMouseEventResult CPlot::onMouseEntered(CPoint& where, const CButtonState&) {
  updateHoveredSettingsRow(where);
  if (!settingsPage && !aboutPage && frame != nullptr) frame->setCursor(kCursorCrosshair);
  if (analyzerOn) setDirty(true);
  if (editor == nullptr) return kMouseEventNotHandled;
  if (power) editor->selectBand(hitTestNode(where), true);
  return kMouseEventHandled;
}

CMouseEventResult CPlot::onMouseExited(CPoint&, const CButtonState&) {
  hoveredSettingsRow = -1;
  modifierMode = kModeNormal;
  if (frame != nullptr) frame->setCursor(kCursorDefault);
  if (editor != nullptr) {
    editor->selectBand(-1, false);
    editor->setListenBand(-1);
  }
  setDirty(true);
  return kMouseEventHandled;
}

CMouseEventResult CPlot::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // A second button while a press is held (a node or drive drag, the SAVE AS
  // DEFAULT button) starts nothing: the first press's release ends it.
  if (dragging || savedPressed) return kMouseEventHandled;
  if ((buttons & (kLButton | kRButton)) == 0) return kMouseEventNotHandled;
  if (aboutPage) {
    // Any press on the about page goes back to the graph.
    settingsPage = false;
    aboutPage = false;
    setDirty(true);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  if (settingsPage) return settingsMouseDown(where, buttons);
  return nodeMouseDown(where, buttons);
}

CMouseEventResult CPlot::nodeMouseDown(CPoint& where, const CButtonState& buttons) {
  if ((buttons & (kLButton | kRButton)) == 0) return kMouseEventNotHandled;
  if (!validBand(hoverBand)) return kMouseEventNotHandled;
  const int band = hoverBand;
  dragBand = band;
  nodeStart = CPoint(nodeX[band], drawnNodeY(band));
  nodeCurrent = nodeStart;
  startPoint = where;
  lastPoint = where;
  startValue = bandQ[band];
  startButtons = buttons;
  listenGainAtStart = listenGain;
  if ((buttons & kRButton) != 0 && editor != nullptr) editor->setListenBand(band);
  beginBandEdit(band);
  // The host may delete the effect, and take the plot out of its window,
  // inside each call that reaches it: the gesture then stops.
  if (!isAttached()) return kMouseEventHandled;
  dragging = true;
  driveDrag = false;
  return onMouseMoved(where, buttons);
}

CMouseEventResult CPlot::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!dragging && updateHoveredSettingsRow(where) && analyzerOn) setDirty(true);
  if ((buttons & (kLButton | kRButton)) == 0) {
    if (editor == nullptr) return kMouseEventNotHandled;
    editor->selectBand(hitTestNode(where), true);
    return kMouseEventHandled;
  }
  if (dragging && driveDrag) return driveDragMoved(where, buttons);
  if (!dragging || !validBand(dragBand)) {
    invalid();
    return kMouseEventHandled;
  }
  const int band = dragBand;

  if (buttons != startButtons) {
    const bool controlWas = (startButtons & kControl) != 0;
    const bool controlIs = (buttons & kControl) != 0;
    // Control let go: the node goes back to its gain height.
    if (controlWas && !controlIs) {
      nodeStart.y = drawnNodeY(band);
      nodeCurrent.y = nodeStart.y;
    }
    if (!controlWas && controlIs) listenGainAtStart = listenGain;
    if (snapIndex == -1 || (buttons & kShift) != 0) {
      // Rebase: the drag goes on from here without a jump.
      startPoint = where;
      nodeStart = nodeCurrent;
      startValue = bandQ[band];
      startButtons = buttons;
    } else {
      // Shift let go after a harmonic snap: move the drag's origin so that
      // the node stays on the chosen harmonic.
      startPoint.x += nodeCurrent.x - snapOffset[snapIndex];
      snapIndex = -1;
      harmonicSnapping = false;
      startButtons = buttons;
    }
  }

  if (where != lastPoint) {
    lastPoint = where;
    widenBandEdit(band);
    if (!isAttached()) return kMouseEventHandled;
    if ((buttons & kShift) != 0 && modifierMode == kModeNormal) {
      // Q: up and right both raise it.
      const float up = static_cast<float>(startPoint.y - where.y);
      const float right = static_cast<float>(where.x - startPoint.x);
      const float value = clampUnit(startValue + up / kQDragUp + right / kQDragRight);
      if (editor != nullptr) editor->setBandQ(nullptr, band, value);
    } else {
      const CPoint before = nodeCurrent;
      if (modifierMode != kModeFrequencyLocked) nodeCurrent.x = nodeStart.x - (startPoint.x - where.x);
      nodeCurrent.y = nodeStart.y - (startPoint.y - where.y);

      if (nodeCurrent.x != before.x) {
        float value = static_cast<float>(nodeCurrent.x) / static_cast<float>(width);
        if (harmonicSnapping) {
          // The harmonic nearest to the node, in whole pixels; of equals the
          // first; those beyond 20 kHz are never chosen.
          const int x = static_cast<int>(nodeCurrent.x);
          int chosen = -1;
          int nearest = 0;
          for (int i = 0; i < kSnapCount; ++i) {
            if (snapPosition[i] < 0.0f || snapPosition[i] > 1.0f) continue;
            const int distance = std::abs(snapOffset[i] - x);
            if (chosen == -1 || distance < nearest) {
              chosen = i;
              nearest = distance;
            }
          }
          if (chosen == -1) chosen = 1;
          value = snapPosition[chosen];
          snapIndex = chosen;
        }
        if (editor != nullptr) editor->setBandFrequency(nullptr, band, clampUnit(value));
        if (!isAttached()) return kMouseEventHandled;
      }

      if (nodeCurrent.y != before.y) {
        const float graphHeight = static_cast<float>(graphArea.bottom - graphArea.top);
        if (modifierMode == kModeListening) {
          const float moved = static_cast<float>(nodeCurrent.y - nodeStart.y);
          const float value = clampUnit(listenGainAtStart - moved / graphHeight);
          if (editor != nullptr) editor->setListenGain(value);
          listenGain = value;
        } else if (gainType(bandType[band])) {
          const float above = static_cast<float>(centre - nodeCurrent.y);
          float value = above * halfRange / (graphHeight * 24.0f) + 0.5f;
          if (std::fabs(nodeCurrent.y - centre) < kZeroDbSnap) value = 0.5f;
          if (editor != nullptr) editor->setBandGain(nullptr, band, clampUnit(value));
        }
        // The cut types keep their gain.
      }
    }
  }
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult CPlot::onMouseUp(CPoint&, const CButtonState&) {
  if (savedPressed) {
    savedPressed = false;
    setDirty(true);
  }
  // While the editor's idle still sees the right button or Control, the
  // listening goes on; it ends once the idle reports them released.
  if (modifierMode != kModeListening) {
    if (editor != nullptr) editor->setListenBand(-1);
    modifierMode = kModeNormal;
  }
  harmonicSnapping = false;
  snapIndex = -1;
  setDirty(true);
  if (dragging && driveDrag) {
    if (frame != nullptr) frame->endEdit(kDriveParameter);
    driveDrag = false;
  } else if (dragging && validBand(dragBand)) {
    endBandEdit(dragBand);
  }
  if (frame != nullptr) frame->setFocusView(nullptr);
  dragging = false;
  dragBand = -1;
  invalid();
  return kMouseEventHandled;
}

bool CPlot::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) {
  if (aboutPage) return false;
  const float increment = (buttons & kShift) != 0 ? wheelInc * 0.1f : wheelInc;

  if (modifierMode == kModeListening && (buttons & (kLButton | kRButton)) == 0) {
    listenWidth = clampUnit(listenWidth + kListenWidthStep * distance * kListenWidthFactor);
    if (editor != nullptr) editor->setListenWidth(listenWidth);
    invalid();
    return true;
  }
  if (settingsPage) return settingsWheel(where, distance, buttons);

  if (validBand(hoverBand)) {
    const int band = hoverBand;
    const float value = clampUnit(bandQ[band] + distance * increment);
    const int channels = editChannels;
    edit_channels::begin(frame, {kFirstQIndex + band}, channels);
    if (!isAttached()) return true;
    if (editor != nullptr) editor->setBandQ(nullptr, band, value);
    if (!isAttached()) return true;
    invalid();
    edit_channels::end(frame, {kFirstQIndex + band}, channels);
    return true;
  }
  if ((buttons & kControl) != 0) {
    const float value = clampUnit((drive - kDriveFloor) / kDriveSpan + distance * increment);
    setAnalyzerDrive(value);
    if (editor != nullptr) editor->setAnalyzerDrive(value * kDriveSpan + kDriveFloor);
    invalid();
    return true;
  }
  setPlotRange(clampUnit(plotRange + distance * increment));
  if (editor != nullptr) editor->plotRangeChanged(this);
  invalid();
  return true;
}
