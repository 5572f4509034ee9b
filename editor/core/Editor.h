// The equaliser's editor object. The effect creates it at construction and
// keeps it for its whole life: it carries the preset system's storage side
// (host chunk, preset and bank files, registry defaults), which works with the
// window closed. The window itself (frame, controls, plot) is not built yet:
// open() refuses, so the editor never counts as open, and the calls the effect
// makes on it (the parameter mirror, the plot-range refresh and the mono
// report) have no controls to move.
#pragma once

#include "presetsystem/CPresetSystemEditor.h"

class Editor : public CPresetSystemEditor {
 public:
  static constexpr int kWidth = 750;
  static constexpr int kHeight = 509;

  // registrySubkey: the edition's key below "SOFTWARE\Brantel-sonics\".
  Editor(CPresetSystemEffect* effect, const char16_t* registrySubkey);
  ~Editor() override;

  // No window to open yet.
  bool open(void* parent) override;
  bool isOpen() override;

  // Mirror of a stored parameter change into the controls (caller's thread,
  // no lock taken).
  void setParameter(VstInt32 index, float value);
  // The plot's range follows the PlotRange parameter.
  void refreshPlotRange();
  // One input and one output connected (1) or not (0).
  void setMono(int mono);

  bool isMono() const { return mono; }

 private:
  bool mono;
};
