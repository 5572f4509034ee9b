// The equaliser's editor object. The effect creates it at construction and
// keeps it for its whole life: the 750 x 509 window the host opens and closes
// any number of times, with the frame, the controls (EditorLayout.h says where
// each stands in each edition) and the preset bar, which shows what the
// effect's preset storage (host chunk, files, registry defaults) loads.
//
// The parts of the class live in their own files:
//   Editor.cpp              construction, open, close, idle (glide, fade,
//                           blinks, meters), the effect writes
//   EditorRouting.cpp       valueChanged, the parameter mirror, the channel
//                           mode's retargeting, refreshPlotRange, setMono
//   ListenerOperations.cpp  the control interface (CExtendedListener)
//
// Threads. open, close, idle and the controls' calls run on the host's GUI
// thread; open, close and idle hold the editor mutex for their whole run
// (recursive, so a control that closes the editor from an event inside idle
// does not block itself). The parameter mirror, refreshPlotRange and setMono
// run on whatever thread changed the parameter or the speaker arrangement,
// possibly while close takes the controls down; they reach the control
// pointers only under the small control lock, which close takes while it
// clears the pointers, and they never hold it while they call into the effect
// (the effect may call the mirror with its own locks held, and idle calls the
// effect with the editor mutex held). isOpen takes no lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "editor/controls/CExtendedListener.h"
#include "editor/core/EditorLayout.h"
#include "effect/EditorFacing.h"
#include "effect/EditorLink.h"
#include "effect/RelaxedAtomic.h"
#include "platform/os/Mutex.h"

class CBitmap;
class CHeader;
class CInfo;
class CJog;
class CMeter;
class CMyEditKnob;
class CMyOnOffButton;
class CMySwitch;
class CPlot;
class CPresetSystemEffect;
class CResetArea;
class CResolution;
class CSoloist;
class MyFrame;

// What the editor knows of its edition. The edition's factory
// (EditorFactory.cpp, compiled once per edition) fills it from the edition's
// facts; the editor itself is the same in every edition.
struct EditorEditionFacts {
  EditorEdition id;
  // The edition's key below "SOFTWARE\Brantel-sonics\".
  const char16_t* registrySubkey;
  // The LinPhase switch exists (the oversampled edition's mirror leaves it
  // alone).
  bool linearPhaseEngine;
  // The 12 dB/oct cuts accept a Q (the oversampled edition's do).
  bool twelveDbCutsTakeQ;
};

class Editor : public CExtendedListener, public EditorLink {
 public:
  static constexpr int kWidth = 750;
  static constexpr int kHeight = 509;
  static constexpr int kBands = 8;
  // Band type steps from this one up are the seven kinds switched off.
  static constexpr int32_t kOffType = 7;

  // Idle work runs at most once per this many milliseconds.
  static constexpr uint32_t kIdleInterval = 25;
  // The longest idle step counted at once: after a longer pause (a host that
  // stopped calling idle) the glide, fade and timers finish in one step.
  static constexpr uint32_t kMaxIdleStep = 1000;
  // The auto-zoom glide: a step this long or longer reaches the target; the
  // glide ends after kZoomGlideTime of steps.
  static constexpr uint32_t kZoomStepTime = 200;
  static constexpr uint32_t kZoomGlideTime = 1000;
  // The analyser-hover fade counter's range.
  static constexpr int32_t kFadeCounterMax = 1775;

  // effect: the effect as the preset bar and the parameters reach it;
  // operations: its editor-facing operations; latency: its latency
  // operations, null in the oversampled edition. All three are the same
  // effect object.
  Editor(CPresetSystemEffect* effect, EditorFacing* operations, LatencyOperations* latency,
         const EditorEditionFacts& edition);
  ~Editor() override;

  // The effect is being destroyed, the window possibly still open: from now
  // on nothing reaches it. What the window still does as it is taken down
  // (a field that hands over its typed value when it loses the focus) has
  // no effect to go to and is dropped.
  void effectDetached() override;

  // ---- the host's editor operations ----
  // Builds the frame, the controls and the preset bar inside parent (an
  // offscreen frame without one). A window still open from an earlier open is
  // closed first. False, with the editor left closed, when no window could be
  // made in parent (no display, a parent that is no window).
  bool open(void* parent) override;
  void close() override;
  // Whether the window is open; no lock, any thread.
  bool isOpen() override;
  // The host's idle: paced work (see kIdleInterval) under the editor mutex.
  void idle() override;

  // ---- routing (EditorRouting.cpp) ----
  // Changes reported by the plain controls (and the header as Output).
  void valueChanged(CControl* control) override;
  // The parameter mirror: brings the controls in line with a stored value.
  void setParameter(int32_t index, float value) override;
  // The plot and the jog follow the PlotRange parameter.
  void refreshPlotRange() override;
  // One input and one output connected (1) or not (0).
  void setMono(int32_t mono) override;
  // Retargets the band controls, the jog, the header and the plot to the
  // channel set that channel mode c (1..3) displays.
  void applyChannelMode(int32_t c);

  // ---- the control interface (ListenerOperations.cpp) ----
  void plotRangeChanged(CControl* sender) override;
  void setBandFrequency(CControl* sender, int32_t band, float value) override;
  void setBandGain(CControl* sender, int32_t band, float value) override;
  void setBandQ(CControl* sender, int32_t band, float value) override;
  void setChannelMode(int32_t mode) override;
  void toggleMidSide() override;
  void toggleAnalyzer() override;
  void setAnalyzerColor(int32_t step) override;
  void setAnalyzerSpeed(int32_t step) override;
  void setAnalyzerMode(int32_t step) override;
  void setAnalyzerHold(int32_t step) override;
  void setAnalyzerResponse(int32_t step) override;
  void setAnalyzerDrive(float driveDb) override;
  void setAnalyzerWidth(int32_t step) override;
  void setAnalyzerFilter(int32_t step) override;
  void cyclePlotPage() override;
  void showPlotSettings() override;
  void setSoloMask(int32_t mask) override;
  void setListenBand(int32_t band) override;
  void setAnalyzerHover(bool hover) override;
  void setAutoZoom(bool on) override;
  void saveAnalyzerDefaults() override;
  void setListenGain(float value) override;
  void setListenWidth(float value) override;
  void setListenMode(int32_t mode) override;
  void activateBand(int32_t band) override;
  void getLatencyText(char* text) override;
  int32_t getLatencyMode(int32_t* mode) override;
  void setLatencyMode(int32_t mode) override;
  void getPeakLevels(float* first, float* second) override;
  void resetPeakLevels() override;
  void selectBand(int32_t band, bool trackModifiers) override;
  void getAnalyzerLevels(float* levels) override;

  // The window's frame while it is open, else null.
  MyFrame* getMyFrame() const;

 protected:
  // The preset bar's keyboard-focus switch reaches the frame here.
  void setFrameKeyboardFocus(bool on) override;

 private:
  // Tests read the controls and the idle state, and drive the clock, through
  // this one door (tests/editor/core/EditorTestAccess.h).
  friend struct EditorTestAccess;

  static bool validBand(int band) { return band >= 0 && band < kBands; }

  // ---- window (Editor.cpp) ----
  // Creates the layout's controls in its order, adding each to the frame.
  void createControls(const EditorLayout& layout);
  void createControl(const ControlPlacement& row);
  void setInitialValues(int32_t c);
  // Takes the window down; tellEffect: clear the effect's open flag (not
  // while the effect itself is being destroyed).
  void closeWindow(bool tellEffect);
  void clearControlPointers();
  uint32_t now() const;
  CBitmap* bitmap(int32_t id);
  void releaseBitmaps();

  // ---- effect reads and writes ----
  float parameter(int32_t index) const;
  int32_t step(int32_t index, int32_t steps) const;
  // The channel mode 1..3 and the index offset of the displayed set.
  int32_t channelMode() const;
  static int32_t setOffset(int32_t c);
  // Each write reaches the host (an edit, automation, a display update),
  // which may delete the effect and this editor meanwhile: they answer
  // whether the editor is still there, and a caller that goes on after a
  // write stops when it is not.
  bool writeAutomated(int32_t index, float value);
  bool writeAutomatedInBracket(int32_t index, float value);
  bool writePlain(int32_t index, float value);
  bool writePlainInBracket(int32_t index, float value);
  bool writeInBracket(int32_t index, float value, bool automated);

  // ---- routing ----
  void mirror(int32_t index, float value);
  void showBandType(int32_t band, float value);
  void updateSoloAfterTypeSwitch(int32_t tag, float value, int32_t c);
  void resetTypes(int32_t c);
  void resetRow(int32_t firstIndex, const float* values, int32_t c);

  // ---- listener operations ----
  enum class BandValue { Freq, Gain, Q };
  void editBand(BandValue which, CControl* sender, int32_t band, float value);
  bool accepts(BandValue which, int32_t type) const;
  bool writeBandType(int32_t index);

  // The effect's editor-facing and latency operations (latency null in the
  // oversampled edition); both null once the effect is being destroyed
  // (effectDetached). The parameters go through the SDK base's effect
  // pointer, which the base clears at the same moment.
  EditorFacing* plugin;
  LatencyOperations* latency;
  const EditorEditionFacts edition;

  // ---- controls (the frame owns them; null while closed) ----
  CJog* jog = nullptr;
  CMyEditKnob* freqKnobs[kBands] = {};
  CMyEditKnob* gainKnobs[kBands] = {};
  CMyEditKnob* qKnobs[kBands] = {};
  CMyEditKnob* outputKnob = nullptr;
  CMySwitch* typeSwitches[kBands] = {};
  CMyOnOffButton* kexButton = nullptr;
  CHeader* header = nullptr;
  CPlot* plot = nullptr;
  CMyOnOffButton* linPhaseButton = nullptr;
  CInfo* infoArea = nullptr;
  CMyOnOffButton* powerButton = nullptr;
  CResolution* resolutionSelector = nullptr;
  CResetArea* resetAreas[4] = {};
  CMeter* meters[2] = {};
  CSoloist* soloist = nullptr;

  // ---- state ----
  // The window is open (between a completed open and the next close). Read
  // by any thread.
  std::atomic<bool> opened{false};
  bool trackModifiers = false;
  uint32_t lastTick = 0;
  int32_t fadeCounter = 0;
  bool analyzerHover = false;
  // Written by idle and by the mirror (AutoZoom switched on, PlotRange
  // refreshed) on other threads.
  RelaxedAtomic<uint32_t> zoomTimer{kZoomGlideTime};
  RelaxedAtomic<float> displayedRange{0.0f};
  RelaxedAtomic<bool> mono{false};
  MutexHandle editorMutex = nullptr;
  // Guards the control pointers for the threads other than the GUI thread:
  // close clears them under it; the mirror reads them only under it and only
  // while controlsLive.
  MutexHandle controlsMutex = nullptr;
  bool controlsLive = false;

  // The milliseconds clock of idle, open and construction; empty: the
  // system's tick count.
  std::function<uint32_t()> clock;
  // Bitmaps loaded during open, released when the controls hold them.
  std::vector<CBitmap*> loadedBitmaps;
};
