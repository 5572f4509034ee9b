#include "cpu/Mxcsr.h"

#include <gtest/gtest.h>

namespace {

TEST(Mxcsr, ZeroMaskFieldMeansTheDefaultMaskWithoutDenormalsAreZero) {
  EXPECT_EQ(mxcsrMaskFromFxsaveField(0), 0xFFBFu);
  EXPECT_EQ(mxcsrMaskFromFxsaveField(0), kDefaultMxcsrMask);
  EXPECT_EQ(kDefaultMxcsrMask & kMxcsrDenormalsAreZero, 0u);
  EXPECT_EQ(mxcsrMaskFromFxsaveField(0xFFFF), 0xFFFFu);
  EXPECT_EQ(mxcsrMaskFromFxsaveField(0x2FFFF), 0x2FFFFu);
}

// Every SSE processor accepts at least the default bits; the ones the tests
// run on (and the i386 emulator) have denormals-are-zero as well.
TEST(Mxcsr, ThisProcessorsMask) {
  const uint32_t mask = processorMxcsrMask();
  EXPECT_EQ(mask & kDefaultMxcsrMask, kDefaultMxcsrMask);
  EXPECT_NE(mask & kMxcsrDenormalsAreZero, 0u);
  EXPECT_EQ(processorMxcsrMask(), readMxcsrMaskWithFxsave());
}

TEST(Mxcsr, WrittenControlBitsReadBack) {
  const uint32_t saved = readMxcsr();
  constexpr uint32_t kRoundTowardZero = 0x6000;
  const uint32_t value = 0x1F80 | kRoundTowardZero | kMxcsrFlushToZero | kMxcsrDenormalsAreZero;
  writeMxcsr(value);
  EXPECT_EQ(readMxcsr(), value);
  writeMxcsr(saved);
  EXPECT_EQ(readMxcsr(), saved);
}

}  // namespace
