// The minimum-phase kernels of the Vanta effect on a loud signal and on the
// decaying tail after it (silence in, the cascade's state running down through
// the denormal range), host rate and twice the host rate, 64-bit call, host
// block 512 at 44100 Hz. Reported as audio seconds processed per second and
// as the slowest single call.
//
// One lane against two (Lanes): the effect picks the widest form the
// processor offers itself, so here it is made to run each form, at 44100 Hz,
// block 512, 32-bit call, for the minimum-phase paths and the linear-phase
// one. (Dorra's lanes: dorra_process_bench.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <random>
#include <vector>

#include "effect/Plugin.h"
#include "effect/model/ParameterIndex.h"
#include "effect/model/ParameterSteps.h"

namespace {

VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

constexpr int kBlock = 512;
constexpr int kRate = 44100;

// The effect with its lane form chosen here rather than by the processor.
class LaneChoice : public Plugin {
 public:
  LaneChoice(audioMasterCallback host, VectorForm form) : Plugin(host, form) {}
};

std::unique_ptr<Plugin> makePlugin(bool kex, VectorForm form) {
  std::unique_ptr<Plugin> p(new LaneChoice(quietHost, form));
  p->setSampleRate(static_cast<float>(kRate));
  p->setBlockSize(kBlock);
  p->setParameter(kParamLinPhase, 0.25f);
  p->setParameter(kParamKex, kex ? 0.75f : 0.25f);
  // A low cut, peaking bands and a high shelf in both sets: long-ringing poles.
  const int types[8] = {1, 3, 3, 3, 3, 3, 4, 5};
  for (int b = 0; b < 8; ++b) {
    for (int set = 0; set < 2; ++set) {
      p->setParameter(bandParameterIndex(BandField::Type, set, b), indexToValue(types[b], kBandTypeSteps));
      p->setParameter(bandParameterIndex(BandField::Freq, set, b), 0.05f + 0.11f * static_cast<float>(b));
      p->setParameter(bandParameterIndex(BandField::Q, set, b), 0.7f);
      p->setParameter(bandParameterIndex(BandField::Gain, set, b), 0.6f);
    }
  }
  return p;
}

// Answers the time of the slowest stretch of 20 calls (about 0.23 s of
// audio) in microseconds per call: the denormal stretch of a tail is short.
double run(Plugin& p, std::vector<double>& l, std::vector<double>& r, int seconds) {
  double* in[2] = {l.data(), r.data()};
  std::vector<double> o0(kBlock), o1(kBlock);
  double* out[2] = {o0.data(), o1.data()};
  constexpr int kStretch = 20;
  double worst = 0.0;
  for (int n = 0; n < seconds * kRate / kBlock / kStretch; ++n) {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kStretch; ++k) p.processDoubleReplacing(in, out, kBlock);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    worst = std::max(worst, took.count() / kStretch);
  }
  return worst;
}

// range(0): KEX; range(1): 0 loud noise, 1 the decaying tail.
// range(2): the vector form (0 one-lane, 1 two-lane, 2 AVX): the cascade's
// wavefront forms beside the one-lane cascade.
void MinimumPhase(benchmark::State& state) {
  const bool kex = state.range(0) != 0;
  const bool tail = state.range(1) != 0;
  const VectorForm form = static_cast<VectorForm>(state.range(2));
  if (!vectorFormAvailable(form)) {
    state.SkipWithError("this processor lacks the form");
    return;
  }
  auto p = makePlugin(kex, form);
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> loud(kBlock), silence(kBlock, 0.0);
  for (double& v : loud) v = u(rng);
  std::vector<double> loudR(loud), silenceR(silence);
  constexpr int kSeconds = 12;
  double worst = 1e300;
  for (auto _ : state) {
    state.PauseTiming();
    p->suspend();
    run(*p, loud, loudR, 1);
    state.ResumeTiming();
    // The least of the iterations' slowest stretches: a stretch slowed by
    // another process on the machine does not come back every time.
    worst = std::min(worst, tail ? run(*p, silence, silenceR, kSeconds) : run(*p, loud, loudR, kSeconds));
  }
  state.counters["realtime"] = benchmark::Counter(static_cast<double>(kSeconds) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
  // Against the budget of one block (11610 us).
  state.counters["slowest_stretch_us_per_call"] = worst;
  state.SetLabel(std::string(kex ? "twice rate" : "host rate") + (tail ? ", decaying tail" : ", loud") + ", " +
                 vectorFormName(form));
}
BENCHMARK(MinimumPhase)->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// range(0): 0 minimum phase, 1 minimum phase with KEX (twice the rate),
// 2 linear phase; range(1): 0 one lane, 1 two lanes. Loud noise, 32-bit call.
void Lanes(benchmark::State& state) {
  const int path = static_cast<int>(state.range(0));
  const bool twoLane = state.range(1) != 0;
  auto p = makePlugin(path == 1, twoLane ? VectorForm::kTwoLane : VectorForm::kOneLane);
  if (path == 2) p->setParameter(kParamLinPhase, 0.75f);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> l(kBlock), r(kBlock), o0(kBlock), o1(kBlock);
  for (float& v : l) v = u(rng);
  for (float& v : r) v = u(rng);
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {o0.data(), o1.data()};
  constexpr int kSeconds = 2;
  for (int n = 0; n < kRate / kBlock; ++n) p->processReplacing(in, out, kBlock);  // settle
  for (auto _ : state) {
    for (int n = 0; n < kSeconds * kRate / kBlock; ++n) p->processReplacing(in, out, kBlock);
  }
  const double audioSeconds = static_cast<double>(kSeconds) * static_cast<double>(state.iterations());
  state.counters["realtime"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
  static const char* const kPath[] = {"minimum phase", "minimum phase, twice rate", "linear phase"};
  state.SetLabel(std::string(kPath[path]) + (twoLane ? ", two lanes" : ", one lane"));
}
BENCHMARK(Lanes)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
