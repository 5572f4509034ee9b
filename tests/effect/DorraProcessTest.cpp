// The oversampled edition's processing in process: the fixed 31-sample delay
// of every path, the band responses against the requested gains and slopes,
// KEX above 50000 Hz, the float/double and one-lane/two-lane twins, call
// partitions, and the meters on the decoded outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "cpu/SsePaths.h"
#include "effect/Plugin.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"
#include "tests/effect/PluginTestAccess.h"
#include "tests/effect/ProcessTestSupport.h"
#include "tests/effect/ScratchRegistry.h"
#include "tests/platform/vst/RecordingHost.h"

namespace {

constexpr int kDelay = 31;

class DorraProbe : public Plugin {
 public:
  DorraProbe(audioMasterCallback host, bool twoLane) : Plugin(host, laneForm(twoLane)) {}
  VstInt32 initialDelay() { return getAeffect()->initialDelay; }
};

Stereo sine(int n, double freq, double rate, double level = 0.25) {
  Stereo s{std::vector<double>(n), std::vector<double>(n)};
  for (int i = 0; i < n; ++i) {
    volatile float v = static_cast<float>(level * std::sin(2.0 * kPi * freq * i / rate));
    s.left[i] = s.right[i] = v;
  }
  return s;
}

// The frequency a parameter value for `freq` decodes to.
float freqValue(double freq) { return static_cast<float>(std::log10(freq / 20.0) / 3.0); }
double decodedFreq(double freq) { return 20.0 * std::pow(10.0, 3.0 * static_cast<double>(freqValue(freq))); }

class DorraProcessTest : public ::testing::Test {
 protected:
  std::unique_ptr<DorraProbe> make(float rate = 44100.0f, bool twoLane = false) {
    std::unique_ptr<DorraProbe> p(new DorraProbe(RecordingHost::callback, twoLane));
    EXPECT_TRUE(p->isComplete());
#if defined(__i386__)
    EXPECT_EQ(inspect(*p).usesPairProcessing(), twoLane);
#else
    EXPECT_FALSE(inspect(*p).usesPairProcessing());  // x64 keeps the one-lane state in every form
#endif
    p->setSampleRate(rate);
    p->setBlockSize(512);
    p->suspend();
    // A call of no samples serves the flush that the block size asked for, so
    // that it cannot land in the middle of a test.
    double* none[2] = {nullptr, nullptr};
    p->processDoubleReplacing(none, none, 0);
    return p;
  }

  // Bands of every kind, one switched off in one set only.
  static void setDorraBands(Plugin& p) {
    setBand(p, 0, 1, 40.0, 0.0);      // low cut 24 dB/oct
    setBand(p, 2, 3, 1000.0, 15.0);   // peaking
    setBand(p, 3, 2, 200.0, -9.0);    // low shelf
    setBand(p, 4, 4, 6000.0, -6.0);   // high shelf
    setBand(p, 6, 5, 12000.0, 0.0);   // high cut 12 dB/oct
    setBand(p, 7, 3, 3000.0, 20.0);   // peaking, second set only
    p.setParameter(bandParameterIndex(BandField::Type, 0, 7), indexToValue(10, kBandTypeSteps));
  }

  static Stereo runAs(bool dbl, Plugin& p, const Stereo& in, int block) {
    return dbl ? run<double>(p, in, block) : run<float>(p, in, block);
  }

  // Level of the left output over its second half against the input's, in dB.
  static double gainDb(Plugin& p, double freq, double rate) {
    const int n = 8192;
    const Stereo in = sine(n, freq, rate);
    const Stereo out = run<double>(p, in, 512);
    double sumIn = 0, sumOut = 0;
    for (int i = n / 2; i < n; ++i) {
      sumIn += in.left[i - kDelay] * in.left[i - kDelay];
      sumOut += out.left[i] * out.left[i];
    }
    return 10.0 * std::log10(sumOut / sumIn);
  }

  ScratchRegistry registry{u"SOFTWARE\\Brantel-sonics\\BrantelzefraDorra"};
  RecordingHost host;
};

std::vector<bool> laneForms() {
  std::vector<bool> forms{false};
  if (twoLaneUsable()) forms.push_back(true);
  return forms;
}

// ---- the fixed delay ----

TEST_F(DorraProcessTest, EveryPathIsTheInputDelayedBy31SamplesAtEveryRate) {
  const std::vector<float> rates =
      kLight ? std::vector<float>{44100.0f, 96000.0f}
             : std::vector<float>{22050.0f, 44100.0f, 48000.0f, 49999.0f, 50000.0f, 60000.0f,
                                  88200.0f, 96000.0f, 176400.0f, 192000.0f};
  const int n = 300;
  const Stereo in = noise(n, 1);
  for (bool twoLane : laneForms()) {
    for (float rate : rates) {
      auto p = make(rate, twoLane);
      EXPECT_EQ(p->initialDelay(), kDelay);
      for (bool kex : {false, true}) {
        for (bool power : {true, false}) {
          for (bool dbl : {false, true}) {
            p->setParameter(kParamKex, switchValue(kex));
            p->setParameter(kParamPower, switchValue(power));
            p->suspend();
            const Stereo out = runAs(dbl, *p, in, 128);
            for (int i = 0; i < n; ++i) {
              ASSERT_EQ(out.left[i], i >= kDelay ? in.left[i - kDelay] : 0.0)
                  << rate << " kex " << kex << " power " << power << " double " << dbl << " two-lane " << twoLane
                  << " at " << i;
              ASSERT_EQ(out.right[i], i >= kDelay ? in.right[i - kDelay] : 0.0) << i;
            }
          }
        }
      }
    }
  }
}

TEST_F(DorraProcessTest, PowerSwitchingKeepsTheDelayLineContinuous) {
  auto p = make(48000.0f);
  const Stereo in = noise(400, 2);
  Stereo out{std::vector<double>(400), std::vector<double>(400)};
  for (int block = 0; block < 4; ++block) {
    p->setParameter(kParamPower, switchValue(block % 2 == 1));
    Stereo part{std::vector<double>(in.left.begin() + 100 * block, in.left.begin() + 100 * block + 100),
                std::vector<double>(in.right.begin() + 100 * block, in.right.begin() + 100 * block + 100)};
    const Stereo o = run<float>(*p, part, 100);
    std::copy(o.left.begin(), o.left.end(), out.left.begin() + 100 * block);
    std::copy(o.right.begin(), o.right.end(), out.right.begin() + 100 * block);
  }
  for (int i = 0; i < 400; ++i) {
    ASSERT_EQ(out.left[i], i >= kDelay ? in.left[i - kDelay] : 0.0) << i;
    ASSERT_EQ(out.right[i], i >= kDelay ? in.right[i - kDelay] : 0.0) << i;
  }
}

// ---- responses against the requested gains and slopes ----

TEST_F(DorraProcessTest, PeakingBandReadsItsFullGainAtItsCentre) {
  struct Case {
    float rate;
    bool kex;
    double freq, gainDb;
    float q;
  };
  const Case cases[] = {
      {44100.0f, false, 1000.0, 24.0, 0.5f},  // the top of the range, designed once
      {44100.0f, true, 5000.0, 24.0, 0.6f},   // designed at 88200 Hz
      {48000.0f, true, 2000.0, -12.0, 0.4f},
      {96000.0f, false, 300.0, 18.0, 0.7f},
  };
  for (bool twoLane : laneForms()) {
    for (const Case& c : cases) {
      if (kLight && (&c - cases) % 2 != (twoLane ? 1 : 0)) continue;  // emulated: half the cases per form
      auto p = make(c.rate, twoLane);
      p->setParameter(kParamKex, switchValue(c.kex));
      setBand(*p, 3, 3, c.freq, c.gainDb, c.q);
      p->suspend();
      // The half-band interpolator passes 5 kHz at 88.2 kHz within 0.01 dB.
      EXPECT_NEAR(gainDb(*p, decodedFreq(c.freq), c.rate), c.gainDb, 0.03)
          << c.rate << " kex " << c.kex << " two-lane " << twoLane;
    }
  }
}

TEST_F(DorraProcessTest, CutsFallAt12And24DecibelsPerOctave) {
  // Far below (above) the corner a second-order cut falls by 12 dB for each
  // halving (doubling) of the frequency, two of them by 24 dB.
  struct Case {
    int type;
    double corner, probe;  // the probe and half (low cut) or twice (high cut) it
    bool kex;
    double slope;
  };
  const Case cases[] = {
      {0, 2000.0, 250.0, false, 12.0},
      {1, 2000.0, 250.0, false, 24.0},
      {5, 250.0, 2000.0, true, 12.0},
      {6, 250.0, 2000.0, false, 24.0},
  };
  const double rate = 44100.0;
  for (const Case& c : cases) {
    auto p = make(static_cast<float>(rate));
    p->setParameter(kParamKex, switchValue(c.kex));
    setBand(*p, 5, c.type, c.corner, 0.0);
    double level[2];
    for (int k = 0; k < 2; ++k) {
      p->suspend();
      const bool lowCut = c.type <= 1;
      level[k] = gainDb(*p, k == 0 ? c.probe : (lowCut ? c.probe / 2.0 : c.probe * 2.0), rate);
    }
    EXPECT_NEAR(level[0] - level[1], c.slope, 0.05 * c.slope) << c.type;
  }
}

TEST_F(DorraProcessTest, CutQShapesTheCorner) {
  // A second-order cut passes its corner at the gain Q, 20 log10(Q) dB: Q
  // value 1.0 gives Q = 2^0.5, 0.25 gives Q = 2^-1.
  for (const auto& [qValue, q] : {std::make_pair(1.0f, std::sqrt(2.0)), std::make_pair(0.25f, 0.5)}) {
    auto p = make(48000.0f);
    setBand(*p, 1, 0, 1000.0, 0.0, qValue);
    p->suspend();
    EXPECT_NEAR(gainDb(*p, decodedFreq(1000.0), 48000.0), 20.0 * std::log10(q), 0.05) << qValue;
  }
}

TEST_F(DorraProcessTest, KexAbove50000HzChangesNothing) {
  for (float rate : {50000.0f, 96000.0f}) {
    if (kLight && rate < 60000.0f) continue;
    const Stereo in = noise(kLight ? 400 : 2000, 3);
    Stereo outs[2];
    for (bool kex : {false, true}) {
      auto p = make(rate);
      setDorraBands(*p);
      p->setParameter(kParamKex, switchValue(kex));
      outs[kex ? 1 : 0] = run<double>(*p, in, 256);
    }
    EXPECT_EQ(outs[0].left, outs[1].left) << rate;
    EXPECT_EQ(outs[0].right, outs[1].right) << rate;
  }
}

// ---- twins and partitions ----

TEST_F(DorraProcessTest, FloatTwinIsTheDoubleTwinRounded) {
  // The host-rate double twin rounds its output to single precision itself;
  // the twice-rate double twin keeps full precision, so the float twin is its
  // output rounded.
  for (bool twoLane : laneForms()) {
    for (bool kex : {false, true}) {
      auto a = make(44100.0f, twoLane);
      auto b = make(44100.0f, twoLane);
      for (Plugin* p : {static_cast<Plugin*>(a.get()), static_cast<Plugin*>(b.get())}) {
        p->setParameter(kParamKex, switchValue(kex));
        p->setParameter(kParamMidSide, switchValue(true));
        setDorraBands(*p);
        p->setParameter(kParamOutput, 0.6f);
      }
      const int n = kLight ? 300 : 3000;
      const Stereo in = noise(n, 5);
      const Stereo f = run<float>(*a, in, 256);
      const Stereo d = run<double>(*b, in, 256);
      bool someFullPrecision = false;
      for (int i = 0; i < n; ++i) {
        for (const auto& [fv, dv] : {std::make_pair(f.left[i], d.left[i]), std::make_pair(f.right[i], d.right[i])}) {
          const double rounded = static_cast<float>(dv);
          if (rounded != dv) someFullPrecision = true;
#if defined(__i386__)
          // An x87 unit may keep extra precision in one twin and not the other.
          ASSERT_NEAR(fv, rounded, 1.2e-7 * std::fabs(dv) + 1e-30) << i;
#else
          ASSERT_EQ(fv, rounded) << "kex " << kex << " two-lane " << twoLane << " at " << i;
#endif
        }
      }
      EXPECT_EQ(someFullPrecision, kex) << "two-lane " << twoLane;
    }
  }
}

TEST_F(DorraProcessTest, TwoLaneTwinsMatchTheOneLaneOnes) {
  if (!twoLaneUsable()) GTEST_SKIP() << "no SSE2";
  for (bool kex : {false, true}) {
    auto one = make(44100.0f, false);
    auto two = make(44100.0f, true);
    for (Plugin* p : {static_cast<Plugin*>(one.get()), static_cast<Plugin*>(two.get())}) {
      p->setParameter(kParamKex, switchValue(kex));
      setDorraBands(*p);
    }
    const int n = kLight ? 800 : 3000;
    const Stereo in = noise(n, 6);
    const Stereo a = run<double>(*one, in, 300);
    const Stereo b = run<double>(*two, in, 300);
    // The one-lane design rounds tiny coefficient bits and the one-lane
    // sections add a tiny offset; the host-rate outputs are then rounded to
    // single precision, so they may differ in the last float bit.
    double worst = 0.0;
    for (int i = 0; i < n; ++i) {
      worst = std::max({worst, std::fabs(a.left[i] - b.left[i]), std::fabs(a.right[i] - b.right[i])});
    }
    EXPECT_LE(worst, 1e-6) << "kex " << kex;
    EXPECT_NE(a.left, std::vector<double>(n, 0.0));
  }
}

TEST_F(DorraProcessTest, CallPartitionDoesNotChangeTheOutput) {
  for (bool twoLane : laneForms()) {
    for (bool kex : {false, true}) {
      const int n = kLight ? 400 : 2000;
      const Stereo in = noise(n, 7);
      std::vector<Stereo> outs;
      auto p = make(44100.0f, twoLane);
      p->setParameter(kParamKex, switchValue(kex));
      p->setParameter(kParamMidSide, switchValue(true));
      setDorraBands(*p);
      for (int block : {1, 7, 333, 512}) {
        p->setParameter(kParamOutput, 0.5f);
        p->suspend();                         // a fresh start at 0 dB ...
        p->setParameter(kParamOutput, 0.8f);  // ... and a gain ramp through the signal
        outs.push_back(run<float>(*p, in, block));
      }
      for (std::size_t k = 1; k < outs.size(); ++k) {
        EXPECT_EQ(outs[k].left, outs[0].left) << k << " kex " << kex << " two-lane " << twoLane;
        EXPECT_EQ(outs[k].right, outs[0].right) << k;
      }
    }
  }
}

TEST_F(DorraProcessTest, KexSwitchCarriesTheFilterStateOver) {
  // Switching KEX mid-stream moves to the other path at the next block
  // without a flush: a silent input then stays silent only because the state
  // was zero; a decaying resonance keeps ringing into the other path.
  auto p = make(44100.0f);
  setBand(*p, 2, 3, 1000.0, 24.0, 1.0f);  // narrow, ringing
  Stereo in{std::vector<double>(256, 0.0), std::vector<double>(256, 0.0)};
  in.left[0] = in.right[0] = 0.5;
  run<double>(*p, in, 256);
  p->setParameter(kParamKex, switchValue(true));
  const Stereo silent{std::vector<double>(64, 0.0), std::vector<double>(64, 0.0)};
  const Stereo tail = run<double>(*p, silent, 64);
  double energy = 0.0;
  for (double v : tail.left) energy += v * v;
  EXPECT_GT(energy, 1e-8);
}

// ---- meters ----

TEST_F(DorraProcessTest, MetersShowTheDecodedOutputsAlsoWhileListening) {
  for (bool kex : {false, true}) {
    for (bool listening : {false, true}) {
      auto p = make(44100.0f);
      p->setParameter(kParamKex, switchValue(kex));
      p->setParameter(kParamMidSide, switchValue(true));
      // Left loud, right quiet: mid and side would both be about half.
      Stereo in = noise(400, 8);
      for (double& v : in.right) v *= 0.1;
      if (listening) {
        p->listenBand = 2;
        p->updateListenFilter();
      }
      run<double>(*p, in, 400);
      double left = 0, right = 0;
      for (int i = 0; i + kDelay < 400; ++i) {
        left = std::max(left, std::fabs(in.left[i]));
        right = std::max(right, std::fabs(in.right[i]));
      }
      float m0 = 0, m1 = 0;
      p->getPeakLevels(&m0, &m1);
      EXPECT_NEAR(m0, left, 1e-6) << kex << listening;
      EXPECT_NEAR(m1, right, 1e-6) << kex << listening;
    }
  }
}

}  // namespace
