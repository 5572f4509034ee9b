// Band design, display curves, the FIR double buffer, auto-zoom and the
// band-listen filter, as the effect runs them: under its locks, skipped while
// a preset is being applied, on the effect's own buffers.
#include "effect/Plugin.h"
#include "effect/design/AutoZoom.h"
#include "effect/design/BandCurves.h"
#include "effect/design/BandDesign.h"
#include "effect/design/DorraBandDesign.h"
#include "effect/design/ListenFilter.h"
#include "effect/kernels/LinearPhaseFir.h"
#include "effect/model/ParameterIndex.h"
#include "platform/os/MutexLock.h"
#include "presetsystem/PresetLock.h"

void Plugin::designBand(int band) { designBandFor(band, false); }

void Plugin::designBandPair(int band) { designBandFor(band, true); }

void Plugin::designBandFor(int band, bool pair) {
  if (band < 0 || band >= kBandsPerSet) return;
  MutexLock design(designMutex);
  designBandSections(band, pair);
  showDesign(pair);
}

// Every band's sections, then the curves and the FIR once: the state that
// designing band after band leaves, with one FIR build instead of eight (a
// rate, KEX, Resolution, LinPhase or solo change is that much quicker). The
// audio thread meets no FIR of a half-redesigned set of bands in between.
void Plugin::designAllBands() {
  MutexLock design(designMutex);
  for (int b = 0; b < kBandsPerSet; ++b) designBandSections(b, pairProcessing);
  showDesign(pairProcessing);
}

void Plugin::designBandSections(int band, bool pair) {
  const double fs = internalRate();
  // The oversampled edition's design fills two sections per band: the call
  // exists only where the effect has two (edition::kSectionsPerBand).
#if ZEFRA_EDITION_IS_DORRA
  // The two-lane kernels flush denormals; the one-lane design rounds them away.
  designDorraBand(bandCoefficients, bands, band, soloMask, fs, !pair);
#else
  static_cast<void>(pair);
  ::designBand(bandCoefficients[0], bands, band, soloMask, fs);
#endif
  for (int s = 0; s < kChannelSets; ++s) bandTypeStep[s][band] = bands.bandType[s][band];
}

void Plugin::showDesign(bool pair) {
  computeBandCurves(0);  // all sixteen curves
  if constexpr (!edition::kLinearPhaseEngine) {
    sumResponseCurves();
  } else if (linPhaseStep != 0) {
    buildLinearPhaseFirFor(pair);
  } else if (pair) {
    computeResponseCurvePair(nullptr);
  } else {
    computeResponseCurve(nullptr, nullptr);
  }
}

void Plugin::computeBandCurves(int) {
  if (applyingPreset || bandCurve == nullptr) return;
  MutexLock design(designMutex);
  const PlotTrigSet* trig = plotTrig;
  if (trig == nullptr) return;
  if constexpr (edition::kLinearPhaseEngine) {
    ::computeBandCurves(bandCoefficients[0], *trig, *bandCurve);
  } else {
    computeDorraBandCurves(bandCoefficients[0], bands.bandType, *trig, *bandCurve);
  }
}

void Plugin::sumResponseCurves() {
  if (applyingPreset || bandCurve == nullptr || responseCurve == nullptr) return;
  sumBandCurves(*bandCurve, *responseCurve);
}

void Plugin::fillFirContext(LinearPhaseFirContext& c) {
  c.halfSize = static_cast<unsigned>(fftHalfSize.load());
  c.linearPhase = linPhaseStep != 0;
  c.coefficients = &bandCoefficients[0];
  c.firWindow = firWindow.data();
  c.firWork = firWork.data();
  c.responseScratch = responseScratch.data();
  c.binMap = plotBinMaps != nullptr ? &selectPlotBinMap(*plotBinMaps, internalRate()) : nullptr;
  c.bandCurve = bandCurve;
  c.responseCurve = responseCurve;
  c.pairMatchesOneLane = pairMatchesOneLane;
}

void Plugin::buildLinearPhaseFir() { buildLinearPhaseFirFor(false); }

void Plugin::buildLinearPhaseFirPair() { buildLinearPhaseFirFor(true); }

namespace {

// Of a double buffer, the one the audio thread is not reading.
double* spareBuffer(const double* current, SignalBuffer (&buffers)[2]) {
  return current == buffers[0].data() ? buffers[1].data() : buffers[0].data();
}

}  // namespace

void Plugin::buildLinearPhaseFirFor(bool pair) {
  if constexpr (!edition::kLinearPhaseEngine) return;
  if (applyingPreset) return;
  MutexLock fir(firMutex);
  LinearPhaseFirContext c;
  fillFirContext(c);
  if (c.binMap == nullptr || c.firWork == nullptr || c.firWindow == nullptr) return;
  // Built into the spare buffers, then swapped in under the processing mutex.
  if (pair) {
    double* target = spareBuffer(firSpectrumPair, firSpectrumPairBuffers);
    if (!::buildLinearPhaseFirPair(c, target)) return;
    MutexLock processing(processingMutex);
    firSpectrumPair = target;
  } else {
    double* target[kChannelSets];
    for (int s = 0; s < kChannelSets; ++s) target[s] = spareBuffer(firSpectrum[s], firSpectrumBuffers[s]);
    if (!::buildLinearPhaseFir(c, target[0], target[1])) return;
    MutexLock processing(processingMutex);
    firSpectrum[0] = target[0];
    firSpectrum[1] = target[1];
  }
}

void Plugin::computeResponseCurve(const double* first, const double* second) {
  if (applyingPreset) return;
  if constexpr (!edition::kLinearPhaseEngine) {
    sumResponseCurves();
    return;
  }
  LinearPhaseFirContext c;
  fillFirContext(c);
  if (c.binMap == nullptr || c.responseScratch == nullptr) return;
  ::computeResponseCurve(c, first, second);
}

void Plugin::computeResponseCurvePair(const double* firPair) {
  if (applyingPreset) return;
  if constexpr (!edition::kLinearPhaseEngine) {
    sumResponseCurves();
    return;
  }
  LinearPhaseFirContext c;
  fillFirContext(c);
  if (c.binMap == nullptr || c.responseScratch == nullptr) return;
  ::computeResponseCurvePair(c, firPair);
}

void Plugin::autoZoom() {
  PresetLock lock(this);
  if (applyingPreset || bandCurve == nullptr) return;
  float value;
  {
    MutexLock design(designMutex);
    value = autoZoomPlotRange(*bandCurve, bands.bandType);
  }
  setParameter(kParamPlotRange, value);
}

void Plugin::updateListenFilter() {
  PresetLock lock(this);
  MutexLock design(designMutex);
  const ListenFilter f =
      designListenFilter(listenBand, listenWidth, listenGain, analyzerChannelMode, bands.bandFreq, getSampleRate());
  listenFilterB0 = f.b0;
  listenFilterB2 = f.b2;
  listenFilterA1 = f.a1;
  listenFilterA2 = f.a2;
  if (pairProcessing) {
    computeResponseCurvePair(nullptr);
  } else {
    computeResponseCurve(nullptr, nullptr);
  }
}

void Plugin::getResponseCurves(float** first, float** second) {
  if (responseCurve == nullptr) return;
  if (first != nullptr) *first = (*responseCurve)[0].data();
  if (second != nullptr) *second = (*responseCurve)[1].data();
}

void Plugin::getBandCurves(float*** first, float*** second) {
  if (first != nullptr) *first = bandCurvePointer[0];
  if (second != nullptr) *second = bandCurvePointer[1];
}
