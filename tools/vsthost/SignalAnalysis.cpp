#include "SignalAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

using Complex = std::complex<double>;

// In-place radix-2 transform of a power-of-two length; sign -1 forward, +1
// inverse (unscaled).
void transform(std::vector<Complex>& a, int sign) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  const double pi = std::acos(-1.0);
  for (size_t len = 2; len <= n; len <<= 1) {
    const size_t half = len / 2;
    for (size_t k = 0; k < half; ++k) {
      // Each twiddle from the angle, not by repeated products: the error
      // stays at the rounding of one sine and cosine.
      const Complex w = std::polar(1.0, sign * 2.0 * pi * static_cast<double>(k) / static_cast<double>(len));
      for (size_t start = 0; start < n; start += len) {
        const Complex u = a[start + k];
        const Complex v = a[start + k + half] * w;
        a[start + k] = u + v;
        a[start + k + half] = u - v;
      }
    }
  }
}

// Sum of s[n] * exp(-i * omega * n), with the phasor recomputed every 1024
// samples so that its rounding does not build up over long signals.
Complex spectrumAt(const std::vector<double>& s, double omega) {
  Complex sum(0.0, 0.0);
  const Complex step = std::polar(1.0, -omega);
  Complex phasor(1.0, 0.0);
  for (size_t n = 0; n < s.size(); ++n) {
    if ((n & 1023) == 0) phasor = std::polar(1.0, -omega * static_cast<double>(n));
    sum += s[n] * phasor;
    phasor *= step;
  }
  return sum;
}

}  // namespace

DelayEstimate estimateDelay(const std::vector<double>& input, const std::vector<double>& output, size_t maxLag) {
  DelayEstimate estimate;
  const size_t length = std::max(input.size(), output.size());
  if (length == 0) return estimate;
  size_t size = 1;
  while (size < 2 * length) size <<= 1;
  std::vector<Complex> x(size), y(size);
  std::copy(input.begin(), input.end(), x.begin());
  std::copy(output.begin(), output.end(), y.begin());
  transform(x, -1);
  transform(y, -1);
  for (size_t k = 0; k < size; ++k) y[k] *= std::conj(x[k]);
  transform(y, +1);  // y[lag] = size * sum over n of output[n + lag] * input[n]

  double energy = 0.0;
  for (double v : input) energy += v * v;
  const size_t lags = std::min(maxLag, length - 1);
  double best = -1.0;
  for (size_t lag = 0; lag <= lags; ++lag) {
    const double r = y[lag].real() / static_cast<double>(size);
    if (std::fabs(r) > best) {
      best = std::fabs(r);
      estimate.delay = lag;
      estimate.gain = energy > 0.0 ? r / energy : 0.0;
    }
  }
  return estimate;
}

double gainAt(const std::vector<double>& input, const std::vector<double>& output, double frequency, double rate) {
  const double omega = 2.0 * std::acos(-1.0) * frequency / rate;
  const double in = std::abs(spectrumAt(input, omega));
  const double out = std::abs(spectrumAt(output, omega));
  return 20.0 * std::log10(out / in);
}
