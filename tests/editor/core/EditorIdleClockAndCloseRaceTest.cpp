// Two faults the editor must not have: an idle clock that stops for good
// after the window stayed closed (or idle stayed away) for a long time, and
// a parameter mirror on a host thread that touches controls while close takes
// them down.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/editor/core/EditorHarness.h"
#include "tests/editor/core/EditorTestAccess.h"
#include "tests/editor/plot/CPlotTestAccess.h"

namespace {

class EditorIdleAndClose : public EditorHarness {};

// ---- the idle clock ----

struct PauseCase {
  const char* name;
  uint32_t pauseMs;
};

const PauseCase kPauses[] = {
    {"OneMinute", 60000u},
    {"JustPastTheSignedRange", 0x80000005u},  // about 24.9 days
    {"AlmostAWrap", 0xFFFFFF00u},             // about 49.7 days
};

class LongPause : public EditorHarness, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(LongPause, TheEditorIdlesAgainAfterStayingClosedThatLong) {
  hostSets(kParamSpan, kOn);
  openEditor();
  editor->setAnalyzerHover(true);
  idleAfter(25);
  ASSERT_EQ(inspect(editor).getFadeCounter(), 100);
  editor->close();

  ticks += GetParam().pauseMs;
  openEditor();
  EXPECT_EQ(inspect(editor).getLastTick(), ticks);
  idleAfter(30);
  EXPECT_EQ(inspect(editor).getLastTick(), ticks);
  EXPECT_EQ(inspect(editor).getFadeCounter(), 100 + 4 * 30);
  idleAfter(25);
  EXPECT_EQ(inspect(editor).getFadeCounter(), 100 + 4 * 55);
}

TEST_P(LongPause, AnIdlePauseThatLongCountsAsOneSecond) {
  hostSets(kParamSpan, kOn);
  openEditor();
  editor->setAnalyzerHover(true);
  idleAfter(GetParam().pauseMs);
  EXPECT_EQ(inspect(editor).getLastTick(), ticks);
  // 4 x 1000 ms of hovering, within bounds.
  EXPECT_EQ(inspect(editor).getFadeCounter(), 1775);
  EXPECT_EQ(inspect(inspect(editor).getPlot()).getFade(), 0);
  // And the editor keeps working at its normal pace.
  editor->setAnalyzerHover(false);
  idleAfter(25);
  EXPECT_EQ(inspect(editor).getFadeCounter(), 1775 - 75);
  idleAfter(10);
  EXPECT_EQ(inspect(editor).getFadeCounter(), 1775 - 75);
}

INSTANTIATE_TEST_SUITE_P(Pauses, LongPause, ::testing::ValuesIn(kPauses),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST_F(EditorIdleAndClose, ALongIdlePauseEndsTheZoomGlideAtItsTarget) {
  switchAllBandsOff();
  hostSets(kParamPlotRange, 0.2f);
  openEditor();
  hostSets(kParamAutoZoom, kOn);
  idleAfter(0x90000000u);
  EXPECT_FLOAT_EQ(inspect(editor).getDisplayedRange(), 1.0f);
  EXPECT_FLOAT_EQ(inspect(inspect(editor).getPlot()).getPlotRange(), 1.0f);
  EXPECT_EQ(inspect(editor).getZoomTimer(), 1000u);
}

// ---- the mirror against close ----

// Host changes that reach controls of every kind through the mirror: mostly
// cheap ones (no band design), so that many mirrors run while close works,
// and a few band values.
struct HostChange {
  int32_t index;
  float value;
};

std::vector<HostChange> hostChanges() {
  std::vector<HostChange> changes;
  for (int32_t c : {kChannelLeft, kChannelRight, kChannelLink}) {
    // The channel mode retargets every band control: the longest mirror.
    for (int i = 0; i < 4; ++i) changes.push_back({kParamChannel, channelValue(c)});
    changes.push_back({kParamPower, kOff});
    changes.push_back({kParamPower, kOn});
    changes.push_back({kParamMidSide, kOn});
    changes.push_back({kParamOutput, 0.6f});
    changes.push_back({kParamPlotRange, 0.3f});
    changes.push_back({kParamSpan, kOn});
    changes.push_back({kParamSpanColor, centre(3, 16)});
    changes.push_back({kParamSpanDrive, 0.4f});
    changes.push_back({kParamListen, centre(1, 3)});
    changes.push_back({kParamSpan, kOff});
    changes.push_back({kParamMidSide, kOff});
    changes.push_back({kParamListen, centre(0, 3)});
    changes.push_back({kParamOutput, 0.5f});
    changes.push_back({kParamPlotRange, 0.6f});
  }
  changes.push_back({kParamBandFreq + 2, 0.3f});
  changes.push_back({kParamBandType + 8 + 5, typeValue(10)});
  changes.push_back({kParamBandType + 8 + 5, typeValue(3)});
  changes.push_back({kParamSolo, soloValue(0x11)});
  changes.push_back({kParamSolo, soloValue(0)});
  changes.push_back({kParamAutoZoom, kOn});
  changes.push_back({kParamAutoZoom, kOff});
  return changes;
}

TEST_F(EditorIdleAndClose, HostChangesDuringOpenAndCloseNeverTouchAControlBeingDestroyed) {
  recorder.recording = false;
  plugin->recordSets = false;
  const std::vector<HostChange> changes = hostChanges();
  std::atomic<bool> stop{false};
  std::atomic<int> passes{0};
  // One host thread changes parameters through the effect, which mirrors
  // them; another replays stored values straight into the editor's link, as
  // the effect calls it, so that mirrors run densely while close works.
  std::thread host([&] {
    VstSpeakerArrangement one{};
    one.numChannels = 1;
    VstSpeakerArrangement two{};
    two.numChannels = 2;
    while (!stop.load()) {
      for (const HostChange& change : changes) {
        plugin->setParameter(change.index, change.value);
        if (stop.load()) break;
      }
      plugin->setSpeakerArrangement(&one, &one);
      plugin->setSpeakerArrangement(&two, &two);
      ++passes;
    }
  });
  std::atomic<int> replays{0};
  std::thread replay([&] {
    EditorLink& link = *editor;
    while (!stop.load()) {
      for (int32_t index = 0; index < kParamCount; ++index) {
        if (index == kParamAutoZoom) continue;  // its auto-zoom is the effect's work, tried above
        link.setParameter(index, plugin->getParameter(index));
        // A host spaces its calls; a thread that never lets go of the editor
        // would only test the lock's fairness.
        std::this_thread::yield();
      }
      link.setParameter(kParamChannel, channelValue(1 + replays.load() % 3));
      link.refreshPlotRange();
      link.setMono(replays.load() & 1);
      ++replays;
    }
  });
  // The 32-bit build runs emulated and the sanitizer build instrumented,
  // where each round costs many times more; the plain build runs the most.
#if defined(__i386__) || defined(__SANITIZE_ADDRESS__)
  constexpr int kRounds = 40;
#else
  constexpr int kRounds = 200;
#endif
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(editor->open(nullptr));
    idleAfter(25);
    editor->close();
    // Let the host threads get through some changes between the rounds.
    if (round % 10 == 9) {
      const int seen = passes.load();
      const int replayed = replays.load();
      while (passes.load() == seen || replays.load() == replayed) std::this_thread::yield();
    }
  }
  stop = true;
  host.join();
  replay.join();
  EXPECT_FALSE(editor->isOpen());
  // The window still opens and follows the host afterwards.
  openEditor();
  plugin->setParameter(kParamAutoZoom, kOff);
  plugin->setParameter(kParamPlotRange, 0.45f);
  EXPECT_FLOAT_EQ(inspect(editor).getJog()->getValue(), 0.45f);
}

}  // namespace
