// The tests' one door to a CPlot's state (CPlot declares it its friend): the
// read-outs of what the editor fed the plot and of what its display rules
// made of it. Only tests and benchmarks include this header; the product
// reads none of it.
//
//   inspect(plot).getHoverBand()
#pragma once

#include <cstdint>

#include "editor/plot/CPlot.h"

// Holds a const reference to a plot and reads its private fields directly, so each getter shows
// the stored value with none of CPlot's own logic applied. The plot is referenced, not copied, so
// it must outlive the accessor; inspect hands one out by value for use within a single expression.
struct CPlotTestAccess {
  const CPlot& plot;

  // ---- drag ----
  bool isDragging() const { return plot.dragging; }
  // The node's position now (since the drag was (re)based): x right of the
  // graph's left edge, y in frame pixels.
  const CPoint& getDragNodeCurrent() const { return plot.nodeCurrent; }

  // ---- geometry (frame pixels) ----
  CCoord graphLeft() const { return plot.graphArea.left; }
  CCoord graphTop() const { return plot.graphArea.top; }
  CCoord graphRight() const { return plot.graphArea.right; }
  CCoord graphBottom() const { return plot.graphArea.bottom; }
  int graphWidth() const { return plot.width; }
  int centreLine() const { return plot.centre; }
  int halfHeight() const { return plot.half; }

  // ---- what the editor fed it and the display state ----
  CExtendedListener* getEditor() const { return plot.editor; }
  const float* getFirstCurve() const { return plot.firstCurve; }
  const float* getSecondCurve() const { return plot.secondCurve; }
  float* const* getFirstBandCurves() const { return plot.firstBands; }
  float* const* getSecondBandCurves() const { return plot.secondBands; }
  float getPlotRange() const { return plot.plotRange; }
  float getHalfRange() const { return plot.halfRange; }
  int getEditChannels() const { return plot.editChannels; }
  // Band getters go through CPlot::validBand and answer false, -1 or 0 for a band out of range,
  // instead of indexing past the arrays.
  bool isBandEnabled(int band) const { return CPlot::validBand(band) && plot.bandEnabled[band]; }
  int getBandType(int band) const { return CPlot::validBand(band) ? plot.bandType[band] : -1; }
  float getBandQ(int band) const { return CPlot::validBand(band) ? plot.bandQ[band] : 0.0f; }
  float getBandFrequency(int band) const { return CPlot::validBand(band) ? plot.bandFrequency[band] : 0.0f; }
  float getBandGain(int band) const { return CPlot::validBand(band) ? plot.bandGain[band] : 0.0f; }
  float getNodeX(int band) const { return CPlot::validBand(band) ? plot.nodeX[band] : 0.0f; }
  float getNodeY(int band) const { return CPlot::validBand(band) ? plot.nodeY[band] : 0.0f; }
  int getHoverBand() const { return plot.hoverBand; }
  bool isSettingsPage() const { return plot.settingsPage; }
  bool isAboutPage() const { return plot.aboutPage; }
  bool getPower() const { return plot.power; }
  int getFade() const { return plot.fade; }
  bool isAnalyzerOn() const { return plot.analyzerOn; }
  int getBarAlpha() const { return plot.barAlpha; }
  // Indices outside 0 to kAnalyzerBands - 1 read as kLevelFloor rather than indexing out of range.
  float getLevel(int band) const {
    return band >= 0 && band < CPlot::kAnalyzerBands ? plot.levels[band] : CPlot::kLevelFloor;
  }
  float getHoldLevel(int band) const {
    return band >= 0 && band < CPlot::kAnalyzerBands ? plot.holdLevels[band] : CPlot::kLevelFloor;
  }
  // An out-of-range band reads a hold timer of 0.
  int getHoldTimer(int band) const { return band >= 0 && band < CPlot::kAnalyzerBands ? plot.holdTimers[band] : 0; }
  int getColorIndex() const { return plot.colorIndex; }
  int getSpeed() const { return plot.speed; }
  int getMode() const { return plot.mode; }
  int getHoldIndex() const { return plot.holdIndex; }
  int getHoldTime() const { return plot.holdTime; }
  int getResponse() const { return plot.response; }
  float getDrive() const { return plot.drive; }
  int getBarWidth() const { return plot.barWidth; }
  int getFilter() const { return plot.filter; }
  int getSoloMask() const { return plot.soloMask; }
  bool getAutoZoom() const { return plot.autoZoom; }
  float getListenWidth() const { return plot.listenWidth; }
  float getListenGain() const { return plot.listenGain; }
  // The mode is compared in tests against CPlot's kMode constants, such as kModeFrequencyLocked
  // and kModeListening.
  int getModifierMode() const { return plot.modifierMode; }
  int32_t getModifiers() const { return plot.modifiers; }
  bool isHarmonicSnapping() const { return plot.harmonicSnapping; }
  int getSnapIndex() const { return plot.snapIndex; }
  // The snap getters are bounded by kSnapCount; the harmonic test reads indices 0 to 10.
  float getSnapPosition(int i) const { return i >= 0 && i < CPlot::kSnapCount ? plot.snapPosition[i] : 0.0f; }
  int getSnapOffset(int i) const { return i >= 0 && i < CPlot::kSnapCount ? plot.snapOffset[i] : 0; }

  // ---- settings page ----
  int getHoveredSettingsRow() const { return plot.hoveredSettingsRow; }
  bool isSavedPressed() const { return plot.savedPressed; }
  bool isDriveDragging() const { return plot.driveDrag; }
};

// The two overloads let tests pass either a plot reference or the pointer the frame returned.
inline CPlotTestAccess inspect(const CPlot& plot) { return CPlotTestAccess{plot}; }
// Dereferences without a check, so the pointer must not be null.
inline CPlotTestAccess inspect(const CPlot* plot) { return CPlotTestAccess{*plot}; }
