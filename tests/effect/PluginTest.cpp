// The Vanta effect object in process: what the host cannot reach through the
// entry point (the editor's band setters, the channel-set copy, the latency
// read-outs, the FIR double buffer, the stored settings round trip) and the
// concurrency of parameter threads with the audio thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "effect/Plugin.h"
#include "tests/effect/PluginTestAccess.h"
#include "tests/effect/RecordingEditorLink.h"
#include "tests/effect/ScratchRegistry.h"
#include "tests/platform/vst/RecordingHost.h"

namespace {

class PluginProbe : public Plugin {
 public:
  using Plugin::Plugin;
  using Plugin::bands;
  using Plugin::bandCoefficients;
  using Plugin::firSpectrum;
  using Plugin::firSpectrumPair;
  using Plugin::numInputChannels;
  VstInt32 initialDelay() { return cEffect.initialDelay; }
  RecordingEditorLink* theEditor() { return static_cast<RecordingEditorLink*>(getEditor()); }
  double* currentSpectrum(int set) { return firSpectrum[set]; }
  double* currentSpectrumPair() { return firSpectrumPair; }
  // The two sets' current spectra are the same (one-lane or two-lane form).
  bool spectraAlike() {
    const int n = 2 * inspect(*this).getFftHalfSize();
    if (inspect(*this).usesPairProcessing()) {
      const double* pair = firSpectrumPair;
      for (int m = 0; m < n; ++m) {
        if (pair[2 * m] != pair[2 * m + 1]) return false;
      }
      return true;
    }
    return std::memcmp(firSpectrum[0].load(), firSpectrum[1].load(), n * sizeof(double)) == 0;
  }
  double* currentSpectrumOfFirstSet() {
    return inspect(*this).usesPairProcessing() ? currentSpectrumPair() : currentSpectrum(0);
  }
  const PlotCurve& response(int set) { return (*responseCurve)[set]; }
};

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry.clear();
    plugin.reset(new PluginProbe(RecordingHost::callback, &makeRecordingEditorLink));
    ASSERT_TRUE(plugin->isComplete());
    plugin->setSampleRate(44100.0f);
    plugin->setBlockSize(512);
  }

  std::vector<VstInt32> automatedIndices() const {
    std::vector<VstInt32> indices;
    for (const HostCall& c : host.calls) {
      if (c.opcode == audioMasterAutomate) indices.push_back(c.index);
    }
    return indices;
  }

  struct LatencyValues {
    VstInt32 reported, actual, pad;
  };
  LatencyValues latency() {
    LatencyValues l{};
    plugin->getLatency(&l.reported, &l.actual, &l.pad);
    return l;
  }

  ScratchRegistry registry{u"SOFTWARE\\Brantel-sonics\\BrantelzefraVanta"};
  RecordingHost host;
  std::unique_ptr<PluginProbe> plugin;
};

TEST_F(PluginTest, LatencyOfTheDocumentedCases) {
  plugin->setParameter(0, 1.0f);   // Power on
  plugin->setParameter(3, 1.0f);   // linear phase
  plugin->setParameter(4, 0.0f);   // Resolution LOW
  plugin->setParameter(1, 0.0f);   // KEX off
  plugin->setLatencyMode(0);
  EXPECT_EQ(inspect(*plugin).getFftHalfSize(), 4096);
  EXPECT_EQ(inspect(*plugin).getInternalBlock(), 1024);
  LatencyValues l = latency();
  EXPECT_EQ(l.actual, 2559);
  EXPECT_EQ(l.reported, 2559);
  EXPECT_EQ(l.pad, 0);
  plugin->setLatencyMode(2);
  l = latency();
  EXPECT_EQ(l.reported, 24638);
  EXPECT_EQ(l.pad, 22079);
  char text[64];
  plugin->getLatencyText(text);
  EXPECT_STREQ(text, "(compensated) 24638 samples (558.68 ms)");

  plugin->setParameter(1, 1.0f);  // KEX on: H 8192, block 2048
  EXPECT_EQ(inspect(*plugin).getFftHalfSize(), 8192);
  EXPECT_EQ(inspect(*plugin).getInternalBlock(), 2048);
  EXPECT_EQ(latency().actual, 2622);

  plugin->setParameter(1, 0.0f);
  plugin->setSampleRate(96000.0f);
  plugin->setBlockSize(512);
  EXPECT_EQ(inspect(*plugin).getInternalBlock(), 512);
  EXPECT_EQ(latency().actual, 4732);

  // Minimum phase at 44100 Hz, mode 1.
  plugin->setSampleRate(44100.0f);
  plugin->setParameter(3, 0.0f);
  plugin->setLatencyMode(1);
  l = latency();
  EXPECT_EQ(l.actual, 0);
  EXPECT_EQ(l.reported, 63);
  EXPECT_EQ(l.pad, 63);
  plugin->setParameter(1, 1.0f);
  l = latency();
  EXPECT_EQ(l.actual, 63);
  EXPECT_EQ(l.pad, 0);

  // Power off: the pad is the whole fixed latency in mode 2.
  plugin->setLatencyMode(2);
  plugin->setParameter(0, 0.0f);
  l = latency();
  EXPECT_EQ(l.actual, 0);
  EXPECT_EQ(l.pad, 24638);

  plugin->setLatencyMode(5);  // refused
  VstInt32 mode = -1;
  EXPECT_EQ(plugin->getLatencyMode(&mode), 2);
  EXPECT_EQ(mode, 2);
}

TEST_F(PluginTest, InternalBlockStaysUsable) {
  plugin->setParameter(1, 0.0f);
  plugin->setParameter(4, 0.0f);
  struct Case {
    float rate;
    VstInt32 block;
    float kex;
    int32_t expected;
  } cases[] = {
      {44100, 512, 0, 1024},   {44100, 512, 1, 2048},  {96000, 512, 0, 512},  {96000, 512, 1, 1024},
      {192000, 512, 0, 256},   {50000, 512, 0, 1024},  {100000, 512, 0, 512}, {44100, 8192, 0, 8192},
      {88200, 441, 0, 440},    {192000, 1, 0, 2},      {192000, 1, 1, 4},     {44100, 100000, 1, 16384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " " << c.block << " " << c.kex);
    plugin->setParameter(1, c.kex);
    plugin->setSampleRate(c.rate);
    plugin->setBlockSize(c.block);
    EXPECT_EQ(inspect(*plugin).getInternalBlock(), c.expected);
  }
  // A block of no samples is ignored.
  plugin->setBlockSize(0);
  plugin->setBlockSize(-5);
  EXPECT_EQ(plugin->getBlockSize(), 100000);
}

TEST_F(PluginTest, HostRateOutsideTheRangeRunsAt44100) {
  for (float rate : {4999.9f, 250000.0f, std::nanf("")}) {
    plugin->setSampleRate(96000.0f);
    plugin->setSampleRate(rate);
    EXPECT_EQ(inspect(*plugin).getHostRate(), 44100.0);
  }
  plugin->setSampleRate(5000.0f);
  EXPECT_EQ(inspect(*plugin).getHostRate(), 5000.0);
}

TEST_F(PluginTest, BandSetterWithMonoInputEditsTheFirstSetAndReportsIt) {
  plugin->setParameter(71, 0.5f);  // RIGHT
  VstSpeakerArrangement in{}, out{};
  in.numChannels = 1;
  out.numChannels = 1;
  EXPECT_FALSE(plugin->setSpeakerArrangement(&in, &out));
  EXPECT_TRUE(plugin->isMonoIO());
  EXPECT_TRUE(plugin->theEditor()->isMono());
  host.calls.clear();
  const double secondBefore = plugin->bands.bandGain[1][2];
  plugin->setBandGain(2, 0.75f);
  EXPECT_EQ(automatedIndices(), std::vector<VstInt32>{54 + 2});
  EXPECT_DOUBLE_EQ(plugin->bands.bandGain[0][2], 6.0);
  EXPECT_EQ(plugin->bands.bandGain[1][2], secondBefore);
  EXPECT_EQ(plugin->getParameter(54 + 2), 0.75f);

  // Stereo and LINK: both sets, first set reported first.
  out.numChannels = 2;
  in.numChannels = 2;
  plugin->setSpeakerArrangement(&in, &out);
  EXPECT_FALSE(plugin->theEditor()->isMono());
  plugin->setParameter(71, 1.0f);
  host.calls.clear();
  plugin->setBandFrequency(3, 0.5f);
  EXPECT_EQ(automatedIndices(), (std::vector<VstInt32>{22 + 3, 30 + 3}));
  EXPECT_NEAR(plugin->bands.bandFreq[1][3], 632.4555, 1e-3);

  // Out-of-range bands and NaN are refused without effect.
  host.calls.clear();
  plugin->setBandQ(8, 0.5f);
  plugin->setBandQ(-1, 0.5f);
  plugin->setBandQ(0, std::nanf(""));
  EXPECT_TRUE(automatedIndices().empty());
}

TEST_F(PluginTest, CopyChannelSettingsCopiesBandsCoefficientsAndSpectrum) {
  plugin->setParameter(71, 0.0f);  // LEFT: edit only the first set
  plugin->setParameter(6 + 1, 0.25f);   // band 2 peaking
  plugin->setParameter(22 + 1, 0.4f);
  plugin->setParameter(54 + 1, 0.9f);
  ASSERT_FALSE(plugin->spectraAlike());

  plugin->copyChannelSettings();
  EXPECT_TRUE(plugin->spectraAlike());
  for (int b = 0; b < 8; ++b) {
    EXPECT_EQ(plugin->bands.bandType[1][b], plugin->bands.bandType[0][b]);
    EXPECT_EQ(plugin->bands.bandFreq[1][b], plugin->bands.bandFreq[0][b]);
    const BiquadSection a = plugin->bandCoefficients[0].section(b);
    const BiquadSection c = plugin->bandCoefficients[0].section(b + 8);
    EXPECT_EQ(std::memcmp(&a, &c, sizeof a), 0);
    EXPECT_EQ(plugin->getParameter(22 + b + 8), plugin->getParameter(22 + b));
  }
  EXPECT_EQ(plugin->response(0), plugin->response(1));
}

TEST_F(PluginTest, BandEditSwapsTheSpectrumBuffers) {
  double* before = plugin->currentSpectrumOfFirstSet();
  plugin->setParameter(6, 0.25f);
  double* after = plugin->currentSpectrumOfFirstSet();
  EXPECT_NE(before, after);
  plugin->setParameter(22, 0.5f);
  EXPECT_EQ(plugin->currentSpectrumOfFirstSet(), before);
}

TEST_F(PluginTest, AllBandsOffGiveAFlatResponse) {
  for (int i = 6; i < 22; ++i) plugin->setParameter(i, 0.99f);
  for (int set = 0; set < 2; ++set) {
    for (float db : plugin->response(set)) EXPECT_NEAR(db, 0.0f, 1e-4f);
  }
}

TEST_F(PluginTest, SavedSettingsComeBackInANewInstance) {
  plugin->setParameter(74, 0.19f);  // RAINBOW
  plugin->setParameter(76, 0.0f);   // PEAK
  plugin->setParameter(80, 0.75f);  // AutoZoom on
  plugin->setLatencyMode(0);
  EXPECT_EQ(plugin->saveSettings(), 0);
  plugin.reset(new PluginProbe(RecordingHost::callback));
  EXPECT_EQ(plugin->getParameter(74), 0.19f);
  EXPECT_EQ(plugin->getParameter(76), 0.0f);
  EXPECT_EQ(plugin->getParameter(80), 0.75f);
  EXPECT_EQ(plugin->getLatencyMode(nullptr), 0);
  EXPECT_EQ(plugin->initialDelay(), 0);
}

// A host that answers the version query and counts every pin as connected,
// from any thread (the recording host keeps a log that is not shared safely).
VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// Two parameter threads edit bands, switch the phase mode, solo and copy the
// channel sets while the audio thread processes: every lock is taken in one
// order, so no thread waits out the 5000 ms limit, and the run is free of
// data races under ThreadSanitizer. (Size changes, which clear the signal
// state, are not made while processing here: see the kernels' flush.)
TEST_F(PluginTest, ParameterThreadsAndTheAudioThreadRunTogether) {
  plugin.reset(new PluginProbe(quietHost));
  plugin->setSampleRate(44100.0f);
  plugin->setBlockSize(256);
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    std::vector<float> in(256, 0.25f), out0(256), out1(256);
    float* ins[2] = {in.data(), in.data()};
    float* outs[2] = {out0.data(), out1.data()};
    while (!stop.load()) plugin->processReplacing(ins, outs, 256);
  });
  std::thread bandsThread([&] {
    for (int i = 0; i < 20; ++i) {
      plugin->setParameter(22 + i % 8, 0.1f + 0.04f * static_cast<float>(i));
      plugin->setBandGain(i % 8, 0.6f);
    }
  });
  std::thread sizesThread([&] {
    for (int i = 0; i < 4; ++i) {
      plugin->setParameter(79, i % 2 ? 0.01f : 0.0f);
      plugin->copyChannelSettings();
      plugin->setParameter(3, i % 2 ? 0.0f : 1.0f);
      float l = 0, r = 0;
      plugin->getPeakLevels(&l, &r);
    }
  });
  bandsThread.join();
  sizesThread.join();
  stop = true;
  audio.join();
  SUCCEED();
}

}  // namespace
