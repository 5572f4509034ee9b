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
#include "platform/os/mutex_lock.h"
#include "presetsystem/PresetLock.h"

void Plugin::designBand(int band) { designBandFor(band, false); }

void Plugin::designBandPair(int band) { designBandFor(band, true); }

void Plugin::designBandFor(int band, bool pair) {
  if (band < 0 || band >= kBandsPerSet) return;
  MutexLock design(designMutex);
  const double fs = internalRate();
#if ZEFRA_EDITION_IS_DORRA
  // The two-lane kernels flush denormals; the one-lane design rounds them away.
  designDorraBand(bandCoefficients, bands, band, soloMask, fs, !pair);
#else
  ::designBand(bandCoefficients[0], bands, band, soloMask, fs);
#endif
  for (int s = 0; s < kChannelSets; ++s) bandTypeStep[s][band] = bands.bandType[s][band];

  computeBandCurves(band);
#if ZEFRA_EDITION_IS_DORRA
  sumResponseCurves();
#else
  if (linPhaseStep != 0) {
    if (pair) {
      buildLinearPhaseFirPair();
    } else {
      buildLinearPhaseFir();
    }
  } else if (pair) {
    computeResponseCurvePair(nullptr);
  } else {
    computeResponseCurve(nullptr, nullptr);
  }
#endif
}

void Plugin::computeBandCurves(int) {
  if (applyingPreset || bandCurve == nullptr) return;
  MutexLock design(designMutex);
  const PlotTrigSet* trig = plotTrig;
  if (trig == nullptr) return;
#if ZEFRA_EDITION_IS_DORRA
  computeDorraBandCurves(bandCoefficients[0], bands.bandType, *trig, *bandCurve);
#else
  ::computeBandCurves(bandCoefficients[0], *trig, *bandCurve);
#endif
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

void Plugin::buildLinearPhaseFir() {
#if !ZEFRA_EDITION_IS_DORRA
  if (applyingPreset) return;
  MutexLock fir(firMutex);
  LinearPhaseFirContext c;
  fillFirContext(c);
  if (c.binMap == nullptr || c.firWork == nullptr || c.firWindow == nullptr) return;
  // Into the buffers the audio thread is not reading.
  double* target[kChannelSets];
  for (int s = 0; s < kChannelSets; ++s) {
    target[s] = firSpectrum[s] == firSpectrumBuffers[s][0].data() ? firSpectrumBuffers[s][1].data()
                                                                  : firSpectrumBuffers[s][0].data();
  }
  if (!::buildLinearPhaseFir(c, target[0], target[1])) return;
  MutexLock processing(processingMutex);
  firSpectrum[0] = target[0];
  firSpectrum[1] = target[1];
#endif
}

void Plugin::buildLinearPhaseFirPair() {
#if !ZEFRA_EDITION_IS_DORRA
  if (applyingPreset) return;
  MutexLock fir(firMutex);
  LinearPhaseFirContext c;
  fillFirContext(c);
  if (c.binMap == nullptr || c.firWork == nullptr || c.firWindow == nullptr) return;
  double* target = firSpectrumPair == firSpectrumPairBuffers[0].data() ? firSpectrumPairBuffers[1].data()
                                                                       : firSpectrumPairBuffers[0].data();
  if (!::buildLinearPhaseFirPair(c, target)) return;
  MutexLock processing(processingMutex);
  firSpectrumPair = target;
#endif
}

void Plugin::computeResponseCurve(const double* first, const double* second) {
  if (applyingPreset) return;
#if ZEFRA_EDITION_IS_DORRA
  (void)first;
  (void)second;
  sumResponseCurves();
#else
  LinearPhaseFirContext c;
  fillFirContext(c);
  if (c.binMap == nullptr || c.responseScratch == nullptr) return;
  ::computeResponseCurve(c, first, second);
#endif
}

void Plugin::computeResponseCurvePair(const double* firPair) {
  if (applyingPreset) return;
#if ZEFRA_EDITION_IS_DORRA
  (void)firPair;
  sumResponseCurves();
#else
  LinearPhaseFirContext c;
  fillFirContext(c);
  if (c.binMap == nullptr || c.responseScratch == nullptr) return;
  ::computeResponseCurvePair(c, firPair);
#endif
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
