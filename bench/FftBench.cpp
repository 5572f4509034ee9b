// Cost of one block of the linear-phase convolution: forward real transform of
// 2H points, product with a stored (already scaled) spectrum and inverse
// transform, for both channel sets. Four ways: the scalar form run twice, the
// two-lane form run once, the AVX form run once (grouped block, the two-lane
// spectrum as the effect keeps it; also for a block of 512 samples, the rest
// of the array left unread as the effect runs it), and FFTW's double r2c +
// complex product + c2r of the same size (FFTW_MEASURE plans; the plain fftw3
// library runs on the calling thread only) run twice. A summary at the end gives the ratios to
// FFTW and the speed-ups over the scalar form.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cpu/VectorForm.h"
#include "fft/FftAvxComplex.h"
#include "fft/FftAvxReal.h"
#include "fft/FftPairReal.h"
#include "fft/FftReal.h"

namespace {

// 16-byte aligned doubles, owned.
struct Doubles {
  explicit Doubles(std::size_t n) : p(static_cast<double*>(fftw_malloc(n * sizeof(double)))), size(n) {
    std::memset(p, 0, n * sizeof(double));
  }
  ~Doubles() { fftw_free(p); }
  Doubles(const Doubles&) = delete;
  Doubles& operator=(const Doubles&) = delete;
  double* p;
  std::size_t size;
};

// A block of H samples followed by H zeros, in the half-interleaved layout the
// kernels use (samples at the even positions).
void fillBlock(double* a, std::size_t n, unsigned seed, std::size_t stride = 1, std::size_t lane = 0) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  for (std::size_t m = 0; m < n; ++m) {
    a[m * stride + lane] = m % 2 == 0 ? d(generator) : 0.0;
  }
}

// A filter spectrum as the FIR build leaves it: transformed and scaled.
template <unsigned N>
void makeSpectrum(double* spectrum, unsigned seed) {
  fillBlock(spectrum, N, seed);
  for (std::size_t m = 0; m < N; ++m) {
    spectrum[m] *= 1.0 / N;  // keep the gain moderate
  }
  fftRealForward<N>(spectrum);
  fftRealScale<N>(spectrum);
}

// Both channel sets interleaved, as the two-lane and AVX forms take them:
// input blocks of the given length (the rest zero) and FIR spectra.
template <unsigned N>
void fillPairInputs(Doubles& input, Doubles& spectrum, std::size_t length) {
  Doubles scalarSpectrum(N);
  for (unsigned lane = 0; lane < 2; ++lane) {
    fillBlock(input.p, length, 1 + lane, 2, lane);
    makeSpectrum<N>(scalarSpectrum.p, 3 + lane);
    for (std::size_t m = 0; m < N; ++m) {
      spectrum.p[2 * m + lane] = scalarSpectrum.p[m];
    }
  }
}

template <unsigned N>
void BM_Scalar(benchmark::State& state) {
  Doubles input[2] = {Doubles(N), Doubles(N)};
  Doubles work[2] = {Doubles(N), Doubles(N)};
  Doubles spectrum[2] = {Doubles(N), Doubles(N)};
  for (int set = 0; set < 2; ++set) {
    fillBlock(input[set].p, N, 1 + set);
    makeSpectrum<N>(spectrum[set].p, 3 + set);
  }
  for (auto _ : state) {
    for (int set = 0; set < 2; ++set) {
      std::memcpy(work[set].p, input[set].p, N * sizeof(double));
      fftRealForward<N>(work[set].p);
      fftRealMultiply<N>(work[set].p, spectrum[set].p);
      fftRealInverse<N>(work[set].p);
      benchmark::DoNotOptimize(work[set].p);
    }
    benchmark::ClobberMemory();
  }
}

template <unsigned N>
void BM_Pair(benchmark::State& state) {
  Doubles input(2 * N), work(2 * N), spectrum(2 * N);
  fillPairInputs<N>(input, spectrum, N);
  for (auto _ : state) {
    std::memcpy(work.p, input.p, 2 * N * sizeof(double));
    fftPairRealForward<N>(work.p);
    fftPairRealMultiply<N>(work.p, spectrum.p);
    fftPairRealInverse<N>(work.p);
    benchmark::DoNotOptimize(work.p);
    benchmark::ClobberMemory();
  }
}

// The AVX form's block: `filled` points of input (the rest zeros), of which
// the first `copied` doubles are copied into the work array before each
// forward transform (forward), then the product and the inverse.
template <unsigned N, class Forward>
void runAvxConvolution(benchmark::State& state, unsigned filled, std::size_t copied, Forward forward) {
  if (!vectorFormAvailable(VectorForm::kAvx)) {
    state.SkipWithError("this processor or operating system offers no AVX");
    return;
  }
  // The block is read as a grouped array (fft/FftAvxComplex.h); which of its
  // points hold which samples does not change the cost.
  Doubles input(2 * N), work(2 * N), spectrum(2 * N);
  fillPairInputs<N>(input, spectrum, filled);
  for (auto _ : state) {
    std::memcpy(work.p, input.p, copied * sizeof(double));
    forward(work.p);
    fftAvxRealMultiplyByPairs<N>(work.p, spectrum.p);
    fftAvxRealInverse<N>(work.p);
    benchmark::DoNotOptimize(work.p);
    benchmark::ClobberMemory();
  }
}

template <unsigned N>
void BM_Avx(benchmark::State& state) {
  runAvxConvolution<N>(state, N, 2 * N, [](double* a) { fftAvxRealForward<N>(a); });
}

// The AVX form as the effect runs it for a host block of 512 samples: only
// the block's points are written (the rest of the array stays as the last
// inverse left it), and the forward transform reads nothing else and skips
// the work on the zeros that stand for it (fftAvxRealForwardBlock). Points
// 0 .. 511 sit in the first 4 * 512 doubles.
constexpr unsigned kHostBlock = 512;
template <unsigned N>
void BM_AvxBlock512(benchmark::State& state) {
  runAvxConvolution<N>(state, 2 * kHostBlock, 4 * kHostBlock,
                       [](double* a) { fftAvxRealForwardBlock<N>(a, kHostBlock); });
}

template <unsigned N>
void BM_Fftw(benchmark::State& state) {
  Doubles input[2] = {Doubles(N), Doubles(N)};
  Doubles time(N);
  fftw_complex* spectrum[2];
  fftw_complex* work = fftw_alloc_complex(N / 2 + 1);
  const fftw_plan forward = fftw_plan_dft_r2c_1d(N, time.p, work, FFTW_MEASURE);
  const fftw_plan inverse = fftw_plan_dft_c2r_1d(N, work, time.p, FFTW_MEASURE);
  for (int set = 0; set < 2; ++set) {
    spectrum[set] = fftw_alloc_complex(N / 2 + 1);
    std::mt19937 generator(5 + set);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (std::size_t k = 0; k <= N / 2; ++k) {
      spectrum[set][k][0] = d(generator) / N;
      spectrum[set][k][1] = d(generator) / N;
    }
    for (std::size_t j = 0; j < N; ++j) {
      input[set].p[j] = j < N / 2 ? d(generator) : 0.0;
    }
  }
  for (auto _ : state) {
    for (int set = 0; set < 2; ++set) {
      std::memcpy(time.p, input[set].p, N * sizeof(double));
      fftw_execute(forward);
      const fftw_complex* b = spectrum[set];
      for (std::size_t k = 0; k <= N / 2; ++k) {
        const double re = work[k][0] * b[k][0] - work[k][1] * b[k][1];
        const double im = work[k][0] * b[k][1] + work[k][1] * b[k][0];
        work[k][0] = re;
        work[k][1] = im;
      }
      fftw_execute(inverse);
      benchmark::DoNotOptimize(time.p);
    }
    benchmark::ClobberMemory();
  }
  fftw_destroy_plan(forward);
  fftw_destroy_plan(inverse);
  fftw_free(work);
  fftw_free(spectrum[0]);
  fftw_free(spectrum[1]);
}

// Several repetitions each; the summary takes the fastest, the least disturbed
// by whatever else the machine runs.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

#define ZEFRA_FFT_BENCH_ONE(function, label) \
  BENCHMARK(function)->Name(label)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", fastest);
#define ZEFRA_FFT_BENCH(H)                                 \
  ZEFRA_FFT_BENCH_ONE(BM_Scalar<2 * H>, "scalar x2/H:" #H) \
  ZEFRA_FFT_BENCH_ONE(BM_Pair<2 * H>, "pair/H:" #H)        \
  ZEFRA_FFT_BENCH_ONE(BM_Avx<2 * H>, "avx/H:" #H)          \
  ZEFRA_FFT_BENCH_ONE(BM_AvxBlock512<2 * H>, "avx b512/H:" #H) \
  ZEFRA_FFT_BENCH_ONE(BM_Fftw<2 * H>, "fftw x2/H:" #H)

ZEFRA_FFT_BENCH(4096)
ZEFRA_FFT_BENCH(8192)
ZEFRA_FFT_BENCH(16384)
ZEFRA_FFT_BENCH(32768)

// Collects the fastest time per block of every benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-7s %12s %10s %10s %12s %12s %14s %12s %12s %12s\n", "H", "scalar x2 us", "pair us", "avx us",
                "avx b512 us", "fftw x2 us", "scalar / fftw", "avx / fftw", "scalar/pair", "scalar/avx");
    for (const char* h : {"4096", "8192", "16384", "32768"}) {
      const double scalar = times_["scalar x2/H:" + std::string(h)];
      const double pair = times_["pair/H:" + std::string(h)];
      const double avx = times_["avx/H:" + std::string(h)];
      const double avx512 = times_["avx b512/H:" + std::string(h)];
      const double fftw = times_["fftw x2/H:" + std::string(h)];
      if (scalar > 0 && pair > 0 && fftw > 0) {
        std::printf("%-7s %12.1f %10.1f %10.1f %12.1f %12.1f %14.2f %12.2f %12.2f %12.2f\n", h, scalar, pair, avx,
                    avx512, fftw, scalar / fftw, avx / fftw, scalar / pair, avx > 0 ? scalar / avx : 0.0);
      }
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
