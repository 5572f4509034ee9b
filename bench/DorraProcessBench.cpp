// The oversampled edition's kernels: the cascade at the host rate and at twice
// the host rate (KEX at 44100 Hz), in each vector form, on loud noise and on
// the decaying tail after it (silence in, the state running down through the
// denormal range), 64-bit call, host block 512. Reported as audio seconds
// processed per second ("realtime"). And the cascade's wavefront alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "effect/Plugin.h"
#include "effect/kernels/CascadeChain.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"

namespace {

VstIntPtr VSTCALLBACK silentHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

constexpr int kFrames = 512;
constexpr int kHostRate = 44100;
constexpr int kAudioSeconds = 4;

// The effect with its lane form chosen by the caller.
class LaneChoice : public Plugin {
 public:
  LaneChoice(audioMasterCallback host, VectorForm form) : Plugin(host, form) {}
};

std::unique_ptr<Plugin> makeDorra(bool kex, VectorForm form) {
  std::unique_ptr<Plugin> p(new LaneChoice(silentHost, form));
  p->setSampleRate(static_cast<float>(kHostRate));
  p->setBlockSize(kFrames);
  p->setParameter(kParamKex, kex ? 0.75f : 0.25f);
  // Every band on in both sets, the cuts at 24 dB/oct (two sections each).
  const int types[8] = {1, 2, 3, 3, 3, 3, 4, 6};
  for (int b = 0; b < 8; ++b) {
    for (int set = 0; set < 2; ++set) {
      p->setParameter(bandParameterIndex(BandField::Type, set, b), indexToValue(types[b], kBandTypeSteps));
      p->setParameter(bandParameterIndex(BandField::Freq, set, b), 0.04f + 0.12f * static_cast<float>(b));
      p->setParameter(bandParameterIndex(BandField::Q, set, b), 0.7f);
      p->setParameter(bandParameterIndex(BandField::Gain, set, b), 0.65f);
    }
  }
  return p;
}

void feed(Plugin& p, std::vector<double>& left, std::vector<double>& right, int seconds) {
  double* in[2] = {left.data(), right.data()};
  std::vector<double> o0(kFrames), o1(kFrames);
  double* out[2] = {o0.data(), o1.data()};
  for (int n = 0; n < seconds * kHostRate / kFrames; ++n) p.processDoubleReplacing(in, out, kFrames);
}

// range(0): KEX; range(1): the vector form (0 one-lane, 1 two-lane, 2 AVX;
// in x64 builds the wider forms run the cascade's wavefronts); range(2): 0
// loud noise, 1 decaying tail.
void DorraCascade(benchmark::State& state) {
  const bool kex = state.range(0) != 0;
  const VectorForm form = static_cast<VectorForm>(state.range(1));
  const bool tail = state.range(2) != 0;
  if (!vectorFormAvailable(form)) {
    state.SkipWithError("this processor lacks the form");
    return;
  }
  auto p = makeDorra(kex, form);
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> loudL(kFrames), loudR(kFrames), quietL(kFrames, 0.0), quietR(kFrames, 0.0);
  for (int i = 0; i < kFrames; ++i) {
    loudL[i] = u(rng);
    loudR[i] = u(rng);
  }
  for (auto _ : state) {
    state.PauseTiming();
    p->suspend();
    feed(*p, loudL, loudR, 1);
    state.ResumeTiming();
    if (tail) {
      feed(*p, quietL, quietR, kAudioSeconds);
    } else {
      feed(*p, loudL, loudR, kAudioSeconds);
    }
  }
  state.counters["realtime"] = benchmark::Counter(
      static_cast<double>(kAudioSeconds) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(std::string(kex ? "twice rate" : "host rate") + ", " + vectorFormName(form) +
                 (tail ? ", decaying tail" : ", loud"));
}
BENCHMARK(DorraCascade)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The cascade's wavefront alone, without the effect's frame: both channel
// sets through range(0) sections each (4: one AVX register of sections, 9:
// the README's setting, 16: every band a cut), calls of 512 samples with the
// tiny offset, in the vector form range(1) (1 two-lane, 2 AVX). Reported as
// samples per second of both sets.
void CascadeWavefrontAlone(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  const VectorForm form = static_cast<VectorForm>(state.range(1));
  if (!vectorFormAvailable(form)) {
    state.SkipWithError("this processor lacks the form");
    return;
  }
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  CascadeChain chains[kChannelSets];
  std::vector<double> sectionState(kChannelSets * 4 * kCascadeMaxSections, 0.0);
  for (int s = 0; s < kChannelSets; ++s) {
    chains[s].count = sections;
    for (int j = 0; j < kCascadeMaxSections; ++j) {
      // Poles of radius 0.9 at spread angles: stable, ringing.
      const double r = 0.9;
      const double angle = 0.1 + 0.17 * j;
      chains[s].section[j] = BiquadSection{0.5, -0.3, 0.2, -2.0 * r * std::cos(angle), r * r};
      chains[s].state[j] = &sectionState[(s * kCascadeMaxSections + j) * 4];
    }
  }
  std::vector<double> noise(2 * kFrames);
  for (double& v : noise) v = u(rng);
  std::vector<double> first(kFrames), second(kFrames);
  double* const stream[kChannelSets] = {first.data(), second.data()};
  for (auto _ : state) {
    std::copy(noise.begin(), noise.begin() + kFrames, first.begin());
    std::copy(noise.begin() + kFrames, noise.end(), second.begin());
    runCascadeWavefront(form, chains, true, stream, kFrames);
    benchmark::DoNotOptimize(first.data());
    benchmark::DoNotOptimize(second.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetLabel(std::to_string(sections) + " sections per set, " + vectorFormName(form));
}
BENCHMARK(CascadeWavefrontAlone)->ArgsProduct({{4, 9, 16}, {1, 2}});

}  // namespace

BENCHMARK_MAIN();
