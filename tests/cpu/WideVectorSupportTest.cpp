#include "cpu/WideVectorSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeProcessor.h"

namespace {

constexpr uint32_t kOsxsave = 1u << 27;  // leaf 1 ecx
constexpr uint32_t kAvx = 1u << 28;      // leaf 1 ecx
constexpr uint32_t kAvx2 = 1u << 5;      // leaf 7 ebx
constexpr uint64_t kXmmYmm = 0x6;        // XCR0: SSE and AVX state saved

struct WideCase {
  const char* name;
  uint32_t highestLeaf;  // leaf 0 a
  uint32_t leaf1c;
  uint64_t xcr0;
  uint32_t leaf7b;
  bool avxReported;
  bool osSavesYmm;
  bool avx2Reported;
  bool avxUsable;
  bool avx2Usable;
  bool xcr0Read;
  std::vector<uint32_t> leaves;
};

class IdentifyWideVectors : public testing::TestWithParam<WideCase> {};

TEST_P(IdentifyWideVectors, ReportsWhatTheProcessorAndTheSystemAllow) {
  const WideCase& c = GetParam();
  FakeProcessor cpu;
  cpu.leaves[0] = CpuidRegisters{c.highestLeaf, 0, 0, 0};
  cpu.leaves[1] = CpuidRegisters{0, 0, c.leaf1c, 0};
  cpu.leaves[7] = CpuidRegisters{0, c.leaf7b, 0, 0};
  cpu.xcr0 = c.xcr0;

  const WideVectorSupport w = identifyWideVectors(cpu);
  EXPECT_EQ(w.avxReported, c.avxReported);
  EXPECT_EQ(w.osSavesYmm, c.osSavesYmm);
  EXPECT_EQ(w.avx2Reported, c.avx2Reported);
  EXPECT_EQ(w.avxUsable(), c.avxUsable);
  EXPECT_EQ(w.avx2Usable(), c.avx2Usable);
  // XGETBV faults unless OSXSAVE is reported: it is only asked for then.
  EXPECT_EQ(cpu.xcr0Reads, c.xcr0Read ? 1 : 0);
  EXPECT_EQ(cpu.leavesRead, c.leaves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentifyWideVectors,
    testing::Values(
        WideCase{"AvxAndAvx2Usable", 13, kOsxsave | kAvx, kXmmYmm, kAvx2, true, true, true, true, true, true,
                 {0, 1, 7}},
        WideCase{"AvxWithoutAvx2", 13, kOsxsave | kAvx, kXmmYmm, 0, true, true, false, true, false, true, {0, 1, 7}},
        // The processor has AVX but the operating system does not save its
        // registers: no AVX, and so no AVX2 either.
        WideCase{"SystemDoesNotSaveYmm", 13, kOsxsave | kAvx, 0x3, kAvx2, true, false, true, false, false, true,
                 {0, 1, 7}},
        WideCase{"SystemSavesYmmButNotXmm", 13, kOsxsave | kAvx, 0x5, kAvx2, true, false, true, false, false, true,
                 {0, 1, 7}},
        // No OSXSAVE: XCR0 cannot be read, so the registers count as not saved.
        WideCase{"NoOsxsave", 13, kAvx, kXmmYmm, kAvx2, true, false, true, false, false, false, {0, 1, 7}},
        WideCase{"NoAvxReported", 13, kOsxsave, kXmmYmm, kAvx2, false, true, true, false, false, true, {0, 1, 7}},
        // Leaf 7 is only read when leaf 0 lists it.
        WideCase{"NoLeaf7", 6, kOsxsave | kAvx, kXmmYmm, kAvx2, true, true, false, true, false, true, {0, 1}},
        WideCase{"OnlyLeaf0", 0, kOsxsave | kAvx, kXmmYmm, kAvx2, false, false, false, false, false, false, {0}},
        // Every other bit of the words changes nothing.
        WideCase{"OtherBitsIgnored", 13, ~(kOsxsave | kAvx), ~kXmmYmm, ~kAvx2, false, false, false, false, false,
                 false, {0, 1, 7}}),
    [](const testing::TestParamInfo<WideCase>& p) { return std::string(p.param.name); });

TEST(IdentifyWideVectors, WithoutCpuidNothingIsUsableOrAsked) {
  FakeProcessor cpu;
  cpu.hasCpuid = false;
  const WideVectorSupport w = identifyWideVectors(cpu);
  EXPECT_FALSE(w.avxReported || w.osSavesYmm || w.avx2Reported);
  EXPECT_TRUE(cpu.leavesRead.empty());
  EXPECT_EQ(cpu.xcr0Reads, 0);
}

// On the real processor the answers agree with the compiler's own run-time
// test (which also asks whether the system saves the registers).
TEST(IdentifyWideVectors, ThisProcessorAgreesWithTheCompilersTest) {
  __builtin_cpu_init();
  const WideVectorSupport w = identifyWideVectors();
  EXPECT_EQ(w.avxUsable(), __builtin_cpu_supports("avx") != 0);
  EXPECT_EQ(w.avx2Usable(), __builtin_cpu_supports("avx2") != 0);
}

}  // namespace
