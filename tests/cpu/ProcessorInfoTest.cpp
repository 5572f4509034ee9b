/*
 * Checks identifyCpu against a FakeProcessor whose CPUID leaves, faulting feature tests and CPUID
 * presence each test sets, and once against the real processor. Every record starts filled with
 * 0xAB, so any byte identifyCpu does not write shows up. The tests then compare the decoded
 * vendor, family, model and stepping, and the reported and confirmed feature masks. They also
 * check which leaves and feature tests the fake saw, and in what order. Last, they check what
 * widestVectorForm and analyzerSsePathUsable decide from the filled record.
 */
#include "cpu/ProcessorInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeProcessor.h"
#include "cpu/SsePaths.h"
#include "cpu/VectorForm.h"

namespace {

// Leaf 1 d bits; the feature cases show them landing in the record as bits 1, 2 and 4
// respectively.
constexpr uint32_t kMmxBit = 1u << 23;
constexpr uint32_t kSseBit = 1u << 25;
constexpr uint32_t kSse2Bit = 1u << 26;

// "GenuineIntel" as CPUID leaf 0 delivers it: four characters per register,
// first character in the lowest byte, the text running through b, d, c.
constexpr uint32_t kGenu = 0x756E6547;
constexpr uint32_t kIneI = 0x49656E69;
constexpr uint32_t kNtel = 0x6C65746E;

// A field that identifyCpu leaves unwritten keeps the 0xAB pattern and fails the comparisons
// below.
ProcessorInfo filledWith(unsigned char byte) {
  ProcessorInfo info;
  std::memset(&info, byte, sizeof(info));
  return info;
}

// Compares raw bytes, padding included, so a match needs identifyCpu to clear the whole record
// rather than only assign each field.
bool sameBytes(const ProcessorInfo& x, const ProcessorInfo& y) { return std::memcmp(&x, &y, sizeof(x)) == 0; }

TEST(IdentifyCpu, VendorTextRunsThroughRegistersBDC) {
  FakeProcessor cpu;
  cpu.leaves[0] = CpuidRegisters{0x16, kGenu, kNtel, kIneI};
  ProcessorInfo info = filledWith(0xAB);
  identifyCpu(&info, cpu);
  EXPECT_EQ(std::string(info.vendor), "GenuineIntel");
  // The registers carry just the 12 characters, so this checks that identifyCpu writes the
  // terminator over the 0xAB fill.
  EXPECT_EQ(info.vendor[12], '\0');
}

struct VersionCase {
  uint32_t version;  // leaf 1 a
  int32_t family;
  int32_t model;
  int32_t stepping;
};

class IdentifyCpuVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(IdentifyCpuVersion, DecodesFamilyModelStepping) {
  const VersionCase& c = GetParam();
  FakeProcessor cpu;
  cpu.leaf1(c.version, 0);
  ProcessorInfo info = filledWith(0xAB);
  identifyCpu(&info, cpu);
  EXPECT_EQ(info.family, c.family);
  EXPECT_EQ(info.model, c.model);
  EXPECT_EQ(info.stepping, c.stepping);
}

// Worked case: 0x00100F42 has base family 15, so extended family 1 adds 1 * 16 for 31. Model 4 and
// stepping 2 come from the two low nibbles.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentifyCpuVersion,
    testing::Values(
        VersionCase{0x000006A9, 6, 10, 9},
        // Extended model (bits 16..19) is ignored.
        VersionCase{0x000906EA, 6, 14, 10},
        // Extended family (bits 20..27) only counts when the base family is 15.
        VersionCase{0x00500623, 6, 2, 3},
        VersionCase{0x00000F29, 15, 2, 9},
        VersionCase{0x00100F42, 1 * 16 + 15, 4, 2},
        VersionCase{0x00A20F10, 10 * 16 + 15, 1, 0},
        VersionCase{0x0FF00FFF, 255 * 16 + 15, 15, 15},
        // Bits above 27 are not part of the family.
        VersionCase{0xF0000F00, 15, 0, 0}));

struct FeatureCase {
  const char* name;
  uint32_t featureWord;  // leaf 1 d
  int32_t faulting;      // features whose test instruction faults
  int32_t features;
  int32_t osSupport;
  std::vector<int32_t> tested;
  bool twoLane;
  bool analyzerSse;
};

class IdentifyCpuFeatures : public testing::TestWithParam<FeatureCase> {};

TEST_P(IdentifyCpuFeatures, ReportsTestsAndDecides) {
  const FeatureCase& c = GetParam();
  FakeProcessor cpu;
  cpu.leaf1(0x00000F29, c.featureWord);
  cpu.faultingFeatures = c.faulting;
  ProcessorInfo info = filledWith(0xAB);

  EXPECT_EQ(identifyCpu(&info, cpu), c.features);
  EXPECT_EQ(info.features, c.features);
  // Confirmed support is the reported mask minus the faulting tests: Sse2ReportedButFaults gives 7
  // without 4, that is 3.
  EXPECT_EQ(info.osSupport, c.osSupport);
  // Stays 15 in every case, whatever was reported or faulted.
  EXPECT_EQ(info.checkedFeatures, 15);
  // Only reported extensions get a test instruction, always in order 1, 2, 4; UnreportedNotTested
  // runs just 2, so its faults on 1 and 4 are never seen.
  EXPECT_EQ(cpu.featuresTested, c.tested);
  EXPECT_EQ(widestVectorForm(info, WideVectorSupport{}) == VectorForm::kTwoLane, c.twoLane);
  EXPECT_EQ(analyzerSsePathUsable(info), c.analyzerSse);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentifyCpuFeatures,
    testing::Values(
        FeatureCase{"NoExtensions", 0x0000FFFF, 0, 0, 0, {}, false, false},
        FeatureCase{"MmxOnly", kMmxBit, 0, 1, 1, {1}, false, false},
        FeatureCase{"SseWithoutSse2", kMmxBit | kSseBit, 0, 3, 3, {1, 2}, false, true},
        FeatureCase{"AllUsable", kMmxBit | kSseBit | kSse2Bit, 0, 7, 7, {1, 2, 4}, true, true},
        FeatureCase{"Sse2ReportedButFaults", kMmxBit | kSseBit | kSse2Bit, 4, 7, 3, {1, 2, 4}, false, true},
        FeatureCase{"SystemWithoutSse", kMmxBit | kSseBit | kSse2Bit, 2 | 4, 7, 1, {1, 2, 4}, false, false},
        FeatureCase{"EverythingFaults", kMmxBit | kSseBit | kSse2Bit, 7, 7, 0, {1, 2, 4}, false, false},
        // Only bits 23, 25 and 26 count.
        FeatureCase{"OtherBitsIgnored", ~(kMmxBit | kSseBit | kSse2Bit), 0, 0, 0, {}, false, false},
        FeatureCase{"AllBitsSet", 0xFFFFFFFF, 0, 7, 7, {1, 2, 4}, true, true},
        // A fault reported for an extension that is not present changes nothing.
        FeatureCase{"UnreportedNotTested", kSseBit, 1 | 4, 2, 2, {2}, false, true}),
    [](const testing::TestParamInfo<FeatureCase>& p) { return std::string(p.param.name); });

TEST(IdentifyCpu, ReadsLeavesInOrder) {
  FakeProcessor withExtended;
  withExtended.leaves[0x80000000u] = CpuidRegisters{0x80000008u, 0, 0, 0};
  // A null record still reads the leaves. Leaf 0x80000001 is read only when leaf 0x80000000's a
  // reaches it, so 0x7FFFFFFF ends the sequence there.
  identifyCpu(nullptr, withExtended);
  EXPECT_EQ(withExtended.leavesRead, (std::vector<uint32_t>{0, 1, 0x80000000u, 0x80000001u}));

  FakeProcessor withoutExtended;
  withoutExtended.leaves[0x80000000u] = CpuidRegisters{0x7FFFFFFFu, 0, 0, 0};
  identifyCpu(nullptr, withoutExtended);
  EXPECT_EQ(withoutExtended.leavesRead, (std::vector<uint32_t>{0, 1, 0x80000000u}));
}

TEST(IdentifyCpu, ZeroesTheWholeRecordBeforeFillingIt) {
  FakeProcessor cpu;
  cpu.leaves[0] = CpuidRegisters{1, kGenu, kNtel, kIneI};
  cpu.leaf1(0x00000F29, kMmxBit | kSseBit | kSse2Bit);
  // SSE2 faults, so osSupport below is 7 without 4, that is 3, while features keeps all 7.
  cpu.faultingFeatures = 4;

  // Expected image written out field by field over zero bytes, padding included.
  ProcessorInfo expected;
  std::memset(&expected, 0, sizeof(expected));
  std::memcpy(expected.vendor, "GenuineIntel", 12);
  expected.family = 15;
  expected.model = 2;
  expected.stepping = 9;
  expected.features = 7;
  expected.osSupport = 3;
  expected.checkedFeatures = 15;

  ProcessorInfo info = filledWith(0xAB);
  identifyCpu(&info, cpu);
  EXPECT_TRUE(sameBytes(info, expected));
}

TEST(IdentifyCpu, WithoutRecordAnswersTheFeatures) {
  FakeProcessor cpu;
  cpu.leaf1(0x000006A9, kMmxBit | kSseBit | kSse2Bit);
  cpu.faultingFeatures = 4;
  // The answer is the reported mask, 7, even though SSE2 faults.
  EXPECT_EQ(identifyCpu(nullptr, cpu), 7);
  EXPECT_EQ(cpu.featuresTested, (std::vector<int32_t>{1, 2, 4}));
}

TEST(IdentifyCpu, WithoutCpuidAnswersZeroAndLeavesTheRecordAlone) {
  FakeProcessor cpu;
  cpu.hasCpuid = false;
  cpu.leaf1(0x000006A9, kMmxBit | kSseBit | kSse2Bit);
  ProcessorInfo info = filledWith(0xAB);
  const ProcessorInfo before = info;

  // Without CPUID the record is not even zeroed, and the call still answers 0.
  EXPECT_EQ(identifyCpu(&info, cpu), 0);
  EXPECT_TRUE(sameBytes(info, before));
  EXPECT_EQ(identifyCpu(nullptr, cpu), 0);
  EXPECT_TRUE(cpu.leavesRead.empty());
  EXPECT_TRUE(cpu.featuresTested.empty());
}

// The tests run on x86-64 processors (the 32-bit builds possibly on an i386
// emulator that plays a processor with SSE2): MMX, SSE and SSE2 are reported
// there and every operating system enables them.
TEST(IdentifyCpu, ThisProcessorHasTheBaselineExtensions) {
  ProcessorInfo info = filledWith(0xAB);
  // Overload without a processor argument, so this asks the real CPU.
  const int32_t features = identifyCpu(&info);
  EXPECT_EQ(features, 7);
  EXPECT_EQ(info.features, 7);
  EXPECT_EQ(info.osSupport, 7);
  EXPECT_EQ(info.checkedFeatures, 15);
  EXPECT_EQ(std::strlen(info.vendor), 12u);
  EXPECT_EQ(identifyCpu(nullptr), features);
}

}  // namespace
