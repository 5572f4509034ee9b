// The equaliser effect: one object per effect instance, created by the
// factory (PluginFactory.cpp) and deleted by the host through the SDK layer.
//
// The sources are compiled once per edition (edition/Edition.h): Vanta and
// Quilo run the linear-phase engine (FFT sizes, FIR double buffer, latency
// compensation); Dorra is minimum phase only, designs each band with two
// sections at the full gain and always reports 31 samples of latency.
//
// Threads. The host's audio thread runs the processing calls; every other
// call comes from a host or editor thread. Values that the audio thread (or a
// second host thread) reads without a lock are RelaxedAtomic. Every parameter
// write, preset selection, chunk load and save, band setter and channel copy
// runs as a whole under the preset system's preset lock, so that the stored
// values and the preset table agree; the editor's mirror and what the host is
// told follow once it is free (CPresetSystemEffect.h has the lock order). The
// band set, the coefficients' design and the display curves are written under
// the design mutex; the FIR build under the FIR mutex; sizes, signal state and
// the FIR spectrum pointers under the processing mutex. Operations that need
// more than one take them in the order preset, design, FIR, processing, so
// no two threads wait for each other in opposite orders. Each wait is bounded
// (5000 ms, platform/os/MutexLock.h), except in construction and destruction.
#pragma once

#include <cstdint>

#include "cpu/VectorForm.h"
#include "edition/Edition.h"
#include "effect/EditorFacing.h"
#include "effect/EditorLink.h"
#include "effect/RelaxedAtomic.h"
#include "effect/design/BandCoefficients.h"
#include "effect/design/BandSet.h"
#include "effect/design/KernelChoice.h"
#include "effect/design/PlotBinMaps.h"
#include "effect/design/PlotCurve.h"
#include "effect/design/PlotTrigTables.h"
#include "effect/kernels/LinearConvolver.h"
#include "effect/kernels/Resampler.h"
#include "effect/kernels/SignalBuffer.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterTable.h"
#include "platform/os/Mutex.h"
#include "presetsystem/CPresetSystemEffect.h"

class MinimumPhasePair;
struct CascadeChain;
class ResamplerPair;
class SPAN;
struct LinearPhaseFirContext;
template <class Sample>
struct Routing;
struct FrameRouting;
struct FrameValues;

// The editor reaches the effect through the effect-owned interfaces of
// EditorFacing.h (the latency operations only in the linear-phase editions),
// never through this class, so that the editor's core is the same in every
// edition.
#if ZEFRA_EDITION_IS_DORRA
class Plugin : public CPresetSystemEffect, public EditorFacing {
#else
class Plugin : public CPresetSystemEffect, public EditorFacing, public LatencyOperations {
#endif
 public:
  // editorFactory makes the editor object and its link (the edition's library
  // hands in the editor's factory); without one the effect has no editor
  // object, and its preset storage (chunks, files, the stored defaults and
  // memories) works all the same.
  explicit Plugin(audioMasterCallback audioMaster, EditorFactory editorFactory = nullptr);
  ~Plugin() override;

  // False when a buffer, the preset table or the editor object (when a
  // factory was given) could not be allocated; the factory then deletes the
  // object and creates no effect.
  bool isComplete() const { return complete; }

  // Whether the editor's window is open: set by the editor in its open and
  // close, read by the audio thread (the analyser listens only while it is).
  void setEditorOpen(bool open) override { editorOpen = open; }
  bool isEditorOpen() const { return editorOpen; }

  // ---- SDK operations ----
  void suspend() override;
  void resume() override;
  void setSampleRate(float sampleRate) override;
  void setBlockSize(VstInt32 blockSize) override;
  void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
  void processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames) override;
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void getParameterLabel(VstInt32 index, char* label) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void getParameterName(VstInt32 index, char* text) override;
  bool canParameterBeAutomated(VstInt32 index) override;
  bool getParameterProperties(VstInt32 index, VstParameterProperties* p) override;
  bool setSpeakerArrangement(VstSpeakerArrangement* pluginInput, VstSpeakerArrangement* pluginOutput) override;
  bool setProcessPrecision(VstInt32 precision) override;
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  VstInt32 getVendorVersion() override;
  VstInt32 canDo(char* text) override;
  VstPlugCategory getPlugCategory() override;

  // ---- preset system hooks ----
  void selectPreset(VstInt32 index) override;
  // The editor's mirror (with the values held now), the host's notices, the
  // editor's plot range after a preset.
  void deliverNotices(const PresetNotices& notices) override;
  bool isExcludedFromSave(VstInt32 index) override;
  bool isProtectedFromLoad(VstInt32 index) override;

  // ---- editor-facing operations (EditorFacing.h) ----
  void getResponseCurves(float** first, float** second) override;
  void getBandCurves(float*** first, float*** second) override;
  // 31 analyser band levels in dB (index 0 the 20 kHz band); nothing without
  // an analyser.
  void getAnalyzerLevels(float* levels) override;
  void copyChannelSettings() override;
#if !ZEFRA_EDITION_IS_DORRA
  // text: at least 64 bytes.
  void getLatencyText(char* text) override;
  VstInt32 getLatencyMode(VstInt32* mode) override;
  // Modes outside 0..2 are refused (the previous mode stays).
  void setLatencyMode(VstInt32 mode) override;
#endif
  void getPeakLevels(float* first, float* second) override;
  void resetPeakLevels() override;
#if !ZEFRA_EDITION_IS_DORRA
  // Any of the pointers may be null.
  virtual void getLatency(VstInt32* reported, VstInt32* actual, VstInt32* pad);
#endif
  virtual void updateInitialDelay();

  // Band setters of the editor (band 0..7, value 0..1; others are refused):
  // apply to the set or sets the channel mode selects, store into the current
  // preset, redesign and report each edited set's index to the host.
  void setBandFrequency(int band, float value) override;
  void setBandGain(int band, float value) override;
  void setBandQ(int band, float value) override;
  void autoZoom() override;
  ListenFields listenFields() override { return {listenBand, listenWidth, listenGain}; }
  // After the editor wrote listenBand, listenWidth or listenGain.
  void updateListenFilter() override;
  bool isMonoIO() const override;
  // Writes the effect's settings to the registry; answers the error code of
  // opening the key, or that of closing it.
  int32_t saveSettings() override;

  // Band design of both channel sets, then the display (curves, and the FIR
  // in linear phase). The pair form runs the two-lane FIR build.
  void designBand(int band);
  void designBandPair(int band);
  void computeBandCurves(int band);
  void buildLinearPhaseFir();
  void buildLinearPhaseFirPair();

  // The band being listened to (-1 none), its width and gain: written by the
  // editor, read by the band-listen path.
  RelaxedAtomic<int32_t> listenBand{-1};
  RelaxedAtomic<double> listenWidth{0.5};
  RelaxedAtomic<double> listenGain{0.5};

 protected:
  void applyParameter(VstInt32 index, float value);
  void applyBandParameter(VstInt32 index, float value);
  void decodeBandValue(BandField field, int set, int band, float value);
  // The shown state of a parameter outside the band groups (its stored step
  // or value), for the display text.
  ParameterReading storedReading(VstInt32 index) const;
  // The band's response gain and its designed section's gain
  // (edition::kDesignGainShare).
  static double designGainOfResponseGain(double db) { return db * edition::kDesignGainShare; }
  static double responseGainOfDesignGain(double db) { return db / edition::kDesignGainShare; }
  void setAnalyzerChannel(int32_t mode);
  void storeIntoCurrentPreset(VstInt32 index, float value);
  void writeIntoAllPresets(VstInt32 index, float value);
  void setBandValueFromEditor(BandField field, int band, float value);
  void designAllBands();
  void designBandFor(int band, bool pair);
  // Of designBandFor: the band's sections in both sets, then the display
  // curves and the FIR (or the summed curves) from every band's sections.
  void designBandSections(int band, bool pair);
  void showDesign(bool pair);
  // The FIR double buffer's build: the two-lane spectrum (pair) or each
  // set's one-lane spectrum, into the spare buffer, then swapped in.
  void buildLinearPhaseFirFor(bool pair);
  // After a preset's values are in place: the display curves, then the FIR
  // (the summed curves in the oversampled edition), then the auto-zoom when
  // it is on.
  void finishPresetApplied();
  void computeResponseCurve(const double* first, const double* second);
  void computeResponseCurvePair(const double* firPair);
  void sumResponseCurves();
  double internalRate() const;
  void selectPlotTables(float rate);
  // H, 2H and the internal block for the KEX and Resolution steps, then
  // resizeFft, under all three locks.
  void changeFftSize();
  void resizeFft();
  void flushBuffers();
  bool allocateBuffers();
  void fillFirContext(LinearPhaseFirContext& context);
  void loadSettings();
  // The editor's link, null when the editor has none.
  EditorLink* pluginEditor() const { return editorLink; }
  // Processing (PluginProcess.cpp). `listening` is the listen band read once
  // for the whole call.
  template <class Sample>
  void processCall(Sample** inputs, Sample** outputs, VstInt32 sampleFrames);
  template <class Sample>
  void processFallback(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening);
  int32_t currentPad(bool withKernelDelay);
  template <class Sample>
  void processDelayed(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, int32_t pad, bool writeOutputs,
                      bool listening);
  template <class Sample>
  void processBypass(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening);
  template <class Sample>
  void processListen(Sample** inputs, Sample** outputs, VstInt32 sampleFrames);
  // The frame around every kernel's filtering (KernelFrame.h), Frame one of
  // its kinds (PaddedFrame, TwiceRateFrame); filter turns the encoded pair of
  // one host sample into the processed pair.
  template <class Frame, class Sample, class Filter>
  void runKernelFrame(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening, Filter&& filter);
  // The same frame with a filter that takes a block of host samples at a time.
  static constexpr VstInt32 kFrameBlock = 512;
  template <class Frame, class Sample, class BlockFilter>
  void runKernelFrameBlocks(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening,
                            BlockFilter&& filter);
  template <class Sample>
  FrameValues finishTwiceRate(const Routing<Sample>& r, VstInt32 i, const FrameRouting& f, double g, double first,
                              double second, bool analyserOn, bool listening);
  template <class Sample>
  void processMinimum(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening);
  template <class Sample>
  void processMinimumUp2(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening);
  template <class Sample>
  void processMinimumPair(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening, bool up2);
  // The wavefront forms of the one-lane cascades (CascadeChain.h): the same
  // bits on the one-lane state, several sections at once. x64 builds run them
  // whenever the vector form has SSE2; x86 builds never (their one-lane
  // cascade runs on the x87 unit, whose bits no wider form gives).
  bool cascadeWavefront() const;
  template <class Sample>
  void processMinimumWavefront(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening, bool up2);
  // Each set's chain: the bands on in that set, each section with its state.
  void loadMinimumChains(CascadeChain (&chains)[kChannelSets]);
  // Twice the rate, a block at a time: each set's count host samples become
  // 2 * count sub-samples (odd, then even, per host sample) in sub.
  void interpolateBlock(const double* first, const double* second, VstInt32 count,
                        double (&sub)[kChannelSets][2 * kFrameBlock]);
  // One run of the band cascade over both channel sets, in place.
  void runCascade(double (&value)[kChannelSets]);
  // At the end of a minimum-phase call: a NaN or an infinity that reached a
  // recursive filter would stay in its state for good, so a channel set whose
  // cascade state is no longer finite starts again from silence, with its
  // resampler rings when withResampler (the twice-rate kernels); the output
  // is finite again once the bad samples have passed the kernel's delay.
  // One pass over each set's state per call; finite states keep every bit.
  // The two-lane kernels do the same per lane (recoverMinimumPhasePair).
  void recoverCascadeState(bool withResampler);
  // The band-listen filter's state, likewise per channel, after each call.
  void recoverListenState();
  // Feeds the analyser when it is on and the editor open.
  void feedAnalyzer(float sample);
  bool analyzerFed() const;

  // ---- the oversampled edition's kernels (PluginDorra.cpp) ----
  // Declared in every edition; defined and run in the oversampled one only.
  // The cascade at the host rate through the shared frame (the pad line fixes
  // the delay at 31), or, with KEX on below 50000 Hz, at twice the host rate,
  // where the interpolator's 31 samples are the whole delay; one-lane or
  // two-lane as pairProcessing says.
  template <class Sample>
  void processDorraKernel(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening);
  template <class Sample>
  void processCascade(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening);
  template <class Sample>
  void processCascadeUp2(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening);
  template <class Sample>
  void processCascadePair(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening, bool up2);
  // One run of the cascade over both channel sets, in place: every band that
  // is on in either set runs its two sections, each with its own coefficients
  // and state, in both sets.
  void runDorraCascade(double (&value)[kChannelSets]);
  template <class Sample>
  void processDorraWavefront(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening, bool up2);
  // Each set's chain: the bands on in either set, both sections of each.
  void loadDorraChains(CascadeChain (&chains)[kChannelSets]);

  // Analyser seam: every use of `span` goes through these (PluginAnalyzer.cpp).
  void createAnalyzer();
  void destroyAnalyzer();
  void analyzerReset();
  void analyzerSetSampleRate(float rate);
  void analyzerSetting(VstInt32 index, int32_t step);

  bool complete = false;
  // The vector form the processing paths run (cpu/VectorForm.h), chosen once
  // at construction; pairProcessing: the two-lane twins' state and kernels.
  VectorForm vectorForm = VectorForm::kOneLane;
  bool pairProcessing = false;
  // The two-lane twins as x86 builds have always run them flush denormals
  // (flush-to-zero and denormals-are-zero for the call) and the half-rate
  // double twin rounds its output to single precision. Where the twins stand
  // in for the one-lane forms (the form gives the one-lane bits: x64 builds
  // choosing them for speed) they do neither.
  bool pairMatchesOneLane = false;
  EditorLink* editorLink = nullptr;
  RelaxedAtomic<bool> editorOpen{false};

  // ---- locks ----
  MutexHandle processingMutex = nullptr;
  MutexHandle designMutex = nullptr;
  MutexHandle firMutex = nullptr;

  // ---- parameter store ----
  // The normalised value last given to setParameter, 0..84 (85..93 live only
  // in the preset table).
  RelaxedAtomic<float> parameterValue[kOwnParameterCount];
  RelaxedAtomic<int32_t> powerStep{1};
  RelaxedAtomic<int32_t> kexStep{0};
  RelaxedAtomic<int32_t> midSideStep{0};
  RelaxedAtomic<int32_t> linPhaseStep{1};
  RelaxedAtomic<int32_t> resolutionStep{0};
  RelaxedAtomic<double> outputGainTarget{1.0};
  RelaxedAtomic<int32_t> channelMode{kChannelLink};
  RelaxedAtomic<int32_t> spanStep{0};
  RelaxedAtomic<int32_t> spanTypeStep{0};
  RelaxedAtomic<int32_t> spanColorStep{0};
  RelaxedAtomic<int32_t> spanSpeedStep{0};
  RelaxedAtomic<int32_t> spanModeStep{0};
  RelaxedAtomic<int32_t> spanHoldStep{0};
  RelaxedAtomic<int32_t> spanRespStep{0};
  RelaxedAtomic<uint32_t> soloMask{0};
  RelaxedAtomic<int32_t> autoZoomStep{0};
  RelaxedAtomic<int32_t> spanWidthStep{0};
  RelaxedAtomic<int32_t> spanFilterStep{1};
  RelaxedAtomic<int32_t> listenMode{kListenOff};

  // ---- bands (under designMutex) ----
  BandSet bands{};
  // The type steps as the kernels read them (a step of 7 or more is off).
  RelaxedAtomic<int32_t> bandTypeStep[kChannelSets][kBandsPerSet];
  static constexpr int kSectionsPerBand = edition::kSectionsPerBand;
  // bandCoefficients[section], element band + 8 * set.
  BandCoefficients bandCoefficients[kSectionsPerBand];

  // ---- rates and sizes ----
  int32_t hostRateInt = 44100;
  RelaxedAtomic<double> hostRate{44100.0};
  RelaxedAtomic<int32_t> fftHalfSize{edition::fftHalfSize(0, 0)};
  RelaxedAtomic<int32_t> fftSize{2 * edition::fftHalfSize(0, 0)};
  RelaxedAtomic<int32_t> internalBlock{2 * edition::fftHalfSize(0, 0)};
  RelaxedAtomic<double> gainSmoothing{0.0};

  // ---- routing, gain, meters, latency ----
  RelaxedAtomic<int32_t> numInputChannels{2};
  RelaxedAtomic<int32_t> numOutputChannels{2};
  RelaxedAtomic<int32_t> analyzerChannelMode{kChannelLink};
  RelaxedAtomic<double> analyzerWeight[2] = {{0.5}, {0.5}};
  RelaxedAtomic<double> outputGain{1.0};
  RelaxedAtomic<float> peakLevel[2] = {{0.0f}, {0.0f}};
  RelaxedAtomic<int32_t> latencyMode{kDefaultLatencyMode};
  RelaxedAtomic<double> listenFilterB0{1.0};
  RelaxedAtomic<double> listenFilterB2{0.0};
  RelaxedAtomic<double> listenFilterA1{0.0};
  RelaxedAtomic<double> listenFilterA2{0.0};

  // ---- signal state (audio thread; cleared under processingMutex) ----
  RelaxedAtomic<int32_t> padPos{0};
  RelaxedAtomic<int32_t> convReadPos{0};
  RelaxedAtomic<int32_t> convFill{0};
  double listenState[2][4] = {};
  // One-lane cascade state: [set][band][section] x1, x2, y1, y2.
  double bandState[kChannelSets][kBandsPerSet][2][4] = {};

  // The one-lane resamplers of both channel sets and their working filter
  // values (filled at construction, before the resampler first runs).
  double halfBandWork[kHalfBandTapCount] = {};
  double quarterBandWork[kQuarterBandTapCount] = {};
  Resampler<double, kChannelSets> resampler{halfBandWork, quarterBandWork};
  // The two-lane minimum-phase state (only with pairProcessing).
  MinimumPhasePair* minimumPair = nullptr;

  // ---- buffers (allocated once, at the edition's largest size) ----
  SignalBuffer firWindow;
  SignalBuffer padLine[2];
  SignalBuffer halfBandCoeffsPair;
  SignalBuffer quarterBandCoeffsPair;
  SignalBuffer bandStatePair[4];  // x1, x2, y1, y2
  SignalBuffer firSpectrumPairBuffers[2];
  SignalBuffer convBufferPair;
  SignalBuffer convOutputPair;
  SignalBuffer convOverlapPair;
  SignalBuffer firSpectrumBuffers[2][2];  // [set][buffer]
  SignalBuffer convBuffer[2];
  SignalBuffer convOutput[2];
  SignalBuffer convOverlap[2];
  SignalBuffer firWork;
  SignalBuffer responseScratch;
  // The FIR spectra the kernels multiply by: swapped under processingMutex.
  RelaxedAtomic<double*> firSpectrum[2] = {{nullptr}, {nullptr}};
  RelaxedAtomic<double*> firSpectrumPair{nullptr};

  // ---- display ----
  PlotBinMaps* plotBinMaps = nullptr;
  PlotTrigTables* plotTrigTables = nullptr;
  RelaxedAtomic<const PlotTrigSet*> plotTrig{nullptr};
  BandCurves* bandCurve = nullptr;
  ResponseCurves* responseCurve = nullptr;
  float* bandCurvePointer[kChannelSets][kBandsPerSet] = {};

  SPAN* span = nullptr;

  // ---- linear-phase kernels and the audio thread's flush ----
 protected:
  // Test hook: runs the given form regardless of the processor (it must be
  // available, see vectorFormAvailable); the two-lane twins as twinsFor says.
  Plugin(audioMasterCallback audioMaster, VectorForm form, EditorFactory editorFactory = nullptr);
  // Whether the effect of this edition runs its two-lane twins (pairProcessing)
  // in the given form: the form's row in kVectorFormTable says.
  static bool twinsFor(VectorForm form);

  // The linear-phase kernel for LinPhase on (PluginLinear.cpp); false when
  // the sizes cannot be served (nothing processed).
  template <class Sample>
  bool processLinearKernel(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening);
  // The sixteen linear-phase kernels: the family picks the internal rate,
  // Sample the host call, Width the one-lane (1) or two-lane (2) twins with
  // their Resampling. halfSize (H) and block (slots) are the sizes read for
  // this call.
  template <int Width, class Sample, class Resampling>
  void processLinear(Sample** inputs, Sample** outputs, VstInt32 sampleFrames, bool listening, KernelFamily family,
                     int32_t halfSize, int32_t block, Resampling resampling);
  // The product of a transformed block with the channel set's current FIR
  // spectrum, made under the processing mutex (waited for at most 5000 ms,
  // made all the same after a time-out). A spectrum built for another H
  // (the size is changing) gives a silent block.
  void fftMultiplyLocked(double* block, int set, int32_t halfSize);
  // grouped: the block is the AVX form's grouped pair array (same spectrum).
  void fftMultiplyPairLocked(double* block, int32_t halfSize, bool grouped = false);
  // Makes the convolution state fit the call's sizes: a state left by other
  // sizes is cleared first. False when the sizes cannot be served.
  bool prepareConvolver(int32_t halfSize, int32_t block);
  ConvolverArrays convolverArrays(bool pair) const;

  // Everything suspend clears: pad position, read position, output gain at
  // its target, meters, then flushBuffers.
  void clearSignalState();
  // Parameter side of a flush while audio may run (block size, FFT size):
  // the audio thread clears the state at the start of its next call, before
  // processing, so no other thread writes the signal state under a kernel.
  void requestSignalFlush();
  // At the start of every processing call, on the audio thread.
  void serveSignalFlush();

  RelaxedAtomic<uint32_t> flushRequest{0};
  uint32_t flushServed = 0;  // audio thread only
  // The sizes the convolution state was made for (0: clear, fits any);
  // audio thread, and flushBuffers.
  int32_t convHalfSize = 0;
  int32_t convBlock = 0;
  // The two-lane resampler, shared by every two-lane kernel that resamples
  // (only with pairProcessing).
  ResamplerPair* resamplerPair = nullptr;
  // The resamplers' history is one, as in the one-lane form, where every
  // kernel family resamples with `resampler`; x64 builds' wider forms run
  // the minimum-phase kernels on `resampler` (a block at a time) and the
  // linear-phase kernels on resamplerPair. historyInPair says which of the
  // two holds it now; a kernel about to resample with the other one first
  // moves it over (moveResamplerHistory, audio thread), so a LinPhase switch
  // continues from the same history in every form. Nothing is allocated and
  // no lock taken: the history is copied from one object into the other.
  bool historyInPair = false;  // audio thread, and flushBuffers
  void moveResamplerHistory(bool toPair);

 private:
  // Tests read the sizes, the rate and the chosen form, and switch the
  // recovery step, through this one door (tests/effect/PluginTestAccess.h).
  friend struct PluginTestAccess;

  // false leaves out recoverCascadeState and recoverListenState (and the
  // two-lane recovery); only tests switch it off.
  bool recoverNonFinite = true;
};
