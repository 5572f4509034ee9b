// The spectrum analyser per sample in its scalar and SSE forms, and the
// resamplers per host sample (both channel sets, nothing in between).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "effect/analyzer/SPAN.h"
#include "effect/kernels/Resampler.h"
#include "effect/kernels/ResamplerCoefficients.h"

namespace {

// Two sines summed, so the peak stays within 0.75: a slow one with a period of about 483 samples
// (2π / 0.013) and a fast one of about 8.8 samples.
std::vector<float> testSignal(size_t n) {
  std::vector<float> x(n);
  for (size_t i = 0; i < n; ++i) x[i] = static_cast<float>(0.5 * std::sin(0.013 * i) + 0.25 * std::sin(0.71 * i));
  return x;
}

void spanPerSample(benchmark::State& state, bool sse) {
  SPAN span(sse);
  // range(0) is the filter order, 2 or 6 as registered below.
  span.setFilterOrder(static_cast<int>(state.range(0)));
  span.setSampleRate(48000.0f);
  const std::vector<float> x = testSignal(4096);
  for (auto _ : state) {
    for (float v : x) span.process(v);
  }
  // Items are input samples, so the reported rate is samples per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}

void BM_SpanScalar(benchmark::State& state) { spanPerSample(state, false); }
void BM_SpanSse(benchmark::State& state) { spanPerSample(state, true); }
BENCHMARK(BM_SpanScalar)->Arg(2)->Arg(6);
BENCHMARK(BM_SpanSse)->Arg(2)->Arg(6);

enum Chain { kUpDown, kHalf, kQuarter };

void BM_Resampler(benchmark::State& state) {
  // The coefficients are filled and the resampler is built before the timed loop, so only the
  // per-sample calls are measured.
  static double hb[kHalfBandTapCount];
  static double qb[kQuarterBandTapCount];
  fillHalfBandCoeffs(hb);
  fillQuarterBandCoeffs(qb);
  Resampler<double, 2> r(hb, qb);
  const std::vector<float> x = testSignal(4096);
  // range(0) picks the chain as a Chain value: 0 up then down by 2, 1 by 2 down then up, 2 by 4
  // down then up.
  const int chain = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (float v : x) {
      // One value per channel of the two-channel resampler; the second channel carries the negated
      // sample.
      const double in[2] = {v, -v};
      double a[2] = {0.0, 0.0};
      double b[2] = {0.0, 0.0};
      double out[2];
      if (chain == kUpDown) {
        r.upBy2(in, a, b);
        r.downBy2(a, b, out);
      } else if (chain == kHalf) {
        r.decimateBy2(in, a);
        r.interpolateBy2(a, out);
      } else {
        r.decimateBy4(in, a);
        r.interpolateBy4(a, out);
      }
      // Keeps out alive so the calls that fill it are not optimised away.
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}
BENCHMARK(BM_Resampler)->Arg(kUpDown)->Arg(kHalf)->Arg(kQuarter);

}  // namespace

BENCHMARK_MAIN();
