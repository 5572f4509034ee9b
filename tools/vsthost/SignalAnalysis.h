// What an effect did to a signal, worked out from the signal and the effect's
// output alone: the delay and the gain of the aligned component (from the
// cross-correlation), and the magnitude response at chosen frequencies (the
// ratio of the two signals' spectra at those frequencies). Exact for a linear,
// time-invariant effect whose whole response fits inside the files (the input
// ends in enough silence for the output's tail).
#pragma once

#include <cstddef>
#include <vector>

struct DelayEstimate {
  size_t delay = 0;    // output sample index of input sample 0's largest echo
  double gain = 0.0;   // signed: correlation at that lag over the input's energy
};

// Searches the lags 0..maxLag (clamped to the signals' length). Signals of
// unequal length are compared as if the shorter one went on in silence.
DelayEstimate estimateDelay(const std::vector<double>& input, const std::vector<double>& output, size_t maxLag);

// |Output(f)| / |Input(f)| in dB, both spectra summed over the whole signal
// (discrete-time Fourier transform at f / rate cycles per sample). -inf where
// the output has no energy at f; +inf where the input has none.
double gainAt(const std::vector<double>& input, const std::vector<double>& output, double frequency, double rate);
