/*
 * Runs the analyser's filter bank on the audio thread and turns its detectors into dB band levels.
 * The bank is shared through owner_: audio processing tries once to claim it and drops the sample
 * if it cannot, while each control call spins until it owns the bank. Changes of rate, speed or
 * order go through applySampleRate, which recomputes the detector coefficients, redesigns the
 * slots for supported rates and clears all state.
 */
#include "effect/analyzer/SPAN.h"

#include <cmath>
#include <thread>

#include "cpu/Mxcsr.h"
#include "cpu/SsePaths.h"
#include "effect/analyzer/AnalyzerFilterDesign.h"
#include "effect/analyzer/AnalyzerScalarLane.h"
#include "effect/analyzer/AnalyzerWeighting.h"

namespace {

void setSlotSection(AnalyzerBankState& st, int section, int slot, float b0, float b1, float b2, float a1, float a2, float g) {
  st.b0[section][slot] = b0;
  st.b1[section][slot] = b1;
  st.b2[section][slot] = b2;
  st.a1[section][slot] = a1;
  st.a2[section][slot] = a2;
  st.g[section][slot] = g;
}

void setBandSlot(AnalyzerBankState& st, int slot, const AnalyzerBandFilter& filter) {
  for (int s = 0; s < kAnalyzerSections; ++s) {
    const AnalyzerSection& c = filter.section[s];
    setSlotSection(st, s, slot, 1.0f, 0.0f, -1.0f, c.a1, c.a2, c.g);
  }
}

// Slots past the order's section count get a pass-through section (b0 = 1, g = 1, everything else
// 0).
void setLowPassSlot(AnalyzerBankState& st, int slot, int order) {
  const AnalyzerLowPassSection* lp = analyzerLowPass(order);
  const int sections = order == 6 ? 3 : 1;
  for (int s = 0; s < kAnalyzerSections; ++s) {
    if (s < sections) {
      setSlotSection(st, s, slot, lp[s].b0, lp[s].b1, lp[s].b2, lp[s].a1, lp[s].a2, lp[s].g);
    } else {
      setSlotSection(st, s, slot, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    }
  }
}

void clearState(AnalyzerBankState& st) {
  for (int s = 0; s < kAnalyzerSections; ++s) {
    for (int slot = 0; slot < kAnalyzerSlots; ++slot) {
      st.x1[s][slot] = st.x2[s][slot] = st.y1[s][slot] = st.y2[s][slot] = 0.0f;
    }
  }
  // Detectors start at the floor rather than at zero, so the log10 in getBandLevels stays finite
  // at -100 dB.
  for (float& e : st.detector) e = kAnalyzerDetectorFloor;
  for (float& o : st.stageOutput) o = 0.0f;
  // Staggered so that at most one decimated stage (or the bottom group) runs
  // on any sample: stage 1 on even samples, stage 2 on 3 mod 4, stage 3 on 5
  // mod 8, stage 4 on 9 mod 16, the bottom group on 17 mod 32.
  static const int32_t kStart[kAnalyzerStages + 1] = {0, 0, 1, 3, 7, 15};
  for (int i = 0; i <= kAnalyzerStages; ++i) st.counter[i] = kStart[i];
}

}  // namespace

SPAN::SPAN() : SPAN(selectAnalyzerSse()) {}

// SSE is used only when it is both requested and selected by selectAnalyzerSse; construction ends
// with the bank built for 44100 Hz in peak mode.
SPAN::SPAN(bool useSse) : bank_(), useSse_(useSse && selectAnalyzerSse()), weightingTable_(analyzerWeightingTable(0)), mutex_(createMutex()) {
  if (useSse_) mxcsrMask_ = processorMxcsrMask();
  bank_.peakMode = 1;
  enterControl();
  applySampleRate(44100.0f);
  leave();
}

SPAN::~SPAN() { closeMutex(mutex_); }

// A single attempt, so the audio thread never waits; the acquire pairs with the release in leave.
bool SPAN::tryEnterAudio() {
  int32_t expected = kFree;
  return owner_.compare_exchange_strong(expected, kAudio, std::memory_order_acquire, std::memory_order_relaxed);
}

void SPAN::enterControl() {
  for (;;) {
    int32_t expected = kFree;
    if (owner_.compare_exchange_weak(expected, kControl, std::memory_order_acquire, std::memory_order_relaxed)) return;
    std::this_thread::yield();
  }
}

void SPAN::leave() { owner_.store(kFree, std::memory_order_release); }

void SPAN::process(float sample) {
  if (useSse_) {
    processSse(sample);
  } else {
    processScalar(sample);
  }
}

void SPAN::processScalar(float sample) {
  if (!tryEnterAudio()) return;
  // rate_ is zero after an unsupported rate, and the bank is then not run.
  if (rate_ >= 1000.0f) analyzerSample<AnalyzerScalarLane>(bank_, sample);
  leave();
}

void SPAN::getBandLevels(float* levels) {
  if (levels == nullptr) return;
  float detector[kAnalyzerLevelCount];
  waitMutex(mutex_, 0);
  enterControl();
  for (int band = 0; band < kAnalyzerLevelCount; ++band) detector[band] = bank_.detector[analyzerBandSlot(band)];
  const int mode = mode_;
  const float* weighting = weightingTable_;
  leave();
  for (int band = 0; band < kAnalyzerLevelCount; ++band) levels[band] = 10.0f * std::log10(detector[band]);
  releaseMutex(mutex_);
  for (int band = 0; band < kAnalyzerLevelCount; ++band) {
    // Peak: 20 log10 of the amplitude. Mean square: + 3.0103 dB, so that a
    // sine of amplitude A reads 20 log10 A in both modes.
    if (mode == kPeak) {
      // For example, a peak detector at 0.5 gives 10 log10 0.5 = -3.01 dB, doubled to -6.02 dB.
      levels[band] *= 2.0f;
    } else if (mode == kAverage) {
      levels[band] += 3.0103f;
    }
    // The weighting table runs from 20 Hz upward while band 0 is the 20 kHz band, so the index is
    // reversed.
    levels[band] += weighting[kAnalyzerLevelCount - 1 - band];
  }
}

void SPAN::reset() {
  enterControl();
  resetBank();
  leave();
}

void SPAN::resetBank() { clearState(bank_); }

void SPAN::setSampleRate(float rate) {
  enterControl();
  applySampleRate(rate);
  leave();
}

void SPAN::applySampleRate(float rate) {
  AnalyzerBankState& st = bank_;
  // Detector coefficients: each group's detectors run at its own rate.
  const double fs = rate;
  const float top = analyzerDetectorCoefficient(analyzerTimeConstant(speed_, false), fs);
  for (int slot = 0; slot < 8; ++slot) st.detectorCoeff[kAnalyzerTopSlot + slot] = top;
  for (int j = 0; j < kAnalyzerStages; ++j) {
    // Stage j runs once every 2^j samples, so its detector rate is fs / 2^j; at 48000 Hz and speed
    // 0 (0.125 s), stage 0 gets c = 1 - exp(-1/6000), about 1.67e-4.
    const float c = analyzerDetectorCoefficient(analyzerTimeConstant(speed_, false), fs / (1 << j));
    for (int lane = 0; lane < 4; ++lane) st.detectorCoeff[analyzerStageSlot(j) + lane] = c;
  }
  const float bottom = analyzerDetectorCoefficient(analyzerTimeConstant(speed_, true), fs / 32.0);
  for (int slot = 0; slot < 8; ++slot) st.detectorCoeff[kAnalyzerBottomSlot + slot] = bottom;

  rate_ = rate;
  st.sections = order_ == 6 ? 3 : 1;
  if (isAnalyzerRate(rate)) {
    AnalyzerBandFilter topSet[kAnalyzerSetFilters];
    AnalyzerBandFilter octaveSet[kAnalyzerSetFilters];
    designAnalyzerTopSet(fs, order_, topSet);
    designAnalyzerOctaveSet(fs, order_, octaveSet);
    for (int m = 0; m < kAnalyzerSetFilters; ++m) {
      setBandSlot(st, kAnalyzerTopSlot + m, topSet[m]);
      // The bottom group runs at fs / 32, five octaves (15 bands) below the octave set, so
      // octave-set filter m serves band 23 + m.
      setBandSlot(st, kAnalyzerBottomSlot + m, octaveSet[m]);
    }
    for (int j = 0; j < kAnalyzerStages; ++j) {
      // Stage j reuses octave-set filters 0..2 at fs / 2^j, which moves them down j octaves to
      // bands 8 + 3j..10 + 3j.
      for (int m = 0; m < 3; ++m) setBandSlot(st, analyzerStageSlot(j) + m, octaveSet[m]);
      setLowPassSlot(st, analyzerStageSlot(j) + 3, order_);
    }
  } else {
    rate_ = 0.0f;
  }
  resetBank();
}

void SPAN::setSpeed(int speed) {
  enterControl();
  speed_ = speed;
  applySampleRate(rate_);
  leave();
}

void SPAN::setMode(int mode) {
  enterControl();
  if (mode != mode_) {
    mode_ = mode;
    if (mode == kAverage) {
      // Peak amplitudes become the mean square of a sine of that amplitude, A^2 / 2, so readings
      // carry over: for example, 0.5 becomes 0.125.
      for (float& e : bank_.detector) e = e * e * 0.5f;
    }
    bank_.peakMode = mode == kPeak ? 1 : 0;
  }
  leave();
}

void SPAN::setWeighting(int weighting) {
  enterControl();
  weighting_ = weighting;
  weightingTable_ = analyzerWeightingTable(weighting);
  leave();
}

void SPAN::setFilterOrder(int order) {
  enterControl();
  // Any order other than 2 is taken as 6.
  order_ = order == 2 ? 2 : 6;
  applySampleRate(rate_);
  leave();
}
