#include "effect/analyzer/AnalyzerFilterDesign.h"

#include <cmath>
#include <complex>

namespace {

constexpr double kPi = 3.14159265358979323846;
using Complex = std::complex<double>;

double prewarp(double f, double rate) { return 2.0 * rate * std::tan(kPi * f / rate); }

// The digital pole pair that the bilinear transform makes of the analog pole
// s (and its conjugate): denominator 1 + a1 z^-1 + a2 z^-2.
void polePair(Complex s, double rate, double& a1, double& a2) {
  const Complex z = (2.0 * rate + s) / (2.0 * rate - s);
  a1 = -2.0 * z.real();
  a2 = std::norm(z);
}

// |1 - z^-2| / |1 + a1 z^-1 + a2 z^-2| at angular frequency w.
double sectionMagnitude(double a1, double a2, double w) {
  const Complex zi = std::polar(1.0, -w);
  return std::abs((1.0 - zi * zi) / (1.0 + a1 * zi + a2 * zi * zi));
}

AnalyzerSection toSection(double a1, double a2, double g) {
  return {static_cast<float>(a1), static_cast<float>(a2), static_cast<float>(g)};
}

constexpr AnalyzerSection kIdentity{0.0f, 0.0f, 1.0f};

}  // namespace

double analyzerBandCentre(int band) { return 1000.0 * std::pow(2.0, (13 - band) / 3.0); }

bool isAnalyzerRate(float rate) {
  return rate == 44100.0f || rate == 48000.0f || rate == 88200.0f || rate == 96000.0f || rate == 176400.0f ||
         rate == 192000.0f;
}

AnalyzerBandFilter designAnalyzerBandFilter(double fc, double rate, int order, double upperEdge) {
  AnalyzerBandFilter filter{{kIdentity, kIdentity, kIdentity}};
  // Low-pass to band-pass: each prototype pole p becomes the roots of
  // s^2 - p B s + w0^2 (B the bandwidth, w0^2 the product of the edges).
  const double edge = order == 6 ? 1.0 / 6.0 : 1.0 / 11.0;
  const double lower = prewarp(fc * std::pow(2.0, -edge), rate);
  const double upper = prewarp(order == 6 && upperEdge > 0.0 ? upperEdge : fc * std::pow(2.0, edge), rate);
  const double bandwidth = upper - lower;
  const double centreSq = lower * upper;
  double a1 = 0.0;
  double a2 = 0.0;
  // The real prototype pole -1: one section, unity gain at the centre.
  polePair((-bandwidth + std::sqrt(Complex(bandwidth * bandwidth - 4.0 * centreSq))) / 2.0, rate, a1, a2);
  const AnalyzerSection realPoleSection = toSection(a1, a2, (1.0 - a2) / 2.0);
  if (order != 6) {
    filter.section[0] = realPoleSection;
    return filter;
  }
  // The complex prototype pole pair: two sections (the upper pole pair
  // first), sharing the gain that brings the cascade to unity at the centre.
  const Complex p(-0.5, std::sqrt(3.0) / 2.0);
  const Complex root = std::sqrt(p * p * bandwidth * bandwidth - 4.0 * centreSq);
  double b1 = 0.0;
  double b2 = 0.0;
  polePair((p * bandwidth - root) / 2.0, rate, a1, a2);
  polePair((p * bandwidth + root) / 2.0, rate, b1, b2);
  const double centre = 2.0 * std::atan(std::sqrt(centreSq) / (2.0 * rate));
  const double g = 1.0 / std::sqrt(sectionMagnitude(a1, a2, centre) * sectionMagnitude(b1, b2, centre));
  filter.section[0] = toSection(a1, a2, g);
  filter.section[1] = toSection(b1, b2, g);
  filter.section[2] = realPoleSection;
  return filter;
}

void designAnalyzerTopSet(double rate, int order, AnalyzerBandFilter* filters) {
  for (int m = 0; m < kAnalyzerSetFilters; ++m) {
    const double upperEdge = (m == 0 && rate == 44100.0) ? 21500.0 : 0.0;
    filters[m] = designAnalyzerBandFilter(analyzerBandCentre(m), rate, order, upperEdge);
  }
}

void designAnalyzerOctaveSet(double rate, int order, AnalyzerBandFilter* filters) {
  for (int m = 0; m < kAnalyzerSetFilters; ++m) filters[m] = designAnalyzerBandFilter(analyzerBandCentre(8 + m), rate, order);
}

const AnalyzerLowPassSection* analyzerLowPass(int order) {
  static const AnalyzerLowPassSection kOrder6[3] = {
      {1.0f, 1.5258671f, 1.0f, -1.2184304f, 0.39913964f, 0.051134534f},
      {1.0f, 0.056815106f, 1.0f, -1.2320045f, 0.58744812f, 0.17281263f},
      {1.0f, -0.49761102f, 1.0f, -1.3069131f, 0.85152805f, 0.36249926f},
  };
  static const AnalyzerLowPassSection kOrder2[1] = {
      {1.0f, 1.6560760f, 1.0f, -1.1647930f, 0.44549942f, 0.075899199f},
  };
  return order == 6 ? kOrder6 : kOrder2;
}

double analyzerTimeConstant(int speed, bool bottomGroup) {
  switch (speed) {
    case 1: return 0.25;
    case 2: return 1.0;
    case 3: return bottomGroup ? 0.3 : 0.15;
    case 4: return bottomGroup ? 0.5 : 0.25;
    default: return 0.125;
  }
}

float analyzerDetectorCoefficient(double timeConstant, double updateRate) {
  if (!(updateRate > 0.0)) return 1.0f;
  return static_cast<float>(1.0 - std::exp(-1.0 / (timeConstant * updateRate)));
}
