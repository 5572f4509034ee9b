// The analyser against independent truths: band levels of sines against the
// closed-form band-pass and low-pass responses, the weightings against their
// defining formulas, the detectors against their time constants, the stage
// schedule seen through an impulse, and concurrent read-out.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

#include "SpanTestSupport.h"
#include "effect/analyzer/AnalyzerFilterDesign.h"
#include "effect/analyzer/AnalyzerWeighting.h"
#include "effect/analyzer/SPAN.h"

using namespace spantest;

TEST(SpanDesign, FiltersMatchTheirReferenceRowsAt44100) {
  struct Row {
    double fc;
    int order;
    int section;
    float a1, a2, g;
  };
  const Row rows[] = {
      {analyzerBandCentre(7), 2, 0, -1.625339f, 0.930594f, 0.034703f},
      {analyzerBandCentre(8), 2, 0, -1.748910f, 0.944524f, 0.027738f},
      {analyzerBandCentre(7), 6, 0, -1.55994f, 0.930765f, 0.0638689f},
      {analyzerBandCentre(7), 6, 1, -1.6893f, 0.941739f, 0.0638689f},
      {analyzerBandCentre(7), 6, 2, -1.5791f, 0.876031f, 0.0619844f},
  };
  for (const Row& r : rows) {
    const AnalyzerBandFilter f = designAnalyzerBandFilter(r.fc, 44100.0, r.order);
    EXPECT_NEAR(f.section[r.section].a1, r.a1, 6e-6) << r.fc << " " << r.order;
    EXPECT_NEAR(f.section[r.section].a2, r.a2, 6e-7) << r.fc << " " << r.order;
    EXPECT_NEAR(f.section[r.section].g, r.g, 6e-7) << r.fc << " " << r.order;
  }
  // Order 2 leaves the other sections as identity sections.
  const AnalyzerBandFilter f = designAnalyzerBandFilter(1000.0, 48000.0, 2);
  EXPECT_EQ(f.section[1].a1, 0.0f);
  EXPECT_EQ(f.section[2].g, 1.0f);
}

TEST(SpanWeighting, TablesFollowTheStandardCurves) {
  // A and C weighting of the sound-level-meter standard at the exact
  // base-ten third-octave frequencies 1000 * 10^(n/10), rounded to 0.1 dB.
  const float* a = analyzerWeightingTable(SPAN::kWeightA);
  const float* c = analyzerWeightingTable(SPAN::kWeightC);
  const float* flat = analyzerWeightingTable(7);
  for (int i = 0; i < kAnalyzerLevelCount; ++i) {
    const double f = 1000.0 * std::pow(10.0, (i - 17) / 10.0);
    const double f2 = f * f;
    const double ra = 12194.0 * 12194.0 * f2 * f2 /
                      ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) * (f2 + 12194.0 * 12194.0));
    const double rc = 12194.0 * 12194.0 * f2 / ((f2 + 20.6 * 20.6) * (f2 + 12194.0 * 12194.0));
    EXPECT_NEAR(a[i], 20.0 * std::log10(ra) + 2.0, 0.06) << f;
    EXPECT_NEAR(c[i], 20.0 * std::log10(rc) + 0.06, 0.06) << f;
    EXPECT_EQ(flat[i], 0.0f);
  }
}

namespace {

// 32-bit builds run emulated here (far slower): they check a sample of the
// bands, rates and speeds.
constexpr bool kEmulated = sizeof(void*) == 4;
constexpr int kBandStride = kEmulated ? 10 : 1;

struct CentreCase {
  float rate;
  int order;
  int band;  // -1: every band
};

void checkCentres(const CentreCase& cc) {
  for (int band = 0; band < kAnalyzerLevelCount; ++band) {
    if (cc.band >= 0 ? band != cc.band : band % kBandStride != 0) continue;
    SPAN span(false);
    span.setFilterOrder(cc.order);
    span.setMode(SPAN::kAverage);
    span.setSampleRate(cc.rate);
    const double f = analyzerBandCentre(band);
    const double amplitude = 0.5;
    auto sine = [&](long n) { return amplitude * std::sin(2.0 * kPi * f * n / cc.rate); };
    long n = 0;
    // The narrow low bands ring longest: let their start-up transients die.
    feed(span, sine, n, static_cast<long>((band >= 20 ? 3.0 : 0.8) * cc.rate));
    double levels[kAnalyzerLevelCount];
    averagedLevels(span, sine, n, static_cast<long>(0.2 * cc.rate), static_cast<long>(cc.rate / 1000), levels);
    const double offset = 20.0 * std::log10(amplitude);
    for (int b = 0; b < kAnalyzerLevelCount; ++b) {
      const int stage = bandStage(b);
      const double stageRate = cc.rate / (stage < 0 ? 1 : 1 << (stage == 5 ? 5 : stage));
      if (f >= 0.45 * stageRate) continue;  // folded back: no closed form
      const double want = expectedBandDb(b, f, cc.rate, cc.order);
      if (want < -40.0) continue;
      const double tolerance = b == band ? 0.03 : 0.1;
      EXPECT_NEAR(levels[b] - offset, want, tolerance) << "rate " << cc.rate << " order " << cc.order << " sine in band "
                                                       << band << ", band " << b;
    }
    // The neighbours sit lower by the order's selectivity: 18.2 dB for order
    // 6, 11.5 dB for order 2 (more where the low-pass chain adds to it).
    const double selectivity = cc.order == 6 ? 17.5 : 10.5;
    // (Near the band edges of the rate and of the decimated groups the
    // pre-warping and the low-passes shape the skirts; the closed form above
    // covers those.)
    if (band > 4 && band < 28) {
      EXPECT_LT(levels[band - 1], levels[band] - selectivity) << band;
    }
    if (band > 4 && band < 28) {
      EXPECT_LT(levels[band + 1], levels[band] - selectivity) << band;
    }
  }
}

}  // namespace

TEST(SpanLevels, EveryBandReadsASineAtItsCentreAt48000) {
  checkCentres({48000.0f, 6, -1});
  checkCentres({48000.0f, 2, -1});
}

TEST(SpanLevels, SinesAtBandCentresAtTheOtherRates) {
  const float rates[] = {44100.0f, 192000.0f, 88200.0f, 96000.0f, 176400.0f};
  const int bands[] = {0, 13, 22, 30};
  for (int r = 0; r < (kEmulated ? 2 : 5); ++r) {
    for (int order : {2, 6}) {
      for (int b = 0; b < (kEmulated ? 2 : 4); ++b) checkCentres({rates[r], order, bands[b]});
    }
  }
}

TEST(SpanLevels, PeakAndAverageReadASineAlikeAndTwoTonesApart) {
  // One sine: both detectors read its amplitude. Two equal sines 20 Hz apart
  // in one band: the peak detector catches the beat's crests (2 A: the
  // highest read over a beat), the mean square adds the powers (A, +3.01 dB:
  // the mean over a beat).
  for (int tones : {1, 2}) {
    double read[2];
    for (int mode : {0, 1}) {
      SPAN span(false);
      span.setFilterOrder(6);
      span.setSpeed(SPAN::kMedium);
      span.setMode(mode);
      span.setSampleRate(48000.0f);
      auto signal = [&](long n) {
        const double t = n / 48000.0;
        return tones == 1 ? 0.25 * std::sin(2.0 * kPi * 1000.0 * t)
                          : 0.25 * (std::sin(2.0 * kPi * 990.0 * t) + std::sin(2.0 * kPi * 1010.0 * t));
      };
      long n = 0;
      feed(span, signal, n, 48000 * 3 / 2);
      double best = -1000.0;
      double power = 0.0;
      for (int i = 0; i < 50; ++i) {
        feed(span, signal, n, 48);
        AnalyzerLevels levels;
        span.getBandLevels(levels);
        best = std::max(best, static_cast<double>(levels[13]));
        power += std::pow(10.0, levels[13] / 10.0) / 50.0;
      }
      read[mode] = mode == SPAN::kPeak ? best : 10.0 * std::log10(power);
    }
    const double a = 20.0 * std::log10(0.25);
    if (tones == 1) {
      EXPECT_NEAR(read[SPAN::kPeak], a, 0.02);
      EXPECT_NEAR(read[SPAN::kAverage], a, 0.02);
    } else {
      EXPECT_NEAR(read[SPAN::kPeak], a + 20.0 * std::log10(2.0), 0.05);
      EXPECT_NEAR(read[SPAN::kAverage], a + 3.0103, 0.05);
    }
  }
}

TEST(SpanLevels, SwitchingToAverageConvertsThePeaks) {
  SPAN span(false);
  span.setSampleRate(48000.0f);
  long n = 0;
  feed(span, [](long i) { return 0.5 * std::sin(2.0 * kPi * 1000.0 * i / 48000.0); }, n, 24000);
  AnalyzerLevels peak;
  AnalyzerLevels average;
  AnalyzerLevels again;
  span.getBandLevels(peak);
  span.setMode(SPAN::kAverage);
  span.getBandLevels(average);
  span.setMode(SPAN::kAverage);  // no second conversion
  span.getBandLevels(again);
  for (int b = 0; b < kAnalyzerLevelCount; ++b) {
    if (peak[b] > -150.0f) {
      EXPECT_NEAR(average[b], peak[b], 1e-3) << b;
    }
    EXPECT_EQ(again[b], average[b]);
  }
  span.setMode(SPAN::kPeak);  // nothing converts back
  AnalyzerLevels back;
  span.getBandLevels(back);
  EXPECT_NEAR(back[13], 2.0f * (average[13] - 3.0103f), 1e-3);
  // Other modes: mean square without either calibration.
  span.setMode(5);
  AnalyzerLevels raw;
  span.getBandLevels(raw);
  EXPECT_NEAR(raw[13], back[13] / 2.0f, 1e-3);
}

TEST(SpanLevels, WeightingShiftsTheLevelsAtOnce) {
  SPAN span(false);
  span.setSampleRate(96000.0f);
  long n = 0;
  feed(span, [](long i) { return std::sin(0.3 * i) * 0.1 + std::sin(0.011 * i); }, n, 30000);
  AnalyzerLevels flat;
  span.getBandLevels(flat);
  for (int w : {1, 2, 9}) {
    span.setWeighting(w);
    AnalyzerLevels weighted;
    span.getBandLevels(weighted);
    const float* table = analyzerWeightingTable(w);
    for (int b = 0; b < kAnalyzerLevelCount; ++b) EXPECT_EQ(weighted[b], flat[b] + table[30 - b]) << w << " " << b;
  }
}

TEST(SpanLevels, NullReadOutDoesNothing) {
  SPAN span;
  span.getBandLevels(nullptr);
}

TEST(SpanSpeed, DetectorsReleaseWithTheirTimeConstants) {
  // After the input stops (and the band filter has rung out), each read sees
  // the detector fall by 8.686 N / (T r) dB in peak mode (4.343 in mean
  // square) for N updates at the detector's rate r.
  struct Case {
    int band;
    int octaves;  // the detector runs at fs / 2^octaves
    bool bottom;
  };
  const Case cases[] = {{13, 1, false}, {23, 5, true}};
  for (const Case& c : cases) {
    for (int speed = 0; speed <= 5; speed += kEmulated ? 3 : 1) {
      for (int mode : {0, 1}) {
        SPAN span(false);
        span.setSpeed(speed);
        span.setMode(mode);
        span.setSampleRate(48000.0f);
        const double f = analyzerBandCentre(c.band);
        long n = 0;
        feed(span, [&](long i) { return std::sin(2.0 * kPi * f * i / 48000.0); }, n, 48000);
        feed(span, [](long) { return 0.0; }, n, 48000 * 3 / 10);
        AnalyzerLevels before;
        AnalyzerLevels after;
        span.getBandLevels(before);
        const long samples = 48000 / 5;
        feed(span, [](long) { return 0.0; }, n, samples);
        span.getBandLevels(after);
        const double rate = 48000.0 / (1 << c.octaves);
        const double updates = static_cast<double>(samples >> c.octaves);
        const double drop = (mode == SPAN::kPeak ? 20.0 : 10.0) / std::log(10.0) * updates /
                            (analyzerTimeConstant(speed, c.bottom) * rate);
        EXPECT_NEAR(before[c.band] - after[c.band], drop, 0.01 * drop)
            << "band " << c.band << " speed " << speed << " mode " << mode;
      }
    }
  }
  EXPECT_EQ(analyzerTimeConstant(3, true), 0.3);
  EXPECT_EQ(analyzerTimeConstant(4, false), 0.25);
  EXPECT_EQ(analyzerTimeConstant(-1, false), 0.125);
}

TEST(SpanSchedule, StagesRunOnTheirStaggeredSamples) {
  // An impulse at the first sample after a reset reaches each stage's bands
  // when that stage first runs: stage 0 on sample 1, stage 1 on 2, stage 2 on
  // 3, stage 3 on 5, stage 4 on 9, the bottom group on 17.
  SPAN span(false);
  span.setFilterOrder(2);
  span.setSampleRate(44100.0f);
  const int probe[] = {0, 8, 11, 14, 17, 20, 23, 30};
  const int expected[] = {1, 1, 2, 3, 5, 9, 17, 17};
  int first[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  for (int n = 1; n <= 40; ++n) {
    span.process(n == 1 ? 1.0f : 0.0f);
    AnalyzerLevels levels;
    span.getBandLevels(levels);
    for (int i = 0; i < 8; ++i) {
      if (first[i] == 0 && levels[probe[i]] > -199.0f) first[i] = n;
    }
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(first[i], expected[i]) << "band " << probe[i];
}

TEST(SpanRates, UnsupportedRatesSwitchTheAnalyserOff) {
  for (float rate : {32000.0f, 50000.0f, 44100.7f}) {
    for (int mode : {0, 1}) {
      SPAN span;
      span.setMode(mode);
      span.setWeighting(SPAN::kWeightA);
      span.setSampleRate(rate);
      EXPECT_EQ(span.sampleRate(), 0.0f);
      for (int i = 0; i < 5000; ++i) span.process(std::sin(0.1f * i));
      // Speed and order changes re-apply the stored rate (0): still off.
      span.setSpeed(SPAN::kSlow);
      span.setFilterOrder(2);
      for (int i = 0; i < 5000; ++i) span.process(1.0f);
      AnalyzerLevels levels;
      span.getBandLevels(levels);
      const float floor = mode == SPAN::kPeak ? -200.0f : -96.9897f;
      const float* a = analyzerWeightingTable(SPAN::kWeightA);
      for (int b = 0; b < kAnalyzerLevelCount; ++b) EXPECT_NEAR(levels[b], floor + a[30 - b], 1e-3) << rate << " " << b;
    }
  }
  SPAN span;
  span.setSampleRate(50000.0f);
  span.setSampleRate(88200.0f);
  EXPECT_EQ(span.sampleRate(), 88200.0f);
}

TEST(SpanRestart, SpeedAndOrderRestartFromTheFloorResponseDoesNot) {
  SPAN span;
  span.setSampleRate(48000.0f);
  for (int i = 0; i < 10000; ++i) span.process(std::sin(0.2f * i));
  AnalyzerLevels levels;
  span.setFilterOrder(6);
  span.getBandLevels(levels);
  for (float l : levels) EXPECT_EQ(l, -200.0f);
  for (int i = 0; i < 10000; ++i) span.process(std::sin(0.2f * i));
  span.setSpeed(SPAN::kMedium);
  span.getBandLevels(levels);
  for (float l : levels) EXPECT_EQ(l, -200.0f);
  EXPECT_EQ(span.filterOrder(), 6);
  span.setFilterOrder(3);
  EXPECT_EQ(span.filterOrder(), 6);
  span.setFilterOrder(2);
  EXPECT_EQ(span.filterOrder(), 2);
}

TEST(SpanThreads, LevelsAndSettingsWhileFeedingFromAnotherThread) {
  SPAN span;
  span.setSampleRate(48000.0f);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    for (long n = 0; n < 400000; ++n) span.process(0.5f * std::sin(0.05f * static_cast<float>(n % 100000)));
    done = true;
  });
  int reads = 0;
  while (!done) {
    AnalyzerLevels levels;
    span.getBandLevels(levels);
    for (float l : levels) ASSERT_TRUE(std::isfinite(l));
    switch (reads++ % 6) {
      case 0: span.setMode(SPAN::kAverage); break;
      case 1: span.setWeighting(SPAN::kWeightC); break;
      case 2: span.setMode(SPAN::kPeak); break;
      case 3: span.setSpeed(reads % 5); break;
      case 4: span.setFilterOrder(reads % 2 ? 2 : 6); break;
      default: span.setSampleRate(reads % 4 ? 48000.0f : 96000.0f); break;
    }
  }
  audio.join();
  EXPECT_GT(reads, 0);
}
