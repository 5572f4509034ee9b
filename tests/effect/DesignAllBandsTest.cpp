// Every band redesigned at once (what a rate, KEX, Resolution, LinPhase or
// solo change does) against band after band, the way the effect redesigned
// them before: the same sections, display curves and FIR, bit for bit, in
// every form the processor offers, with linear and minimum phase; and a new
// effect's display and FIR, built once, against its bands' design. Built once
// per edition.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cpu/VectorForm.h"
#include "edition/Edition.h"
#include "effect/Plugin.h"
#include "effect/model/ParameterIndex.h"
#include "tests/effect/PluginTestAccess.h"
#include "tests/effect/ProcessTestSupport.h"
#include "tests/effect/ScratchRegistry.h"
#include "tests/platform/vst/RecordingHost.h"

namespace {

class DesignProbe : public Plugin {
 public:
  explicit DesignProbe(VectorForm form) : Plugin(RecordingHost::callback, form) {}

  void redesignAtOnce() { designAllBands(); }
  void redesignBandAfterBand() {
    for (int b = 0; b < kBandsPerSet; ++b) designBandFor(b, inspect(*this).usesPairProcessing());
  }

  // New values for every band of both sets, written behind the design's back
  // (as a preset's values are before its redesign).
  void changeEveryBand() {
    for (int s = 0; s < kChannelSets; ++s) {
      for (int b = 0; b < kBandsPerSet; ++b) {
        bands.bandType[s][b] = (b + 3 * s) % 7 + 1;
        bands.bandFreq[s][b] = 35.0 * (b + 1) * (b + 1) * (s + 1) + 17.0;
        bands.bandQ[s][b] = 0.1 + 0.1 * b;
        bands.bandGain[s][b] = designGainOfResponseGain(3.5 * (b - 4) + s);
      }
    }
  }

  // The sections, the display curves and the FIR the kernels run.
  std::vector<double> designState() const {
    std::vector<double> state;
    for (const BandCoefficients& c : bandCoefficients) {
      for (int slot = 0; slot < kBandSlots; ++slot) {
        const BiquadSection s = c.section(slot);
        state.insert(state.end(), {s.b0, s.b1, s.b2, s.a1, s.a2});
      }
    }
    for (int s = 0; s < kChannelSets; ++s) {
      for (int b = 0; b < kBandsPerSet; ++b) state.insert(state.end(), (*bandCurve)[s][b].begin(), (*bandCurve)[s][b].end());
      state.insert(state.end(), (*responseCurve)[s].begin(), (*responseCurve)[s].end());
    }
    if constexpr (edition::kLinearPhaseEngine) {
      const std::size_t n = 2 * static_cast<std::size_t>(inspect(*this).getFftHalfSize());
      if (inspect(*this).usesPairProcessing()) {
        const double* pair = firSpectrumPair;
        state.insert(state.end(), pair, pair + 2 * n);
      } else {
        for (int s = 0; s < kChannelSets; ++s) {
          const double* spectrum = firSpectrum[s];
          state.insert(state.end(), spectrum, spectrum + n);
        }
      }
    }
    return state;
  }
};

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(DesignAllBands, AtOnceLeavesTheStateThatBandAfterBandLeaves) {
  ScratchRegistry registry{(std::u16string(edition::kRegistryBase) + edition::kRegistrySubkey).c_str()};
  registry.clear();
  int compared = 0;
  for (VectorForm form : kAllVectorForms) {
    if (!vectorFormAvailable(form)) continue;
    for (bool linPhase : {true, false}) {
      if (!edition::kLinearPhaseEngine && !linPhase) continue;  // one design family
      SCOPED_TRACE(testing::Message() << vectorFormName(form) << (linPhase ? ", linear phase" : ", minimum phase"));
      DesignProbe atOnce(form);
      DesignProbe bandAfterBand(form);
      for (DesignProbe* p : {&atOnce, &bandAfterBand}) {
        ASSERT_TRUE(p->isComplete());
        p->setParameter(kParamLinPhase, switchValue(linPhase));
        p->changeEveryBand();
      }
      const std::vector<double> before = atOnce.designState();
      atOnce.redesignAtOnce();
      bandAfterBand.redesignBandAfterBand();
      const std::vector<double> want = bandAfterBand.designState();
      EXPECT_FALSE(sameBits(before, want)) << "the new values change the design";
      EXPECT_TRUE(sameBits(atOnce.designState(), want));
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

// A new effect builds its display curves and FIR once, after preset 0 is
// applied: they are what designing its bands gives.
TEST(DesignAllBands, ANewEffectShowsTheDesignOfItsBands) {
  ScratchRegistry registry{(std::u16string(edition::kRegistryBase) + edition::kRegistrySubkey).c_str()};
  registry.clear();
  for (VectorForm form : kAllVectorForms) {
    if (!vectorFormAvailable(form)) continue;
    SCOPED_TRACE(vectorFormName(form));
    DesignProbe p(form);
    ASSERT_TRUE(p.isComplete());
    const std::vector<double> built = p.designState();
    p.redesignAtOnce();  // the same as band after band (above)
    EXPECT_TRUE(sameBits(built, p.designState()));
  }
}

}  // namespace
