#include "cpu/WideVectorSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeProcessor.h"

namespace {

constexpr uint32_t kOsxsave = 1u << 27;  // leaf 1 ecx
constexpr uint32_t kAvx = 1u << 28;      // leaf 1 ecx
constexpr uint64_t kXmmYmm = 0x6;        // XCR0: SSE and AVX state saved

struct WideCase {
  const char* name;
  uint32_t highestLeaf;  // leaf 0 a
  uint32_t leaf1c;
  uint64_t xcr0;
  bool avxReported;
  bool osSavesYmm;
  bool avxUsable;
  bool xcr0Read;
  std::vector<uint32_t> leaves;
};

class IdentifyWideVectors : public testing::TestWithParam<WideCase> {};

TEST_P(IdentifyWideVectors, ReportsWhatTheProcessorAndTheSystemAllow) {
  const WideCase& c = GetParam();
  FakeProcessor cpu;
  cpu.leaves[0] = CpuidRegisters{c.highestLeaf, 0, 0, 0};
  cpu.leaves[1] = CpuidRegisters{0, 0, c.leaf1c, 0};
  cpu.xcr0 = c.xcr0;

  const WideVectorSupport w = identifyWideVectors(cpu);
  EXPECT_EQ(w.avxReported, c.avxReported);
  EXPECT_EQ(w.osSavesYmm, c.osSavesYmm);
  EXPECT_EQ(w.avxUsable(), c.avxUsable);
  // XGETBV faults unless OSXSAVE is reported: it is only asked for then.
  EXPECT_EQ(cpu.xcr0Reads, c.xcr0Read ? 1 : 0);
  EXPECT_EQ(cpu.leavesRead, c.leaves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentifyWideVectors,
    testing::Values(
        // Leaf 7 (AVX2 and later) is never asked for: no form needs it.
        WideCase{"AvxUsable", 13, kOsxsave | kAvx, kXmmYmm, true, true, true, true, {0, 1}},
        // The processor has AVX but the operating system does not save its
        // registers: no AVX.
        WideCase{"SystemDoesNotSaveYmm", 13, kOsxsave | kAvx, 0x3, true, false, false, true, {0, 1}},
        WideCase{"SystemSavesYmmButNotXmm", 13, kOsxsave | kAvx, 0x5, true, false, false, true, {0, 1}},
        // No OSXSAVE: XCR0 cannot be read, so the registers count as not saved.
        WideCase{"NoOsxsave", 13, kAvx, kXmmYmm, true, false, false, false, {0, 1}},
        WideCase{"NoAvxReported", 13, kOsxsave, kXmmYmm, false, true, false, true, {0, 1}},
        WideCase{"OnlyLeaf0", 0, kOsxsave | kAvx, kXmmYmm, false, false, false, false, {0}},
        // Every other bit of the words changes nothing.
        WideCase{"OtherBitsIgnored", 13, ~(kOsxsave | kAvx), ~kXmmYmm, false, false, false, false, {0, 1}}),
    [](const testing::TestParamInfo<WideCase>& p) { return std::string(p.param.name); });

TEST(IdentifyWideVectors, WithoutCpuidNothingIsUsableOrAsked) {
  FakeProcessor cpu;
  cpu.hasCpuid = false;
  const WideVectorSupport w = identifyWideVectors(cpu);
  EXPECT_FALSE(w.avxReported || w.osSavesYmm);
  EXPECT_TRUE(cpu.leavesRead.empty());
  EXPECT_EQ(cpu.xcr0Reads, 0);
}

// On the real processor the answers agree with the compiler's own run-time
// test (which also asks whether the system saves the registers).
TEST(IdentifyWideVectors, ThisProcessorAgreesWithTheCompilersTest) {
  __builtin_cpu_init();
  const WideVectorSupport w = identifyWideVectors();
  EXPECT_EQ(w.avxUsable(), __builtin_cpu_supports("avx") != 0);
}

}  // namespace
