// Construction, rate and block size, suspend, FFT size changes, destruction.
#include "effect/Plugin.h"

#include <cmath>
#include <new>

#include "cpu/VectorForm.h"
#include "effect/design/InternalSampleRate.h"
#include "effect/kernels/HammingHalfWindow.h"
#include "effect/kernels/InternalBlock.h"
#include "effect/kernels/MinimumPhasePair.h"
#include "effect/kernels/ResamplerPair.h"
#include "effect/model/ParameterSteps.h"
#include "platform/os/MutexLock.h"
#include "presetsystem/PresetLock.h"

namespace {

// Sizes in doubles. The two-lane resampler tables serve the kernels'
// interpolation and decimation filters (the rings live in the resampler).
constexpr std::size_t kHalfBandCoeffsPairSize = 64;
constexpr std::size_t kQuarterBandCoeffsPairSize = 192;
constexpr std::size_t kBandStatePairSize = 32;  // 16 sections, a pair each
constexpr std::size_t kResponseScratchSize = 2 * kDisplayTransformSize;  // 65536 pairs

constexpr std::size_t kMaxH = static_cast<std::size_t>(edition::kMaxFftHalfSize);

// 1 - exp(-2 pi 30 / rate): the output gain's 30 Hz one-pole smoother.
double gainSmoothingFor(double rate) { return 1.0 - std::exp(-188.49555921538757 / rate); }

// The host's rate as the effect runs it: truncated, 44100 outside 5000..200000.
int32_t clampedHostRate(float rate) {
  if (!(rate >= 5000.0f && rate < 200001.0f)) return 44100;
  return static_cast<int32_t>(rate);
}

}  // namespace

bool Plugin::twinsFor(VectorForm form) {
  if constexpr (edition::kId == edition::Id::kDorra) return vectorPathOn(form, kPathCascadePairTwin);
  return vectorPathOn(form, kPathPairTwins);
}

Plugin::Plugin(audioMasterCallback audioMaster, EditorFactory editorFactory)
    : Plugin(audioMaster, selectVectorForm(), editorFactory) {}

Plugin::Plugin(audioMasterCallback audioMaster, VectorForm form, EditorFactory editorFactory)
    : CPresetSystemEffect(audioMaster) {
  processingMutex = createMutex();
  designMutex = createMutex();
  firMutex = createMutex();
  // Nobody else can reach the object yet; the locks are held until the end so
  // that the nested operations find them taken, as they do later, and what
  // the host and the editor are told arrives after the last is released.
  PresetLock presets(this);
  MutexLock design(designMutex, kLockWithoutLimit);
  MutexLock fir(firMutex, kLockWithoutLimit);
  MutexLock processing(processingMutex, kLockWithoutLimit);

  fillHalfBandCoeffs(halfBandWork);
  fillQuarterBandCoeffs(quarterBandWork);
  setVersion(edition::kEffectVersion);
  vectorForm = form;
  pairProcessing = twinsFor(form);
  pairMatchesOneLane = sameBitsAs(form) == VectorForm::kOneLane;
  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(edition::kUniqueId);
  canProcessReplacing(true);
  canDoubleReplacing(true);
  gainSmoothing = gainSmoothingFor(44100.0);

  for (int s = 0; s < kChannelSets; ++s) {
    for (int b = 0; b < kBandsPerSet; ++b) bandTypeStep[s][b] = kBandTypeSteps / 2;
  }
  if (!allocateBuffers() || presetTable == nullptr || !hasPresetLock()) return;

  if (plotBinMaps != nullptr) loadPlotBinMaps(*plotBinMaps);
  makePlotTrigTables(*plotTrigTables);
  selectPlotTables(static_cast<float>(internalRate()));

  createAnalyzer();

  // Parameter defaults (normalised), then every band off at 20 kHz.
  struct Default {
    int32_t index;
    float value;
  };
  const Default defaults[] = {
      {kParamPower, 0.75f},          {kParamKex, 0.25f},          {kParamMidSide, 0.25f},
      {kParamLinPhase, 0.75f},       {kParamResolution, 1.0f / 6}, {kParamOutput, 0.5f},
      {kParamPlotRange, 0.5f},       {kParamChannel, 5.0f / 6},    {kParamSpan, 0.25f},
      {kParamSpanType, 1.0f / 32},   {kParamSpanColor, 1.0f / 32}, {kParamSpanSpeed, 1.0f / 32},
      {kParamSpanMode, 1.0f / 32},   {kParamSpanHold, 1.0f / 32},  {kParamSpanResp, 1.0f / 32},
      {kParamSolo, 1.0f / 512},      {kParamAutoZoom, 0.25f},      {kParamSpanDrive, 1.0f / 3},
      {kParamSpanWidth, 1.0f / 32},  {kParamSpanFilter, 3.0f / 32}, {kParamListen, 1.0f / 6},
  };
  for (const Default& d : defaults) parameterValue[d.index] = d.value;
  for (int b = 0; b < kBandsPerSet; ++b) {
    for (int s = 0; s < kChannelSets; ++s) {
      parameterValue[bandParameterIndex(BandField::Type, s, b)] = indexToValue(7, kBandTypeSteps);
      parameterValue[bandParameterIndex(BandField::Freq, s, b)] = 1.0f;
      parameterValue[bandParameterIndex(BandField::Q, s, b)] = 0.5f;
      parameterValue[bandParameterIndex(BandField::Gain, s, b)] = 0.5f;
      bands.bandType[s][b] = 7;
      bands.bandFreq[s][b] = 20000.0;
      bands.bandQ[s][b] = 0.5;
      bands.bandGain[s][b] = 0.0;
    }
  }
  // The sections only: the display curves and the FIR are built once, when
  // preset 0 has been applied below (finishPresetApplied), and nothing reads
  // them before.
  for (int b = 0; b < kBandsPerSet; ++b) designBandSections(b, pairProcessing);
  clearSignalState();

  loadSettings();
  updateInitialDelay();
  listenWidth = 0.5;
  listenGain = 0.5;

  // The preset storage takes the edition's key in the settings store; the
  // editor object (with its link), when there is one, shows its loads on the
  // preset bar. Without an editor factory there is no editor object: chunks,
  // files and the stored defaults work all the same.
  openPresetStorage(edition::kRegistrySubkey);
  if (editorFactory != nullptr) {
    const EditorParts parts = editorFactory(*this);
    if (parts.editor == nullptr) return;
    setEditor(parts.editor);
    editorLink = parts.link;
  }

  initPresetDefaults();
  CPresetSystemEffect::selectPreset(0);

  finishPresetApplied();
  // The editor refreshes its plot range (after the locks are released); the
  // host, which does not hold the effect yet, is told nothing.
  noticePresetApplied();
  dropHostNotices();
  complete = true;
}

Plugin::~Plugin() {
  // The editor leaves and the host hears the end of every open gesture while
  // all the editor shows (curves, analyser, meters) still exists.
  detachEditorAndEndEdits();
  editorLink = nullptr;
  {
    MutexLock processing(processingMutex, kLockWithoutLimit);
    destroyAnalyzer();
    if (minimumPair != nullptr) destroyMinimumPhasePair(minimumPair);
    minimumPair = nullptr;
    if (resamplerPair != nullptr) destroyResamplerPair(resamplerPair);
    resamplerPair = nullptr;
    delete plotBinMaps;
    delete plotTrigTables;
    delete bandCurve;
    delete responseCurve;
    plotBinMaps = nullptr;
    plotTrigTables = nullptr;
    bandCurve = nullptr;
    responseCurve = nullptr;
  }
  // The signal buffers free themselves.
  closeMutex(processingMutex);
  closeMutex(designMutex);
  closeMutex(firMutex);
}

bool Plugin::allocateBuffers() {
  bool ok = true;
  auto need = [&ok](SignalBuffer& buffer, std::size_t count) { ok = buffer.allocate(count) && ok; };

  if (edition::kLinearPhaseEngine) need(firWindow, kMaxH / 2);
  if (firWindow) buildHammingWindow(firWindow.data(), static_cast<unsigned>(fftHalfSize));
  for (SignalBuffer& line : padLine) need(line, static_cast<std::size_t>(edition::kPadLineLength));
  need(halfBandCoeffsPair, kHalfBandCoeffsPairSize);
  if (edition::kLinearPhaseEngine) need(quarterBandCoeffsPair, kQuarterBandCoeffsPairSize);
  if (pairProcessing) {
    minimumPair = createMinimumPhasePair();
    ok = ok && minimumPair != nullptr;
    // One two-lane resampler for every two-lane kernel (the oversampled
    // edition runs no quarter-rate step).
    if (quarterBandCoeffsPair) fillQuarterBandCoeffsPair(quarterBandCoeffsPair.data());
    if (halfBandCoeffsPair) {
      fillHalfBandCoeffsPair(halfBandCoeffsPair.data());
      resamplerPair = createResamplerPair(halfBandCoeffsPair.data(), quarterBandCoeffsPair.data());
    }
    ok = ok && resamplerPair != nullptr;
    for (SignalBuffer& state : bandStatePair) need(state, kBandStatePairSize);
    if (edition::kLinearPhaseEngine) {
      for (SignalBuffer& spectrum : firSpectrumPairBuffers) need(spectrum, 4 * kMaxH);
      need(convBufferPair, 4 * kMaxH);
      need(convOutputPair, 2 * kMaxH);
      need(convOverlapPair, 2 * kMaxH);
    }
  } else {
    if (edition::kLinearPhaseEngine) {
      for (auto& set : firSpectrumBuffers) {
        for (SignalBuffer& spectrum : set) need(spectrum, 2 * kMaxH);
      }
      for (SignalBuffer& buffer : convBuffer) need(buffer, 2 * kMaxH);
      for (SignalBuffer& buffer : convOutput) need(buffer, kMaxH);
      for (SignalBuffer& buffer : convOverlap) need(buffer, kMaxH);
    }
  }
  if (edition::kLinearPhaseEngine) {
    need(firWork, 4 * kMaxH);
    plotBinMaps = new (std::nothrow) PlotBinMaps;
    ok = ok && plotBinMaps != nullptr;
    need(responseScratch, kResponseScratchSize);
  }
  bandCurve = new (std::nothrow) BandCurves[1];
  responseCurve = new (std::nothrow) ResponseCurves[1];
  plotTrigTables = new (std::nothrow) PlotTrigTables;
  ok = ok && bandCurve != nullptr && responseCurve != nullptr && plotTrigTables != nullptr;
  if (!ok) return false;

  for (int s = 0; s < kChannelSets; ++s) {
    (*responseCurve)[s].fill(0.0f);
    for (int b = 0; b < kBandsPerSet; ++b) {
      (*bandCurve)[s][b].fill(0.0f);
      bandCurvePointer[s][b] = (*bandCurve)[s][b].data();
    }
    firSpectrum[s] = firSpectrumBuffers[s][0].data();
  }
  firSpectrumPair = firSpectrumPairBuffers[0].data();
  return true;
}

double Plugin::internalRate() const {
  if constexpr (edition::kLinearPhaseEngine) return internalSampleRate(hostRate, kexStep, linPhaseStep);
  return dorraInternalSampleRate(hostRate, kexStep);
}

void Plugin::selectPlotTables(float rate) {
  if (plotTrigTables != nullptr) plotTrig = &::selectPlotTables(*plotTrigTables, rate);
}

void Plugin::resume() {}

void Plugin::setSampleRate(float rate) {
  {
    PresetLock presets(this);
    MutexLock design(designMutex);
    MutexLock fir(firMutex);
    MutexLock processing(processingMutex);
    AudioEffect::setSampleRate(rate);
    const int32_t clamped = clampedHostRate(rate);
    if (clamped != hostRateInt) {
      hostRateInt = clamped;
      hostRate = static_cast<double>(clamped);
      selectPlotTables(static_cast<float>(internalRate()));
      gainSmoothing = gainSmoothingFor(hostRate);
      designAllBands();
    }
    updateInitialDelay();
  }
  analyzerSetSampleRate(rate);
}

void Plugin::setBlockSize(VstInt32 size) {
  // A block of no samples gives no block length to derive from.
  if (size < 1) return;
  MutexLock processing(processingMutex);
  AudioEffect::setBlockSize(size);
  if constexpr (edition::kLinearPhaseEngine) {
    internalBlock = internalBlockForHostBlock(hostRateInt, size, kexStep != 0, fftSize);
  }
  // What suspend clears, done by the audio thread: hosts may change the block
  // size while processing.
  requestSignalFlush();
  updateInitialDelay();
}

// The host suspends with its audio stopped, so the state is cleared here at
// once (and once more by the audio thread if a request is still pending).
void Plugin::suspend() {
  MutexLock processing(processingMutex);
  clearSignalState();
}

void Plugin::clearSignalState() {
  padPos = 0;
  convReadPos = 0;
  outputGain = outputGainTarget.load();
  peakLevel[0] = 0.0f;
  peakLevel[1] = 0.0f;
  flushBuffers();
}

void Plugin::requestSignalFlush() { flushRequest = flushRequest + 1; }

void Plugin::serveSignalFlush() {
  const uint32_t request = flushRequest;
  if (request == flushServed) return;
  flushServed = request;
  clearSignalState();
}

void Plugin::flushBuffers() {
  for (auto& channel : listenState) {
    for (double& v : channel) v = 0.0;
  }
  resampler.flush();
  historyInPair = false;  // both resamplers clear: either holds the history
  // The one-lane cascade state (the two-lane kernels keep theirs apart).
  for (auto& set : bandState) {
    for (auto& band : set) {
      for (auto& section : band) {
        for (double& v : section) v = 0.0;
      }
    }
  }
  for (SignalBuffer& line : padLine) line.zero();
  if (pairProcessing) {
    flushMinimumPhasePair(minimumPair);
    flushResamplerPair(resamplerPair);
    for (SignalBuffer& state : bandStatePair) state.zero();
    convBufferPair.zero();
    convOutputPair.zero();
    convOverlapPair.zero();
  } else {
    for (int c = 0; c < 2; ++c) {
      convBuffer[c].zero();
      convOutput[c].zero();
      convOverlap[c].zero();
    }
  }
  convFill = 0;
  convReadPos = 0;
  convHalfSize = 0;  // a clear state fits any sizes
  convBlock = 0;
  analyzerReset();
}

void Plugin::moveResamplerHistory(bool toPair) {
  if (!pairProcessing || resamplerPair == nullptr || historyInPair == toPair) return;
  if (toPair) {
    takeHistoryIntoPair(resamplerPair, resampler);
  } else {
    takeHistoryFromPair(resampler, resamplerPair);
  }
  historyInPair = toPair;
}

void Plugin::resizeFft() {
  // Parameter threads change the FFT size while audio runs: the audio thread
  // clears the state itself (and the kernels never use a state or a spectrum
  // made for another size).
  requestSignalFlush();
  if (firWindow) buildHammingWindow(firWindow.data(), static_cast<unsigned>(fftHalfSize));
  designAllBands();
}
