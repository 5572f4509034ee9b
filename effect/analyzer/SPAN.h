// SPAN: the effect's 31-band third-octave spectrum analyser.
//
// The audio thread hands it one mono sample at a time (process); the editor
// reads 31 band levels in dB (getBandLevels). Bands 0-10 run at the host
// rate, the lower ones on a signal halved in rate octave by octave (five
// octave stages, then the bottom group at 1/32 of the rate), each band
// filter followed by a peak or mean-square detector. All arithmetic is single
// precision. Two forms compute the same levels up to rounding: a scalar form
// and a four-lane SSE form (the default wherever the processor has SSE).
//
// Threads: process runs on the audio thread and never waits. The setters and
// the read-out may run on other threads; they take the bank for the short
// time they touch it (a sample that arrives meanwhile is left out of the
// analysis), so no setting change ever meets a half-processed sample. The
// read-out also holds SPAN's own mutex.
#pragma once

#include <atomic>
#include <cstdint>

#include "effect/analyzer/AnalyzerBank.h"
#include "platform/os/Mutex.h"

constexpr int kAnalyzerLevelCount = 31;
// Band levels in dB, weighting included; index 0 is the 20 kHz band, index 30
// the 20 Hz band.
using AnalyzerLevels = float[kAnalyzerLevelCount];

class SPAN {
 public:
  enum Speed { kFast = 0, kMedium = 1, kSlow = 2, kMediumFast = 3, kSlowMedium = 4 };
  enum Mode { kPeak = 0, kAverage = 1 };
  enum Weighting { kFlat = 0, kWeightA = 1, kWeightC = 2 };

  // The SSE form where the processor allows it (always in x64 builds).
  SPAN();
  // The given form, but never the SSE form where the processor lacks SSE.
  explicit SPAN(bool useSse);
  virtual ~SPAN();

  SPAN(const SPAN&) = delete;
  SPAN& operator=(const SPAN&) = delete;

  // One input sample; nothing while the analyser is off (no supported rate).
  virtual void process(float sample);
  // Fills 31 levels in dB; a null pointer does nothing.
  virtual void getBandLevels(float* levels);
  // Clears all filter state, sets every detector to the floor and restarts
  // the decimation counters.
  virtual void reset();
  // Detector coefficients for the rate, the band filters when the rate is
  // one of 44100, 48000, 88200, 96000, 176400 or 192000 Hz (else the analyser
  // is off until such a rate arrives), then reset.
  virtual void setSampleRate(float rate);
  // Speed step (0 FAST, 1 MEDIUM, 2 SLOW, 3 MED/FAST, 4 SLOW/MED; others act
  // as 0), then setSampleRate with the current rate.
  virtual void setSpeed(int speed);
  // 0 PEAK, 1 AVERAGE, others mean square without calibration. Switching to
  // 1 turns each detector's peak into the mean square of a sine of that peak.
  // No reset.
  virtual void setMode(int mode);
  // 1 A, 2 C, anything else FLAT. No reset.
  virtual void setWeighting(int weighting);
  // 2, or 6 for any other value; then setSampleRate with the current rate.
  virtual void setFilterOrder(int order);

  // The two forms behind process.
  void processScalar(float sample);
  void processSse(float sample);

  bool usesSse() const { return useSse_; }
  // The rate in use, 0 while off.
  float sampleRate() const { return rate_; }
  int filterOrder() const { return order_; }
  int speed() const { return speed_; }
  int mode() const { return mode_; }
  int weighting() const { return weighting_; }

 private:
  enum Owner : int32_t { kFree = 0, kAudio = 1, kControl = 2 };

  bool tryEnterAudio();
  void enterControl();
  void leave();

  // These expect the caller to hold the bank.
  void applySampleRate(float rate);
  void resetBank();

  AnalyzerBankState bank_;
  bool useSse_;
  uint32_t mxcsrMask_ = 0;
  float rate_ = 0.0f;
  int speed_ = 0;
  int mode_ = 0;
  int weighting_ = 0;
  int order_ = 2;
  const float* weightingTable_;
  MutexHandle mutex_;
  std::atomic<int32_t> owner_{kFree};
};
