// The editor's control interface. The custom controls (knobs, jog, type
// switches, plot, meters, soloist, info area) hold a pointer to it and call
// these operations instead of the kit's value-change notification; each turns
// a gesture into the right kind of parameter write on the effect, or into a
// direct call of an editor-facing effect operation, and keeps the other
// controls that show the same value in step. `Editor` implements them all.
// The interface sits with the controls that call it, below the editor core
// that implements it, so the controls and the plot never include the core.
//
// Band arguments are 0..7; band values are normalised 0..1 parameter values.
// Every operation runs on the GUI thread.
#pragma once

#include <cstdint>

#include "presetsystem/CPresetSystemEditor.h"

class CControl;

class CExtendedListener : public CPresetSystemEditor {
 public:
  using CPresetSystemEditor::CPresetSystemEditor;

  // Plain write of the sender's value to PlotRange; the jog and the plot
  // follow each other.
  virtual void plotRangeChanged(CControl* sender) = 0;
  // Band edits through the effect's band setters; refused (the sender snaps
  // back) when the band's type does not take the value. sender may be null.
  virtual void setBandFrequency(CControl* sender, int32_t band, float value) = 0;
  virtual void setBandGain(CControl* sender, int32_t band, float value) = 0;
  virtual void setBandQ(CControl* sender, int32_t band, float value) = 0;
  // ChannelMode 1 LEFT, 2 RIGHT, 3 LINK.
  virtual void setChannelMode(int32_t mode) = 0;
  virtual void toggleMidSide() = 0;
  virtual void toggleAnalyzer() = 0;
  // Analyser settings by step (0..15).
  virtual void setAnalyzerColor(int32_t step) = 0;
  virtual void setAnalyzerSpeed(int32_t step) = 0;
  virtual void setAnalyzerMode(int32_t step) = 0;
  virtual void setAnalyzerHold(int32_t step) = 0;
  virtual void setAnalyzerResponse(int32_t step) = 0;
  // Drive in dB, -12..24.
  virtual void setAnalyzerDrive(float driveDb) = 0;
  virtual void setAnalyzerWidth(int32_t step) = 0;
  virtual void setAnalyzerFilter(int32_t step) = 0;
  virtual void cyclePlotPage() = 0;
  virtual void showPlotSettings() = 0;
  // 8-bit band mask.
  virtual void setSoloMask(int32_t mask) = 0;
  // Band 0..7, or -1 for none.
  virtual void setListenBand(int32_t band) = 0;
  virtual void setAnalyzerHover(bool hover) = 0;
  virtual void setAutoZoom(bool on) = 0;
  virtual void saveAnalyzerDefaults() = 0;
  // Normalised 0..1.
  virtual void setListenGain(float value) = 0;
  virtual void setListenWidth(float value) = 0;
  // ListenMode 0 off, 1 L(M), 2 R(S).
  virtual void setListenMode(int32_t mode) = 0;
  // Switches the band on where it is off (a press on one of its knobs).
  virtual void activateBand(int32_t band) = 0;
  // The about page's latency text (at least 64 bytes); "error" without an
  // effect. The oversampled edition's plot never asks.
  virtual void getLatencyText(char* text) = 0;
  virtual int32_t getLatencyMode(int32_t* mode) = 0;
  // LatencyMode 0..2.
  virtual void setLatencyMode(int32_t mode) = 0;
  virtual void getPeakLevels(float* first, float* second) = 0;
  virtual void resetPeakLevels() = 0;
  // Band 0..7 hovered, or -1 when the pointer left; trackModifiers makes the
  // idle hand the frame's button and modifier state to the plot.
  virtual void selectBand(int32_t band, bool trackModifiers) = 0;
  // 31 third-octave levels in dB, index 0 the 20 kHz band.
  virtual void getAnalyzerLevels(float* levels) = 0;
};
