// The tests' one door to an Editor (Editor declares it its friend): its
// controls while the window is open (null while closed), its idle state, and
// its clock. Only tests and benchmarks include this header; the product reads
// none of it.
//
//   inspect(editor).getPlot()
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "editor/core/Editor.h"

struct EditorTestAccess {
  Editor& editor;

  // The milliseconds clock of idle, open and construction, for tests that
  // drive time themselves; null restores the system's tick count.
  void setClock(std::function<uint32_t()> clock) const { editor.clock = std::move(clock); }

  // ---- state ----
  bool isMono() const { return editor.mono; }
  uint32_t getLastTick() const { return editor.lastTick; }
  int32_t getFadeCounter() const { return editor.fadeCounter; }
  bool getAnalyzerHover() const { return editor.analyzerHover; }
  bool getTrackModifiers() const { return editor.trackModifiers; }
  uint32_t getZoomTimer() const { return editor.zoomTimer; }
  float getDisplayedRange() const { return editor.displayedRange; }

  // ---- controls ----
  CJog* getJog() const { return editor.jog; }
  CMyEditKnob* getFreqKnob(int band) const { return Editor::validBand(band) ? editor.freqKnobs[band] : nullptr; }
  CMyEditKnob* getGainKnob(int band) const { return Editor::validBand(band) ? editor.gainKnobs[band] : nullptr; }
  CMyEditKnob* getQKnob(int band) const { return Editor::validBand(band) ? editor.qKnobs[band] : nullptr; }
  CMyEditKnob* getOutputKnob() const { return editor.outputKnob; }
  CMySwitch* getTypeSwitch(int band) const { return Editor::validBand(band) ? editor.typeSwitches[band] : nullptr; }
  CMyOnOffButton* getKexButton() const { return editor.kexButton; }
  CHeader* getHeader() const { return editor.header; }
  CPlot* getPlot() const { return editor.plot; }
  CMyOnOffButton* getLinPhaseButton() const { return editor.linPhaseButton; }
  CInfo* getInfoArea() const { return editor.infoArea; }
  CMyOnOffButton* getPowerButton() const { return editor.powerButton; }
  CResolution* getResolutionSelector() const { return editor.resolutionSelector; }
  CResetArea* getResetArea(int row) const { return row >= 0 && row < 4 ? editor.resetAreas[row] : nullptr; }
  CMeter* getMeter(int set) const { return set >= 0 && set < 2 ? editor.meters[set] : nullptr; }
  CSoloist* getSoloist() const { return editor.soloist; }
};

inline EditorTestAccess inspect(Editor& editor) { return EditorTestAccess{editor}; }
inline EditorTestAccess inspect(Editor* editor) { return EditorTestAccess{*editor}; }
