// The oversampled edition's kernels: the cascade at the host rate and at twice
// the host rate (KEX at 44100 Hz), in each vector form, on loud noise and on
// the decaying tail after it (silence in, the state running down through the
// denormal range), 64-bit call, host block 512. Reported as audio seconds
// processed per second ("realtime").
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "effect/Plugin.h"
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

}  // namespace

BENCHMARK_MAIN();
