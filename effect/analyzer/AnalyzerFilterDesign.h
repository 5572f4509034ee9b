// Coefficients of the analyser's third-octave band filters and of its
// octave-stage decimation low-pass, and its detector coefficients.
//
// A band filter is a cascade of up to three sections y = x - x2 - a1 y1 -
// a2 y2 with output gain g. Order 2: one band-pass section from a first-order
// prototype, edges fc * 2^(+-1/11). Order 6: a sixth-order Butterworth
// band-pass (third-order prototype), edges fc * 2^(+-1/6), unity gain at the
// centre. Edges are pre-warped for the design rate, then the bilinear
// transform; the design runs in double precision and is stored as floats.
#pragma once

constexpr int kAnalyzerBands = 31;
constexpr int kAnalyzerSections = 3;
constexpr int kAnalyzerSetFilters = 8;

struct AnalyzerSection {
  float a1;
  float a2;
  float g;
};

// One band filter; unused sections are identity sections (0, 0, 1).
struct AnalyzerBandFilter {
  AnalyzerSection section[kAnalyzerSections];
};

// Centre of band i (0 = the 20 kHz band, 30 = the 20 Hz band).
double analyzerBandCentre(int band);

// True for the host rates with a filter design: exactly 44100, 48000, 88200,
// 96000, 176400 and 192000 Hz.
bool isAnalyzerRate(float rate);

// One band-pass filter at centre fc for the design rate; upperEdge overrides
// the order-6 upper -3 dB edge when above 0.
AnalyzerBandFilter designAnalyzerBandFilter(double fc, double rate, int order, double upperEdge = 0.0);

// The top set (bands 0-7 at the rate) and the octave set (the centres of bands
// 8..15 at the rate; run at rate / 2^j they serve the lower octaves). At 44100
// Hz the order-6 top band's upper edge is 21.5 kHz (its own would lie above
// half the rate).
void designAnalyzerTopSet(double rate, int order, AnalyzerBandFilter* filters);
void designAnalyzerOctaveSet(double rate, int order, AnalyzerBandFilter* filters);

// Decimation low-pass section: v = b0 x + b1 x1 + b2 x2 - (a1 y1 + a2 y2),
// output g v; the same at every rate.
struct AnalyzerLowPassSection {
  float b0, b1, b2, a1, a2, g;
};
// The low-pass of the given order (2: 1 section, 6: 3 sections).
const AnalyzerLowPassSection* analyzerLowPass(int order);

// Detector time constants in seconds by speed step (other steps act as 0):
// for the top group and the octave stages, and for the bottom group.
double analyzerTimeConstant(int speed, bool bottomGroup);

// c = 1 - exp(-1 / (T * updateRate)) in single precision; 1 for a rate of 0.
float analyzerDetectorCoefficient(double timeConstant, double updateRate);
