/*
 * Tests that DenormalModeGuard turns on flush-to-zero, plus denormals-are-zero when the given
 * MXCSR mask allows it, for exactly its own scope, and that the previous mode returns on every way
 * out, including nested guards, early returns and exceptions. The fixture saves MXCSR before each
 * test and writes it back after, so tests may write any mode freely. The arithmetic tests then
 * show both effects on real SSE and SSE2 multiplies.
 */
#include "cpu/DenormalModeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "SseArithmetic.h"
#include "cpu/Mxcsr.h"

namespace {

constexpr uint32_t kDefaultMode = 0x1F80;     // all exceptions masked, round to nearest
constexpr uint32_t kRoundTowardZero = 0x6000;
constexpr uint32_t kRoundUp = 0x4000;
constexpr uint32_t kControlBits = 0xFFC0;     // the mode; bits 0..5 are sticky status flags
constexpr uint32_t kMaskWithoutDaz = 0xFFBF;  // as a processor without denormals-are-zero reports
constexpr uint32_t kMaskWithDaz = 0xFFFF;

// Status flags are dropped because the multiplies in these tests can set sticky flags, which would
// break exact mode comparisons.
uint32_t currentMode() { return readMxcsr() & kControlBits; }

// Keeps every test's MXCSR changes inside the test.
class DenormalModeGuardTest : public testing::Test {
 protected:
  void SetUp() override { saved_ = readMxcsr(); }
  void TearDown() override { writeMxcsr(saved_); }

 private:
  uint32_t saved_ = 0;
};

TEST_F(DenormalModeGuardTest, ModeBitsFollowTheMask) {
  // 0x8040 is flush-to-zero (0x8000) plus denormals-are-zero (0x0040); a mask without bit 6 leaves
  // only 0x8000.
  EXPECT_EQ(DenormalModeGuard::modeBits(kMaskWithDaz), 0x8040u);
  EXPECT_EQ(DenormalModeGuard::modeBits(kMaskWithoutDaz), 0x8000u);
  // A zero FXSAVE mask field reads as the default mask 0xFFBF, so it gives the same bits as a
  // processor without denormals-are-zero.
  EXPECT_EQ(DenormalModeGuard::modeBits(mxcsrMaskFromFxsaveField(0)), 0x8000u);
}

TEST_F(DenormalModeGuardTest, SetsTheModeInsideAndRestoresThePreviousOne) {
  const uint32_t bits = DenormalModeGuard::modeBits(processorMxcsrMask());
  // The expectations below assume the test processor supports denormals-are-zero.
  ASSERT_EQ(bits, kMxcsrFlushToZero | kMxcsrDenormalsAreZero);
  // The last mode already has both bits set, so previous | bits equals previous, and the check
  // after the guard only passes if the saved mode is written back rather than the bits cleared.
  for (uint32_t previous : {kDefaultMode, kDefaultMode | kRoundTowardZero, kDefaultMode | kRoundUp,
                            kDefaultMode & ~0x0800u /* underflow exceptions unmasked */,
                            kDefaultMode | kMxcsrFlushToZero | kMxcsrDenormalsAreZero}) {
    writeMxcsr(previous);
    {
      DenormalModeGuard guard;
      EXPECT_EQ(currentMode(), previous | bits) << std::hex << previous;
    }
    EXPECT_EQ(currentMode(), previous) << std::hex << previous;
  }
}

TEST_F(DenormalModeGuardTest, SimulatedMaskWithoutDazSetsOnlyFlushToZero) {
  writeMxcsr(kDefaultMode);
  {
    DenormalModeGuard guard(kMaskWithoutDaz);
    EXPECT_EQ(currentMode(), kDefaultMode | kMxcsrFlushToZero);
  }
  EXPECT_EQ(currentMode(), kDefaultMode);
}

TEST_F(DenormalModeGuardTest, RestoresOnEveryWayOut) {
  writeMxcsr(kDefaultMode | kRoundTowardZero);
  const auto earlyReturn = [](bool leave) {
    DenormalModeGuard guard;
    if (leave) {
      return 1;
    }
    return 2;
  };
  EXPECT_EQ(earlyReturn(true), 1);
  EXPECT_EQ(currentMode(), kDefaultMode | kRoundTowardZero);

  EXPECT_THROW(
      {
        DenormalModeGuard guard;
        throw std::runtime_error("leave");
      },
      std::runtime_error);
  EXPECT_EQ(currentMode(), kDefaultMode | kRoundTowardZero);
}

TEST_F(DenormalModeGuardTest, NestedGuardsUnwindInOrder) {
  writeMxcsr(kDefaultMode);
  {
    DenormalModeGuard outer(kMaskWithoutDaz);
    {
      // The inner guard must restore the outer guard's mode (flush-to-zero only), not the mode
      // from before both.
      DenormalModeGuard inner(kMaskWithDaz);
      EXPECT_EQ(currentMode(), kDefaultMode | kMxcsrFlushToZero | kMxcsrDenormalsAreZero);
    }
    EXPECT_EQ(currentMode(), kDefaultMode | kMxcsrFlushToZero);
  }
  EXPECT_EQ(currentMode(), kDefaultMode);
}

// Operands come through volatile so that nothing is folded at compile time.
volatile float tinyFloat = 1e-20f;          // squared: about 1e-40, below FLT_MIN
volatile double tinyDouble = 1e-160;        // squared: about 1e-320, below DBL_MIN
// 2^-140 is below the float normal minimum 2^-126, so it is subnormal; times 2^100 it gives the
// normal 2^-40.
volatile float denormalFloat = std::ldexp(1.0f, -140);
volatile float largeFloat = std::ldexp(1.0f, 100);

TEST_F(DenormalModeGuardTest, DenormalResultsAreFlushedInsideOnly) {
  writeMxcsr(kDefaultMode);
  // With the default mode, underflow is gradual, so these products stay subnormal.
  const float outsideFloat = sseMultiply(tinyFloat, tinyFloat);
  const double outsideDouble = sse2Multiply(tinyDouble, tinyDouble);
  EXPECT_EQ(std::fpclassify(outsideFloat), FP_SUBNORMAL);
  EXPECT_EQ(std::fpclassify(outsideDouble), FP_SUBNORMAL);

  float insideFloat;
  double insideDouble;
  {
    DenormalModeGuard guard;
    insideFloat = sseMultiply(tinyFloat, tinyFloat);
    insideDouble = sse2Multiply(tinyDouble, tinyDouble);
  }
  EXPECT_EQ(insideFloat, 0.0f);
  EXPECT_EQ(insideDouble, 0.0);

  // After the guard, gradual underflow is back and the same product matches the outside result.
  EXPECT_EQ(sseMultiply(tinyFloat, tinyFloat), outsideFloat);
}

// A denormal operand whose product is a normal number: only
// denormals-are-zero turns it into zero.
TEST_F(DenormalModeGuardTest, DenormalOperandsReadAsZeroOnlyWithDaz) {
  writeMxcsr(kDefaultMode);
  const float expected = std::ldexp(1.0f, -40);
  EXPECT_EQ(sseMultiply(denormalFloat, largeFloat), expected);
  {
    DenormalModeGuard guard(kMaskWithoutDaz);
    // Flush-to-zero alone only touches results, and 2^-40 is normal, so nothing changes.
    EXPECT_EQ(sseMultiply(denormalFloat, largeFloat), expected);
  }
  {
    DenormalModeGuard guard;  // this processor has denormals-are-zero
    // Denormals-are-zero reads the subnormal operand as zero, so the product is zero.
    EXPECT_EQ(sseMultiply(denormalFloat, largeFloat), 0.0f);
  }
}

}  // namespace
