// The editor's response and analyser display: the area above the band knobs
// that shows the summed response curves, the hovered band's curve, the eight
// band nodes and the 31 analyser bars over a dB grid whose scale follows the
// PlotRange parameter, and that carries the settings and about pages.
//
// This is the plot's state and its setters: everything the editor feeds it
// (the parameter mirror, open and idle) is kept here;
// the geometry, node positions, hover and page state, the modifier mode and
// the analyser bars' fade follow the rules of the finished display. Drawing
// paints only the part of the editor's background under the plot; the grid,
// curves, nodes, bars, pages and the mouse handling come with the display.
//
// Every setter runs on the GUI thread or in the editor's parameter mirror
// (under the editor's control lock); the plot takes no lock of its own.
#pragma once

#include <cstdint>

#include "editor/text/CTextPrinter.h"
#include "platform/gui/core/CControl.h"

class CBitmap;
class CExtendedListener;

class CPlot : public CControl, public CTextPrinter {
 public:
  static constexpr int kBands = 8;
  static constexpr int kAnalyzerBands = 31;
  static constexpr int kSnapCount = 11;
  // Modifier modes.
  static constexpr int kModeNormal = 0;
  static constexpr int kModeFrequencyLocked = 2;
  static constexpr int kModeListening = 3;
  // The floor of the analyser levels and hold levels, in dB.
  static constexpr float kLevelFloor = -100.0f;

  // firstCurve / secondCurve: the two summed curves; firstBands / secondBands:
  // the two arrays of eight band curves (453 points each), as the effect hands
  // them out. They stay the effect's; the plot reads them while drawing.
  CPlot(const CRect& size, CExtendedListener* editor, CBitmap* background, float* firstCurve, float* secondCurve,
        float** firstBands, float** secondBands, CBitmap* fontStrip);
  CPlot(const CPlot& other);

  bool isTypeOf(const char* className) const override;
  CBaseObject* newCopy() const override { return new CPlot(*this); }
  void draw(CDrawContext* context) override;

  // ---- setters, in their order ----
  // p: the PlotRange value; the half-range follows.
  virtual void setPlotRange(float p);
  // 1 first set, 2 second set, 3 both.
  virtual void setEditChannels(int channels);
  // On clears the levels and restarts the bars' clock. Switching on from off
  // also starts the peak holds from the floor: while the analyser was off
  // they followed the stale levels up, and would stay pinned at the top.
  virtual void setAnalyzerOn(bool on);
  virtual void setBandEnabled(int band, bool enabled);
  // Ignored while listening; -1 also ends the frequency lock.
  virtual void setHoverBand(int band);
  // Normalised values; frequency and gain also place the band's node.
  virtual void setBandFrequency(int band, float value);
  virtual void setBandGain(int band, float value);
  virtual void setBandQ(int band, float value);
  virtual void setBandType(int band, int type);
  // The node under the point (the lowest-numbered of overlapping ones), -1
  // for none; while listening, the hovered band.
  virtual int hitTestNode(const CPoint& where);
  // graph -> settings -> about -> graph.
  virtual void cyclePage();
  virtual void setPower(bool on);
  virtual bool isAnalyzerFadedOut();
  virtual void setAnalyzerColor(int index);
  virtual void setAnalyzerSpeed(int step);
  virtual void setAnalyzerMode(int step);
  virtual void setAnalyzerHold(int step);
  virtual void setAnalyzerResponse(int step);
  // v: the SPANDrive value; the drive is 36v - 12 dB.
  virtual void setAnalyzerDrive(float v);
  virtual void setAnalyzerWidth(int step);
  virtual void setAnalyzerFilter(int step);
  virtual void resetPeakHold();
  // The settings page (the about page off).
  virtual void showSettings();
  virtual void setSoloMask(int mask);
  // The frame's buttons and modifiers while the editor tracks them.
  virtual void setModifiers(const CButtonState& buttons);
  // Opacity of the curves and nodes, 0..255; marks the plot dirty only when
  // it changes.
  virtual void setFade(int fade);
  virtual void setAutoZoom(bool on);
  virtual void setListenWidth(float width);
  virtual void setListenGain(float gain);

  // The harmonic snap positions of the hovered band (f/2, f, 2f .. 10f).
  void buildHarmonicSnaps();

  // ---- mouse and wheel (CPlotMouse.cpp) ----
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
  bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;

 private:
  // The host's begin and end of an edit of the band's frequency, gain and Q
  // in each set the plot edits (first set, then second), in that order.
  void beginBandEdit(int band);
  void endBandEdit(int band);
  // Begins the sets the drag now writes that its press did not begin (the
  // host changed the channel mode meanwhile), before their first value.
  void widenBandEdit(int band);
  // The frequency, gain or Q parameter index of a band in the first set.
  static constexpr int kFirstFreqIndex = 22;
  static constexpr int kFirstQIndex = 38;
  static constexpr int kFirstGainIndex = 54;

  // Drag state: a node drag, or the settings page's drive drag.
  bool dragging = false;
  CPoint startPoint;
  CPoint lastPoint;
  CPoint nodeStart;
  CPoint nodeCurrent;
  // The band's Q (or the drive) when the drag was (re)based.
  float startValue = 0.0f;
  CButtonState startButtons;
  float listenGainAtStart = 0.0f;
  // The band a node drag edits, taken at the press: the begin and end of its
  // edits must name the same parameters even when the hovered band changes
  // while the pointer is outside the plot during the drag.
  int dragBand = -1;
  // The edit channels whose parameters the drag's begin of edit named.
  int dragChannels = 0;
  // Set by the settings page's press: the drive is being dragged (the
  // release ends its edit) / the SAVE AS DEFAULT button is held down (the
  // release lets it go).
  bool driveDrag = false;
  bool savedPressed = false;

 public:
  // A press on the graph page: a drag of the hovered band's node (also what
  // a press on the settings page does where that page has nothing).
  CMouseEventResult nodeMouseDown(CPoint& where, const CButtonState& buttons);
  // ---- end of mouse and wheel ----

 private:
  // The tests read the state below through this one door
  // (tests/editor/plot/CPlotTestAccess.h).
  friend struct CPlotTestAccess;

  static bool validBand(int band) { return band >= 0 && band < kBands; }
  // The height at which a band's node is drawn: its gain height at the
  // current range for the shelves and peaking, the centre line otherwise.
  float drawnNodeY(int band) const;
  // The analyser bars' fade (and their levels), by the frame's clock.
  void updateBars();
  uint32_t frameTicks() const;

  // ---- graph page (CPlotGraph.cpp) ----
  void drawGraph(CDrawContext* context);
  // The dB grid with its labels and the three decade lines.
  void drawGrid(CDrawContext* context);
  // A curve's height for a value of d dB: c - int(k d / R).
  CCoord curveY(float db, int k) const;
  // A curve drawn as one segment per pixel column: from (firstX, value 0) to
  // (left + j, value j) for j = 1 .. w - 1.
  void drawCurveSegments(CDrawContext* context, const float* curve, int k, CCoord firstX);
  // alpha: the curves' opacity.
  void drawHoveredBand(CDrawContext* context, int alpha);
  void drawListenMarker(CDrawContext* context, int band, int alpha);

 public:
  // The analyser bars' colours for band i (0 = the 20 kHz band): outline and
  // fill of the selected colour table, at the bars' fade.
  void setBarColours(CDrawContext* context, int band) const;
  // Analyser band i's bar and, while a hold is chosen, its peak-hold marker
  // (whose timer and fall run by the time the last bar update measured):
  // between left and right (insets applied), a bar of int((level + 30) *
  // scale / 30) pixels standing on barFloor, at most scale high (a higher one
  // hangs from the top, its bottom raised by the excess), and a 4-pixel
  // marker from holdBase - 3 - hh to holdBase - hh + 1. The graph page and
  // the settings page's small display draw their bars with it, after
  // updateBars.
  void drawAnalyzerBand(CDrawContext* context, int band, CCoord left, CCoord right, CCoord barFloor,
                        CCoord holdBase, int scale);

 private:
  // Milliseconds between the last two bar updates (the peak holds' clock).
  uint32_t barElapsed = 0;
  // The points of a curve drawn as one polyline.
  CPoint curvePoints[453];
  // ---- end of graph page ----

  // ---- settings and about pages (CPlotPages.cpp) ----
  void drawSettingsPage(CDrawContext* context);
  void drawAboutPage(CDrawContext* context);
  // Works out the settings row under a point (-1 none); true when it changed.
  bool updateHoveredSettingsRow(const CPoint& where);
  // A press on the settings page.
  CMouseEventResult settingsMouseDown(CPoint& where, const CButtonState& buttons);
  // A move while the drive is being dragged on the settings page.
  CMouseEventResult driveDragMoved(CPoint& where, const CButtonState& buttons);
  // The wheel on the settings page.
  bool settingsWheel(const CPoint& where, float distance, const CButtonState& buttons);

 public:
  // The settings page's rows and buttons, numbered as the hovered row is.
  enum SettingsRow {
    kRowLatency = 0,
    kRowZoom,
    kRowDisplay,  // the small analyser display
    kRowSpeed,
    kRowMode,
    kRowHold,
    kRowResponse,
    kRowSave,  // SAVE AS / DEFAULT
    kRowGain,
    kRowBarWidth,
    kRowFilters,
    kRowExit,
    kSettingsRows
  };
  // What differs between the editions' pages: the largest linear-phase
  // edition draws the latency-compensation row; the smaller one keeps the row
  // (a press there still cycles the mode) without drawing it; the oversampled
  // one has no latency row at all and names itself on the about page instead
  // of the process latency.
  enum PagesEdition { kPagesVanta = 0, kPagesQuilo, kPagesDorra };
  void setPagesEdition(PagesEdition edition);
  // The area of a settings row, button or the small display, in frame
  // pixels; a point on its edge counts as inside.
  CRect settingsArea(int row) const;
  // The settings page shows what it holds: a value shown there that changes
  // while it is up asks for a redraw, also when no analyser keeps the plot
  // redrawing.
  void settingsValueChanged();

 private:
  bool inSettingsArea(int row, const CPoint& where) const;
  // The row's value text as the settings page shows it.
  void settingsValueText(int row, char* text, int size);
  void drawPageBackground(CDrawContext* context);
  void drawSmallDisplay(CDrawContext* context);

  PagesEdition pagesEdition = kPagesVanta;
  // ---- end of settings and about pages ----

  CExtendedListener* editor;
  float* firstCurve;
  float* secondCurve;
  float** firstBands;
  float** secondBands;

  CRect graphArea;
  int width = 0;
  int centre = 0;
  int half = 0;

  float plotRange = 0.0f;
  float halfRange = 24.0f;
  int editChannels = 3;
  bool bandEnabled[kBands] = {};
  int bandType[kBands] = {7, 7, 7, 7, 7, 7, 7, 7};
  float bandQ[kBands] = {};
  float bandFrequency[kBands] = {};
  float bandGain[kBands] = {};
  float nodeX[kBands] = {};
  float nodeY[kBands] = {};
  int hoverBand = -1;
  bool settingsPage = false;
  bool aboutPage = false;
  bool power = true;
  int fade = 255;
  bool analyzerOn = false;
  int barAlpha = 0;
  uint32_t lastTick = 0;
  float levels[kAnalyzerBands] = {};
  int colorIndex = 2;
  int holdIndex = 0;
  int holdTime = 0;
  int holdTimers[kAnalyzerBands] = {};
  float holdLevels[kAnalyzerBands] = {};
  int speed = 0;
  int mode = 0;
  int response = 0;
  float drive = -12.0f;
  int barWidth = 0;
  int filter = 0;
  int soloMask = 0;
  bool autoZoom = false;
  float listenWidth = 0.5f;
  float listenGain = 0.0f;
  int modifierMode = kModeNormal;
  int32_t modifiers = 0;
  bool harmonicSnapping = false;
  float snapPosition[kSnapCount] = {};
  int snapOffset[kSnapCount] = {};
  int snapIndex = -1;
  int hoveredSettingsRow = -1;
};
