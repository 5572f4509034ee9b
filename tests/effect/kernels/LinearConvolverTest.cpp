// The block convolution's two-lane loops (both lanes of a point at once) and
// its AVX form (grouped block buffer, AVX transforms) against the one-lane
// convolver, bit for bit: the same sample stream out of every form, for block
// lengths that fill groups of four slots evenly and unevenly, the state handed
// from call to call, and inputs with signed zeros and denormals. (The
// one-lane and two-lane transforms agree bit for bit where doubles are
// computed in double precision, so x87 builds compare the two-lane forms only.)
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "cpu/VectorForm.h"
#include "effect/kernels/ConvolutionTransforms.h"
#include "effect/kernels/LinearConvolver.h"
#include "fft/FftReal.h"

namespace {

constexpr bool kOneLaneMatches = FLT_EVAL_METHOD == 0;

struct Aligned {
  explicit Aligned(std::size_t n)
      : p(static_cast<double*>(::operator new[](n * sizeof(double), std::align_val_t{32}))) {
    std::fill(p.get(), p.get() + n, 0.0);
  }
  struct Release {
    void operator()(double* q) const { ::operator delete[](q, std::align_val_t{32}); }
  };
  std::unique_ptr<double[], Release> p;
  double* get() const { return p.get(); }
};

// One form of the convolver with its arrays and state, pushed call by call.
template <int Width>
struct Form {
  Form(int32_t h, int32_t block, bool grouped, const double* spectrum0, const double* spectrum1,
       const double* spectrumPair)
      : h(h), block(block), grouped(grouped), s0(spectrum0), s1(spectrum1), sPair(spectrumPair) {}

  ConvolverArrays arrays() {
    if (Width == 1) return {{b0.get(), b1.get()}, {o0.get(), o1.get()}, {v0.get(), v1.get()}};
    return {{bPair.get(), nullptr}, {oPair.get(), nullptr}, {vPair.get(), nullptr}};
  }

  // Pushes samples [start, start + count) of both sets, appends what comes out.
  void call(const std::vector<double> (&in)[2], std::size_t start, std::size_t count, std::vector<double> (&out)[2]) {
    LinearConvolver<Width> conv(arrays(), h, block, fill, readPos, grouped);
    auto transform = [this](double* a, int set) {
      if (Width == 1) {
        fftForward(h, a);
        fftMultiply(h, a, set == 0 ? s0 : s1);
        fftInverse(h, a);
      } else if (grouped) {
        fftForwardAvxBlock(h, a, block / 2);  // as the effect runs it
        fftMultiplyAvx(h, a, sPair);
        fftInverseAvx(h, a);
      } else {
        fftForwardPairBlock(h, a, block / 2);
        fftMultiplyPair(h, a, sPair);
        fftInversePair(h, a);
      }
    };
    for (std::size_t t = start; t < start + count; ++t) {
      double v[2] = {in[0][t], in[1][t]};
      conv.step(v, transform);
      out[0].push_back(v[0]);
      out[1].push_back(v[1]);
    }
    fill = conv.fill();
    readPos = conv.readPos();
  }

  int32_t h, block;
  bool grouped;
  const double *s0, *s1, *sPair;
  int32_t fill = 0, readPos = 0;
  Aligned b0{2 * std::size_t(h)}, b1{2 * std::size_t(h)}, o0{std::size_t(h)}, o1{std::size_t(h)};
  Aligned v0{std::size_t(h)}, v1{std::size_t(h)};
  Aligned bPair{4 * std::size_t(h)}, oPair{2 * std::size_t(h)}, vPair{2 * std::size_t(h)};
};

struct ConvolverCase {
  int32_t block;  // slots (2b)
  std::vector<std::size_t> calls;
};

// H = 4096 throughout; blocks of 1, 2, 3, 5, 2048 + 1 and H samples.
const ConvolverCase kCases[] = {
    {2, {1, 1, 100, 7, 50}},        // a transform at every sample
    {4, {300, 211}},                // whole groups of four slots
    {6, {200, 9, 391}},             // a block ending inside a group
    {10, {3, 1200}},                // blocks of 5 samples
    {4098, {4096, 4096, 4096}},     // b = H/2 + 1: inside a group, overlap partly renewed
    {8192, {12288}},                // b = H: the whole overlap renewed at every block
};

class LinearConvolverForms : public testing::TestWithParam<ConvolverCase> {};

TEST_P(LinearConvolverForms, TwoLaneAndAvxFormsEmitTheOneLaneFormsBits) {
  const ConvolverCase& c = GetParam();
  constexpr int32_t h = 4096;
  constexpr unsigned n = 2 * h;
  // Two FIR spectra as the FIR build leaves them, and their pair array (lane 1 the first set).
  Aligned spectrum0(n), spectrum1(n), spectrumPair(2 * n);
  std::mt19937 generator(17 + c.block);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  for (double* s : {spectrum0.get(), spectrum1.get()}) {
    for (unsigned m = 0; m < n; m += 2) s[m] = d(generator) / h;  // points 0..H-1
    fftRealForward<n>(s);
    fftRealScale<n>(s);
  }
  for (unsigned m = 0; m < n; ++m) {
    spectrumPair.get()[2 * m + 1] = spectrum0.get()[m];
    spectrumPair.get()[2 * m] = spectrum1.get()[m];
  }

  std::size_t total = 0;
  for (std::size_t len : c.calls) total += len;
  std::vector<double> in[2] = {std::vector<double>(total), std::vector<double>(total)};
  for (std::size_t t = 0; t < total; ++t) {
    in[0][t] = t % 97 == 3 ? -0.0 : (t % 89 == 5 ? 1e-310 : d(generator));
    in[1][t] = t % 101 == 7 ? -0.0 : (t % 83 == 2 ? -4e-320 : d(generator));
  }

  Form<1> one(h, c.block, false, spectrum0.get(), spectrum1.get(), spectrumPair.get());
  Form<2> two(h, c.block, false, spectrum0.get(), spectrum1.get(), spectrumPair.get());
  Form<2> avx(h, c.block, true, spectrum0.get(), spectrum1.get(), spectrumPair.get());
  const bool avxAvailable = vectorFormAvailable(VectorForm::kAvx);
  std::vector<double> outOne[2], outTwo[2], outAvx[2];
  std::size_t start = 0;
  for (std::size_t len : c.calls) {
    if (kOneLaneMatches) one.call(in, start, len, outOne);
    two.call(in, start, len, outTwo);
    if (avxAvailable) avx.call(in, start, len, outAvx);
    start += len;
  }
  double loudest = 0;
  for (int s = 0; s < 2; ++s) {
    for (double v : outTwo[s]) loudest = std::max(loudest, std::fabs(v));
    if (kOneLaneMatches) {
      ASSERT_EQ(0, std::memcmp(outTwo[s].data(), outOne[s].data(), total * sizeof(double))) << "two-lane, set " << s;
    }
    if (avxAvailable) {
      ASSERT_EQ(0, std::memcmp(outAvx[s].data(), outTwo[s].data(), total * sizeof(double))) << "AVX, set " << s;
    }
  }
  ASSERT_GT(loudest, 1e-4) << "the convolution passes the signal";
  if (!avxAvailable) GTEST_SKIP() << "this processor or operating system offers no AVX: the AVX form was not compared";
}

INSTANTIATE_TEST_SUITE_P(Blocks, LinearConvolverForms, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ConvolverCase>& p) {
                           return "block" + std::to_string(p.param.block);
                         });

}  // namespace
