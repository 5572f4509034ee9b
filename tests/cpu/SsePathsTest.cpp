#include "cpu/SsePaths.h"

#include <gtest/gtest.h>

#include "cpu/VectorForm.h"

namespace {

ProcessorInfo record(int32_t features, int32_t osSupport) {
  ProcessorInfo info{};
  info.features = features;
  info.osSupport = osSupport;
  return info;
}

// Each flag needs its extension both reported and confirmed; nothing else
// matters.
TEST(SsePaths, NeedsTheExtensionReportedAndConfirmed) {
  for (int32_t features = 0; features < 8; ++features) {
    for (int32_t osSupport = 0; osSupport < 8; ++osSupport) {
      const ProcessorInfo info = record(features, osSupport);
      EXPECT_EQ(widestVectorForm(info, WideVectorSupport{}) == VectorForm::kTwoLane,
                (features & 4) != 0 && (osSupport & 4) != 0)
          << features << osSupport;
      EXPECT_EQ(analyzerSsePathUsable(info), (features & 2) != 0 && (osSupport & 2) != 0) << features << osSupport;
    }
  }
}

TEST(SsePaths, ThisBuildOnThisProcessor) {
  // The test machines have SSE2 (x86-64 processors, or an emulator playing
  // one): the effect may run its two-lane forms and the analyser its SSE path.
  EXPECT_TRUE(vectorFormAvailable(VectorForm::kTwoLane));
  EXPECT_TRUE(selectAnalyzerSse());
}

}  // namespace
