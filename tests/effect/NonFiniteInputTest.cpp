// One block of host input holding a NaN, an infinity or 1e30, through every
// kernel family of the edition, in all four twins (32/64-bit call, one and two
// lanes): once the bad samples have passed the kernel's length the output is
// finite again, and where a recursive filter had to start again from silence
// the output from then on is exactly that of an effect suspended right after
// the bad block. Finite input gives the same output, bit for bit, with and
// without the recovery step. Built once per edition.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "edition/Edition.h"
#include "effect/Plugin.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"
#include "tests/effect/PluginTestAccess.h"
#include "tests/effect/ProcessTestSupport.h"
#include "tests/effect/ScratchRegistry.h"
#include "tests/platform/vst/RecordingHost.h"

namespace {

constexpr int kBlock = 512;
constexpr int kBadCall = 4;  // the fifth host call carries the bad samples
constexpr int kBadStart = kBadCall * kBlock;
constexpr int kBadEnd = kBadStart + kBlock;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The effect with its lanes chosen here and the recovery step on or off.
class Probe : public Plugin {
 public:
  Probe(bool twoLane, bool recover) : Plugin(RecordingHost::callback, laneForm(twoLane)) {
    PluginTestAccess::setRecoverNonFinite(*this, recover);
  }
};

struct Family {
  const char* name;
  float rate;
  bool linPhase;
  bool kex;
};

#if ZEFRA_EDITION_IS_DORRA
const Family kFamilies[] = {
    {"cascade at the host rate", 44100.0f, false, false},
    {"cascade at twice the host rate", 44100.0f, false, true},
};
#else
const Family kFamilies[] = {
    {"minimum phase", 44100.0f, false, false},
    {"minimum phase at twice the rate", 44100.0f, false, true},
    {"linear phase", 44100.0f, true, false},
    {"linear phase at twice the rate", 44100.0f, true, true},
    {"linear phase at half the rate", 96000.0f, true, false},
    {"linear phase at a quarter of the rate", 192000.0f, true, false},
};
#endif

struct Twin {
  bool dbl;
  bool twoLane;
};
const Twin kTwins[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// The emulated 32-bit build runs two of the twins: the 32-bit call on one
// lane and the 64-bit call on two.
bool runsTwin(const Twin& t) {
  if (t.twoLane && !twoLaneUsable()) return false;
  return !kLight || t.dbl == t.twoLane;
}

std::string twinName(const Twin& t) {
  return std::string(t.dbl ? "64-bit" : "32-bit") + (t.twoLane ? ", two lanes" : ", one lane");
}

// The bad samples of a case, written into the bad call: at sample 100 of the
// first input and sample 300 of the second (both channel sets), or into the
// first input alone.
struct BadCase {
  const char* name;
  double values[3];
  int count;
};
const BadCase kCases[] = {
    {"NaN", {kNaN}, 1},
    {"+infinity", {kInf}, 1},
    {"-infinity", {-kInf}, 1},
    {"1e30", {1e30}, 1},
    {"NaN, infinity and 1e30", {kNaN, kInf, 1e30}, 3},
};

// The cases a family runs: all of them for the recursive kernels (which
// the recovery step serves); for the linear-phase kernels, which recover by
// themselves, and on the emulated 32-bit build fewer.
bool runsCase(const Family& f, int caseIndex) {
  const bool mixed = caseIndex == 4;
  if (kLight) return mixed || (!f.linPhase && caseIndex == 0);
  return !f.linPhase || mixed || caseIndex == 0;
}

bool nonFinite(double v) { return !std::isfinite(v); }

bool recovers(const BadCase& c) {
  for (int i = 0; i < c.count; ++i) {
    if (nonFinite(c.values[i])) return true;
  }
  return false;
}

void insertBad(Stereo& s, const BadCase& c, bool bothSets) {
  for (int i = 0; i < c.count; ++i) {
    s.left[kBadStart + 100 + 7 * i] = c.values[i];
    if (bothSets) s.right[kBadStart + 300 + 7 * i] = c.values[i];
  }
}

// The same signal with every bad sample replaced by silence.
Stereo withoutBad(Stereo s) {
  for (auto* channel : {&s.left, &s.right}) {
    for (double& v : *channel) {
      if (nonFinite(v) || std::fabs(v) > 1.0) v = 0.0;
    }
  }
  return s;
}

class NonFiniteInputTest : public ::testing::Test {
 protected:
  void SetUp() override { registry.clear(); }

  std::unique_ptr<Plugin> make(const Family& f, bool twoLane, bool recover = true) {
    std::unique_ptr<Plugin> p(new Probe(twoLane, recover));
    EXPECT_TRUE(p->isComplete());
    p->setSampleRate(f.rate);
#if !ZEFRA_EDITION_IS_DORRA
    // No latency pad: the kernels' own delays alone. The bands are set in
    // minimum phase (no FIR build per value), then the family's settings.
    p->setLatencyMode(0);
    p->setParameter(kParamLinPhase, switchValue(false));
#endif
    setSomeBands(*p);
    setBand(*p, 5, 2, 150.0, 12.0);  // a low shelf, long-ringing
    p->setParameter(kParamKex, switchValue(f.kex));
#if !ZEFRA_EDITION_IS_DORRA
    p->setParameter(kParamLinPhase, switchValue(f.linPhase));
#endif
    p->setBlockSize(kBlock);
    p->suspend();
    return p;
  }

  // Host samples after the end of the bad call from which the output must be
  // finite: the kernel's delay, and for the linear-phase kernels the reach of
  // one block's convolution beyond it (the FIR's H points and two blocks at
  // the internal rate) and the resamplers' rings at the host rate.
  static int kernelLength(const Family& f, Plugin& p) {
#if ZEFRA_EDITION_IS_DORRA
    (void)f;
    (void)p;
    return 31;  // every path: the 31 samples of its pad line or interpolator
#else
    if (!f.linPhase) return f.kex ? 63 : 0;  // 31 + 32 of the resamplers; none at the host rate
    const int b = inspect(p).getInternalBlock() / 2;
    const int h = inspect(p).getFftHalfSize();
    const int c = b + h / 2 - 1;  // the convolver's delay in internal samples
    const int spread = h + 2 * b;
    if (f.rate >= 170000.0f) return 4 * c + 255 + 4 * spread + 255 + 4 * 64;
    if (f.rate >= 80000.0f) return 2 * c + 126 + 2 * spread + 127 + 2 * 64;
    if (f.kex) return (c + 126) / 2 + spread / 2 + 129;
    return c + spread;
#endif
  }

  static int lengthOfRun(int kernel) { return ((kBadEnd + kernel + 4 * kBlock) / kBlock + 1) * kBlock; }

  static Stereo runTwin(const Twin& t, Plugin& p, const Stereo& in) {
    return t.dbl ? run<double>(p, in, kBlock) : run<float>(p, in, kBlock);
  }

  // A run that is suspended right after the bad call.
  static Stereo runSuspendedAfterBadCall(const Twin& t, Plugin& p, const Stereo& in) {
    const int n = static_cast<int>(in.left.size());
    Stereo first{std::vector<double>(in.left.begin(), in.left.begin() + kBadEnd),
                 std::vector<double>(in.right.begin(), in.right.begin() + kBadEnd)};
    Stereo rest{std::vector<double>(in.left.begin() + kBadEnd, in.left.end()),
                std::vector<double>(in.right.begin() + kBadEnd, in.right.end())};
    Stereo out = runTwin(t, p, first);
    p.suspend();
    const Stereo after = runTwin(t, p, rest);
    out.left.insert(out.left.end(), after.left.begin(), after.left.end());
    out.right.insert(out.right.end(), after.right.begin(), after.right.end());
    EXPECT_EQ(static_cast<int>(out.left.size()), n);
    return out;
  }

  static bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

  // A signal the filters ring on: noise, a full-scale stretch, silence (the
  // states decaying through the denormal range) and a quiet stretch.
  static Stereo ordinaryInput(int n) {
    Stereo s = noise(n, 7, 0.5);
    for (int i = 0; i < n; ++i) {
      const int part = (i / kBlock) % 8;
      if (part == 2) {
        s.left[i] = (i % 2) ? 1.0 : -1.0;
        s.right[i] = (i % 3) ? 1.0 : -1.0;
      } else if (part >= 4 && part < 7) {
        s.left[i] = 0.0;
        s.right[i] = 0.0;
      } else if (part == 7) {
        s.left[i] *= 1e-6;
        s.right[i] *= 1e-6;
      }
    }
    return s;
  }

  ScratchRegistry registry{(std::u16string(edition::kRegistryBase) + edition::kRegistrySubkey).c_str()};
  RecordingHost host;
};

// Each family and twin gets its effects once; every case starts from a
// suspend, which clears all signal state.
TEST_F(NonFiniteInputTest, EveryKernelIsFiniteAgainOnceABadBlockHasPassedItsLength) {
  for (const Family& f : kFamilies) {
    for (const Twin& t : kTwins) {
      if (!runsTwin(t)) continue;
      auto p = make(f, t.twoLane);
      for (int k = 0; k < static_cast<int>(std::size(kCases)); ++k) {
        if (!runsCase(f, k)) continue;
        const BadCase& c = kCases[k];
        SCOPED_TRACE(testing::Message() << f.name << ", " << twinName(t) << ", " << c.name);
        p->suspend();
        const int kernel = kernelLength(f, *p);
        const int n = lengthOfRun(kernel);
        Stereo in = noise(n, 3, 0.5);
        insertBad(in, c, true);
        const Stereo out = runTwin(t, *p, in);
        bool reached = false;
        for (int i = 0; i < n; ++i) {
          const bool bad = nonFinite(out.left[i]) || nonFinite(out.right[i]);
          if (i < kBadStart || i >= kBadEnd + kernel) {
            ASSERT_FALSE(bad) << "at " << i << " (the kernel's length is " << kernel << ")";
          }
          reached = reached || bad;
        }
        // A NaN or an infinity does reach the output (before the mend it
        // stayed there in the recursive kernels).
        EXPECT_EQ(reached, recovers(c));
      }
    }
  }
}

TEST_F(NonFiniteInputTest, ARestartedFilterContinuesAsAfterASuspend) {
  for (const Family& f : kFamilies) {
    if (f.linPhase) continue;  // no recursive state
    for (const Twin& t : kTwins) {
      if (!runsTwin(t)) continue;
      auto p = make(f, t.twoLane);
      auto suspended = make(f, t.twoLane);
      for (int k = 0; k < static_cast<int>(std::size(kCases)); ++k) {
        const BadCase& c = kCases[k];
        if (!recovers(c) || !runsCase(f, k)) continue;
        SCOPED_TRACE(testing::Message() << f.name << ", " << twinName(t) << ", " << c.name);
        p->suspend();
        suspended->suspend();
        const int kernel = kernelLength(f, *p);
        const int n = lengthOfRun(kernel);
        Stereo in = noise(n, 11, 0.5);
        insertBad(in, c, true);
        const Stereo out = runTwin(t, *p, in);
        const Stereo expected = runSuspendedAfterBadCall(t, *suspended, withoutBad(in));
        for (int i = kBadEnd + kernel; i < n; ++i) {
          ASSERT_TRUE(sameBits(out.left[i], expected.left[i])) << i << ": " << out.left[i] << " " << expected.left[i];
          ASSERT_TRUE(sameBits(out.right[i], expected.right[i])) << i;
        }
      }
    }
  }
}

TEST_F(NonFiniteInputTest, ABadSampleInOneChannelSetLeavesTheOtherUntouched) {
  for (const Family& f : kFamilies) {
    if (f.linPhase) continue;
    for (const Twin& t : kTwins) {
      if (!runsTwin(t)) continue;
      SCOPED_TRACE(testing::Message() << f.name << ", " << twinName(t));
      const BadCase& c = kCases[0];
      auto p = make(f, t.twoLane);
      auto clean = make(f, t.twoLane);
      auto suspended = make(f, t.twoLane);
      const int kernel = kernelLength(f, *p);
      const int n = lengthOfRun(kernel);
      Stereo in = noise(n, 13, 0.5);
      insertBad(in, c, false);  // the first input alone
      const Stereo out = runTwin(t, *p, in);
      const Stereo cleanOut = runTwin(t, *clean, withoutBad(in));
      const Stereo restarted = runSuspendedAfterBadCall(t, *suspended, withoutBad(in));
      for (int i = 0; i < n; ++i) {
        // Without mid/side the second output is the second set's alone.
        ASSERT_TRUE(sameBits(out.right[i], cleanOut.right[i])) << i;
        if (i >= kBadEnd + kernel) {
          ASSERT_TRUE(sameBits(out.left[i], restarted.left[i])) << i;
        }
      }
    }
  }
}

TEST_F(NonFiniteInputTest, ABandListenedToRecoversAtTheNextCall) {
  const Family& f = kFamilies[0];
  for (const Twin& t : kTwins) {
    if (!runsTwin(t)) continue;
    SCOPED_TRACE(twinName(t));
    auto p = make(f, t.twoLane);
    auto suspended = make(f, t.twoLane);
    for (Plugin* q : {p.get(), suspended.get()}) {
      q->listenBand = 2;
      q->updateListenFilter();
    }
    const int n = 12 * kBlock;
    Stereo in = noise(n, 17, 0.5);
    insertBad(in, kCases[4], true);
    const Stereo out = runTwin(t, *p, in);
    const Stereo expected = runSuspendedAfterBadCall(t, *suspended, withoutBad(in));
    bool reached = false;
    for (int i = kBadStart; i < kBadEnd; ++i) reached = reached || nonFinite(out.left[i]) || nonFinite(out.right[i]);
    EXPECT_TRUE(reached);
    // The band-listen path has no delay: the next call is as after a suspend.
    for (int i = kBadEnd; i < n; ++i) {
      ASSERT_TRUE(sameBits(out.left[i], expected.left[i])) << i;
      ASSERT_TRUE(sameBits(out.right[i], expected.right[i])) << i;
    }
  }
}

TEST_F(NonFiniteInputTest, FiniteInputGivesTheSameBitsWithAndWithoutTheRecoveryStep) {
  for (const Family& f : kFamilies) {
    // The linear-phase kernels have no recursive state: only the band-listen
    // path's recovery step runs there (and the emulated build leaves them out).
    if (kLight && f.linPhase) continue;
    for (const Twin& t : kTwins) {
      if (!runsTwin(t)) continue;
      auto with = make(f, t.twoLane, true);
      auto without = make(f, t.twoLane, false);
      for (bool listening : {false, true}) {
        if (f.linPhase && !listening) continue;
        SCOPED_TRACE(testing::Message() << f.name << ", " << twinName(t) << (listening ? ", listening" : ""));
        for (Plugin* q : {with.get(), without.get()}) {
          q->listenBand = listening ? 4 : -1;
          q->updateListenFilter();
          q->suspend();
        }
        const int n = (kLight || f.linPhase ? 16 : 48) * kBlock;
        const Stereo in = ordinaryInput(n);
        const Stereo a = runTwin(t, *with, in);
        const Stereo b = runTwin(t, *without, in);
        for (int i = 0; i < n; ++i) {
          ASSERT_TRUE(sameBits(a.left[i], b.left[i])) << i;
          ASSERT_TRUE(sameBits(a.right[i], b.right[i])) << i;
        }
      }
    }
  }
}

}  // namespace
