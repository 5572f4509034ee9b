// Parameter changes of the Vanta effect end to end, as a host thread makes
// them: one band edit (design, curves and, in linear phase, the FIR of both
// sets with its swap), a KEX change and a Resolution change (each resizes the
// FFT, clears the signal state and rebuilds every band's FIR while holding
// the processing lock, so its time is the time the audio thread can wait).
#include <benchmark/benchmark.h>

#include <memory>

#include "effect/Plugin.h"

namespace {

VstIntPtr VSTCALLBACK quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// 44100 Hz, host block 512, five peaking bands per set in use.
std::unique_ptr<Plugin> makePlugin(bool linearPhase) {
  std::unique_ptr<Plugin> p(new Plugin(quietHost));
  p->setSampleRate(44100.0f);
  p->setBlockSize(512);
  p->setParameter(3, linearPhase ? 1.0f : 0.0f);
  for (int b = 0; b < 5; ++b) {
    p->setParameter(6 + b, 0.25f);
    p->setParameter(22 + b, 0.15f * static_cast<float>(b + 1));
    p->setParameter(54 + b, 0.6f);
  }
  return p;
}

void BandEdit(benchmark::State& state) {
  auto p = makePlugin(state.range(0) != 0);
  float gain = 0.6f;
  for (auto _ : state) {
    gain = gain == 0.6f ? 0.7f : 0.6f;
    p->setParameter(54, gain);
  }
  state.SetLabel(state.range(0) != 0 ? "linear phase, H 4096" : "minimum phase");
}
BENCHMARK(BandEdit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void KexChange(benchmark::State& state) {
  auto p = makePlugin(true);
  bool on = false;
  for (auto _ : state) {
    on = !on;
    p->setParameter(1, on ? 1.0f : 0.0f);
  }
  state.SetLabel("H 4096 <-> 8192, 8 bands rebuilt");
}
BENCHMARK(KexChange)->Unit(benchmark::kMillisecond);

// Resolution LOW <-> the step given (H 4096 <-> 8192, 16384 or 32768).
void ResolutionChange(benchmark::State& state) {
  auto p = makePlugin(true);
  const float high = (static_cast<float>(state.range(0)) + 0.5f) / 3.0f;
  bool up = false;
  for (auto _ : state) {
    up = !up;
    p->setParameter(4, up ? high : 0.0f);
  }
}
BENCHMARK(ResolutionChange)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
