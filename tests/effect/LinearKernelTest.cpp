// The linear-phase kernels of the Vanta effect in process: the delay against
// the latency told to the host, linear phase and the FIR's magnitude against
// the designed band response, the resampled kernels within the resamplers'
// tolerance, the block-length extremes, call partition, in-place buffers, the
// float/double and one-lane/two-lane twins, the flush that the audio thread
// performs after size changes, and robustness across rate changes.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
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

class LinearProbe : public Plugin {
 public:
  LinearProbe(audioMasterCallback host, bool twoLane) : Plugin(host, laneForm(twoLane)) {}
  using Plugin::bandCoefficients;
};

// The kernel's delay in host samples, worked out here from the sizes: c =
// b + H/2 - 1 at the internal rate; the family follows the rate thresholds
// 80000 and 170000 Hz.
int kernelDelay(double rate, bool kex, int internalBlock, int halfSize) {
  const int b = internalBlock / 2;
  const int c = b + halfSize / 2 - 1;
  const int step = rate < 80000.0 ? 0 : rate < 170000.0 ? 1 : 2;  // 0: x1 or x2, 1: x1 or /2, 2: /2 or /4
  const int shift = step - (kex ? 1 : 0);  // -1 twice the rate, 0 host rate, 1 half, 2 quarter
  switch (shift) {
    case -1:
      return (c + 1) / 2 + 62;  // c/2 + 62.5 with c odd
    case 0:
      return c;
    case 1:
      return 2 * c + 126;
    default:
      return 4 * c + 255;
  }
}

// The internal rate as a share of the host rate.
double internalShare(double rate, bool kex) {
  const int step = rate < 80000.0 ? 0 : rate < 170000.0 ? 1 : 2;
  const int shift = step - (kex ? 1 : 0);
  return shift < 0 ? 2.0 : shift == 0 ? 1.0 : shift == 1 ? 0.5 : 0.25;
}

Stereo impulse(int n, double left = 1.0, double right = -0.5) {
  Stereo s{std::vector<double>(n), std::vector<double>(n)};
  s.left[0] = left;
  s.right[0] = right;
  return s;
}

int peakIndex(const std::vector<double>& x) {
  int peak = 0;
  for (int i = 1; i < static_cast<int>(x.size()); ++i) {
    if (std::fabs(x[i]) > std::fabs(x[peak])) peak = i;
  }
  return peak;
}

// Amplitude of the component at bin k of n samples starting at `from`, by
// projection on sine and cosine (other bins are orthogonal to it).
double amplitudeAt(const std::vector<double>& x, int from, int n, int k) {
  long double s = 0, c = 0;
  for (int i = 0; i < n; ++i) {
    const long double w = 2.0L * kPi * k * i / n;
    s += x[from + i] * std::sin(w);
    c += x[from + i] * std::cos(w);
  }
  return static_cast<double>(2.0L * std::sqrt(s * s + c * c) / n);
}

class LinearKernelTest : public ::testing::Test {
 protected:
  // Linear phase on, the given rate, KEX, Resolution and latency mode, host
  // blocks of `hostBlock`, then a suspend (clean state, gain at its target).
  std::unique_ptr<LinearProbe> make(float rate, bool kex = false, int latencyMode = 0, bool twoLane = false,
                                    int hostBlock = 512, int resolution = 0) {
    std::unique_ptr<LinearProbe> p(new LinearProbe(RecordingHost::callback, twoLane));
    EXPECT_TRUE(p->isComplete());
    p->setLatencyMode(latencyMode);
    p->setSampleRate(rate);
    // Only the changes (each redesigns every band: slow on the emulated 32-bit runs).
    if (valueToIndex(p->getParameter(kParamLinPhase), kSwitchSteps) != 1) {
      p->setParameter(kParamLinPhase, switchValue(true));
    }
    if (kex || valueToIndex(p->getParameter(kParamKex), kSwitchSteps) != 0) p->setParameter(kParamKex, switchValue(kex));
    if (resolution != 0) p->setParameter(kParamResolution, indexToValue(resolution, 3));
    p->setBlockSize(hostBlock);
    p->suspend();
    return p;
  }

  ScratchRegistry registry{u"SOFTWARE\\Brantel-sonics\\BrantelzefraVanta"};
  RecordingHost host;
};

// The emulated 32-bit runs keep to what differs there (the x87 one-lane
// arithmetic, the natural two-lane choice, 32-bit layout): the delays, the
// twins and the flush. The rest is the same C++ and runs natively.
#define SKIP_WHEN_EMULATED() \
  if (kLight) GTEST_SKIP() << "covered by the native runs"

// Bands for the partition and twin tests (one band on the emulated 32-bit runs).
void someBands(Plugin& p) {
  if (kLight) {
    setBand(p, 2, 3, 1000.0, 9.0);
  } else {
    setSomeBands(p);
  }
}

// ---- delay ----

TEST_F(LinearKernelTest, ImpulseLeavesAtTheKernelDelayPlusThePad) {
  // Emulated 32-bit runs: a few cases (the arithmetic is the same C++).
  const std::vector<float> rates = kLight ? std::vector<float>{44100.0f, 96000.0f, 192000.0f}
                                          : std::vector<float>{44100.0f, 48000.0f, 60000.0f, 88200.0f,
                                                               96000.0f, 120000.0f, 176400.0f, 192000.0f};
  for (float rate : rates) {
    for (bool kex : {false, true}) {
      for (int mode : {0, 1, 2}) {
        const bool lightCase = mode == 0 ? rate > 50000.0f && kex : mode == 2 && rate < 50000.0f && kex;
        if (kLight && !lightCase) continue;
        // Mode 1 with linear phase adds no pad, as mode 0: two rates suffice.
        if (mode == 1 && rate != 44100.0f && rate != 96000.0f) continue;
        SCOPED_TRACE(testing::Message() << rate << " KEX " << kex << " mode " << mode);
        auto p = make(rate, kex, mode);
        const int delay = kernelDelay(rate, kex, inspect(*p).getInternalBlock(), inspect(*p).getFftHalfSize());
        VstInt32 reported = 0, actual = 0, pad = 0;
        p->getLatency(&reported, &actual, &pad);
        EXPECT_EQ(actual, delay);
        const int fixed = rate < 50000.0f ? 24638 : rate < 100000.0f ? 49276 : 98554;
        EXPECT_EQ(actual + pad, mode == 2 ? fixed : delay);
        const Stereo out = run<float>(*p, impulse(actual + pad + 300), 4096);
        EXPECT_EQ(peakIndex(out.left), actual + pad);
        EXPECT_EQ(peakIndex(out.right), actual + pad);
        // The resamplers pass the band below the internal Nyquist rate only.
        const double share = std::min(1.0, internalShare(rate, kex));
        EXPECT_NEAR(out.left[actual + pad], share, 0.1 * share);
      }
    }
  }
}

// Host blocks whose block rule gives an odd or zero length (441 at 88200 Hz,
// 1 at 192000 Hz, 333 with KEX at 60000 Hz): the kernels use an even length
// from 2 to 2H (a multiple of 4 with KEX), and the delay follows it exactly.
TEST_F(LinearKernelTest, OddAndTinyHostBlocksKeepTheDelayExact) {
  SKIP_WHEN_EMULATED();
  struct Case {
    float rate;
    bool kex;
    int hostBlock;
    int internalBlock;
  };
  const Case cases[] = {{88200.0f, false, 441, 440}, {192000.0f, false, 1, 2}, {60000.0f, true, 333, 664},
                        {44100.0f, false, 5000, 8192}, {192000.0f, true, 3, 4}};
  for (const Case& c : cases) {
    if (kLight && c.hostBlock != 441) continue;  // emulated 32-bit runs: one case
    auto p = make(c.rate, c.kex, 0, false, c.hostBlock);
    EXPECT_EQ(inspect(*p).getInternalBlock(), c.internalBlock) << c.rate << " " << c.hostBlock;
    const int delay = kernelDelay(c.rate, c.kex, inspect(*p).getInternalBlock(), inspect(*p).getFftHalfSize());
    VstInt32 actual = 0;
    p->getLatency(nullptr, &actual, nullptr);
    EXPECT_EQ(actual, delay);
    const Stereo out = run<float>(*p, impulse(delay + 100), c.hostBlock);
    EXPECT_EQ(peakIndex(out.left), delay) << c.rate << " " << c.hostBlock;
  }
}

TEST_F(LinearKernelTest, ResolutionSetsTheFftSizeAndTheDelay) {
  SKIP_WHEN_EMULATED();
  for (int resolution : kLight ? std::vector<int>{} : std::vector<int>{1, 2}) {
    auto p = make(44100.0f, false, 0, false, 512, resolution);
    const int h = inspect(*p).getFftHalfSize();
    EXPECT_EQ(h, 4096 << resolution);
    const int delay = kernelDelay(44100.0, false, inspect(*p).getInternalBlock(), h);
    const Stereo out = run<float>(*p, impulse(delay + 200), 4096);
    EXPECT_EQ(peakIndex(out.left), delay) << resolution;
  }
}

// ---- linear phase and magnitude ----

TEST_F(LinearKernelTest, ImpulseResponseIsSymmetricWithTheDesignedMagnitude) {
  SKIP_WHEN_EMULATED();
  auto p = make(44100.0f);
  setBand(*p, 1, 2, 120.0, 6.0, 0.5f);   // low shelf
  setBand(*p, 3, 3, 1000.0, 9.0, 0.6f);  // peaking
  setBand(*p, 6, 4, 8000.0, -6.0, 0.5f); // high shelf
  p->suspend();
  const int h = inspect(*p).getFftHalfSize();
  const int delay = kernelDelay(44100.0, false, inspect(*p).getInternalBlock(), h);
  const int n = delay + h / 2 + 2;
  const Stereo out = run<double>(*p, impulse(n, 1.0, 1.0), 512);
  double worst = 0.0;
  for (int k = 1; k <= h / 2; ++k) worst = std::max(worst, std::fabs(out.left[delay + k] - out.left[delay - k]));
  EXPECT_LT(worst, 1e-12);
  for (int i = delay + h / 2 + 1; i < n; ++i) EXPECT_LT(std::fabs(out.left[i]), 1e-12) << i;
  // The response's magnitude (direct DFT) against the designed bands'.
  for (double freq : {50.0, 120.0, 1000.0, 3000.0, 12000.0}) {
    std::complex<long double> sum = 0;
    for (int i = delay - h / 2; i <= delay + h / 2; ++i) {
      sum += static_cast<long double>(out.left[i]) *
             std::polar(1.0L, static_cast<long double>(-2.0 * kPi * freq * (i - delay) / 44100.0));
    }
    double designed = 0.0;
    for (int band : {1, 3, 6}) designed += designedGainDb(p->bandCoefficients[0].section(band), freq, 44100.0);
    EXPECT_NEAR(20.0 * std::log10(static_cast<double>(std::abs(sum))), designed, 0.05) << freq;
  }
}

// A sine at each test frequency through each resampled kernel: the gain is
// the design's at the internal rate, within the resampling filters' pass-band
// tolerance.
TEST_F(LinearKernelTest, ResampledKernelsFollowTheDesign) {
  SKIP_WHEN_EMULATED();
  struct Case {
    float rate;
    bool kex;
  };
  const std::vector<Case> cases = kLight ? std::vector<Case>{{192000.0f, false}}
                                         : std::vector<Case>{{44100.0f, true}, {96000.0f, false},
                                                             {120000.0f, false}, {192000.0f, false},
                                                             {192000.0f, true}};
  for (const Case& c : cases) {
    auto p = make(c.rate, c.kex);
    setBand(*p, 3, 3, 1000.0, 9.0, 0.6f);
    setBand(*p, 6, 4, 8000.0, -6.0, 0.5f);
    p->suspend();
    const double internal = c.rate * internalShare(c.rate, c.kex);
    const int delay = kernelDelay(c.rate, c.kex, inspect(*p).getInternalBlock(), inspect(*p).getFftHalfSize());
    const int window = 8192;
    const int from = delay + inspect(*p).getFftHalfSize() * 2;
    for (double target : kLight ? std::vector<double>{1000.0} : std::vector<double>{200.0, 1000.0, 3000.0, 12000.0}) {
      const int k = static_cast<int>(std::lround(target * window / c.rate));
      const double freq = k * static_cast<double>(c.rate) / window;
      Stereo in{std::vector<double>(from + window), std::vector<double>(from + window)};
      for (int i = 0; i < from + window; ++i) in.left[i] = in.right[i] = 0.25 * std::sin(2.0 * kPi * freq * i / c.rate);
      p->suspend();
      const Stereo out = run<double>(*p, in, 1024);
      const double measured = 20.0 * std::log10(amplitudeAt(out.left, from, window, k) / 0.25);
      double designed = 0.0;
      for (int band : {3, 6}) designed += designedGainDb(p->bandCoefficients[0].section(band), freq, internal);
      EXPECT_NEAR(measured, designed, 0.03) << c.rate << " KEX " << c.kex << " " << freq;
    }
  }
}

// ---- block length extremes ----

// b = 1 (a transform at every sample, delay H/2) and b = H (delay 3H/2 - 1)
// give the same convolution, delayed by their own delays.
TEST_F(LinearKernelTest, ShortestAndLongestBlocksGiveTheSameConvolution) {
  SKIP_WHEN_EMULATED();
  auto shortest = make(44100.0f, false, 0, false, 1);
  auto longest = make(44100.0f, false, 0, false, 4096);
  const int h = inspect(*shortest).getFftHalfSize();
  ASSERT_EQ(inspect(*shortest).getInternalBlock(), 2);
  ASSERT_EQ(inspect(*longest).getInternalBlock(), 2 * h);
  for (Plugin* p : {static_cast<Plugin*>(shortest.get()), static_cast<Plugin*>(longest.get())}) {
    setBand(*p, 3, 3, 1000.0, 9.0, 0.6f);
    p->suspend();
  }
  const int tail = kLight ? 64 : 600;
  const Stereo in = noise(tail, 12);
  Stereo padded{in.left, in.right};
  padded.left.resize(3 * h / 2 + tail);
  padded.right.resize(3 * h / 2 + tail);
  const Stereo a = run<double>(*shortest, Stereo{std::vector<double>(padded.left.begin(), padded.left.begin() + h / 2 + tail),
                                                 std::vector<double>(padded.right.begin(), padded.right.begin() + h / 2 + tail)},
                               1);
  const Stereo b = run<double>(*longest, padded, 4096);
  for (int i = 0; i < h / 2 + tail; ++i) {
    ASSERT_NEAR(a.left[i], b.left[i + h - 1], 1e-12) << i;
    ASSERT_NEAR(a.right[i], b.right[i + h - 1], 1e-12) << i;
  }
  // With every band off (the FIR a unit impulse at its centre) b = 1 delays by H/2.
  auto flat = make(44100.0f, false, 0, false, 1);
  const Stereo out = run<float>(*flat, impulse(h / 2 + 8), 64);
  EXPECT_EQ(peakIndex(out.left), h / 2);
  EXPECT_NEAR(out.left[h / 2], 1.0, 1e-6);
}

// ---- partition, in place, twins ----

struct FamilyCase {
  float rate;
  bool kex;
  bool roundsDouble;  // the one-lane double twin rounds its output to single precision
};

std::vector<FamilyCase> familyCases() {
  // Host rate, twice, half and a quarter of the rate.
  if (kLight) return {{44100.0f, true, true}};
  return {{44100.0f, false, false}, {44100.0f, true, true}, {96000.0f, false, false}, {192000.0f, false, false}};
}

TEST_F(LinearKernelTest, CallPartitionAndInPlaceBuffersGiveTheSameOutput) {
  SKIP_WHEN_EMULATED();
  for (const FamilyCase& c : familyCases()) {
    // Past the delay (host blocks of 512) by a few blocks.
    const int n = (c.rate > 150000.0f ? 9000 : c.rate > 80000.0f ? 4800 : 2600) + (kLight ? 500 : 2000);
    const Stereo in = noise(n, 13);
    std::vector<Stereo> outs;
    const std::vector<int> blocks = kLight ? std::vector<int>{7, 333} : std::vector<int>{1, 7, 333, 512};
    for (int block : blocks) {
      for (bool inPlace : {false, true}) {
        if (inPlace && block != 333 && block != 512) continue;
        if (kLight && inPlace != (block == 333)) continue;
        auto p = make(c.rate, c.kex, 1);
        p->setParameter(kParamMidSide, switchValue(true));
        someBands(*p);
        p->suspend();
        p->setParameter(kParamOutput, 0.7f);  // a gain ramp through the signal
        outs.push_back(run<float>(*p, in, block, inPlace));
      }
    }
    for (std::size_t k = 1; k < outs.size(); ++k) {
      EXPECT_EQ(outs[k].left, outs[0].left) << c.rate << " " << c.kex << " " << k;
      EXPECT_EQ(outs[k].right, outs[0].right) << c.rate << " " << c.kex << " " << k;
    }
    double loudest = 0.0;
    for (double v : outs[0].left) loudest = std::max(loudest, std::fabs(v));
    EXPECT_GT(loudest, 0.1) << "the kernel passes the signal";
  }
}

// The float and the double twin, and the one-lane and two-lane twins (forced
// here also where the effect would not choose them): the same arithmetic,
// lane by lane, so the same values up to the output rounding (on x64; the
// 32-bit one-lane twins run on the x87 unit).
TEST_F(LinearKernelTest, TwinsAgree) {
  for (const FamilyCase& c : familyCases()) {
    SCOPED_TRACE(testing::Message() << c.rate << " KEX " << c.kex);
    const int n = (c.rate > 150000.0f ? 9000 : c.rate > 80000.0f ? 4800 : 2600) + (kLight ? 500 : 1500);
    const Stereo in = noise(n, 14);
    auto build = [&](bool twoLane) {
      auto p = make(c.rate, c.kex, 0, twoLane, 256);
      someBands(*p);
      p->suspend();
      return p;
    };
    auto oneFloat = build(false);
    auto oneDouble = build(false);
    const Stereo f = run<float>(*oneFloat, in, 256);
    const Stereo d = run<double>(*oneDouble, in, 256);
    for (int i = 0; i < n; ++i) {
      if (c.roundsDouble) {
#if defined(__i386__)
        ASSERT_NEAR(f.left[i], d.left[i], 1.2e-7 * std::fabs(d.left[i])) << i;
#else
        ASSERT_EQ(f.left[i], d.left[i]) << i;
#endif
      } else {
        ASSERT_EQ(f.left[i], static_cast<double>(static_cast<float>(f.left[i])));
        ASSERT_NEAR(f.left[i], d.left[i], 6e-8 * std::fabs(d.left[i]) + 1e-30) << i;
        ASSERT_NEAR(f.right[i], d.right[i], 6e-8 * std::fabs(d.right[i]) + 1e-30) << i;
      }
    }
    if (!twoLaneUsable()) continue;
    auto twoFloat = build(true);
    ASSERT_TRUE(inspect(*twoFloat).usesPairProcessing());
    const Stereo t = run<float>(*twoFloat, in, 256);
    for (int i = 0; i < n; ++i) {
#if defined(__i386__)
      ASSERT_NEAR(t.left[i], f.left[i], 1e-6) << i;
      ASSERT_NEAR(t.right[i], f.right[i], 1e-6) << i;
#else
      ASSERT_EQ(t.left[i], f.left[i]) << i;
      ASSERT_EQ(t.right[i], f.right[i]) << i;
#endif
    }
    auto twoDouble = build(true);
    const Stereo u = run<double>(*twoDouble, in, 256);
    for (int i = 0; i < n; ++i) {
      ASSERT_NEAR(u.left[i], d.left[i], 6e-8 * std::fabs(d.left[i]) + 1e-12) << i;
      ASSERT_NEAR(u.right[i], d.right[i], 6e-8 * std::fabs(d.right[i]) + 1e-12) << i;
    }
  }
}

// ---- flush on the audio thread ----

// A block-size, KEX or Resolution change between calls (no suspend): the next
// call starts from cleared state, so from then on the output is that of a new
// effect with the new settings.
TEST_F(LinearKernelTest, SizeChangesClearTheStateBeforeTheNextCall) {
  enum Change { kBlock, kKex, kResolution };
  for (Change change : {kBlock, kKex, kResolution}) {
    for (bool twoLane : {false, true}) {
      if (twoLane && !twoLaneUsable()) continue;
      if (kLight && (change == kResolution || twoLane != (change == kKex))) continue;
      SCOPED_TRACE(testing::Message() << "change " << change << " two-lane " << twoLane);
      auto p = make(48000.0f, false, 2, twoLane);
      someBands(*p);
      p->suspend();
      const Stereo first = noise(3000, 15);
      run<float>(*p, first, 512);
      switch (change) {
        case kBlock:
          p->setBlockSize(300);
          break;
        case kKex:
          p->setParameter(kParamKex, switchValue(true));
          break;
        case kResolution:
          p->setParameter(kParamResolution, indexToValue(1, 3));
          break;
      }
      auto fresh = make(48000.0f, change == kKex, 2, twoLane, change == kBlock ? 300 : 512,
                        change == kResolution ? 1 : 0);
      someBands(*fresh);
      fresh->suspend();
      ASSERT_EQ(inspect(*fresh).getInternalBlock(), inspect(*p).getInternalBlock());
      ASSERT_EQ(inspect(*fresh).getFftHalfSize(), inspect(*p).getFftHalfSize());
      const int n = kLight ? 1500 : 4000;
      const Stereo second = noise(n, 16);
      const Stereo a = run<float>(*p, second, 300);
      const Stereo b = run<float>(*fresh, second, 300);
      EXPECT_EQ(a.left, b.left);
      EXPECT_EQ(a.right, b.right);
    }
  }
}

// The parameter thread changes sizes while the audio thread processes: the
// audio thread clears its own state and never uses a state or a spectrum made
// for other sizes (ASan and TSan builds check the memory and the races).
TEST_F(LinearKernelTest, SizeChangesWhileProcessing) {
  SKIP_WHEN_EMULATED();
  auto p = make(44100.0f, false, 2);
  std::atomic<bool> stop{false};
  std::atomic<bool> bad{false};
  std::thread audio([&] {
    const Stereo in = noise(256, 17);
    std::vector<float> i0(in.left.begin(), in.left.end()), i1(in.right.begin(), in.right.end()), o0(256), o1(256);
    float* ins[2] = {i0.data(), i1.data()};
    float* outs[2] = {o0.data(), o1.data()};
    while (!stop.load()) {
      p->processReplacing(ins, outs, 256);
      for (int i = 0; i < 256; ++i) {
        if (!std::isfinite(o0[i]) || std::fabs(o0[i]) > 100.0f) bad = true;
      }
    }
  });
  for (int i = 0; i < (kLight ? 1 : 4); ++i) {
    p->setParameter(kParamKex, switchValue(i % 2 == 0));
    p->setBlockSize(i % 2 == 0 ? 128 : 1000);
    p->setParameter(kParamResolution, indexToValue(i % 2, 3));
    setBand(*p, 2, 3, 500.0 + 100.0 * i, 6.0);
  }
  stop = true;
  audio.join();
  EXPECT_FALSE(bad.load());
}

// ---- robustness ----

// Rate changes across every kernel family without a suspend, odd, tiny and
// empty host blocks, loud input and then long silence: the resampler state
// is cleared whenever the family (and so the ring length) changes, nothing is
// read or written outside the buffers (sanitizer builds), the output stays
// bounded and after the silence has passed through every line it is exactly 0.
TEST_F(LinearKernelTest, RateChangesOddBlocksAndLongSilence) {
  SKIP_WHEN_EMULATED();
  for (bool twoLane : {false, true}) {
    if (twoLane && !twoLaneUsable()) continue;
    auto p = make(192000.0f, false, 0, twoLane, 64);
    someBands(*p);
    p->suspend();
    const std::vector<float> rates = kLight ? std::vector<float>{192000.0f, 60000.0f}
                                            : std::vector<float>{192000.0f, 96000.0f, 44100.0f, 60000.0f,
                                                                 176400.0f, 88200.0f, 120000.0f, 48000.0f};
    const int sizes[] = {1, 3, 0, 17, 64, 511, 2, 5};
    const Stereo loud = noise(kLight ? 300 : 3000, 18, 1.0);
    std::vector<float> i0(600), i1(600), o0(600), o1(600);
    float* ins[2] = {i0.data(), i1.data()};
    float* outs[2] = {o0.data(), o1.data()};
    double worst = 0.0;
    int k = 0;
    for (float rate : rates) {
      p->setSampleRate(rate);
      p->setParameter(kParamKex, switchValue(k % 3 == 1));
      for (int pos = 0; pos < static_cast<int>(loud.left.size());) {
        const int len = std::min(sizes[k++ % 8], static_cast<int>(loud.left.size()) - pos);
        for (int i = 0; i < len; ++i) {
          i0[i] = static_cast<float>(loud.left[pos + i]);
          i1[i] = static_cast<float>(loud.right[pos + i]);
        }
        p->processReplacing(ins, outs, len);
        for (int i = 0; i < len; ++i) worst = std::max({worst, std::fabs(double(o0[i])), std::fabs(double(o1[i]))});
        ASSERT_TRUE(std::isfinite(worst));
        pos += len;
      }
    }
    EXPECT_LT(worst, 20.0);
    // Long silence: longer than the pad, the FIR and the resampler lines.
    std::fill(i0.begin(), i0.end(), 0.0f);
    std::fill(i1.begin(), i1.end(), 0.0f);
    const int silence = kLight ? 12000 : 120000;
    for (int done = 0; done < silence; done += 500) p->processReplacing(ins, outs, 500);
    for (int i = 0; i < 500; ++i) {
      ASSERT_EQ(o0[i], 0.0f) << twoLane << " " << i;
      ASSERT_EQ(o1[i], 0.0f) << twoLane << " " << i;
    }
  }
}

}  // namespace
