// What the editor asks of its effect beyond the parameters: the effect's
// editor-facing operations. The effect owns these interfaces and implements
// them (Plugin); the editor holds them, so its core is compiled once for all
// editions although the effect's layout differs by edition. The parameters
// themselves (getParameter, setParameter, setParameterAutomated) the editor
// reaches through the effect's SDK base, as every editor does. The reverse
// direction, what the effect asks of its editor, is EditorLink.h.
//
// Every call comes from the host's GUI thread (the editor's controls, open
// and idle) or, for autoZoom, from the thread that changed a parameter; none
// is on the audio path.
#pragma once

#include <cstdint>

#include "effect/RelaxedAtomic.h"

// The band-listen fields that the editor writes (then asks
// updateListenFilter) and reads when its window opens: the band being
// listened to (-1 none), its width and its gain (0..1).
struct ListenFields {
  RelaxedAtomic<int32_t>& band;
  RelaxedAtomic<double>& width;
  RelaxedAtomic<double>& gain;
};

class EditorFacing {
 public:
  // The editor's window opened or closed: the audio thread feeds the
  // analyser only while it is open.
  virtual void setEditorOpen(bool open) = 0;
  // The display curves the plot draws: the summed response of each channel
  // set, and each band's own curve.
  virtual void getResponseCurves(float** first, float** second) = 0;
  virtual void getBandCurves(float*** first, float*** second) = 0;
  // 31 analyser band levels in dB (index 0 the 20 kHz band).
  virtual void getAnalyzerLevels(float* levels) = 0;
  virtual void getPeakLevels(float* first, float* second) = 0;
  virtual void resetPeakLevels() = 0;
  // LINK chosen: the first set's bands are copied into the second.
  virtual void copyChannelSettings() = 0;
  // Band edits (band 0..7, value 0..1), to the set or sets the channel mode
  // selects.
  virtual void setBandFrequency(int band, float value) = 0;
  virtual void setBandGain(int band, float value) = 0;
  virtual void setBandQ(int band, float value) = 0;
  virtual void autoZoom() = 0;
  virtual ListenFields listenFields() = 0;
  // After the editor wrote one of the listen fields.
  virtual void updateListenFilter() = 0;
  // One input and one output connected.
  virtual bool isMonoIO() const = 0;
  // The analyser's settings stored as the defaults of new instances.
  virtual int32_t saveSettings() = 0;

 protected:
  ~EditorFacing() = default;
};

// The latency operations of the linear-phase editions, whose about page
// shows the process latency and whose settings page switches the
// compensation mode. The oversampled edition has none: its editor holds a
// null pointer instead.
class LatencyOperations {
 public:
  // text: at least 64 bytes.
  virtual void getLatencyText(char* text) = 0;
  // The mode (0..2), also into *mode when that is not null.
  virtual int32_t getLatencyMode(int32_t* mode) = 0;
  // Modes outside 0..2 are refused (the previous mode stays).
  virtual void setLatencyMode(int32_t mode) = 0;

 protected:
  ~LatencyOperations() = default;
};
