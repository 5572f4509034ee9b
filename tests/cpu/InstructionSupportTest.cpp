#include "cpu/InstructionSupport.h"

#include <gtest/gtest.h>

namespace {

// The tests run on x86-64 processors (or an i386 emulator playing one with
// SSE2), where MMX, SSE and SSE2 always run.
TEST(InstructionSupport, BaselineExtensionsRunOnThisProcessor) {
  EXPECT_EQ(testInstructionSupport(1), 1);
  EXPECT_EQ(testInstructionSupport(2), 1);
  EXPECT_EQ(testInstructionSupport(4), 1);
}

TEST(InstructionSupport, OtherValuesExecuteNothingAndAnswerOne) {
  for (int32_t feature : {0, 3, 5, 6, 7, 8, 15, -1}) {
    EXPECT_EQ(testInstructionSupport(feature), 1) << feature;
  }
}

}  // namespace
