// The effect's side of its link to the editor: what it tells the editor (the
// parameter mirror, plot-range refreshes, the mono report), the open flag the
// editor sets and the audio thread reads, and an effect made without an
// editor factory, which has no editor object and keeps its preset storage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "effect/Plugin.h"
#include "tests/effect/RecordingEditorLink.h"
#include "tests/effect/ScratchRegistry.h"
#include "tests/platform/vst/RecordingHost.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class EditorLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { registry.clear(); }

  std::unique_ptr<Plugin> make(EditorFactory factory) {
    std::unique_ptr<Plugin> p(new Plugin(RecordingHost::callback, factory));
    EXPECT_TRUE(p->isComplete());
    p->setSampleRate(44100.0f);
    p->setBlockSize(512);
    return p;
  }

  static RecordingEditorLink* linkOf(Plugin& p) { return static_cast<RecordingEditorLink*>(p.getEditor()); }

  // The analyser's loudest band after a second of a 1 kHz sine of amplitude
  // 0.5, with the analyser switched on.
  static float loudestAnalyserBand(Plugin& p) {
    p.setParameter(kParamSpan, 0.75f);
    constexpr int kBlock = 512;
    std::vector<float> in0(kBlock), in1(kBlock), out0(kBlock), out1(kBlock);
    float* ins[2] = {in0.data(), in1.data()};
    float* outs[2] = {out0.data(), out1.data()};
    int64_t n = 0;
    for (int block = 0; block < 44100 / kBlock; ++block) {
      for (int i = 0; i < kBlock; ++i, ++n) {
        in0[i] = in1[i] = static_cast<float>(0.5 * std::sin(2.0 * kPi * 1000.0 * static_cast<double>(n) / 44100.0));
      }
      p.processReplacing(ins, outs, kBlock);
    }
    float levels[31];
    for (float& l : levels) l = -1000.0f;
    p.getAnalyzerLevels(levels);
    float loudest = -std::numeric_limits<float>::infinity();
    for (float l : levels) {
      if (l > loudest) loudest = l;
    }
    return loudest;
  }

  ScratchRegistry registry{u"SOFTWARE\\Brantel-sonics\\BrantelzefraVanta"};
  RecordingHost host;
};

TEST_F(EditorLinkTest, TheLinkHearsEveryStoredChangeThePlotRangeRefreshesAndTheMonoReport) {
  auto p = make(&makeRecordingEditorLink);
  RecordingEditorLink* link = linkOf(*p);
  ASSERT_NE(link, nullptr);
  // The constructor refreshes the plot range (at its end, and with every
  // preset the registry defaults select).
  EXPECT_GE(link->plotRangeRefreshes, 1);
  const int refreshes = link->plotRangeRefreshes;

  link->mirrored.clear();
  p->setParameter(kParamOutput, 0.7f);
  p->setParameter(90, 0.25f);  // a placeholder: stored and mirrored all the same
  EXPECT_EQ(link->mirrored, (std::vector<std::pair<int32_t, float>>{{kParamOutput, 0.7f}, {90, 0.25f}}));

  // A preset change mirrors all 94 values and refreshes the plot range once.
  link->mirrored.clear();
  p->selectPreset(1);
  EXPECT_EQ(link->mirrored.size(), 94u);
  EXPECT_EQ(link->plotRangeRefreshes, refreshes + 1);

  VstSpeakerArrangement in{}, out{};
  in.numChannels = 1;
  out.numChannels = 1;
  EXPECT_FALSE(p->setSpeakerArrangement(&in, &out));
  EXPECT_EQ(link->mono, 1);
  out.numChannels = 2;
  p->setSpeakerArrangement(&in, &out);
  EXPECT_EQ(link->mono, 0);
}

TEST_F(EditorLinkTest, TheAnalyserListensOnlyWhileTheEditorSaysItsWindowIsOpen) {
  auto p = make(&makeRecordingEditorLink);
  EXPECT_FALSE(p->isEditorOpen());
  // Nothing reached the analyser: every band stays at its floor.
  EXPECT_LT(loudestAnalyserBand(*p), -90.0f);

  p->setEditorOpen(true);
  EXPECT_TRUE(p->isEditorOpen());
  // A sine of amplitude 0.5 reads about -6 dB in its band.
  EXPECT_GT(loudestAnalyserBand(*p), -12.0f);

  p->setEditorOpen(false);
  EXPECT_FALSE(p->isEditorOpen());
}

TEST_F(EditorLinkTest, AnEffectWithoutAnEditorFactoryKeepsThePresetStorage) {
  auto p = make(nullptr);
  // No editor object: the host is told there is no editor, and the storage
  // needs none.
  EXPECT_EQ(p->getEditor(), nullptr);
  EXPECT_EQ(p->getAeffect()->flags & effFlagsHasEditor, 0);

  p->setParameter(22, 0.3f);
  p->setParameter(kParamOutput, 0.625f);
  void* data = nullptr;
  const VstInt32 size = p->getChunk(&data, false);
  ASSERT_EQ(size, 60697);
  ASSERT_NE(data, nullptr);
  const std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);

  auto q = make(nullptr);
  EXPECT_NE(q->getParameter(22), 0.3f);
  EXPECT_EQ(q->setChunk(const_cast<uint8_t*>(chunk.data()), size, false), 1);
  EXPECT_EQ(q->getParameter(22), 0.3f);
  EXPECT_EQ(q->getParameter(kParamOutput), 0.625f);

  // A processing call with the analyser on is served without an editor link.
  q->setEditorOpen(true);
  EXPECT_GT(loudestAnalyserBand(*q), -12.0f);
}

}  // namespace
