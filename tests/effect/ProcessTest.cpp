// The processing calls of the Vanta effect in process: bypass and the latency
// pad, the minimum-phase kernels (host rate and twice the host rate), the
// kernel frame's routing (mid/side, Listen, pins), the band-listen path and
// the latency the host is told against the delay that comes out.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "cpu/VectorForm.h"
#include "effect/Plugin.h"
#include "effect/kernels/MinimumPhasePair.h"
#include "effect/kernels/Resampler.h"
#include "effect/kernels/ResamplerPair.h"
#include "effect/kernels/SignalBuffer.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"
#include "tests/effect/PluginTestAccess.h"
#include "tests/effect/ProcessTestSupport.h"
#include "tests/effect/ScratchRegistry.h"
#include "tests/platform/vst/RecordingHost.h"

namespace {

// Re-exports members of Plugin so the tests can read the band coefficients and the listen filter's
// terms, and can run a single sample pair through the cascade directly.
class ProcessProbe : public Plugin {
 public:
  using Plugin::Plugin;
  using Plugin::bandCoefficients;
  using Plugin::listenFilterA1;
  using Plugin::listenFilterA2;
  using Plugin::listenFilterB0;
  using Plugin::listenFilterB2;
  using Plugin::runCascade;
};

class ProcessTest : public ::testing::Test {
 protected:
  // Every effect is set up in the same order: latency mode and rate, then the block size, with
  // linear phase switched off. suspend() comes last; tests that change settings afterwards call it
  // again, and the band-listen test relies on it to put the gain at its target.
  std::unique_ptr<ProcessProbe> make(float rate = 44100.0f, int latencyMode = 0) {
    std::unique_ptr<ProcessProbe> p(new ProcessProbe(RecordingHost::callback));
    EXPECT_TRUE(p->isComplete());
    p->setLatencyMode(latencyMode);
    p->setSampleRate(rate);
    p->setBlockSize(512);
    p->setParameter(kParamLinPhase, switchValue(false));
    p->suspend();
    return p;
  }

  // Each fixture gets its own settings store, so settings saved in one test do not reach the next.
  ScratchRegistry registry{u"SOFTWARE\\Brantel-sonics\\BrantelzefraVanta"};
  RecordingHost host;
};

// ---- bypass ----

TEST_F(ProcessTest, BypassIsTheInputDelayedByTheFixedLatency) {
  // Latency mode 2 at 44.1 kHz reports 24638 samples. With power off, the output must be that many
  // zeros followed by the input, bit for bit.
  auto p = make(44100.0f, 2);
  p->setParameter(kParamPower, switchValue(false));
  ASSERT_EQ(reportedLatency(*p), 24638);
  const Stereo in = noise(26000, 1);
  const Stereo out = run<float>(*p, in, 1000);
  for (int i = 0; i < 26000; ++i) {
    const double l = i >= 24638 ? in.left[i - 24638] : 0.0;
    const double r = i >= 24638 ? in.right[i - 24638] : 0.0;
    ASSERT_EQ(out.left[i], l) << i;
    ASSERT_EQ(out.right[i], r) << i;
  }
  // The meters must hold the peak of the input that has already come out. Only the first 26000 -
  // 24638 = 1362 input samples have left the pad.
  float m0 = 0, m1 = 0;
  p->getPeakLevels(&m0, &m1);
  double e0 = 0, e1 = 0;
  for (int i = 0; i + 24638 < 26000; ++i) {
    e0 = std::max(e0, std::fabs(in.left[i]));
    e1 = std::max(e1, std::fabs(in.right[i]));
  }
  EXPECT_EQ(m0, static_cast<float>(e0));
  EXPECT_EQ(m1, static_cast<float>(e1));
}

TEST_F(ProcessTest, BypassIgnoresTheListenBandAndTheOutputGain) {
  // The listen band is set directly and its filter updated, and the output is raised to 1.0;
  // neither may change the bypassed output.
  auto p = make(48000.0f, 1);  // mode 1 at 48 kHz: pad 63
  p->setParameter(kParamPower, switchValue(false));
  p->setParameter(kParamOutput, 1.0f);
  p->listenBand = 3;
  p->updateListenFilter();
  Stereo in = noise(700, 2);
  for (double& v : in.left) v *= 1.0 + 1e-12;  // the double call keeps every bit
  const Stereo out = run<double>(*p, in, 128);
  for (int i = 0; i < 700; ++i) {
    ASSERT_EQ(out.left[i], i >= 63 ? in.left[i - 63] : 0.0) << i;
    ASSERT_EQ(out.right[i], i >= 63 ? in.right[i - 63] : 0.0) << i;
  }
}

// ---- minimum phase ----

TEST_F(ProcessTest, AllBandsOffIsTheExactlyDelayedInput) {
  // Both sample types are tried. With no band active the kernel may add only the 63-sample pad,
  // with no rounding at all.
  for (bool dbl : {false, true}) {
    auto p = make(44100.0f, 1);  // pad 63 with the host-rate kernel
    const Stereo in = noise(2000, 3);
    const Stereo out = dbl ? run<double>(*p, in, 300) : run<float>(*p, in, 300);
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(out.left[i], i >= 63 ? in.left[i - 63] : 0.0) << i;
      ASSERT_EQ(out.right[i], i >= 63 ? in.right[i - 63] : 0.0) << i;
    }
  }
}

TEST_F(ProcessTest, DoubleCallRoundsItsOutputToSinglePrecision) {
  auto p = make();
  setSomeBands(*p);
  Stereo in = noise(500, 4);
  for (double& v : in.left) v *= 1.0 + 1e-9;  // not float-representable
  const Stereo out = run<double>(*p, in, 500);
  // Each output must survive a round trip through float unchanged, so the double call rounds to
  // single precision on the way out.
  for (int i = 0; i < 500; ++i) ASSERT_EQ(out.left[i], static_cast<double>(static_cast<float>(out.left[i])));
}

TEST_F(ProcessTest, PeakingBandGainAtItsCentreMatchesTheDesign) {
  struct Case {
    float rate;
    bool kex;
    double freq, gainDb;
  };
  const Case cases[] = {{44100.0f, false, 1000.0, 6.0}, {44100.0f, true, 5000.0, -12.0}, {96000.0f, false, 300.0, 18.0}};
  for (const Case& c : cases) {
    auto p = make(c.rate);
    p->setParameter(kParamKex, switchValue(c.kex));
    setBand(*p, 3, 3, c.freq, c.gainDb, 0.6f);
    p->suspend();
    // The test probes the frequency the band actually stores, not the one requested. For example,
    // log10(1000/20)/3 ≈ 0.5663 is rounded to a float and mapped back as 20·10^(3x).
    const double freq = 20.0 * std::pow(10.0, 3.0 * static_cast<double>(static_cast<float>(std::log10(c.freq / 20.0) / 3.0)));
    // With KEX the bands are designed at twice the host rate, e.g. 88200 Hz in the 44.1 kHz case.
    const double internal = c.kex ? 2.0 * c.rate : c.rate;
    // designedGainDb doubles the decibels of this one section (two sections), so the 0.01 dB check
    // covers the whole band.
    const double designed = designedGainDb(p->bandCoefficients[0].section(3), freq, internal);
    EXPECT_NEAR(designed, c.gainDb, 0.01);
    const int n = 16384;
    Stereo in{std::vector<double>(n), std::vector<double>(n)};
    // A sine of amplitude 0.25 at the stored frequency, sampled at the host rate, on both
    // channels.
    for (int i = 0; i < n; ++i) in.left[i] = in.right[i] = 0.25 * std::sin(2.0 * kPi * freq * i / c.rate);
    const Stereo out = run<double>(*p, in, 512);
    double sumIn = 0, sumOut = 0;
    // Power is summed over the second half only, past the filter's transient, with the input
    // shifted by 63 samples.
    for (int i = n / 2; i < n; ++i) {
      sumIn += in.left[i - 63] * in.left[i - 63];
      sumOut += out.left[i] * out.left[i];
    }
    // Ten times log10 of the power ratio; a ratio of about 3.98 gives 6 dB.
    const double measured = 10.0 * std::log10(sumOut / sumIn);
    // The half-band resampling passes 5 kHz at 88.2 kHz within 0.01 dB.
    EXPECT_NEAR(measured, designed, 0.02) << c.rate << " " << c.kex;
  }
}

TEST_F(ProcessTest, FloatAndDoubleCallsAgree) {
  for (bool kex : {false, true}) {
    // Twin effects with the same settings, one fed through the float call and the other through
    // the double call.
    auto a = make();
    auto b = make();
    for (Plugin* p : {static_cast<Plugin*>(a.get()), static_cast<Plugin*>(b.get())}) {
      p->setParameter(kParamKex, switchValue(kex));
      setSomeBands(*p);
      p->setParameter(kParamOutput, 0.6f);
    }
    const Stereo in = noise(3000, 5);
    const Stereo f = run<float>(*a, in, 256);
    const Stereo d = run<double>(*b, in, 256);
    // The same double arithmetic on the same (float) input: the same values,
    // but for the last single-precision rounding on an x87 unit, which may
    // keep extra precision in one twin and not in the other.
    for (int i = 0; i < 3000; ++i) {
#if defined(__i386__)
      ASSERT_NEAR(f.left[i], d.left[i], 1.2e-7 * std::fabs(d.left[i])) << i;
      ASSERT_NEAR(f.right[i], d.right[i], 1.2e-7 * std::fabs(d.right[i])) << i;
#else
      ASSERT_EQ(f.left[i], d.left[i]) << i;
      ASSERT_EQ(f.right[i], d.right[i]) << i;
#endif
    }
  }
}

TEST_F(ProcessTest, CallPartitionAndInPlaceBuffersDoNotChangeTheOutput) {
  for (bool kex : {false, true}) {
    for (bool midSide : {true, false}) {
      // The light load keeps only the mid/side pass.
      if (kLight && !midSide) continue;
      const int n = kLight ? 1024 : 4096;
      const Stereo in = noise(n, 6);
      std::vector<Stereo> outs;
      // Blocks of 1, 7, 512 and the whole signal, each run with separate buffers and with shared
      // ones. Every result must equal the first (block 1, separate buffers) exactly.
      for (int block : {1, 7, 512, n}) {
        for (bool inPlace : {false, true}) {
          auto p = make(44100.0f, 1);
          p->setParameter(kParamKex, switchValue(kex));
          p->setParameter(kParamMidSide, switchValue(midSide));
          setSomeBands(*p);
          p->suspend();
          p->setParameter(kParamOutput, 0.8f);  // a gain ramp through the signal
          outs.push_back(run<float>(*p, in, block, inPlace));
        }
      }
      for (std::size_t k = 1; k < outs.size(); ++k) {
        EXPECT_EQ(outs[k].left, outs[0].left) << k;
        EXPECT_EQ(outs[k].right, outs[0].right) << k;
      }
    }
  }
}

// The two-lane cascade (forced here also where the effect would not choose
// it) against the one-lane one, with a band active in one set only.
TEST_F(ProcessTest, TwoLaneCascadeMatchesOneLane) {
#if defined(__i386__)
  // The x86 build needs SSE2 for the two-lane form.
  if (!vectorFormAvailable(VectorForm::kTwoLane)) GTEST_SKIP() << "no SSE2";
  constexpr double kTolerance = 1e-12;  // the one-lane form runs on the x87 unit
#else
  constexpr double kTolerance = 0.0;
#endif
  for (bool up2 : {false, true}) {
    auto p = make();
    setSomeBands(*p);
    // Type step 10 switches band 2 off in set 2. Band 5 is then set in both sets and switched off
    // in set 1, so each set has a band the other lacks.
    p->setParameter(bandParameterIndex(BandField::Type, 1, 2), indexToValue(10, kBandTypeSteps));  // off in set 2
    setBand(*p, 5, 3, 3000.0, -9.0);
    p->setParameter(bandParameterIndex(BandField::Type, 0, 5), indexToValue(10, kBandTypeSteps));  // off in set 1
    BiquadSection sections[kBandSlots];
    loadBandSections(p->bandCoefficients[0], sections);
    bool active[kBandsPerSet];
    for (int b = 0; b < kBandsPerSet; ++b) {
      const float t0 = p->getParameter(bandParameterIndex(BandField::Type, 0, b));
      const float t1 = p->getParameter(bandParameterIndex(BandField::Type, 1, b));
      // A band counts as active for the pair kernel when either set gives it a type step below 7.
      active[b] = valueToIndex(t0, kBandTypeSteps) < 7 || valueToIndex(t1, kBandTypeSteps) < 7;
    }
    SignalBuffer pairTaps;
    ASSERT_TRUE(pairTaps.allocate(2 * kHalfBandTapCount));
    fillHalfBandCoeffsPair(pairTaps.data());
    MinimumPhasePair* pair = createMinimumPhasePair();
    ASSERT_NE(pair, nullptr);
    ResamplerPair* pairResampler = createResamplerPair(pairTaps.data(), nullptr);
    ASSERT_NE(pairResampler, nullptr);
    double halfBand[kHalfBandTapCount], quarterBand[kQuarterBandTapCount];
    fillHalfBandCoeffs(halfBand);
    fillQuarterBandCoeffs(quarterBand);
    Resampler<double, 2> resampler(halfBand, quarterBand);
    const Stereo in = noise(1500, 9);
    double worst = 0.0;
    // Each sample pair goes through both paths, starting equal. With up2, each path upsamples by
    // two, filters the odd and even samples, and decimates back.
    for (int i = 0; i < 1500; ++i) {
      double one[2] = {in.left[i], in.right[i]};
      double two[2] = {in.left[i], in.right[i]};
      if (up2) {
        double odd[2], even[2];
        resampler.upBy2(one, odd, even);
        p->runCascade(odd);
        p->runCascade(even);
        resampler.downBy2Late(odd, even, one);
        double pairOdd[2], pairEven[2];
        upBy2Pair(pairResampler, two, pairOdd, pairEven);
        runMinimumPair(pair, sections, active, pairOdd);
        runMinimumPair(pair, sections, active, pairEven);
        downBy2LatePair(pairResampler, pairOdd, pairEven, two);
      } else {
        p->runCascade(one);
        runMinimumPair(pair, sections, active, two);
      }
      // The largest difference over all samples and both channels must be zero, or within 1e-12
      // where the one-lane form runs on x87.
      worst = std::max({worst, std::fabs(one[0] - two[0]), std::fabs(one[1] - two[1])});
    }
    EXPECT_LE(worst, kTolerance) << up2;
    destroyResamplerPair(pairResampler);
    destroyMinimumPhasePair(pair);
  }
}

// ---- routing ----

TEST_F(ProcessTest, MidSideAndListenRouting) {
  struct Case {
    bool midSide;
    int listen;  // 0 off, 1 L(M), 2 R(S)
    bool secondInput;
    bool secondOutput;
    // Expected outputs as a0 * l + b0 * r and a1 * l + b1 * r.
    double a0, b0, a1, b1;
  };
  // Listen on M puts mid, 0.5·(l + r), on both outputs. Listen on S puts side, 0.5·(r - l), on the
  // second output and its negative on the first; l = 0.2 and r = 0.4 give -0.1 and 0.1. Mode 0
  // with no band active adds no delay.
  const Case cases[] = {
      {false, 0, true, true, 1, 0, 0, 1},          {true, 0, true, true, 1, 0, 0, 1},
      {false, 1, true, true, 1, 0, 0, 0},          {false, 2, true, true, 0, 0, 0, 1},
      {true, 1, true, true, 0.5, 0.5, 0.5, 0.5},   {true, 2, true, true, 0.5, -0.5, -0.5, 0.5},
      {true, 0, false, true, 1, 0, 1, 0},          // one input: left/right of the same signal
      {true, 1, false, true, 1, 0, 0, 0},          // ... and mid/side stays off
      {true, 0, true, false, 1, 0, 1, 0},          // one output: it carries the first set
  };
  for (const Case& c : cases) {
    // The host's pin flags are set before make() builds and suspends the effect.
    host.inputConnected[1] = c.secondInput;
    host.outputConnected[1] = c.secondOutput;
    auto p = make(44100.0f, 0);
    p->setParameter(kParamMidSide, switchValue(c.midSide));
    p->setParameter(kParamListen, indexToValue(c.listen, kListenSteps));
    const Stereo in = noise(64, 7);
    const int n = 64;
    std::vector<double> i0(in.left), i1(in.right), o0(n), o1(n);
    double* ins[2] = {i0.data(), i1.data()};
    // With no second output, both output pointers name o0, and only o0 is checked.
    double* outs[2] = {o0.data(), c.secondOutput ? o1.data() : o0.data()};
    p->processDoubleReplacing(ins, outs, n);
    for (int i = 0; i < n; ++i) {
      const double l = in.left[i];
      const double r = c.secondInput ? in.right[i] : in.left[i];
      ASSERT_NEAR(o0[i], c.a0 * l + c.b0 * r, 1e-7) << c.midSide << c.listen << i;
      if (c.secondOutput) {
        ASSERT_NEAR(o1[i], c.a1 * l + c.b1 * r, 1e-7) << c.midSide << c.listen << i;
      }
    }
    float m0 = 0, m1 = 0;
    p->getPeakLevels(&m0, &m1);
    // Only in plain mid/side, with both pins and Listen off, do the meters read the peaks of mid
    // and side.
    if (c.midSide && c.secondInput && c.secondOutput && c.listen == 0) {
      double mid = 0, side = 0;
      for (int i = 0; i < n; ++i) {
        mid = std::max(mid, std::fabs(0.5 * (in.left[i] + in.right[i])));
        side = std::max(side, std::fabs(0.5 * (in.right[i] - in.left[i])));
      }
      EXPECT_NEAR(m0, mid, 1e-6);
      EXPECT_NEAR(m1, side, 1e-6);
    }
  }
}

// ---- band listen ----

TEST_F(ProcessTest, BandListenIsTheBandPassedInputTimesTheOutputGain) {
  for (bool dbl : {false, true}) {
    // Mode 2 at 48 kHz has a long pad, which the listen path must skip.
    auto p = make(48000.0f, 2);
    setBand(*p, 5, 3, 2000.0, 12.0);
    p->setParameter(kParamOutput, 0.75f);  // +6 dB
    p->suspend();                          // the gain starts at its target
    // Width and gain are written directly; updateListenFilter() then computes the coefficients
    // read on the next lines.
    p->listenBand = 5;
    p->listenWidth = 0.3;
    p->listenGain = 0.6;
    p->updateListenFilter();
    // The filter has no b1 term. The reference below runs the same difference equation in long
    // double, with zero initial state.
    const double b0 = p->listenFilterB0, b2 = p->listenFilterB2, a1 = p->listenFilterA1, a2 = p->listenFilterA2;
    // +6 dB is a factor of 10^(6/20) ≈ 1.995.
    const double gain = std::pow(10.0, 6.0 / 20.0);
    const Stereo in = noise(3000, 8);
    // Blocks of 333 with in-place buffers, so the block edges fall at uneven places in the
    // filter's history.
    const Stereo out = dbl ? run<double>(*p, in, 333, true) : run<float>(*p, in, 333, true);
    for (const auto& [x, y] : {std::make_pair(&in.left, &out.left), std::make_pair(&in.right, &out.right)}) {
      long double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
      for (int i = 0; i < 3000; ++i) {
        // y[n] = b0·x[n] + b2·x[n-2] - a1·y[n-1] - a2·y[n-2].
        const long double v = b0 * (*x)[i] + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = (*x)[i];
        y2 = y1;
        y1 = v;
        // No delay: the listen path bypasses the latency pad.
        ASSERT_NEAR((*y)[i], static_cast<double>(v) * gain, dbl ? 1e-12 : 2e-6) << i;
      }
    }
    // The meters keep following the processed (delayed, still silent) signal.
    float m0 = 1, m1 = 1;
    p->getPeakLevels(&m0, &m1);
    EXPECT_EQ(m0, 0.0f);
    EXPECT_EQ(m1, 0.0f);
  }
}

// ---- latency against the delay that comes out ----

TEST_F(ProcessTest, ImpulseLeavesAtTheReportedLatency) {
  // The light load tries two rates; 60000 Hz falls in the 49276-sample range.
  const std::vector<float> rates = kLight ? std::vector<float>{44100.0f, 60000.0f}
                                           : std::vector<float>{44100.0f, 60000.0f, 96000.0f, 120000.0f, 192000.0f};
  for (float rate : rates) {
    for (bool kex : {false, true}) {
      for (bool power : {true, false}) {
        auto p = make(rate, 2);
        p->setParameter(kParamKex, switchValue(kex));
        p->setParameter(kParamPower, switchValue(power));
        const VstInt32 latency = reportedLatency(*p);
        // 200 samples past the latency leave room for the impulse's peak to show.
        const int n = latency + 200;
        Stereo in{std::vector<double>(n), std::vector<double>(n)};
        // A unit impulse on the left and -0.5 on the right. The left output's largest magnitude
        // must sit at the reported latency, with a value near 1.
        in.left[0] = 1.0;
        in.right[0] = -0.5;
        const Stereo out = run<float>(*p, in, 4096);
        int peak = 0;
        // A strict comparison keeps the earliest index on ties.
        for (int i = 1; i < n; ++i) {
          if (std::fabs(out.left[i]) > std::fabs(out.left[peak])) peak = i;
        }
        EXPECT_EQ(peak, latency) << rate << " kex " << kex << " power " << power;
        EXPECT_NEAR(out.left[peak], 1.0, 0.1);
      }
    }
  }
}

TEST_F(ProcessTest, ActualLatencyFollowsTheKernelThatRuns) {
  // Between 50000 and 80000 Hz KEX still runs the twice-rate minimum-phase
  // kernel, with its 63 samples; between 100000 and 170000 Hz linear phase
  // without KEX runs at half the rate.
  auto p = make(60000.0f, 2);
  p->setParameter(kParamKex, switchValue(true));
  VstInt32 reported = 0, actual = 0, pad = 0;
  // getLatency gives the reported latency, the delay of the kernel that runs, and the pad that
  // makes up the rest.
  p->getLatency(&reported, &actual, &pad);
  // At 60000 Hz with KEX the kernel gives 63, so the pad is 49276 - 63 = 49213.
  EXPECT_EQ(actual, 63);
  EXPECT_EQ(reported, 49276);
  EXPECT_EQ(pad, 49276 - 63);

  // Linear phase: the host-rate kernel at 60000 Hz without KEX, the half-rate
  // one at 120000 Hz; b and h are half the internal block and half of H.
  struct Case {
    float rate;
    bool kex;
    int halfRate;  // 0 host rate, 1 half rate, 2 twice the rate
  };
  for (const Case& c : {Case{60000.0f, false, 0}, Case{120000.0f, false, 1}, Case{120000.0f, true, 0},
                        Case{44100.0f, true, 2}}) {
    auto q = make(c.rate, 2);
    q->setParameter(kParamLinPhase, switchValue(true));
    q->setParameter(kParamKex, switchValue(c.kex));
    // b and h come from the sizes the running effect chose, read through the test access.
    const int b = inspect(*q).getInternalBlock() / 2, h = inspect(*q).getFftHalfSize() / 2;
    q->getLatency(&reported, &actual, &pad);
    // With b = 256 and h = 512 the three formulas give 767 (host rate), 2·767 + 126 = 1660 (half
    // rate) and 768/2 + 62 = 446 (twice the rate).
    const int expected = c.halfRate == 0 ? b + h - 1 : c.halfRate == 1 ? 2 * (b + h - 1) + 126 : (b + h) / 2 + 62;
    EXPECT_EQ(actual, expected) << c.rate << " " << c.kex;
    // The reported figure depends on the rate alone: 24638 below 50000 Hz, 49276 below 100000 Hz,
    // and 98554 above.
    EXPECT_EQ(reported, c.rate < 50000.0f ? 24638 : c.rate < 100000.0f ? 49276 : 98554);
    // Whichever kernel runs, the pad makes up the difference.
    EXPECT_EQ(actual + pad, reported);
  }
}

}  // namespace
