// The edit brackets as the host hears them: per parameter, begins and ends
// alternate whatever the effect's callers do (nested gestures, an end without
// a begin, the effect's own announcement of a preset, gestures left open,
// callers on two threads at once).
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/vst/AudioEffectX.h"
#include "platform/vst/EditBrackets.h"

namespace {

using Call = std::pair<VstInt32, VstInt32>;  // opcode, index

std::mutex hostMutex;
std::vector<Call> heard;

VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float) {
  if (opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit) {
    std::lock_guard<std::mutex> lock(hostMutex);
    heard.emplace_back(opcode, index);
  }
  return 1;
}

class Effect : public AudioEffectX {
 public:
  Effect() : AudioEffectX(host, 1, 4) {}
  void processReplacing(float**, float**, VstInt32) override {}
};

Call begin(VstInt32 index) { return {audioMasterBeginEdit, index}; }
Call end(VstInt32 index) { return {audioMasterEndEdit, index}; }

class EditBracketsTest : public ::testing::Test {
 protected:
  void SetUp() override { heard.clear(); }
  Effect effect;
};

TEST_F(EditBracketsTest, NestedGesturesReachTheHostAsOneBracket) {
  effect.beginEdit(2);
  effect.beginEdit(2);
  effect.endEdit(2);
  effect.endEdit(2);
  EXPECT_EQ(heard, (std::vector<Call>{begin(2), end(2)}));
}

TEST_F(EditBracketsTest, AnEndWithoutABeginIsDropped) {
  EXPECT_FALSE(effect.endEdit(1));
  effect.beginEdit(1);
  effect.endEdit(1);
  EXPECT_FALSE(effect.endEdit(1));
  EXPECT_EQ(heard, (std::vector<Call>{begin(1), end(1)}));
}

TEST_F(EditBracketsTest, TheEffectsOwnAnnouncementIsLeftOutWhileAGestureOnItsIndexIsOpen) {
  effect.beginEdit(0);
  effect.announceEdit(0);  // a preset applied during the user's click
  effect.announceEdit(1);  // another index is free
  effect.endEdit(0);
  effect.announceEdit(0);
  EXPECT_EQ(heard, (std::vector<Call>{begin(0), begin(1), end(1), end(0), begin(0), end(0)}));
}

TEST_F(EditBracketsTest, EndOpenEditsEndsEachOpenGestureOnceAndForgetsItsNesting) {
  effect.beginEdit(1);
  effect.beginEdit(1);
  effect.beginEdit(3);
  effect.endOpenEdits();
  effect.endOpenEdits();
  effect.endEdit(1);
  effect.beginEdit(1);
  effect.endEdit(1);
  EXPECT_EQ(heard, (std::vector<Call>{begin(1), begin(3), end(1), end(3), begin(1), end(1)}));
}

TEST_F(EditBracketsTest, AnEffectDeletedWithAGestureOpenEndsIt) {
  {
    Effect gone;
    gone.beginEdit(2);
  }
  EXPECT_EQ(heard, (std::vector<Call>{begin(2), end(2)}));
}

TEST_F(EditBracketsTest, IndicesOutsideTheParametersAreNeverTheHosts) {
  for (VstInt32 index : {-1, 4, 1000}) {
    effect.beginEdit(index);
    effect.announceEdit(index);
    effect.endEdit(index);
  }
  effect.endOpenEdits();
  EXPECT_TRUE(heard.empty());
}

// The ledger's own steps: a gesture whose begin falls while the effect's
// announcement is on its way is not announced, nor is its end.
TEST(EditBracketLedger, AGestureBegunDuringAnAnnouncementStaysWithTheEffect) {
  EditBrackets brackets(2);
  ASSERT_TRUE(brackets.startAnnouncement(0));
  EXPECT_FALSE(brackets.startAnnouncement(0));
  EXPECT_FALSE(brackets.open(0));
  EXPECT_TRUE(brackets.isOpen(0));
  brackets.endAnnouncement(0);
  EXPECT_FALSE(brackets.startAnnouncement(0));  // the gesture is open
  EXPECT_FALSE(brackets.close(0));
  EXPECT_FALSE(brackets.isOpen(0));
  // While a gesture's end is on its way, neither an announcement nor a new
  // gesture reaches the host before it.
  ASSERT_TRUE(brackets.open(1));
  ASSERT_TRUE(brackets.close(1));
  EXPECT_FALSE(brackets.startAnnouncement(1));
  EXPECT_FALSE(brackets.open(1));
  EXPECT_FALSE(brackets.close(1));
  brackets.closed(1);
  EXPECT_TRUE(brackets.startAnnouncement(1));
  brackets.endAnnouncement(1);
  EXPECT_TRUE(brackets.open(1));
}

// A user's clicks on one thread and preset loads on another: the host hears
// parameter 0's begins and ends alternate, whatever the interleaving.
TEST_F(EditBracketsTest, GesturesAndAnnouncementsOnTwoThreadsNeverOverlap) {
  constexpr int kRounds = 20000;
  std::thread loads([this] {
    for (int i = 0; i < kRounds; ++i) effect.announceEdit(0);
  });
  for (int i = 0; i < kRounds; ++i) {
    effect.beginEdit(0);
    effect.endEdit(0);
  }
  loads.join();
  ASSERT_FALSE(heard.empty());
  for (size_t i = 0; i < heard.size(); ++i) {
    ASSERT_EQ(heard[i], i % 2 == 0 ? begin(0) : end(0)) << "host call " << i;
  }
}

}  // namespace
