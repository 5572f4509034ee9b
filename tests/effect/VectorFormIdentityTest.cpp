// Every vector form of the effect against the form it replaces, bit for bit,
// through the processing entry as a host calls it: one table of cases
// (kernel family, rate, KEX, host block and call lengths, a tail decaying into
// the denormal range, the band-listen path, LinPhase switched while playing),
// each run through the 32-bit and the 64-bit call, for every form the
// processor offers. A form the processor lacks is skipped with a message.
// Built once per edition.
//
// The reference is the form the build ran before the wider forms existed: the
// one-lane form in x64 builds, the two-lane form in x86 builds (whose one-lane
// form runs on the x87 unit and so rounds differently by design).
//
// To cover a new path add a row to kIdentityCases; a new form joins by
// itself once the effect runs it for its VectorForm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cpu/VectorForm.h"
#include "edition/Edition.h"
#include "effect/Plugin.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"
#include "tests/effect/PluginTestAccess.h"
#include "tests/effect/ProcessTestSupport.h"
#include "tests/effect/ScratchRegistry.h"
#include "tests/platform/vst/RecordingHost.h"

namespace {

// The effect in a chosen form.
class FormProbe : public Plugin {
 public:
  explicit FormProbe(VectorForm form) : Plugin(RecordingHost::callback, form) {}
};

#if defined(__i386__)
constexpr VectorForm kReferenceForm = VectorForm::kTwoLane;
#else
constexpr VectorForm kReferenceForm = VectorForm::kOneLane;
#endif

struct IdentityCase {
  const char* name;
  float rate;
  bool linPhase;  // ignored by Dorra, which has no linear phase
  bool kex;
  int blockSize;             // what setBlockSize tells the effect
  std::vector<int> calls;    // host call lengths, repeated over the signal
  bool tail;                 // noise, then fading through the denormal range into silence
  int listenBand;            // -1: no band listened to
  bool light;                // also run in the emulated 32-bit build
  int resolution = 0;        // the Resolution step (linear phase: larger transforms)
  // Host sample positions at which LinPhase is switched over, between calls
  // (before the first call that starts there or later), as a host's
  // automation does while playing: the kernel families take the resamplers'
  // history over from each other.
  std::vector<int> linPhaseSwitches = {};
};

// Failure messages name the case.
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

#if ZEFRA_EDITION_IS_DORRA
const IdentityCase kIdentityCases[] = {
    {"cascade at 44.1 kHz, block 512", 44100.0f, false, false, 512, {512}, false, -1, true},
    {"cascade at twice 44.1 kHz, uneven calls", 44100.0f, false, true, 1024, {1, 7, 1000, 333}, false, -1, true},
    {"cascade at twice 48 kHz, tail", 48000.0f, false, true, 512, {512}, true, -1, true},
    {"cascade at 96 kHz, calls of 4096 and 3", 96000.0f, false, false, 4096, {4096, 3}, false, -1, false},
    {"cascade at 192 kHz, tail", 192000.0f, false, false, 256, {256}, true, -1, false},
    {"cascade at 88.2 kHz with KEX, block 64", 88200.0f, false, true, 64, {64, 1, 63}, false, -1, false},
    {"cascade at 48 kHz, a band listened to", 48000.0f, false, false, 512, {512, 100}, false, 2, false},
};
#else
const IdentityCase kIdentityCases[] = {
    {"minimum phase at 48 kHz, block 512", 48000.0f, false, false, 512, {512}, false, -1, true},
    {"minimum phase at twice 44.1 kHz, uneven calls", 44100.0f, false, true, 1024, {1, 7, 1000, 333}, false, -1,
     true},
    {"minimum phase at 192 kHz, tail", 192000.0f, false, false, 512, {512}, true, -1, false},
    {"minimum phase at twice 48 kHz, tail", 48000.0f, false, true, 256, {256, 17}, true, -1, false},
    {"linear phase at 48 kHz, block 512", 48000.0f, true, false, 512, {512}, false, -1, true},
    {"linear phase at twice 44.1 kHz, short calls", 44100.0f, true, true, 64, {64, 1, 31}, false, -1, true},
    {"linear phase at 88.2 kHz with KEX", 88200.0f, true, true, 256, {256, 255}, false, -1, false},
    {"linear phase at half 96 kHz, calls of 4096 and 100", 96000.0f, true, false, 4096, {4096, 100}, false, -1,
     false},
    {"linear phase at half 176.4 kHz with KEX", 176400.0f, true, true, 2048, {2048, 5}, false, -1, false},
    {"linear phase at a quarter of 192 kHz, tail", 192000.0f, true, false, 512, {512}, true, -1, true},
    {"linear phase at 48 kHz, tail", 48000.0f, true, false, 512, {300, 512}, true, -1, false},
    {"linear phase at 48 kHz, a band listened to", 48000.0f, true, false, 512, {512}, false, 2, false},
    {"minimum phase at 44.1 kHz, a band listened to", 44100.0f, false, false, 512, {512}, false, 4, false},
    {"linear phase at 48 kHz, Resolution MED", 48000.0f, true, false, 512, {512, 2000}, false, -1, false, 1},
    {"linear phase at twice 48 kHz, Resolution HIGH", 48000.0f, true, true, 1024, {1024}, true, -1, false, 2},
    // LinPhase switched while playing, both ways: at twice the rate both
    // families run the twice-rate resampler on one history.
    {"LinPhase off and on again at twice 44.1 kHz, uneven calls", 44100.0f, true, true, 1024, {1, 7, 1000, 333},
     false, -1, true, 0, {3000, 6000}},
    {"LinPhase switched three times at twice 48 kHz, uneven calls", 48000.0f, true, true, 512, {333, 512, 5}, false,
     -1, false, 0, {2000, 5000, 9000}},
    {"LinPhase on and off again at twice 60 kHz, calls of 512 and 100", 60000.0f, false, true, 512, {512, 100}, false,
     -1, false, 0, {3000, 7000}},
    {"LinPhase switched at 44.1 kHz, uneven calls", 44100.0f, true, false, 512, {100, 411, 3}, false, -1, false, 0,
     {3000, 6000, 9000}},
    {"LinPhase on and off again at 48 kHz, uneven calls", 48000.0f, false, false, 1024, {1, 7, 1000, 333}, false, -1,
     false, 0, {3000, 7000}},
    {"LinPhase off and on again at 60 kHz, calls of 1000 and 37", 60000.0f, true, false, 1024, {1000, 37}, false, -1,
     false, 0, {3000, 6000}},
};
#endif

// Noise long enough to be heard after the kernel's delay; with a tail, the
// second half fades by 2^(-1/8) per sample: through the denormal range of
// both formats into exact zeros.
Stereo caseSignal(const IdentityCase& c, int delay) {
  const int sound = 12000;
  const int n = delay + sound;
  Stereo s = noise(n, 1234);
  if (c.tail) {
    double scale = 1.0;
    for (int i = n - sound / 2; i < n; ++i) {
      scale *= 0.9170040432046712;  // 2^(-1/8)
      s.left[i] *= scale;
      s.right[i] *= scale;
    }
  }
  return s;
}

template <class Sample>
Stereo runCalls(Plugin& p, const Stereo& in, const IdentityCase& c) {
  const std::vector<int>& calls = c.calls;
  const int n = static_cast<int>(in.left.size());
  Stereo out{std::vector<double>(n), std::vector<double>(n)};
  std::vector<Sample> i0(4096), i1(4096), o0(4096), o1(4096);
  std::size_t call = 0;
  std::size_t switched = 0;
  bool linPhase = c.linPhase;
  for (int start = 0; start < n;) {
    if (switched < c.linPhaseSwitches.size() && start >= c.linPhaseSwitches[switched]) {
      linPhase = !linPhase;
      p.setParameter(kParamLinPhase, switchValue(linPhase));
      ++switched;
    }
    const int len = std::min(calls[call++ % calls.size()], n - start);
    Sample* ins[2] = {i0.data(), i1.data()};
    Sample* outs[2] = {o0.data(), o1.data()};
    for (int k = 0; k < len; ++k) {
      i0[k] = static_cast<Sample>(in.left[start + k]);
      i1[k] = static_cast<Sample>(in.right[start + k]);
    }
    process(p, ins, outs, len);
    for (int k = 0; k < len; ++k) {
      out.left[start + k] = o0[k];
      out.right[start + k] = o1[k];
    }
    start += len;
  }
  return out;
}

// The loudest output sample.
double loudest(const Stereo& s) {
  double most = 0.0;
  for (std::size_t i = 0; i < s.left.size(); ++i) {
    most = std::max(most, std::max(std::fabs(s.left[i]), std::fabs(s.right[i])));
  }
  return most;
}

// The first sample whose bits differ, or -1.
int firstDifference(const std::vector<double>& a, const std::vector<double>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0) return static_cast<int>(i);
  }
  return a.size() == b.size() ? -1 : static_cast<int>(a.size());
}

class VectorFormIdentity : public testing::TestWithParam<IdentityCase> {
 protected:
  void SetUp() override { registry.clear(); }

  std::unique_ptr<Plugin> make(const IdentityCase& c, VectorForm form) {
    std::unique_ptr<Plugin> p(new FormProbe(form));
    EXPECT_TRUE(p->isComplete());
    EXPECT_EQ(inspect(*p).getVectorForm(), form);
    p->setSampleRate(c.rate);
#if !ZEFRA_EDITION_IS_DORRA
    // No latency pad: the kernel's own delay alone. The bands are set in
    // minimum phase (no FIR build per value).
    p->setLatencyMode(0);
    p->setParameter(kParamLinPhase, switchValue(false));
#endif
    setSomeBands(*p);
    setBand(*p, 5, 2, 150.0, 12.0);  // a low shelf, long-ringing
    p->setParameter(kParamKex, switchValue(c.kex));
#if !ZEFRA_EDITION_IS_DORRA
    p->setParameter(kParamResolution, indexToValue(c.resolution, kResolutionSteps));
    p->setParameter(kParamLinPhase, switchValue(c.linPhase));
#endif
    p->setBlockSize(c.blockSize);
    p->suspend();
    p->resume();
    p->listenBand = c.listenBand;
    return p;
  }

  ScratchRegistry registry{(std::u16string(edition::kRegistryBase) + edition::kRegistrySubkey).c_str()};
};

TEST_P(VectorFormIdentity, EveryFormGivesTheReferenceFormsBits) {
  const IdentityCase& c = GetParam();
  if (kLight && !c.light) GTEST_SKIP() << "lighter load in the emulated build";
  if (!vectorFormAvailable(kReferenceForm)) GTEST_SKIP() << "the processor lacks the reference form";
  const int delay = make(c, kReferenceForm)->getAeffect()->initialDelay;
  const Stereo in = caseSignal(c, delay);
  int compared = 0;
  std::string skipped;
  for (VectorForm form : kAllVectorForms) {
    if (!atLeast(form, kReferenceForm) || form == kReferenceForm) continue;
    if (!vectorFormAvailable(form)) {
      skipped += std::string(" ") + vectorFormName(form);
      continue;
    }
    for (bool dbl : {false, true}) {
      SCOPED_TRACE(testing::Message() << vectorFormName(form) << (dbl ? ", 64-bit call" : ", 32-bit call"));
      auto reference = make(c, kReferenceForm);
      auto faster = make(c, form);
      const Stereo want = dbl ? runCalls<double>(*reference, in, c) : runCalls<float>(*reference, in, c);
      const Stereo got = dbl ? runCalls<double>(*faster, in, c) : runCalls<float>(*faster, in, c);
      const int left = firstDifference(got.left, want.left);
      const int right = firstDifference(got.right, want.right);
      EXPECT_EQ(left, -1) << "left " << (left >= 0 ? got.left[left] : 0.0) << " want "
                          << (left >= 0 ? want.left[left] : 0.0);
      EXPECT_EQ(right, -1) << "right " << (right >= 0 ? got.right[right] : 0.0) << " want "
                           << (right >= 0 ? want.right[right] : 0.0);
      ASSERT_GT(loudest(want), 0.01) << "the kernel passes the signal";
      ++compared;
    }
  }
  if (!skipped.empty()) std::printf("[ skipped  ] the processor lacks:%s\n", skipped.c_str());
  if (compared == 0) GTEST_SKIP() << "no form wider than " << vectorFormName(kReferenceForm) << " on this processor";
}

#if defined(__i386__)
// The x86 builds' reference (the two-lane form) keeps the one-lane form's
// resampler history across LinPhase switches too: their one-lane form runs on
// the x87 unit, so the two agree within rounding, not bit for bit (a history
// lost at a switch shows as errors the size of the signal). In x64 builds
// the table above compares the two forms bit for bit.
TEST_P(VectorFormIdentity, TheTwoLaneFormFollowsTheOneLaneFormAcrossLinPhaseSwitches) {
  const IdentityCase& c = GetParam();
  if (c.linPhaseSwitches.empty()) GTEST_SKIP() << "no LinPhase switch";
  if (kLight && !c.light) GTEST_SKIP() << "lighter load in the emulated build";
  if (!vectorFormAvailable(kReferenceForm)) GTEST_SKIP() << "the processor lacks the two-lane form";
  const Stereo in = caseSignal(c, make(c, VectorForm::kOneLane)->getAeffect()->initialDelay);
  for (bool dbl : {false, true}) {
    SCOPED_TRACE(dbl ? "64-bit call" : "32-bit call");
    auto oneLane = make(c, VectorForm::kOneLane);
    auto twoLane = make(c, kReferenceForm);
    const Stereo want = dbl ? runCalls<double>(*oneLane, in, c) : runCalls<float>(*oneLane, in, c);
    const Stereo got = dbl ? runCalls<double>(*twoLane, in, c) : runCalls<float>(*twoLane, in, c);
    double worst = 0.0;
    for (std::size_t i = 0; i < want.left.size(); ++i) {
      worst = std::max({worst, std::fabs(got.left[i] - want.left[i]), std::fabs(got.right[i] - want.right[i])});
    }
    EXPECT_LE(worst, 1e-6) << "within rounding of the one-lane form";
    ASSERT_GT(loudest(want), 0.01) << "the kernel passes the signal";
  }
}
#endif

// The effect starts in the form the processor feature test chose, and runs
// the two-lane twins only where they keep the reference form's bits.
TEST(VectorFormChoice, TheEffectStartsInTheSelectedFormAndPicksItsTwins) {
  ScratchRegistry registry{(std::u16string(edition::kRegistryBase) + edition::kRegistrySubkey).c_str()};
  registry.clear();
  const Plugin chosen(RecordingHost::callback);
  EXPECT_EQ(inspect(chosen).getVectorForm(), selectVectorForm());
  for (VectorForm form : kAllVectorForms) {
    if (!vectorFormAvailable(form)) continue;
    const FormProbe p(form);
    bool twins = atLeast(form, VectorForm::kTwoLane);
#if ZEFRA_EDITION_IS_DORRA && !defined(__i386__)
    twins = false;  // Dorra's twin flushes denormals: x64 keeps its one-lane state
#endif
    EXPECT_EQ(inspect(p).usesPairProcessing(), twins) << vectorFormName(form);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, VectorFormIdentity, testing::ValuesIn(kIdentityCases),
                         [](const testing::TestParamInfo<IdentityCase>& p) {
                           std::string name;
                           for (const char* ch = p.param.name; *ch != '\0'; ++ch) {
                             const bool word = (*ch >= 'a' && *ch <= 'z') || (*ch >= 'A' && *ch <= 'Z') ||
                                               (*ch >= '0' && *ch <= '9');
                             name += word ? *ch : '_';
                           }
                           return name;
                         });

}  // namespace
