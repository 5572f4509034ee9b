// The linear-phase FIR build of one band edit: both channel sets' impulse
// responses, autocorrelations, windows, display curves and spectra, for each
// FIR half size H, in the one-lane and the two-lane form. One iteration is one
// complete build.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <new>

#include "effect/design/BandCurves.h"
#include "effect/design/BandDesign.h"
#include "effect/design/PlotBinMaps.h"
#include "effect/design/PlotTrigTables.h"
#include "effect/kernels/HammingHalfWindow.h"
#include "effect/kernels/LinearPhaseFir.h"

namespace {

// Largest half size the benchmarks register, since their ranges stop at 32768; the buffers below
// are sized from it so every registered H fits.
constexpr unsigned kMaxHalf = 32768;

struct AlignedRelease {
  // The alignment passed here must match the one given to operator new[] in alignedDoubles.
  void operator()(double* p) const { ::operator delete[](p, std::align_val_t{16}); }
};
using Aligned = std::unique_ptr<double, AlignedRelease>;
// Raw operator new[] leaves the storage uninitialised, so the loop zeroes all n doubles before
// ownership passes to the returned pointer.
Aligned alignedDoubles(std::size_t n) {
  auto* p = static_cast<double*>(::operator new[](n * sizeof(double), std::align_val_t{16}));
  for (std::size_t i = 0; i < n; ++i) p[i] = 0.0;
  return Aligned(p);
}

// A typical session: five bands per set in use.
struct Setup {
  std::unique_ptr<PlotTrigTables> trig = std::make_unique<PlotTrigTables>();
  std::unique_ptr<PlotBinMaps> maps = std::make_unique<PlotBinMaps>();
  struct Curves {
    BandCurves band;
    ResponseCurves response;
  };
  std::unique_ptr<Curves> curves = std::make_unique<Curves>();
  BandCoefficients coefficients;
  Aligned window = alignedDoubles(kMaxHalf / 2);
  Aligned work = alignedDoubles(4 * kMaxHalf);
  Aligned scratch = alignedDoubles(2 * 65536);
  Aligned target0 = alignedDoubles(2 * kMaxHalf), target1 = alignedDoubles(2 * kMaxHalf);
  Aligned pair = alignedDoubles(4 * kMaxHalf);

  Setup() {
    makePlotTrigTables(*trig);
    loadPlotBinMaps(*maps);
    BandSet bands{};
    const int types[] = {kLowCut24, kLowShelf, kPeaking, kPeaking, kHighShelf, 7, 7, 7};
    for (int s = 0; s < 2; ++s) {
      for (int b = 0; b < 8; ++b) {
        bands.bandType[s][b] = types[b];
        // The frequency grows with the square of the band index and doubles in the second set:
        // band 0 of set 0 gets 40 Hz, band 4 of set 1 gets 40·25·2 = 2000 Hz.
        bands.bandFreq[s][b] = 40.0 * (b + 1) * (b + 1) * (s + 1);
        bands.bandQ[s][b] = 0.5;
        bands.bandGain[s][b] = 3.0 - b;
      }
    }
    // All eight bands are designed before computeBandCurves reads the coefficients.
    for (int b = 0; b < 8; ++b) designBand(coefficients, bands, b, 0, 44100.0);
    computeBandCurves(coefficients, trig->set[0], curves->band);
  }

  // The window is rebuilt for each h, so it matches the half size of the benchmark that asks for
  // it.
  LinearPhaseFirContext context(unsigned h) {
    buildHammingWindow(window.get(), h);
    return {h,           true,          &coefficients,   window.get(), work.get(), scratch.get(),
            &maps->set[0], &curves->band, &curves->response};
  }
};

Setup& setup() {
  // Built once on first use and shared by both benchmarks at every H.
  static Setup s;
  return s;
}

void BM_buildLinearPhaseFir(benchmark::State& state) {
  Setup& s = setup();
  // The context and its window are made before the timed loop, so only buildLinearPhaseFir is
  // measured.
  const LinearPhaseFirContext c = s.context(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) {
    buildLinearPhaseFir(c, s.target0.get(), s.target1.get());
    // Touching one output element keeps the compiler from discarding the build as unused.
    benchmark::DoNotOptimize(s.target0.get()[1]);
  }
}

void BM_buildLinearPhaseFirPair(benchmark::State& state) {
  Setup& s = setup();
  const LinearPhaseFirContext c = s.context(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) {
    buildLinearPhaseFirPair(c, s.pair.get());
    benchmark::DoNotOptimize(s.pair.get()[1]);
  }
}

}  // namespace

// Registers H at 4096, 8192, 16384 and 32768.
BENCHMARK(BM_buildLinearPhaseFir)->RangeMultiplier(2)->Range(4096, 32768)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_buildLinearPhaseFirPair)->RangeMultiplier(2)->Range(4096, 32768)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
